// zandrel: the headless runner. Parses the command line, installs the game (app/Wiring.cpp), loads the
// first scene, steps the engine and reports what happened.
#include "app/DebugToolsRun.h"
#include "app/MetaAutoplayRun.h"
#include "app/RunTrace.h"
#include "app/RunnerOptions.h"
#include "app/UIInspection.h"
#include "app/WindowRun.h"
#include "app/Wiring.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/UISnapshot.h"
#include "gamedata/model/DocumentHash.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/rules/LocalServerService.h"
#include "tools/autoplay/AutoplayDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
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
// The unlock state of every level and sub-level of the tables that the state document holds, by id:
// "1=Unlock,2=Lock" and "101=Finish,102=Unlock,…" ("none" without any).
std::pair<std::string, std::string> LevelStates(const Corvane::Zandrel::State& state)
{
    const auto& data = Corvane::Zandrel::GameDataSet::Instance();
    const auto join = [](std::vector<std::pair<int32_t, std::string>> entries) {
        std::sort(entries.begin(), entries.end());
        std::string out;
        for (const auto& [id, text] : entries) out += (out.empty() ? "" : ",") + std::to_string(id) + "=" + text;
        return out.empty() ? std::string("none") : out;
    };
    std::vector<std::pair<int32_t, std::string>> levels, subLevels;
    for (const auto& [id, row] : data.levelDataDictionary)
        if (const auto level = state.GetLevelState(id))
            levels.emplace_back(id, Engine::EnumToString(level->UnlockState()));
    for (const auto& [id, row] : data.subLevelDataDic)
        if (const auto sub = state.GetSubLevelState(id))
            subLevels.emplace_back(id, Engine::EnumToString(sub->UnlockState()));
    return {join(std::move(levels)), join(std::move(subLevels))};
}

// What the run saw, for the report.
struct RunRecord {
    std::vector<std::string> loaded;
    std::optional<std::string> currenciesBefore;
    std::string startClock;
    // Why the game could not run (empty while it runs), and the first error line the run logged.
    std::string fault;
    std::optional<std::string> firstError;
    // With a script: whether it ended before the frames did.
    bool scripted = false;
    bool scriptFinished = false;
};

// The first error line of the run, whatever the console shows: the cause a failed run reports.
class FirstErrorWatch {
public:
    explicit FirstErrorWatch(RunRecord& record)
        : sink(Engine::Debug::AddSink([&record](const Engine::LogEntry& entry) {
              const bool error = entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Assert ||
                                 entry.type == Engine::LogType::Exception;
              if (error && !record.firstError) record.firstError = entry.message;
          }))
    {
    }
    ~FirstErrorWatch() { Engine::Debug::RemoveSink(sink); }
    FirstErrorWatch(const FirstErrorWatch&) = delete;
    FirstErrorWatch& operator=(const FirstErrorWatch&) = delete;

private:
    int sink;
};

// A run that can not run: result=error and its first cause, on one line.
void ReportError(const std::string& cause)
{
    std::printf("run finished: result=error cause=%s\n", cause.c_str());
}

// The script of --autoplay SCRIPT: the file as given, else the one of that name in the content's
// autoplay folder. False, with a one-line error, when there is none or it does not read.
bool LoadScript(const RunnerOptions& options, Zandrel::Autoplay::AutoplayDriver::Script& script, std::string& error)
{
    std::string file = options.autoplay;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        const auto inContent =
            std::filesystem::path(ContentFolder(options)) / "autoplay" / std::filesystem::path(file).filename();
        if (std::filesystem::path(file).is_relative() && std::filesystem::exists(inContent, ec))
            file = inContent.string();
    }
    return Zandrel::Autoplay::AutoplayDriver::Load(file, script, error);
}

// Loads the first scene and steps the engine for the frames asked (or until the game quits, or the
// script ends). False when there is no such scene, or a debug press found no button.
bool Run(const RunnerOptions& options, RunRecord& record,
         const std::optional<Zandrel::Autoplay::AutoplayDriver::Script>& script)
{
    auto onLoaded = Engine::SceneManager::sceneLoaded().Subscribe([&](Engine::Scene scene, Engine::LoadSceneMode) {
        record.loaded.push_back(scene.name());
        std::printf("scene loaded: %s\n", scene.name().c_str());
        std::fflush(stdout);
    });

    if (!Engine::SceneManager::HasScene(options.firstScene)) {
        std::fprintf(stderr, "zandrel: no scene named '%s'\n", options.firstScene.c_str());
        return false;
    }
    DebugToolsRun debugTools(options);
    const RunTrace trace;
    std::unique_ptr<Zandrel::Autoplay::AutoplayDriver> driver;
    if (script) {
        record.scripted = true;
        driver = std::make_unique<Zandrel::Autoplay::AutoplayDriver>(
            *script, Zandrel::Autoplay::AutoplayDriver::Options{options.seed, [](const std::string& line) {
                                                                    std::printf("%s\n", line.c_str());
                                                                    std::fflush(stdout);
                                                                }});
    }
    // The window first: the screen the first scene lays out is the window's.
    WindowRun window(options);
    if (std::string error; !window.Open(error)) {
        std::fprintf(stderr, "zandrel: %s\n", error.c_str());
        return false;
    }
    Engine::SceneManager::LoadScene(options.firstScene);

    // The currencies as the save was loaded: taken the first frame the server has its documents. A
    // game that could not start ends the run.
    auto& server = Corvane::Zandrel::LocalServerService::Instance();
    auto watchLoad = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::FrameEnd, [&] {
        if (!record.currenciesBefore && server.IsInitialized() && server.GetPlayer())
            record.currenciesBefore = Currencies(*server.GetPlayer());
        if (record.fault.empty()) record.fault = GameStartFault();
    });

    const int64_t frames = FramesToRun(options);
    const float dt = static_cast<float>(options.dt);
    int64_t ran = 0;
    UIInspection inspection(options);
    if (window.active()) inspection.SetPictureSource([&window] { return window.ReadPixels(); });
    inspection.AfterFrame(0);
    for (; ran < frames && record.fault.empty() && !Engine::Application::quitRequested() && !window.closeRequested();
         ++ran) {
        window.BeforeFrame(ran + 1);
        Engine::Step(dt);
        window.AfterFrame(ran + 1);
        inspection.AfterFrame(ran + 1);
        if (!debugTools.AfterFrame(ran + 1)) return false;
        if (!driver) continue;
        const auto status = driver->Update();
        if (status == Zandrel::Autoplay::AutoplayDriver::Status::Finished) {
            record.scriptFinished = true;
            ++ran;
            break;
        }
        if (status == Zandrel::Autoplay::AutoplayDriver::Status::Failed) {
            std::printf("%s\n", driver->Failure().c_str());
            if (record.fault.empty()) record.fault = driver->Failure();
            ++ran;
            break;
        }
    }
    inspection.AfterRun(ran);
    debugTools.AfterRun();
    if (!Engine::Application::quitRequested()) Engine::Application::Quit();
    return true;
}

// The closing summary: the result, frames and times, scenes, the seed and the clock at the start and
// the end, the save, the currencies before and after, the documents' hash and the save files written.
// A run whose game could not start ends the line with the first error it logged.
void Report(const RunnerOptions& options, const RunRecord& record)
{
    auto& server = Corvane::Zandrel::LocalServerService::Instance();
    std::string scenes;
    for (auto& s : record.loaded) scenes += (scenes.empty() ? "" : ",") + s;
    std::string cause;
    if (!record.fault.empty())
        cause = " cause=" + record.fault + (record.firstError ? "; first error: " + *record.firstError : "");
    // A script that had not ended when the frames ran out is a time-out.
    const char* result = !record.fault.empty() ? "error" : record.scripted && !record.scriptFinished ? "timeout" : "ok";
    std::printf("%s\n", fmt::format("run finished: result={} frames={} game-time={:.3f} real-time={:.3f} "
                                    "scenes={} seed={} start-clock={} clock={}{}",
                                    result, Engine::Time::frameCount(), Engine::Time::timeAsDouble(),
                                    Engine::Time::realtimeSinceStartupAsDouble(), scenes,
                                    options.seedGiven ? std::to_string(options.seed) : "none", record.startClock,
                                    Engine::DateTime::UtcNow().ToString("o"), cause)
                            .c_str());
    if (record.currenciesBefore && server.GetPlayer() && server.GetInventory() && server.GetState()) {
        std::printf("save: %s\n", server.CreatedNewSave() ? "created" : "loaded");
        std::printf("currencies before: %s\n", record.currenciesBefore->c_str());
        std::printf("currencies after: %s\n", Currencies(*server.GetPlayer()).c_str());
        // The three documents as play left them, as one digest, so that two runs can be compared.
        const std::string hash =
            Corvane::Zandrel::DocumentHash::Of(*server.GetPlayer(), *server.GetInventory(), *server.GetState());
        std::printf("document hash: %s\n", hash.c_str());
        std::printf("documents: hash=%s\n", hash.c_str());
        const auto [levels, subLevels] = LevelStates(*server.GetState());
        std::printf("levels: %s\n", levels.c_str());
        std::printf("sub-levels: %s\n", subLevels.c_str());
    } else {
        std::printf("currencies: none (no game server ran)\n");
    }
    std::printf("saves written: %s\n", SaveFiles(Engine::Application::persistentDataPath()).c_str());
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
    if (!options.generate.empty()) return RunGenerator(options);
    // A content folder that is not there ends the run before anything reads it.
    if (const std::string fault = ContentFolderFault(ContentFolder(options)); !fault.empty()) {
        ReportError(fault);
        return 1;
    }
    // A script that is not there ends the run before the game starts.
    std::optional<Zandrel::Autoplay::AutoplayDriver::Script> script;
    const bool meta = options.autoplay == "meta" || options.autoplay.rfind("meta:", 0) == 0;
    if (!meta && !options.autoplay.empty() && options.autoplay != "none") {
        script.emplace();
        if (!LoadScript(options, *script, error)) {
            std::fprintf(stderr, "zandrel: %s\n", error.c_str());
            return 2;
        }
    }
    RunRecord record;
    const FirstErrorWatch errors(record);
    if (!InstallGame(options, error)) {
        std::fprintf(stderr, "zandrel: %s\n", error.c_str());
        return 2;
    }
    record.startClock = Engine::DateTime::UtcNow().ToString("o");
    if (const auto days = MetaAutoplayDays(options.autoplay, error)) return RunMetaAutoplay(options, *days);
    if (!error.empty()) {
        std::fprintf(stderr, "zandrel: %s\n", error.c_str());
        return 2;
    }

    if (!Run(options, record, script)) return 2;
    Report(options, record);
    Engine::EngineLoop::Reset();
    return record.fault.empty() && (!record.scripted || record.scriptFinished) ? 0 : 1;
}
