#include "app/Wiring.h"

#include "app/RunnerOptions.h"
#include "client/net/NetworkServices.h"
#include "client/startup/GlobalManager.h"
#include "client/startup/StartupScenes.h"
#include "core/net/MessageCodec.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/WorldPass.h"
#include "engine/ui/UISnapshot.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "meta/menu/MetaScenes.h"
#include "platform/ads/AdvertisementHelper.h"
#include "platform/ads/AdvertisementManager.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/LocalServerService.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/shell/ScreenManagerInitState.h"
#include "ui/shell/ToastController.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace Zandrel::App {

namespace {

// The content folder, and the audio clips' names in prefab files.
void InstallContent(const RunnerOptions& options)
{
    Engine::Resources::SetContentFolder(ContentFolder(options));
    GameAudioContent::RegisterClipForm();
    // How the world and the icons are drawn (the window and the snapshots): tables in render/. A
    // table that does not read leaves the built-in look, with a warning.
    const std::filesystem::path render = std::filesystem::path(ContentFolder(options)) / "render";
    std::error_code ec;
    std::string error;
    if (std::filesystem::exists(render / "WorldColors.json", ec) &&
        !Engine::WorldColors::Load((render / "WorldColors.json").string(), error))
        Engine::Debug::LogWarning(error);
    if (std::filesystem::exists(render / "Icons.json", ec) &&
        !Engine::UISnapshot::LoadIcons((render / "Icons.json").string(), error))
        Engine::Debug::LogWarning(error);
}

// The save folder (PlayerPrefs follows it), the engine's random source and, when a seed was given,
// the game server's own generator: before the server's first start, which reads it once.
void InstallSaveAndSeeds(const RunnerOptions& options)
{
    Engine::Application::SetPersistentDataPath(options.saveDir);
    Engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(options.seed)));
    if (options.seedGiven)
        Corvane::Zandrel::LocalServerService::Instance().SetSeed(static_cast<uint32_t>(options.seed));
}

// --clock sets the wall clock, which then follows the stepped real time; a seeded run without
// --clock starts at SeededRunClock. Otherwise the clock is the machine's.
bool InstallClock(const RunnerOptions& options, std::string& error)
{
    if (options.clock.empty() && !options.seedGiven) return true;
    const std::string text = options.clock.empty() ? SeededRunClock : options.clock;
    Engine::DateTime start;
    if (!Engine::DateTime::TryParse(text, start)) {
        error = "--clock: not an ISO 8601 time: " + text;
        return false;
    }
    Engine::Clock::Set(start);
    Engine::Clock::SetFollowFrames(true);
    std::printf("clock: %s\n", Engine::DateTime::UtcNow().ToString("o").c_str());
    return true;
}

// The hooks by which a lower layer reaches a higher one.
void InstallHooks()
{
    // A rewarded video mutes the game's audio while it plays.
    AdvertisementManager::SetAudioHooks(
        [] {
            if (const auto audio = GameAudioManager::Instance()) audio->MuteAllAudio();
        },
        [] {
            if (const auto audio = GameAudioManager::Instance()) audio->ResumeAllAudio();
        });
    // The ad helper's notices are the shell's toasts.
    AdvertisementHelper::SetToastHook([](const std::string& text) {
        if (const auto toasts = ToastController::Instance())
            toasts->Show(text);
        else
            Engine::Debug::Log("Toast: " + text);
    });
    // The menu's screen stack comes back from the snapshot the global object keeps across scenes.
    ScreenManagerInitState::SetSnapshotSource([]() -> ScreenManagerEx::StateMemento* {
        const auto global = Engine::Object::FindObjectOfType<Corvane::Zandrel::GlobalManager>();
        return global ? &global->StateMementtoSave : nullptr;
    });
}

} // namespace

std::string ContentFolder(const RunnerOptions& options)
{
    if (!options.contentDir.empty()) return options.contentDir;
    const char* env = std::getenv("ZANDREL_CONTENT_DIR");
    return env && *env ? env : "content";
}

std::string ContentFolderFault(const std::string& folder)
{
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    if (!std::filesystem::exists(status)) return "content folder not found: " + folder;
    if (!std::filesystem::is_directory(status)) return "content folder is not a folder: " + folder;
    std::filesystem::directory_iterator listing(folder, ec);
    if (ec) return "content folder can not be read: " + folder + " (" + ec.message() + ")";
    return {};
}

std::string GameStartFault()
{
    const auto manager = Engine::Object::FindObjectOfType<Corvane::Zandrel::ServerManager>();
    if (!manager) return {};
    const auto host = std::dynamic_pointer_cast<Corvane::Zandrel::LocalServer>(manager->ServerInstance());
    if (!host) return {};
    if (!host->IsInitialized()) return "the game server could not start";
    if (!Corvane::Zandrel::GameDataSet::Instance().Initialized()) return "the configuration tables could not be loaded";
    return {};
}

bool InstallGame(const RunnerOptions& options, std::string& error)
{
    InstallContent(options);
    InstallHooks();
    InstallSaveAndSeeds(options);
    if (!InstallClock(options, error)) return false;
    // Network settings, the network hosts and message names for the log.
    Corvane::MessageCodec::LoadPublicKey(Engine::Resources::ContentFolder());
    Corvane::Zandrel::InstallNetworkServices();
    Corvane::Zandrel::RegisterMetaScenes();
    Corvane::Zandrel::RegisterStartupScenes();
    Corvane::Zandrel::RegisterLevelScenes();
    return true;
}

} // namespace Zandrel::App
