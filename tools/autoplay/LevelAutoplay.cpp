#include "tools/autoplay/LevelAutoplay.h"

#include "engine/ui/UIDriver.h"

#include "client/startup/GameGlobalManager.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/UIDriver.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ReplyRecords.h"
#include "level/flow/LevelController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/hud/InGameMissionViewModel.h"
#include "level/player/PlayerController.h"
#include "server/clientservice/ClientService.h"
#include "tools/autoplay/GameControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <utility>

namespace Zandrel::Autoplay {

using Corvane::Zandrel::BattleWinType;
using Corvane::Zandrel::KPIType;
using Corvane::Zandrel::LevelResult;
using Corvane::Zandrel::StartLevelType;

namespace {

// The road's three lanes, as sideways offsets of the car's steering target.
constexpr std::array<float, 3> LaneOffsets{-2.1f, 0.0f, 2.1f};
// A hazard closer than this ahead (world units along the road) makes the car leave its lane.
constexpr float Lookahead = 28.0f;
// A hazard counts for a lane when its centre is this close sideways to the lane's middle.
constexpr float LaneReach = 1.4f;
// The steering target is close enough to the lane chosen.
constexpr float SteerTolerance = 0.15f;
// A drag ends after this many frames even when the target was not reached (a wall in the way).
constexpr int32_t MaxDragFrames = 24;
// The largest move of the finger in one frame, inches.
constexpr float MaxStepInches = 0.25f;
constexpr int32_t Finger = 0;

constexpr const char* StartBoxState = "StartGamePropMessageBox";
// The tutorial's dialogue continue, and the frames its line takes to come out before a tap.
constexpr const char* TutorialContinue = "TutorialOverlay/DialoguePanel/Continue";
constexpr int32_t TalkFrames = 15;
constexpr const char* ReviveState = "ReviveMenu";
constexpr const char* SettlementState = "SettlementMenu";

// The win flags by name, joined by '|' ("None" without any).
std::string WinFlagNames(int32_t bits)
{
    if (bits == 0) return "None";
    std::string out;
    for (const auto flag : {BattleWinType::Failed, BattleWinType::BattleWinBoss, BattleWinType::EnoughScore}) {
        if ((bits & static_cast<int32_t>(flag)) == 0) continue;
        out += (out.empty() ? "" : "|") + Engine::EnumToString(flag);
        bits &= ~static_cast<int32_t>(flag);
    }
    if (bits != 0) out += (out.empty() ? "" : "|") + std::to_string(bits);
    return out;
}

} // namespace

struct LevelAutoplay::State {
    Options options;
    std::mt19937_64 random;
    std::vector<std::string> runLines;

    Engine::Subscription sceneLoaded;
    Engine::Subscription endReply;
    Engine::Ref<LevelController> level;

    // The run being played: the frame its scene loaded on, whether the server answered its end, and
    // whether its scene went without a settlement (a refused level end loads the menu itself).
    bool inRun = false;
    int64_t startFrame = 0;
    bool answered = false;
    bool leaving = false;
    bool lost = false;

    // The drag in progress.
    bool dragging = false;
    int32_t dragFrames = 0;
    // The tutorial's continue is held down this frame; frames its dialogue has shown.
    bool tapping = false;
    int32_t talkFrames = 0;
    float dragTarget = 0.0f;
    Engine::Vector2 finger;

    void Trace(const std::string& line) const
    {
        if (options.trace) options.trace(line);
    }

    void OnSceneLoaded();
    void OnEndReply(LevelResult result, StartLevelType type,
                    const std::shared_ptr<Corvane::Zandrel::LevelEndReplyMessage>& reply);
    void Steer(PlayerController& car);
    void EndDrag();
    int32_t Pick(int32_t count)
    {
        return count <= 1 ? 0 : static_cast<int32_t>(random() % static_cast<uint64_t>(count));
    }
};

void LevelAutoplay::State::OnSceneLoaded()
{
    level = Engine::Object::FindObjectOfType<LevelController>();
    if (level) {
        inRun = true;
        startFrame = Engine::Time::frameCount();
        answered = false;
        leaving = false;
        lost = false;
        return;
    }
    if (inRun && !leaving) lost = true;
    inRun = false;
}

void LevelAutoplay::State::OnEndReply(LevelResult result, StartLevelType type,
                                      const std::shared_ptr<Corvane::Zandrel::LevelEndReplyMessage>& reply)
{
    if (!inRun || answered) return;
    answered = true;
    const auto global = Corvane::Zandrel::GameGlobalManager::Instance();
    const int32_t levelId = global ? global->GlobalLevelInfo().curLevelID : 0;
    const auto menu = GameMenuViewModel::Instance();
    int32_t kills = 0;
    if (const auto gui = GameGUIInstance::Instance(); gui && gui->inGameMissionViewModel) {
        const auto& kpi = gui->inGameMissionViewModel->kpiValueDic;
        if (const auto it = kpi.find(KPIType::KillAnyCar); it != kpi.end()) kills = it->second;
    }
    const int32_t win = reply ? reply->battleWinType : (menu ? menu->battleWinType : 0);
    std::string line = fmt::format(
        "level run: level={} type={} result={} battleWinType={} score={} kills={} ruble={} diamond={} exp={} frames={}",
        levelId, Engine::EnumToString(type), Engine::EnumToString(result), WinFlagNames(win),
        menu ? static_cast<int64_t>(menu->TotalScore()) : 0, kills, menu ? menu->CollectRuble() : 0,
        menu ? menu->CollectDiamond() : 0, menu ? menu->CollectedExp() : 0, Engine::Time::frameCount() - startFrame);
    Trace(line);
    runLines.push_back(std::move(line));
}

void LevelAutoplay::State::EndDrag()
{
    if (dragging) Engine::Input::EndTouch(Finger, finger);
    dragging = false;
}

void LevelAutoplay::State::Steer(PlayerController& car)
{
    if (dragging) {
        const float remaining = dragTarget - car.m_steeringTarget;
        if (std::fabs(remaining) <= SteerTolerance || ++dragFrames > MaxDragFrames) {
            EndDrag();
            return;
        }
        const float inches = std::clamp(remaining / PlayerController::SwipeSensitivity, -MaxStepInches, MaxStepInches);
        finger.x += inches * Engine::Screen::dpi();
        Engine::Input::MoveTouch(Finger, finger);
        return;
    }

    // The nearest hazard ahead in each lane.
    const Engine::Vector3 at = car.transform().position();
    const float reach = car.RoadOffset();
    std::array<float, LaneOffsets.size()> nearest;
    nearest.fill(std::numeric_limits<float>::infinity());
    for (const char* tag : {"Block", "Enemy"}) {
        for (const auto& go : Engine::GameObject::FindGameObjectsWithTag(tag)) {
            if (!go || !go->activeInHierarchy()) continue;
            const Engine::Vector3 p = go->transform().position();
            const float ahead = p.z - at.z;
            if (ahead <= 0.0f || ahead > Lookahead) continue;
            for (size_t lane = 0; lane < LaneOffsets.size(); ++lane)
                if (std::fabs(p.x - std::clamp(LaneOffsets[lane], -reach, reach)) < LaneReach)
                    nearest[lane] = std::min(nearest[lane], ahead);
        }
    }
    size_t current = 0;
    for (size_t lane = 1; lane < LaneOffsets.size(); ++lane)
        if (std::fabs(LaneOffsets[lane] - car.m_steeringTarget) <
            std::fabs(LaneOffsets[current] - car.m_steeringTarget))
            current = lane;
    if (std::isinf(nearest[current])) return;

    // Leave for the lane whose hazard is farthest; a draw goes to the seeded source.
    const float best = *std::max_element(nearest.begin(), nearest.end());
    if (best <= nearest[current]) return;
    std::vector<size_t> choices;
    for (size_t lane = 0; lane < LaneOffsets.size(); ++lane)
        if (nearest[lane] == best) choices.push_back(lane);
    const size_t lane = choices[static_cast<size_t>(Pick(static_cast<int32_t>(choices.size())))];
    dragTarget = std::clamp(LaneOffsets[lane], -reach, reach);
    dragFrames = 0;
    dragging = true;
    finger = Engine::Vector2(static_cast<float>(Engine::Screen::width()) * 0.5f,
                             static_cast<float>(Engine::Screen::height()) * 0.35f);
    Engine::Input::BeginTouch(Finger, finger);
    Trace(fmt::format("autoplay: lane {} -> {} at z={:.1f}", current, lane, at.z));
}

LevelAutoplay::LevelAutoplay(Options options) : state(std::make_unique<State>())
{
    state->options = std::move(options);
    state->random.seed(state->options.seed);
    State* s = state.get();
    state->sceneLoaded = Engine::SceneManager::sceneLoaded().Subscribe(
        [s](Engine::Scene, Engine::LoadSceneMode) { s->OnSceneLoaded(); });
    // Started inside a level scene: that run is played from here.
    s->OnSceneLoaded();
    state->endReply = Corvane::Zandrel::ClientService::Instance().ReplyEndStoryLevelEvent.Subscribe(
        [s](LevelResult result, StartLevelType type,
            const std::shared_ptr<Corvane::Zandrel::LevelEndReplyMessage>& reply,
            const Corvane::Zandrel::RewardList&) { s->OnEndReply(result, type, reply); });
}

LevelAutoplay::~LevelAutoplay()
{
    state->EndDrag();
}

bool LevelAutoplay::Update()
{
    State& s = *state;
    if (s.lost) {
        s.lost = false;
        s.EndDrag();
        return true;
    }
    if (!s.level || s.leaving) {
        s.EndDrag();
        return false;
    }

    // The first run's tutorial talks to the player on the road: once its line is out, the player
    // taps its continue (down now, up the next frame), and does nothing else meanwhile.
    if (s.tapping) {
        s.tapping = false;
        Engine::UIDriver::Release(Finger);
        return false;
    }
    if (Engine::UIDriver::IsReachable(TutorialContinue)) {
        s.EndDrag();
        if (++s.talkFrames >= TalkFrames && Engine::UIDriver::Press(TutorialContinue, Finger)) {
            s.talkFrames = 0;
            s.tapping = true;
            s.Trace("autoplay: tutorial continue");
        }
        return false;
    }
    s.talkFrames = 0;

    const std::string screen = TopScreenState();
    // The start box opens over the level's menu as a message box, not as a screen state.
    if (screen == StartBoxState || OpenMessageBox() == StartBoxState) {
        s.EndDrag();
        if (ExecuteBoundCommand("StartGamePropViewModel", "StartGameCommand") == CommandResult::Executed)
            s.Trace("autoplay: start the run");
        return false;
    }
    if (screen == ReviveState) {
        s.EndDrag();
        if (ExecuteBoundCommand("ReviveViewModel", "GameOverCommand") == CommandResult::Executed)
            s.Trace("autoplay: no revive");
        return false;
    }
    if (screen == SettlementState && s.answered) {
        s.EndDrag();
        // The command loads the loading scene at once: the run is left before it executes.
        s.leaving = true;
        if (ExecuteBoundCommand("GameSettlementViewModel", "BackMainMenuCommand") != CommandResult::Executed) {
            s.leaving = false;
            return false;
        }
        s.Trace("autoplay: back to the main menu");
        return true;
    }
    const auto car = PlayerController::Find();
    if (car && car->InMovingState() && !s.answered)
        s.Steer(*car);
    else
        s.EndDrag();
    return false;
}

const std::vector<std::string>& LevelAutoplay::RunLines() const
{
    return state->runLines;
}

} // namespace Zandrel::Autoplay
