// zandrel: the headless runner. Loads the first scene, steps the engine and prints what happens.
#include "app/RunnerOptions.h"
#include "client/net/NetworkServices.h"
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
#include "platform/ads/AdvertisementManager.h"
#include "server/rules/LocalServerService.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/widgets/ModelPrefabs.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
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
    ModelPrefabs::RegisterMenuModels();
    GameAudioContent::RegisterPrefabs();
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
    // The three documents as play left them, as one digest, so that two runs can be compared.
    auto& server = Corvane::Zandrel::LocalServerService::Instance();
    if (server.IsInitialized() && server.GetPlayer() && server.GetInventory() && server.GetState())
        std::printf("documents: hash=%s\n",
                    Corvane::Zandrel::DocumentHash::Of(*server.GetPlayer(), *server.GetInventory(), *server.GetState())
                        .c_str());
    Engine::EngineLoop::Reset();
    return 0;
}
