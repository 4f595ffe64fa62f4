// zandrel: the headless runner. Loads the first scene, steps the engine and prints what happens.
#include "app/RunnerOptions.h"
#include "client/net/NetworkServices.h"
#include "client/startup/StartupScenes.h"
#include "core/MessageCodec.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "gamedata/model/DocumentHash.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "platform/ads/AdvertisementManager.h"
#include "server/rules/LocalServerService.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/audio/GameAudioManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace Zandrel::App;

namespace {
void ConfigureLog(const std::string& level)
{
    if (level == "none") {
        Engine::Debug::SetConsoleOutput(false);
        return;
    }
    Engine::Debug::SetConsoleOutput(true);
    if (level == "error")
        Engine::Debug::SetConsoleLevel(Engine::LogType::Error);
    else if (level == "warning")
        Engine::Debug::SetConsoleLevel(Engine::LogType::Warning);
    else
        Engine::Debug::SetConsoleLevel(Engine::LogType::Log);
}
std::string Currencies(const Corvane::Zandrel::Player& player)
{
    return fmt::format("gold={} diamond={} ticket={}", static_cast<int64_t>(player.Gold()),
                       static_cast<int64_t>(player.Diamond()), static_cast<int64_t>(player.Ticket()));
}

// The save files in the folder, by name.
std::string SaveFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out.empty() ? "none" : out;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    RunnerOptions options;
    std::string error;
    if (!ParseRunnerOptions(args, options, error)) {
        std::fprintf(stderr, "zandrel: %s\n%s", error.c_str(), RunnerUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(RunnerUsage(), stdout);
        return 0;
    }
    ConfigureLog(options.logLevel);

    // Content, save folder (PlayerPrefs follows it) and the seeded random source.
    std::string content = options.contentDir;
    if (content.empty()) {
        const char* env = std::getenv("ZANDREL_CONTENT_DIR");
        content = env && *env ? env : "content";
    }
    Engine::Resources::SetContentFolder(content);
    GameAudioContent::RegisterClipForm();
    // A rewarded video mutes the game's audio while it plays.
    AdvertisementManager::SetAudioHooks(
        [] {
            if (const auto audio = GameAudioManager::Instance()) audio->MuteAllAudio();
        },
        [] {
            if (const auto audio = GameAudioManager::Instance()) audio->ResumeAllAudio();
        });
    Engine::Application::SetPersistentDataPath(options.saveDir);
    Engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(options.seed)));
    // A given seed also seeds the game server's own generator, so a seeded run repeats its draws.
    if (options.seedGiven)
        Corvane::Zandrel::LocalServerService::Instance().SetSeed(static_cast<uint32_t>(options.seed));

    // --clock sets the wall clock, which then follows the stepped real time.
    if (!options.clock.empty()) {
        Engine::DateTime start;
        if (!Engine::DateTime::TryParse(options.clock, start)) {
            std::fprintf(stderr, "zandrel: --clock: not an ISO 8601 time: %s\n", options.clock.c_str());
            return 2;
        }
        Engine::Clock::Set(start);
        Engine::Clock::SetFollowFrames(true);
        std::printf("clock: %s\n", Engine::DateTime::UtcNow().ToString("o").c_str());
    }
    // Network settings, the network hosts and message names for the log.
    Corvane::MessageCodec::LoadPublicKey(content);
    Corvane::Zandrel::InstallNetworkServices();
    Corvane::Zandrel::RegisterStartupScenes();

    std::vector<std::string> loaded;
    auto onLoaded = Engine::SceneManager::sceneLoaded().Subscribe([&](Engine::Scene scene, Engine::LoadSceneMode) {
        loaded.push_back(scene.name());
        std::printf("scene loaded: %s\n", scene.name().c_str());
        std::fflush(stdout);
    });

    if (!Engine::SceneManager::HasScene(options.firstScene)) {
        std::fprintf(stderr, "zandrel: no scene named '%s'\n", options.firstScene.c_str());
        return 2;
    }
    Engine::SceneManager::LoadScene(options.firstScene);

    // The currencies as the save was loaded: taken the first frame the server has its documents.
    auto& server = Corvane::Zandrel::LocalServerService::Instance();
    std::optional<std::string> currenciesBefore;
    auto watchLoad = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::FrameEnd, [&] {
        if (!currenciesBefore && server.IsInitialized() && server.GetPlayer())
            currenciesBefore = Currencies(*server.GetPlayer());
    });

    const int64_t frames = FramesToRun(options);
    const float dt = static_cast<float>(options.dt);
    int64_t ran = 0;
    for (; ran < frames && !Engine::Application::quitRequested(); ++ran) Engine::Step(dt);
    if (!Engine::Application::quitRequested()) Engine::Application::Quit();

    std::string scenes;
    for (auto& s : loaded) scenes += (scenes.empty() ? "" : ",") + s;
    std::printf("%s\n", fmt::format("run finished: result=ok frames={} game-time={:.3f} real-time={:.3f} "
                                    "scenes={} seed={} clock={}",
                                    Engine::Time::frameCount(), Engine::Time::timeAsDouble(),
                                    Engine::Time::realtimeSinceStartupAsDouble(), scenes, options.seed,
                                    Engine::DateTime::UtcNow().ToString("o"))
                            .c_str());
    if (currenciesBefore && server.GetPlayer() && server.GetInventory() && server.GetState()) {
        std::printf("save: %s\n", server.CreatedNewSave() ? "created" : "loaded");
        std::printf("currencies before: %s\n", currenciesBefore->c_str());
        std::printf("currencies after: %s\n", Currencies(*server.GetPlayer()).c_str());
        // The three documents as play left them, as one digest, so that two runs can be compared.
        const std::string hash =
            Corvane::Zandrel::DocumentHash::Of(*server.GetPlayer(), *server.GetInventory(), *server.GetState());
        std::printf("document hash: %s\n", hash.c_str());
        std::printf("documents: hash=%s\n", hash.c_str());
    } else {
        std::printf("currencies: none (no game server ran)\n");
    }
    std::printf("saves written: %s\n", SaveFiles(Engine::Application::persistentDataPath()).c_str());
    Engine::EngineLoop::Reset();
    return 0;
}
