#pragma once
// GraphicQualityManager: the player's graphic quality level (Low, Normal, High). A level sets the
// engine's target frame rate at once; the engine's quality level is switched only when the manager
// starts; quality-dependent components read the level when they are created (SetQuality(target)).
// The settings screen steps the level with LeftCommand (down) and RightCommand (up).
//
// Every change is stored as an integer in the preference "Quality"; the stored value is not read
// back: at start the level is Normal (in the editor: defaultQuality, or Normal with debugMode),
// never High on hardware of shader level 20 or less.
// A scene singleton, registered when created and cleared when disabled; binding source
// "GraphicQualityManager" from Start until destroyed.
#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "level/render/IFrameCounter.h"
#include "level/render/QualityLevel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::DataBinding {
class RelayCommand;
}

class GraphicQualityManager : public Engine::Cloneable<GraphicQualityManager, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GraphicQualityManager)

    static constexpr const char* BindingName = "GraphicQualityManager";
    static constexpr const char* QualityPrefKey = "Quality";
    // Hardware at or below this shader level never runs High.
    static constexpr int32_t LowShaderLevel = 20;
    static constexpr const char* UnsupportedDesc = "当前硬件不支持高画质";
    static constexpr const char* RestartDesc = "部分设置需要重启游戏后生效";

    struct QualityConfig {
        ZANDREL_TYPE(QualityConfig)
        QualityLevel gameQuality = QualityLevel::Low;
        // Index of the engine's quality level.
        int32_t engineQualityLevel = 0;
        int32_t frameRate = 60;
        // Localisation key of the level's name.
        std::string desc;
    };

    GraphicQualityManager();
    ~GraphicQualityManager() override;

    // Scene settings.
    QualityLevel defaultQuality = QualityLevel::High;
    bool debugMode = false;
    std::vector<QualityConfig> configs;
    // The frame-rate display of the scene, when one registered itself; nothing reads it here.
    Engine::Ref<IFrameCounter> frameCounter;

    // Built from configs when the manager starts; the first config of a level counts.
    std::map<QualityLevel, QualityConfig> qualityDictionary;

    // Raised on every level change with the new level.
    Engine::Event<QualityLevel> QualityChanged;

    // The registered manager; when none is registered and no search has been made since the last
    // manager was disabled, the loaded scenes are searched once (logging "Can not find
    // GraphicQualityManager instance" when there is none).
    static Engine::Ref<GraphicQualityManager> Instance();
    // The level in force; High before any manager has run.
    static QualityLevel CurrentQuality();
    // Gives a quality-dependent component the level in force (nothing for none).
    static void SetQuality(IGraphicsSetting* target);

    // Applies a level: stores it, then (outside the editor) switches the engine's quality level
    // when updateQualityLevel is set and it differs, and sets the target frame rate.
    void SetQuality(QualityLevel quality, bool updateQualityLevel);

    void ChangeLeftQuality();
    bool CanChangeLeft() const;
    void ChangeRightQuality();
    bool CanChangeRight() const;

    // Bindable properties.
    QualityLevel Quality() const { return CurrentQuality(); }
    std::string QualityName() const;
    std::string QualityDesc() const;
    const std::shared_ptr<Corvane::DataBinding::RelayCommand>& LeftCommand() const { return leftCommand; }
    const std::shared_ptr<Corvane::DataBinding::RelayCommand>& RightCommand() const { return rightCommand; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static bool LowShaderHardware();
    void NotifyLevelProperties();

    std::shared_ptr<Corvane::DataBinding::RelayCommand> leftCommand;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> rightCommand;
};
