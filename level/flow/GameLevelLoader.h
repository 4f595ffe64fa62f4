#pragma once
// GameLevelLoader (binding source "GameLevelLoader"): the loading scene's component. Created, it
// picks a random loading tip, sets the engine's time scale back to 1 and unloads unused assets;
// started, it loads the scenes of LevelLoaderManager's sequence one after another in the
// background, holding each scene's activation until its load reaches 0.9 (and for good while
// sceneActivation is off). Progress shows the engine's progress plus offset, never moving back
// and at most 0.99; ProgressPercent is Progress × 99, truncated.
// A scene that cannot be loaded is logged as an error and "MainMenu" is loaded in its place.
#include "databinding/BindableComponent.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class AsyncOperation;
class GameObject;
} // namespace Engine

class GameLevelLoader : public Engine::Cloneable<GameLevelLoader, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GameLevelLoader)
    static constexpr const char* BindName = "GameLevelLoader";
    static constexpr const char* FallbackScene = "MainMenu";

    GameLevelLoader() = default;
    GameLevelLoader(const GameLevelLoader& other);

    // Scene settings.
    float offset = 0.1f;
    bool sceneActivation = true;
    Engine::Ref<Engine::GameObject> loadingPanel;

    // True once the last scene of the sequence has loaded; false while a loader lives.
    static bool SceneLoadDone();

    // Starts loading one scene.
    void LoadScene(const std::string& sceneName);

    // ---- bindable ----
    int32_t ProgressPercent() const { return progressPercent; }
    void SetProgressPercent(int32_t value) { SetProperty(progressPercent, value, "ProgressPercent"); }
    int32_t TipsPictureIndex() const { return tipsPictureIndex; }
    void SetTipsPictureIndex(int32_t value) { SetProperty(tipsPictureIndex, value, "TipsPictureIndex"); }
    const std::string& TipsText() const { return tipsText; }
    void SetTipsText(const std::string& value) { SetProperty(tipsText, value, "TipsText"); }
    float Progress() const { return progress; }
    void SetProgress(float value) { SetProperty(progress, value, "Progress"); }
    bool AlmostDone() const { return almostDone; }

    int32_t CurrentLoadIndex() const { return currentLoadIndex; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadRoutine(std::string sceneName);
    void UpdatePercent() { SetProgressPercent(static_cast<int32_t>(progress * 99.0f)); }

    int32_t currentLoadIndex = 0;
    std::shared_ptr<Engine::AsyncOperation> async;
    bool almostDone = false;
    float progress = 0.0f;
    std::string tipsText;
    int32_t tipsPictureIndex = 0;
    int32_t progressPercent = 0;
};
