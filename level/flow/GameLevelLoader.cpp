/*
 * Drives a chain of background scene loads and publishes their progress to the bound loading
 * screen. Start picks the first scene and LoadScene launches LoadRoutine, which puts the running
 * operation into async. From then on Update polls async each frame, lets the scene activate, and
 * on completion either starts the next scene or ends the chain. While async is null Update does
 * nothing, so the routine and Update hand over through that one field.
 */
#include "level/flow/GameLevelLoader.h"

#include "databinding/BindUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "level/flow/LevelLoaderManager.h"

#include <algorithm>

ZANDREL_REFLECT(GameLevelLoader, Corvane::DataBinding::BindableComponent)
{
    setting("offset", &GameLevelLoader::offset);
    setting("sceneActivation", &GameLevelLoader::sceneActivation);
    prop("ProgressPercent", &GameLevelLoader::ProgressPercent);
    prop("TipsPictureIndex", &GameLevelLoader::TipsPictureIndex);
    prop("TipsText", &GameLevelLoader::TipsText);
    prop("Progress", &GameLevelLoader::Progress);
    prop("AlmostDone", &GameLevelLoader::AlmostDone);
}

namespace {
bool& LoadDone()
{
    static bool done = false;
    return done;
}

// Engine priority of a background load.
constexpr int32_t HighPriority = 4;
} // namespace

// Copies the settings alone; the load index, the running operation and the progress start from
// their defaults, so a copy does not share a load in flight.
GameLevelLoader::GameLevelLoader(const GameLevelLoader& other)
    : Cloneable(other), offset(other.offset), sceneActivation(other.sceneActivation), loadingPanel(other.loadingPanel)
{
}

bool GameLevelLoader::SceneLoadDone()
{
    return LoadDone();
}

void GameLevelLoader::Awake()
{
    static constexpr int32_t tips[] = {TranslationID::Tips_1, TranslationID::Tips_2, TranslationID::Tips_3,
                                       TranslationID::Tips_4, TranslationID::Tips_5};
    // The bound 5 must follow the length of tips.
    const int32_t tip = tips[Engine::Random::Range(0, 5)];
    SetTipsText(Localization::Instance().Get(tip).value_or(std::string()));
    LoadDone() = false;
    progress = 0.01f;
    progressPercent = 0;
    // Whatever the last scene left of its slow motion or pause.
    Engine::Time::SetTimeScale(1.0f);
    Engine::Resources::UnloadUnusedAssets();
}

void GameLevelLoader::Start()
{
    const auto& sequence = LevelLoaderManager::SceneSequence();
    if (static_cast<size_t>(currentLoadIndex) < sequence.size())
        LoadScene(sequence[currentLoadIndex]);
    else
        LoadScene(FallbackScene);
    BindUtility::AddSource(*this, BindName);
}

void GameLevelLoader::OnDestroy()
{
    BindUtility::RemoveSource(*this);
}

void GameLevelLoader::LoadScene(const std::string& sceneName)
{
    // Update uses the current progress as its lower bound, so without this reset a second scene
    // would start with the bar stuck at 0.99.
    SetProgress(0.0f);
    StartCoroutine(LoadRoutine(sceneName));
}

// Takes the name by value because the coroutine still needs it after its first suspension.
Engine::Routine GameLevelLoader::LoadRoutine(std::string sceneName)
{
    // Update is idle until async is set, so the reset percentage has to be published here.
    UpdatePercent();
    co_yield Engine::WaitForEndOfFrame();
    auto operation = Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
    if (!operation) {
        // Waiting on a load that never runs would hold the player here for ever.
        Engine::Debug::LogError("Scene '" + sceneName + "' cannot be loaded; loading " + FallbackScene + " instead",
                                this);
        // Stops here when the fallback itself failed, rather than requesting it a second time.
        if (sceneName == FallbackScene) co_return;
        operation = Engine::SceneManager::LoadSceneAsync(FallbackScene, Engine::LoadSceneMode::Single);
        if (!operation) co_return;
    }
    operation->SetPriority(HighPriority);
    operation->SetAllowSceneActivation(false);
    async = std::move(operation);
    co_yield Engine::WaitUntil([this] { return !async || async->isDone(); });
}

void GameLevelLoader::Update()
{
    if (!async) return;
    const float engineProgress = async->progress();
    // With offset 0.1, an engine progress of 0.45 shows 0.55, or 54 percent; 0.9 would give 1.0
    // and is cut to 0.99, or 98 percent.
    SetProgress(std::clamp(engineProgress + offset, progress, 0.99f));
    almostDone = engineProgress >= 0.9f;
    if (almostDone && sceneActivation) async->SetAllowSceneActivation(true);
    if (async->isDone()) {
        // Cleared before LoadScene so that Update rests until the next routine stores its own
        // operation. With two scenes the index goes 0, 1, 2, and at 2 the chain ends.
        async.reset();
        ++currentLoadIndex;
        const auto& sequence = LevelLoaderManager::SceneSequence();
        if (static_cast<size_t>(currentLoadIndex) < sequence.size()) {
            LoadScene(sequence[currentLoadIndex]);
        } else {
            if (loadingPanel) Engine::Object::Destroy(loadingPanel.Get());
            SetProgress(0.99f);
            LoadDone() = true;
        }
    }
    UpdatePercent();
}
