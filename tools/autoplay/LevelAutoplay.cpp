#include "tools/autoplay/LevelAutoplay.h"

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
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/UIDriver.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ReplyRecords.h"
#include "level/combat/AttackBox.h"
#include "level/combat/CarType.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/LevelController.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/GameMenuViewModel.h"
#include "level/hud/InGameMissionViewModel.h"
#include "level/items/Collectables.h"
#include "level/items/EffectType.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/PlayerController.h"
#include "server/clientservice/ClientService.h"
#include "tools/autoplay/GameControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <utility>

namespace Zandrel::Autoplay {

using Corvane::Zandrel::BattleWinType;
using Corvane::Zandrel::KPIType;
using Corvane::Zandrel::LevelResult;
using Corvane::Zandrel::StartLevelType;

namespace {

// The x of the road's five lanes (the car's centre is kept within the road offset of its form).
constexpr std::array<float, 5> LaneCentres{-3.15f, -1.575f, 0.0f, 1.575f, 3.15f};
// The car's guns fire straight ahead from near its middle: an enemy is in the line of fire while
// its middle is this close sideways to the car's.
constexpr float AimReach = 0.85f;
// How far ahead (world units along the road) a car is worth aiming at.
constexpr float TargetRange = 80.0f;
// A solid thing ahead in the car's way stops it; the car leaves that line once the thing is this
// many seconds away (plus SolidMargin units), which leaves it the time a lane change takes.
constexpr float SolidSeconds = 0.9f;
// The car eases its steering by a share of the way each frame: a lane change takes about this many
// frames, whatever their length.
constexpr float LaneChangeFrames = 24.0f;
constexpr float SolidMargin = 4.0f;
// Beside the car's body a solid thing passes when the gap is at least this wide.
constexpr float SideClearance = 0.25f;
// A hostile hit box counts when it would reach the car within this many seconds.
constexpr float ThreatSeconds = 1.2f;
// A ram is taken only while the car has more than this share of its HP left.
constexpr float RamHpShare = 0.35f;
// A pickup this far ahead or nearer is worth a small turn.
constexpr float PickupRange = 35.0f;
// The steering target is close enough to the one chosen.
constexpr float SteerTolerance = 0.12f;
// A drag ends after this many frames even when the target was not reached (a wall in the way);
// the same target is not dragged to again for WallFrames frames.
constexpr int32_t MaxDragFrames = 24;
constexpr int32_t WallFrames = 30;
// The largest move of the finger in one frame, inches.
constexpr float MaxStepInches = 0.25f;
constexpr int32_t Finger = 0;

// A run that has gone on this long (seconds of the level's game time) is hopeless: the player gives
// up and lets the car be destroyed (the level offers no other way out of a run). From
// HopelessSeconds on the player also gives up when the score shown against the target, at its rate
// of the last RateSeconds, would reach the target (and, on a sub-level with a boss, leave
// BossSeconds for the boss) only after GiveUpSeconds. 600 s are 36,000 frames at 60 Hz: a run given
// up then still ends and leaves the way back to the menu within a stage of 45,000 frames.
constexpr float GiveUpSeconds = 600.0f;
constexpr float HopelessSeconds = 150.0f;
constexpr float RateSeconds = 90.0f;
constexpr float BossSeconds = 60.0f;

// A player who has given up steers at a hit box that destroys the car up to this many seconds ahead.
constexpr float GiveUpSeekSeconds = 3.0f;

// Costs of a steering target, in one scale: what stops or kills the car outweighs everything else.
constexpr float SolidCost = 1000.0f;
constexpr float ThreatCost = 800.0f;
constexpr float WarnedLaneCost = 600.0f;
constexpr float LowHpRamCost = 300.0f;
constexpr float AimGain = 50.0f;
constexpr float OtherAimGain = 15.0f;
constexpr float RamGain = 5.0f;
constexpr float PickupGain = 10.0f;
// Pickups that double the score, and health while the car is hurt, are worth more.
constexpr float PrizeGain = 30.0f;
constexpr float MoveCost = 2.0f;
constexpr float GiveUpSeekGain = 500.0f;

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

// The world box of an object's first collider, or a point at its position.
Engine::Bounds BoundsOf(const Engine::GameObject& go, bool solidOnly)
{
    for (const auto& collider : go.GetComponents<Engine::Collider>()) {
        if (!collider || !collider->enabled() || (solidOnly && collider->isTrigger())) continue;
        return collider->bounds();
    }
    return Engine::Bounds(go.transform().position(), Engine::Vector3(0, 0, 0));
}

// What the player sees ahead of the car in one frame.
struct Scene {
    float carX = 0.0f;
    float carZ = 0.0f;
    // The car's steering target: where it is going sideways.
    float steering = 0.0f;
    float speed = 0.0f;
    float reach = 0.0f;
    float bodyHalf = 0.5f;
    // Half the width of the ram hit box while it is out (0 while the car cannot ram).
    float ramHalf = 0.0f;
    float ramFront = 0.0f;
    float hpShare = 1.0f;
    // The seconds a lane change takes: the car eases toward its steering target by a share per frame.
    float dodgeSeconds = SolidSeconds;

    // Boxes that stop the car; a lethal one also destroys it (it carries a hit box aimed at the car).
    struct Solid {
        Engine::Bounds box;
        bool lethal = false;
        // Its own speed along the road (a car's; 0 for what stands).
        float speed = 0.0f;
    };
    std::vector<Solid> solids;
    // Enemy cars that can be shot; ramKills says a ram kills it at once.
    struct Target {
        float x = 0.0f;
        float z = 0.0f;
        float half = 0.75f;
        bool ramKills = false;
    };
    std::vector<Target> targets;
    // Hostile hit boxes and their velocity.
    struct Threat {
        Engine::Bounds box;
        Engine::Vector3 velocity;
    };
    std::vector<Threat> threats;
    // The x of the lanes a missile is about to come down on.
    std::vector<float> warnedLanes;
    struct Pickup {
        float x = 0.0f;
        float z = 0.0f;
        bool heals = false;
        bool doublesScore = false;
    };
    std::vector<Pickup> pickups;
};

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
    // The player gave up on the run and drives the car into what destroys it.
    bool givenUp = false;

    // The drag in progress.
    bool dragging = false;
    int32_t dragFrames = 0;
    float dragTarget = 0.0f;
    Engine::Vector2 finger;
    // A target the car could not reach (a wall), and the frames it is left alone.
    float wallTarget = 0.0f;
    int32_t wallFrames = 0;
    // The lane of the last steering target, for the trace.
    int32_t tracedLane = -1;
    // The tutorial's continue is held down this frame; frames its dialogue has shown.
    bool tapping = false;
    int32_t talkFrames = 0;
    // The score shown at each whole second of the run's game time, for its recent rate.
    std::vector<float> scoreBySecond;
    // Where each hostile hit box was in the last frame (by instance), for its velocity.
    std::map<int32_t, Engine::Vector3> lastThreatPositions;

    void Trace(const std::string& line) const
    {
        if (options.trace) options.trace(line);
    }

    void OnSceneLoaded();
    void OnEndReply(LevelResult result, StartLevelType type,
                    const std::shared_ptr<Corvane::Zandrel::LevelEndReplyMessage>& reply);
    void CheckGiveUp();

    // What the player sees this frame, in its steps.
    Scene Look(PlayerController& car);
    void LookAtCar(PlayerController& car, Scene& scene) const;
    void LookAtBlocks(const Engine::Vector3& at, Scene& scene) const;
    void LookAtEnemies(const Engine::Vector3& at, Scene& scene) const;
    void LookAtThreats(const Engine::Vector3& at, Scene& scene);
    void LookAtWarningsAndPickups(const Engine::Vector3& at, Scene& scene) const;
    float Cost(const Scene& scene, float x, float from, const Scene::Target* aim) const;
    void Steer(PlayerController& car);
    void DragTo(PlayerController& car, float x);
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
        givenUp = false;
        tracedLane = -1;
        wallFrames = 0;
        lastThreatPositions.clear();
        scoreBySecond.clear();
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

// The player's patience, by the HUD's clock and score: past GiveUpSeconds of play, or past
// HopelessSeconds when the score shown against the target, at its rate of the last RateSeconds,
// would reach the target only after GiveUpSeconds.
void LevelAutoplay::State::CheckGiveUp()
{
    if (givenUp || !level || level->GameProcessState() != LevelController::GameProcess::During) return;
    const auto menu = GameMenuViewModel::Instance();
    if (!menu) return;
    const float played = menu->TotalGameTime();
    const float target = static_cast<float>(menu->LevelTargetScore());
    const float score = menu->TotalScore();
    while (static_cast<float>(scoreBySecond.size()) <= played) scoreBySecond.push_back(score);
    bool hopeless = played >= GiveUpSeconds;
    if (!hopeless && played >= HopelessSeconds && target > 0.0f && score < target) {
        const size_t back = static_cast<size_t>(RateSeconds);
        const float before = scoreBySecond.size() > back ? scoreBySecond[scoreBySecond.size() - 1 - back] : 0.0f;
        const float rate = (score - before) / RateSeconds;
        const float boss = menu->MasterNomalLevel() ? BossSeconds : 0.0f;
        hopeless = rate <= 0.0f || played + (target - score) / rate + boss > GiveUpSeconds;
    }
    if (!hopeless) return;
    givenUp = true;
    Trace(fmt::format("autoplay: give up at {:.0f} s with {:.0f} of {:.0f}", played, score, target));
}

namespace {
// A box that reaches ahead of the car (from just behind it) within range.
bool Ahead(const Engine::Bounds& b, const Engine::Vector3& at, float range)
{
    return b.max().z > at.z - 1.0f && b.min().z - at.z < range;
}
} // namespace

// The car itself: where it is, how it steers and moves, its body and ram boxes, its health.
void LevelAutoplay::State::LookAtCar(PlayerController& car, Scene& scene) const
{
    const Engine::Vector3 at = car.transform().position();
    scene.carX = at.x;
    scene.carZ = at.z;
    scene.steering = car.m_steeringTarget;
    scene.speed = std::max(car.MoveSpeed(), 1.0f);
    scene.reach = car.RoadOffset();
    scene.dodgeSeconds = std::max(SolidSeconds, LaneChangeFrames * Engine::Time::deltaTime());
    if (const auto& body = car.CharacterController()) scene.bodyHalf = body->bounds().extents.x;
    if (car.rushAttackBox && car.rushAttackBox->gameObject().activeInHierarchy()) {
        const Engine::Bounds ram = BoundsOf(car.rushAttackBox->gameObject(), false);
        scene.ramHalf = ram.extents.x;
        scene.ramFront = ram.max().z - at.z;
    }
    if (car.attributeDataModel && car.attributeDataModel->MaxHp() > 0.0f)
        scene.hpShare = static_cast<float>(car.HP()) / car.attributeDataModel->MaxHp();
}

// The blocks ahead, lethal when one of their hit boxes aims at the player.
void LevelAutoplay::State::LookAtBlocks(const Engine::Vector3& at, Scene& scene) const
{
    for (const auto& go : Engine::GameObject::FindGameObjectsWithTag("Block")) {
        if (!go || !go->activeInHierarchy()) continue;
        const Engine::Bounds b = BoundsOf(*go, true);
        if (!Ahead(b, at, TargetRange)) continue;
        bool lethal = false;
        for (const auto& box : go->GetComponentsInChildren<AttackBox>())
            lethal |= std::find(box->targetTags.begin(), box->targetTags.end(), "Player") != box->targetTags.end();
        scene.solids.push_back({b, lethal, 0.0f});
    }
}

// The enemy cars ahead: what stands in the way, and what can be shot or rammed.
void LevelAutoplay::State::LookAtEnemies(const Engine::Vector3& at, Scene& scene) const
{
    for (const auto& go : Engine::GameObject::FindGameObjectsWithTag("Enemy")) {
        if (!go || !go->activeInHierarchy()) continue;
        const auto enemy = go->GetComponent<EnemyCar>();
        const Engine::Bounds b = BoundsOf(*go, true);
        if (!Ahead(b, at, TargetRange)) continue;
        if (!enemy || enemy->IsDead()) {
            // A parked thing on the road: it only stands in the way.
            scene.solids.push_back({b, false, 0.0f});
            continue;
        }
        if (!enemy->AliveState()) continue;
        const bool ramKills = scene.ramHalf > 0.0f && enemy->CarType() == Corvane::Zandrel::CarType::EnemyCar;
        // A car a ram does not kill (a boss, or any car while the car cannot ram) stands in the way.
        if (!ramKills) scene.solids.push_back({b, false, enemy->Speed()});
        if (!enemy->IsProtected()) scene.targets.push_back({b.center.x, b.min().z, b.extents.x, ramKills});
    }
}

// Hostile hit boxes: bullets, missiles, beams and blades aimed at the player, with their velocity
// since the last frame.
void LevelAutoplay::State::LookAtThreats(const Engine::Vector3& at, Scene& scene)
{
    std::map<int32_t, Engine::Vector3> seen;
    const float dt = Engine::Time::deltaTime();
    for (const auto& box : Engine::Object::FindObjectsOfType<AttackBox>()) {
        if (!box || !box->gameObject().activeInHierarchy()) continue;
        if (std::find(box->targetTags.begin(), box->targetTags.end(), "Player") == box->targetTags.end()) continue;
        const Engine::Bounds b = BoundsOf(box->gameObject(), false);
        if (!Ahead(b, at, TargetRange)) continue;
        const int32_t id = box->GetInstanceID();
        Engine::Vector3 velocity;
        if (const auto it = lastThreatPositions.find(id); it != lastThreatPositions.end() && dt > 0.0f)
            velocity = (b.center - it->second) / dt;
        seen[id] = b.center;
        scene.threats.push_back({b, velocity});
    }
    lastThreatPositions = std::move(seen);
}

// The lanes the level warns of a missile on, and the pickups ahead.
void LevelAutoplay::State::LookAtWarningsAndPickups(const Engine::Vector3& at, Scene& scene) const
{
    if (level)
        for (const auto& hint : level->onGroundMissileHintConfig)
            if (hint.effect && hint.effect->activeInHierarchy())
                scene.warnedLanes.push_back(hint.effect->transform().position().x);
    for (const auto& go : Engine::GameObject::FindGameObjectsWithTag("Collectable")) {
        if (!go || !go->activeInHierarchy()) continue;
        const Engine::Vector3 p = go->transform().position();
        if (p.z - at.z <= 0.0f || p.z - at.z > PickupRange) continue;
        const auto effect = go->GetComponent<CollectableEffectItem>();
        scene.pickups.push_back({p.x, p.z, static_cast<bool>(go->GetComponent<InstantIncreaseItem>()),
                                 effect && effect->itemType == EffectType::DoubleScoreEffect});
    }
}

Scene LevelAutoplay::State::Look(PlayerController& car)
{
    Scene scene;
    const Engine::Vector3 at = car.transform().position();
    LookAtCar(car, scene);
    LookAtBlocks(at, scene);
    LookAtEnemies(at, scene);
    LookAtThreats(at, scene);
    LookAtWarningsAndPickups(at, scene);
    return scene;
}

// What steering to x costs: the car's way from `from` to x and its line ahead there. Lower is better.
float LevelAutoplay::State::Cost(const Scene& scene, float x, float from, const Scene::Target* aim) const
{
    float cost = MoveCost * std::fabs(x - scene.steering);
    const float lo = std::min(x, from), hi = std::max(x, from);
    for (const auto& [b, lethal, speed] : scene.solids) {
        // A player who has given up drives into what destroys the car.
        if (givenUp && lethal) continue;
        const float solidReach = std::max(scene.speed - speed, 0.0f) * scene.dodgeSeconds + SolidMargin;
        const float gap = b.min().z - scene.carZ - scene.bodyHalf;
        if (gap > solidReach) continue;
        const float side = b.extents.x + scene.bodyHalf + SideClearance;
        // In the line at x, or across the way there while it is close.
        const bool inLine = std::fabs(b.center.x - x) < side;
        const bool across = gap < solidReach * 0.5f && b.center.x + side > lo && b.center.x - side < hi;
        if (inLine || across) cost += SolidCost * (1.0f + (solidReach - std::max(gap, 0.0f)) / solidReach);
    }
    // A hostile hit box that would meet the car at x: kept away from, or, once the player has given
    // up, driven into.
    const float threatSeconds = givenUp ? GiveUpSeekSeconds : ThreatSeconds;
    for (const auto& t : scene.threats) {
        const float relative = t.velocity.z - scene.speed;
        const float side = t.box.extents.x + scene.bodyHalf + SideClearance;
        const float dz = t.box.min().z - scene.carZ;
        float seconds = 0.0f;
        if (t.box.max().z < scene.carZ - 2.0f) continue;
        if (dz > 2.0f) {
            if (relative >= -0.5f) continue;
            seconds = (dz - 2.0f) / -relative;
            if (seconds > threatSeconds) continue;
        }
        const float arrivesAt = t.box.center.x + t.velocity.x * seconds;
        if (std::fabs(arrivesAt - x) >= side) continue;
        const float weight = 1.0f + (threatSeconds - seconds);
        cost += givenUp ? -GiveUpSeekGain * weight : ThreatCost * weight;
    }
    if (!givenUp)
        for (const float warned : scene.warnedLanes)
            if (std::fabs(warned - x) < 0.8f + scene.bodyHalf) cost += WarnedLaneCost;
    for (const auto& t : scene.targets) {
        const float dx = std::fabs(t.x - x);
        const float gap = t.z - scene.carZ - scene.ramFront;
        const bool rammed = t.ramKills && dx < scene.ramHalf + t.half && gap > -3.0f;
        const float gain = std::max(0.0f, 1.0f - std::max(dx - 0.3f, 0.0f) / (AimReach + 0.3f));
        cost -= (&t == aim ? AimGain : OtherAimGain) * gain;
        // A car about to meet the ram box is rammed: a kill that costs HP.
        if (rammed && gap < scene.speed * 0.5f) cost += scene.hpShare > RamHpShare ? -RamGain : LowHpRamCost;
    }
    for (const auto& p : scene.pickups) {
        if (std::fabs(p.x - x) >= 0.8f + scene.bodyHalf) continue;
        cost -= p.doublesScore || (p.heals && scene.hpShare < 1.0f) ? PrizeGain : PickupGain;
    }
    return cost;
}

void LevelAutoplay::State::Steer(PlayerController& car)
{
    const Scene scene = Look(car);
    // The car to shoot at: the nearest ahead, then the nearest sideways.
    const Scene::Target* aim = nullptr;
    for (const auto& t : scene.targets) {
        if (!aim || t.z < aim->z - 0.5f ||
            (t.z < aim->z + 0.5f && std::fabs(t.x - scene.carX) < std::fabs(aim->x - scene.carX)))
            aim = &t;
    }
    // The steering targets worth weighing: the lanes and the line of each car.
    std::vector<float> candidates;
    const auto add = [&](float x) {
        x = std::clamp(x, -scene.reach, scene.reach);
        for (const float c : candidates)
            if (std::fabs(c - x) < 0.05f) return;
        candidates.push_back(x);
    };
    for (const float x : LaneCentres) add(x);
    for (const auto& t : scene.targets) add(t.x);

    float best = std::numeric_limits<float>::infinity();
    std::vector<float> choices;
    for (const float x : candidates) {
        const float cost = Cost(scene, x, scene.carX, aim);
        if (cost < best - 1e-3f) {
            best = cost;
            choices.assign(1, x);
        } else if (cost <= best + 1e-3f) {
            choices.push_back(x);
        }
    }
    if (choices.empty()) return;
    const float x = choices[static_cast<size_t>(Pick(static_cast<int32_t>(choices.size())))];
    DragTo(car, x);
}

void LevelAutoplay::State::DragTo(PlayerController& car, float x)
{
    if (wallFrames > 0) {
        --wallFrames;
        if (std::fabs(x - wallTarget) < 0.2f) {
            EndDrag();
            return;
        }
    }
    const float remaining = x - car.m_steeringTarget;
    if (std::fabs(remaining) <= SteerTolerance) {
        EndDrag();
        return;
    }
    if (!dragging || std::fabs(x - dragTarget) > 0.2f) {
        if (!dragging) {
            finger = Engine::Vector2(static_cast<float>(Engine::Screen::width()) * 0.5f,
                                     static_cast<float>(Engine::Screen::height()) * 0.35f);
            Engine::Input::BeginTouch(Finger, finger);
            dragging = true;
        }
        dragFrames = 0;
        dragTarget = x;
        int32_t lane = 0;
        for (size_t i = 1; i < LaneCentres.size(); ++i)
            if (std::fabs(LaneCentres[i] - x) < std::fabs(LaneCentres[static_cast<size_t>(lane)] - x))
                lane = static_cast<int32_t>(i);
        if (lane != tracedLane && tracedLane >= 0)
            Trace(fmt::format("autoplay: lane {} -> {} at z={:.1f}", tracedLane, lane, car.transform().position().z));
        tracedLane = lane;
        return;
    }
    if (++dragFrames > MaxDragFrames) {
        wallTarget = x;
        wallFrames = WallFrames;
        EndDrag();
        return;
    }
    const float inches = std::clamp(remaining / PlayerController::SwipeSensitivity, -MaxStepInches, MaxStepInches);
    finger.x += inches * Engine::Screen::dpi();
    Engine::Input::MoveTouch(Finger, finger);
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
    s.CheckGiveUp();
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
