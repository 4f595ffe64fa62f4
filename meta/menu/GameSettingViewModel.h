#pragma once
// GameSettingViewModel (binding source "GameSettingViewModel"): the settings box "SettingMessageBox",
// one in the main menu and one in each level scene (`inGameSetting`). It keeps no settings of its
// own: the music and effect switches and the volumes go to the audio manager, the vibration switch
// to VibrationManager and the language buttons to the string tables, which store the choices in the
// preferences. In a run, closing the box resumes the run and BackMainMenuCommand asks through
// "ExitGameMessageBox", then abandons the run (EndStoryLevel with an empty record) and loads
// "MainMenu" through the loading scene without waiting for the answer.
#include <cstdint>
#include <memory>

#include "databinding/BindableComponent.h"
#include "engine/Ref.h"

namespace Corvane::DataBinding {
class RelayCommand;
}

namespace Corvane::Zandrel {

class GameSettingViewModel : public Engine::Cloneable<GameSettingViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GameSettingViewModel)
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    static constexpr const char* BindingName = "GameSettingViewModel";

    GameSettingViewModel() = default;
    GameSettingViewModel(const GameSettingViewModel& other);
    ~GameSettingViewModel() override;

    // Scene setting: the instance of a level scene.
    bool inGameSetting = false;

    // The stored instance, else the first one in the loaded scenes; logs "Can not find
    // GameSettingViewModel instance" and is empty when there is none.
    static Engine::Ref<GameSettingViewModel> Instance();

    bool MusicSwitch() const { return musicSwitch; }
    void SetMusicSwitch(bool value);
    bool EffectSwitch() const { return effectSwitch; }
    void SetEffectSwitch(bool value);
    bool VibrationSwitch() const { return vibrationSwitch; }
    void SetVibrationSwitch(bool value);
    float MusicVolumeSwitch() const { return musicVolumeSwitch; }
    void SetMusicVolumeSwitch(float value);
    float EffectVolumeSwitch() const { return effectVolumeSwitch; }
    void SetEffectVolumeSwitch(float value);
    bool EnableLanguage() const;
    bool ShowBackMainMenu() const { return inGameSetting; }
    int32_t CurrentLanguageIndex() const { return currentLanguageIndex; }

    const Command& MusicSwitchCommand() const { return musicSwitchCommand; }
    const Command& EffectSwitchCommand() const { return effectSwitchCommand; }
    const Command& VibrationSwichCommand() const { return vibrationSwichCommand; }
    const Command& PreLanguageCommand() const { return preLanguageCommand; }
    const Command& NextLanguageCommand() const { return nextLanguageCommand; }
    const Command& CloseCommand() const { return closeCommand; }
    const Command& BackMainMenuCommand() const { return backMainMenuCommand; }

    // The box's close: the current box closed with its callback; in a run, the run resumes.
    void BackMessagebox();
    // Loads "MainMenu" through the loading scene.
    static void ExitGameScene();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StepLanguage(int32_t offset);

    bool musicSwitch = false;
    bool effectSwitch = false;
    bool vibrationSwitch = false;
    float musicVolumeSwitch = 1.0f;
    float effectVolumeSwitch = 1.0f;
    int32_t currentLanguageIndex = 0;
    Command musicSwitchCommand, effectSwitchCommand, vibrationSwichCommand, preLanguageCommand, nextLanguageCommand,
        closeCommand, backMainMenuCommand;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
