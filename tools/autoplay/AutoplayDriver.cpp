/*
 * Turns a JSON script into a list of steps and runs it against the game by polling, with at most
 * one RunStep call per Update. Parse checks the text and fills a Script; Update asks RunStep
 * whether the current step is done, counts the frame, and then moves on, waits or fails on the
 * limit. What a step must remember between frames sits in State, and BeginStep clears it for the
 * next step. The LevelAutoplay in State is built with the driver, so it follows scene loads and
 * level ends before a playLevel step first updates it.
 */
#include "tools/autoplay/AutoplayDriver.h"

#include "client/startup/GameGlobalManager.h"
#include "engine/Event.h"
#include "engine/SceneManager.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/UIDriver.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/ResultCodes.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/flow/LevelLoaderManager.h"
#include "server/clientservice/ClientService.h"
#include "tools/autoplay/GameControls.h"
#include "tools/autoplay/LevelAutoplay.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace Zandrel::Autoplay {

using Corvane::Zandrel::LevelResult;
using Corvane::Zandrel::StartLevelType;

namespace {

constexpr int32_t DefaultStepFrames = 600;
// The level map: its binding source, the menu button that opens it and its start button.
constexpr const char* LevelMapSource = "LevelViewModel";
constexpr const char* OpenMapButton = "MainMenuBar/StoryCommand";
constexpr const char* MapStartButton = "StoryMessageBox/StartGameCommand";
constexpr const char* DefaultLevelScene = "GameScene";

// The scene a story sub-level plays in: the game scene of the first model group of its first chunk
// pool, the default level scene when the chain names none.
std::string SceneOfLevel(int32_t levelID)
{
    const auto& data = Corvane::Zandrel::GameDataSet::Instance();
    const auto chunk = data.GetLevelChunkData(levelID);
    if (!chunk || chunk->NomalChunkPools.empty()) return DefaultLevelScene;
    const auto pool = data.GetChunkPoolData(chunk->NomalChunkPools.front());
    if (!pool || pool->ModelGroups.empty()) return DefaultLevelScene;
    const auto group = data.GetChunkGroupData(pool->ModelGroups.front());
    if (!group || group->GameScene.empty()) return DefaultLevelScene;
    return group->GameScene;
}

std::string Describe(const AutoplayDriver::Step& step)
{
    if (step.kind == "waitScene") return "scene " + step.argument;
    if (step.kind == "waitState") return "screen state " + step.argument;
    if (step.kind == "press") return "press " + step.argument;
    if (step.kind == "command") return "command " + step.argument;
    if (step.kind == "startLevel") return "start level " + std::to_string(step.level);
    if (step.kind == "playLevel") return "play level";
    return step.kind;
}

} // namespace

bool AutoplayDriver::Parse(const std::string& text, const std::string& file, Script& out, std::string& error)
{
    const auto fail = [&](const std::string& why) {
        error = "autoplay script " + file + ": " + why;
        return false;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line turns into an ordinary error.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) return fail("no \"steps\" list");
    // Steps gather in a local script, so a failure at a later step leaves out as the caller passed
    // it.
    Script script;
    script.file = file;
    int32_t number = 0;
    for (const auto& item : doc["steps"]) {
        ++number;
        const std::string at = "step " + std::to_string(number) + ": ";
        if (!item.is_object() || !item.contains("do") || !item["do"].is_string()) return fail(at + "no \"do\"");
        Step step;
        step.kind = item["do"].get<std::string>();
        if (item.contains("frames")) {
            // The value is read as 64 bits and its range checked first, so 3000000000 is refused
            // here instead of being cut down to an int32_t below.
            if (!item["frames"].is_number_integer() || item["frames"].get<int64_t>() < 1 ||
                item["frames"].get<int64_t>() > 100000000)
                return fail(at + "\"frames\" is not a positive whole number");
            step.frames = item["frames"].get<int32_t>();
        } else {
            step.frames = DefaultStepFrames;
        }
        const auto text_of = [&](const char* key) -> std::optional<std::string> {
            if (!item.contains(key) || !item[key].is_string() || item[key].get<std::string>().empty())
                return std::nullopt;
            return item[key].get<std::string>();
        };
        const char* key = nullptr;
        if (step.kind == "waitScene")
            key = "scene";
        else if (step.kind == "waitState")
            key = "state";
        else if (step.kind == "press")
            key = "path";
        else if (step.kind == "command")
            key = "command";
        if (key) {
            const auto value = text_of(key);
            if (!value) return fail(at + "no \"" + key + "\"");
            step.argument = *value;
            // Both sides of the dot must be non-empty: Shop.Buy passes, while Buy, .Buy and Shop.
            // are refused. RunStep relies on this when it splits the text at its first dot.
            if (step.kind == "command" && (step.argument.find('.') == std::string::npos ||
                                           step.argument.front() == '.' || step.argument.back() == '.'))
                return fail(at + "\"command\" is not Source.Command");
        } else if (step.kind == "startLevel") {
            if (!item.contains("level") || !item["level"].is_number_integer()) return fail(at + "no \"level\"");
            step.level = item["level"].get<int32_t>();
        } else if (step.kind != "wait" && step.kind != "playLevel") {
            return fail(at + "unknown step \"" + step.kind + "\"");
        }
        script.steps.push_back(std::move(step));
    }
    out = std::move(script);
    return true;
}

bool AutoplayDriver::Load(const std::string& file, Script& out, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "autoplay script not found: " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file, out, error);
}

struct AutoplayDriver::State {
    Script script;
    Options options;
    // Declared after options, because members are initialised in declaration order and the
    // constructor takes the seed and trace for it from options.
    LevelAutoplay level;
    Status status = Status::Running;
    std::string failure;
    size_t index = 0;
    int32_t frames = 0;

    // The step in progress: its phase, and for a level start the server's answer.
    int32_t phase = 0;
    int32_t waitFrames = 0;
    Engine::Subscription startReply;
    std::optional<LevelResult> startResult;
    bool started = false;
    // The start went through the level map, which loads the level itself.
    bool viaMap = false;

    State(Script s, Options o)
        : script(std::move(s)), options(std::move(o)), level(LevelAutoplay::Options{options.seed, options.trace})
    {
    }

    void Trace(const std::string& line) const
    {
        if (options.trace) options.trace(line);
    }
    void BeginStep();
    bool RunStep(const Step& step);
    bool StartLevel(const Step& step);
};

// Must run between steps: a press step ends in phase 1, and if that stayed, a following press
// would only release and count as done without having pressed anything.
void AutoplayDriver::State::BeginStep()
{
    frames = 0;
    phase = 0;
    waitFrames = 0;
    startReply = {};
    startResult.reset();
    started = false;
    viaMap = false;
}

// Phase 0 subscribes, 1 covers asking for the start, 2 means the map's start button is held down
// and 3 that it was released. A direct request stays in phase 1. The answer comes through the
// subscription and is picked up on a later call, so it is looked at before anything else is tried.
bool AutoplayDriver::State::StartLevel(const Step& step)
{
    if (phase == 0) {
        // Subscribed before any request goes out, so a reply raised within the request itself is
        // not missed.
        startReply = Corvane::Zandrel::ClientService::Instance().ReplyStartStoryLevelEvent.Subscribe(
            [this, wanted = step.level](LevelResult result, StartLevelType type, int32_t levelID) {
                if (levelID != wanted || type != StartLevelType::Normal) return;
                startResult = result;
                Trace(fmt::format("autoplay: level {} start: {}", levelID, Engine::EnumToString(result)));
            });
        phase = 1;
    }
    if (startResult) {
        if (*startResult != LevelResult::Success) {
            // Refused: try again (a map press may have gone to another selection), until the limit.
            startResult.reset();
            started = false;
            // Back to 1 rather than 0, since the subscription is still held.
            phase = 1;
            return false;
        }
        if (!viaMap) {
            const std::string scene = SceneOfLevel(step.level);
            // Stored before the scene load is asked for; LevelAutoplay later reads curLevelID from
            // this record for its run line.
            if (const auto global = Corvane::Zandrel::GameGlobalManager::Instance())
                global->SetGlobalLevelInfo({step.level, StartLevelType::Normal, 0, scene});
            LevelLoaderManager::LoadScene(scene);
        }
        startReply = {};
        return true;
    }
    if (started) {
        // The press's release, then the answer.
        if (phase == 2) {
            Engine::UIDriver::Release();
            phase = 3;
        }
        return false;
    }
    viaMap = HasBindingSource(LevelMapSource);
    if (!viaMap) {
        Corvane::Zandrel::ClientService::Instance().ServerService().StartStoryLevel(step.level, StartLevelType::Normal);
        started = true;
        return false;
    }
    // The map: its start button when it shows, else the menu's button that opens it.
    if (waitFrames > 0) {
        // Opening the map takes two calls, down in one and up in the next; the start button is
        // looked for from the third on.
        --waitFrames;
        if (waitFrames == 0) Engine::UIDriver::Release();
        return false;
    }
    if (Engine::UIDriver::IsReachable(MapStartButton)) {
        if (Engine::UIDriver::Press(MapStartButton)) {
            started = true;
            phase = 2;
        }
        return false;
    }
    if (Engine::UIDriver::IsReachable(OpenMapButton) && Engine::UIDriver::Press(OpenMapButton)) waitFrames = 1;
    return false;
}

// Answers true once the step is complete; on false, Update calls it again with the same step next
// frame unless the limit is reached.
bool AutoplayDriver::State::RunStep(const Step& step)
{
    if (step.kind == "waitScene") return Engine::SceneManager::GetActiveScene().name() == step.argument;
    if (step.kind == "waitState") return TopScreenState() == step.argument;
    // Update counts the frame after this check: with frames 3 the calls see 0, 1, 2 and 3, and the
    // fourth completes the step.
    if (step.kind == "wait") return frames >= step.frames;
    if (step.kind == "press") {
        // The tap is split over two frames, pressed in one and released here in the next.
        if (phase == 1) {
            Engine::UIDriver::Release();
            return true;
        }
        if (Engine::UIDriver::IsReachable(step.argument) && Engine::UIDriver::Press(step.argument)) phase = 1;
        return false;
    }
    if (step.kind == "command") {
        const auto dot = step.argument.find('.');
        // A missing source, a missing command and a disabled one all mean "not yet", so a misspelt
        // name shows up as a time-out.
        return ExecuteBoundCommand(step.argument.substr(0, dot), step.argument.substr(dot + 1)) ==
               CommandResult::Executed;
    }
    if (step.kind == "startLevel") return StartLevel(step);
    if (step.kind == "playLevel") return level.Update();
    return false;
}

AutoplayDriver::AutoplayDriver(Script script, Options options)
    : state(std::make_unique<State>(std::move(script), std::move(options)))
{
    state->BeginStep();
}

// Defined here because State is incomplete in the header and unique_ptr needs the full type to
// delete it.
AutoplayDriver::~AutoplayDriver() = default;

AutoplayDriver::Status AutoplayDriver::Update()
{
    State& s = *state;
    // Finished and Failed are final: later calls change nothing and repeat the result.
    if (s.status != Status::Running) return s.status;
    if (s.index >= s.script.steps.size()) return s.status = Status::Finished;
    const Step& step = s.script.steps[s.index];
    const bool done = s.RunStep(step);
    ++s.frames;
    if (done) {
        s.Trace(fmt::format("autoplay: step {} done: {}", s.index + 1, Describe(step)));
        ++s.index;
        s.BeginStep();
        // The last step reports Finished in the call that completes it; otherwise the next step
        // first runs in the following call.
        if (s.index >= s.script.steps.size()) s.status = Status::Finished;
        return s.status;
    }
    // A wait is exempt because its count reaches the limit here one call before RunStep lets it
    // complete. For the others completion is tested first, so with a limit of 600 the 600th call
    // can still succeed.
    if (step.kind != "wait" && s.frames >= step.frames) {
        s.failure = fmt::format("autoplay: step {} timed out: {}", s.index + 1, Describe(step));
        s.status = Status::Failed;
    }
    return s.status;
}

AutoplayDriver::Status AutoplayDriver::CurrentStatus() const
{
    return state->status;
}

const std::string& AutoplayDriver::Failure() const
{
    return state->failure;
}

// The reference points into State, so it is good only while the driver lives; lines are appended
// as level ends are answered.
const std::vector<std::string>& AutoplayDriver::RunLines() const
{
    return state->level.RunLines();
}

} // namespace Zandrel::Autoplay
