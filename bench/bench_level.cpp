// A busy level at 60 Hz from the shipped templates, seeded: "GameScene" of sub-level 104 with 40
// traffic cars on their lane brains, 500 player bullets in flight (re-armed as they expire), the
// boss brought into its section, and a magnet pulling 50 coins (put back around the car as they
// land). After warm-up it measures the frames with the allocations each makes, then the same objects
// and frames with every game behaviour disabled (the bare engine frame with the same object count).
//   busy-level frame_ms=… baseline_frame_ms=… ratio=… allocs_per_frame=…
//   busy-level parts: lane_brains_ms=… physics_ms=… launchers_bullets_ms=… effects_pickups_ms=… hud_ms=… hash=…
// A part's time is what the frame saves with that part's behaviours disabled (physics: the engine's
// fixed steps, timed inside the frame); the hash is of the level's state after the measured frames.
// Goal: 0 allocations a frame after warm-up and under 1 ms of CPU a frame on one core.
#include "bench/AllocationCounter.h"

#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GameGlobalManager.h"
#include "engine/Component.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/flow/LevelController.h"
#include "level/items/ItemEffectManager.h"
#include "level/player/PlayerController.h"
#include "level/weapons/BulletBase.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmup = 240;
constexpr int kFrames = 600;
constexpr int kPartFrames = 120;
constexpr int kEnemies = 40;
constexpr int kBullets = 500;
constexpr int kCoins = 50;

struct Busy {
    std::vector<Ref<BulletBase>> bullets;
    std::vector<Ref<GameObject>> coins;
};

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The car's position, or the origin without a car.
Vector3 CarAt()
{
    const auto car = PlayerController::Find();
    return car ? car->transform().position() : Vector3();
}

// Bullets that went out of play are fired again ahead of the car; coins that landed go back around
// it. Nothing here allocates once every object exists.
void TopUp(Busy& busy, int frame)
{
    const Vector3 car = CarAt();
    for (size_t i = 0; i < busy.bullets.size(); ++i) {
        auto& bullet = busy.bullets[i];
        if (!bullet) continue;
        GameObject& go = bullet->gameObject();
        if (go.activeSelf()) continue;
        go.transform().SetPosition(Vector3(static_cast<float>(static_cast<int>(i % 3) - 1) * 2.1f, 0.5f,
                                           car.z + 2.0f + static_cast<float>((i + static_cast<size_t>(frame)) % 40)));
        go.SetActive(true);
        bullet->InitBullet();
    }
    for (size_t i = 0; i < busy.coins.size(); ++i) {
        auto& coin = busy.coins[i];
        if (!coin || coin->activeSelf()) continue;
        const float angle = static_cast<float>(i) * 0.7f;
        coin->transform().SetPosition(Vector3(std::sin(angle) * 3.0f, 0.5f, car.z + 6.0f + std::cos(angle) * 4.0f));
        coin->SetActive(true);
    }
}

// Every behaviour whose type's full name passes the filter, enabled or not.
void SetBehaviours(const std::function<bool(std::string_view)>& selects, bool enabled)
{
    for (const auto& b : Engine::Object::FindObjectsOfType<Engine::Behaviour>(true)) {
        if (!b) continue;
        const std::string& name = b->GetType().FullName();
        if (selects(name)) b->SetEnabled(enabled);
    }
}

bool Contains(std::string_view name, std::initializer_list<std::string_view> parts)
{
    for (auto p : parts)
        if (name.find(p) != std::string_view::npos) return true;
    return false;
}

bool IsGame(std::string_view name)
{
    return name.rfind("Engine.", 0) != 0;
}

// The level's state as one number: every active object's name and rounded position, in creation order.
uint64_t StateHash()
{
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (const auto& t : Engine::Object::FindObjectsOfType<Engine::Transform>()) {
        if (!t) continue;
        for (char c : t->gameObject().name()) mix(static_cast<uint8_t>(c));
        const Vector3 p = t->position();
        mix(static_cast<uint64_t>(static_cast<int64_t>(std::lround(p.x * 100.0f))));
        mix(static_cast<uint64_t>(static_cast<int64_t>(std::lround(p.y * 100.0f))));
        mix(static_cast<uint64_t>(static_cast<int64_t>(std::lround(p.z * 100.0f))));
    }
    return h;
}

// The median frame time of `frames` frames, with the busy level kept busy.
double TimeFrames(Busy& busy, int frames, int& frame, double* physicsMs = nullptr, long* allocations = nullptr)
{
    std::vector<double> times, physics;
    Clock::time_point fixedStart{};
    double fixedMs = 0.0;
    auto begin =
        Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::FrameBegin, [&] { fixedStart = Clock::now(); });
    auto preUpdate = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::PreUpdate,
                                                          [&] { fixedMs = Ms(Clock::now() - fixedStart); });
    times.reserve(static_cast<size_t>(frames));
    physics.reserve(static_cast<size_t>(frames));
    long made = 0;
    for (int f = 0; f < frames; ++f, ++frame) {
        TopUp(busy, frame);
        const long before = BenchThreadAllocations;
        const auto a = Clock::now();
        Engine::Step(kDt);
        const auto b = Clock::now();
        made += BenchThreadAllocations - before;
        times.push_back(Ms(b - a));
        physics.push_back(fixedMs);
    }
    std::sort(times.begin(), times.end());
    std::sort(physics.begin(), physics.end());
    if (physicsMs) *physicsMs = physics[physics.size() / 2];
    if (allocations) *allocations = made;
    return times[times.size() / 2];
}

} // namespace

int main()
{
    Engine::Debug::SetConsoleOutput(false);
    Engine::EngineLoop::Reset();
    Engine::Resources::SetContentFolder(ZANDREL_CONTENT_DIR);
    Engine::Physics::LoadSettings(ZANDREL_CONTENT_DIR);
    Engine::Random::InitState(7);
    Corvane::Zandrel::GameDataSet::Instance().Init();
    Corvane::Zandrel::RegisterLevelScenes();

    // Sub-level 104 (it has a boss) with the car "C2".
    auto global = GameObject::Create("GameGlobalManager");
    Engine::Object::DontDestroyOnLoad(global);
    Corvane::Zandrel::GameGlobalManager::GlobalLevelMessage info;
    info.curLevelID = 104;
    info.curStartLevelType = Corvane::Zandrel::StartLevelType::Normal;
    global->AddComponent<Corvane::Zandrel::GameGlobalManager>()->SetGlobalLevelInfo(info);
    Corvane::Zandrel::PlayerCharacter::Instance().CreateInstance();
    Corvane::Zandrel::PlayerCharacter::Instance().PlayerMsg()->SetSelectedCharacter(std::string("C2"));
    Engine::SceneManager::LoadScene("GameScene");
    for (int i = 0; i < 5; ++i) Engine::Step(kDt);
    const auto level = LevelController::Instance();
    if (!level) {
        std::printf("busy-level: no level controller\n");
        return 1;
    }
    level->StartGame();
    for (int i = 0; i < 30; ++i) Engine::Step(kDt);

    // The crowd: traffic on its lane brains, the boss section, bullets and a magnet over coins.
    Busy busy;
    if (const auto spawner = AISpawnerManager::Instance())
        for (int i = 0; i < kEnemies; ++i) spawner->SpawnTrafficCar();
    level->TestChangeToChaseBossState();
    if (const auto bullet = Engine::Resources::LoadPrefab("Weapons/Bullets/PlayerBullet"))
        for (int i = 0; i < kBullets; ++i) {
            auto copy = Engine::Object::Instantiate(bullet);
            copy->SetActive(false);
            busy.bullets.push_back(copy->GetComponent<BulletBase>());
        }
    if (const auto coin = Engine::Resources::LoadPrefab("Items/Coin_Ruble"))
        for (int i = 0; i < kCoins; ++i) {
            auto copy = Engine::Object::Instantiate(coin);
            copy->SetActive(false);
            busy.coins.push_back(copy);
        }
    int frame = 0;
    const auto magnetOn = [] {
        if (const auto car = PlayerController::Find(); car && car->playerEffectManager)
            car->playerEffectManager->AddEffect("MagnetEffect", EffectDisplayType::FixableProp, true);
    };
    magnetOn();

    // Warm-up, then the measured frames.
    TimeFrames(busy, kWarmup, frame);
    double physicsMs = 0.0;
    long allocations = 0;
    const double frameMs = TimeFrames(busy, kFrames, frame, &physicsMs, &allocations);
    const uint64_t hash = StateHash();
    // What the frames ended on: bullets in flight, coins out, cars on the road.
    size_t bulletsOn = 0, coinsOn = 0;
    for (auto& bullet : busy.bullets) bulletsOn += bullet && bullet->gameObject().activeSelf();
    for (auto& coin : busy.coins) coinsOn += coin && coin->activeSelf();
    const auto spawner = AISpawnerManager::Instance();
    const size_t cars = spawner ? spawner->aliveAIs.size() : 0;
    const size_t objects = Engine::Object::FindObjectsOfType<Engine::Transform>().size();

    // Each part: the frame without its behaviours.
    struct Part {
        const char* name;
        std::initializer_list<std::string_view> types;
    };
    const Part parts[] = {
        {"lane_brains_ms", {"AiNavBrain", "LaneLocomotion", "EnemyCar", "AISpawner"}},
        {"launchers_bullets_ms", {"Launcher", "Bullet", "Missile", "Landmine", "Weapon"}},
        {"effects_pickups_ms", {"Effect", "Coin", "Drop", "Collect", "Magnet", "Particle", "Item"}},
        {"hud_ms", {"ViewModel", "Binder", "Hud", "GameGUI", "DataContext", "Mission", "KPI"}},
    };
    std::vector<double> partMs;
    for (const auto& part : parts) {
        const auto selects = [&part](std::string_view name) { return IsGame(name) && Contains(name, part.types); };
        SetBehaviours(selects, false);
        const double without = TimeFrames(busy, kPartFrames, frame);
        SetBehaviours(selects, true);
        partMs.push_back(std::max(0.0, frameMs - without));
    }

    // The bare engine frame: the same objects, every game behaviour off.
    SetBehaviours(IsGame, false);
    const double baselineMs = TimeFrames(busy, kFrames, frame);

    std::printf("busy-level frame_ms=%.3f baseline_frame_ms=%.3f ratio=%.2f allocs_per_frame=%.2f\n", frameMs,
                baselineMs, baselineMs > 0.0 ? frameMs / baselineMs : 0.0,
                static_cast<double>(allocations) / static_cast<double>(kFrames));
    std::printf("busy-level parts: lane_brains_ms=%.3f physics_ms=%.3f launchers_bullets_ms=%.3f "
                "effects_pickups_ms=%.3f hud_ms=%.3f objects=%zu bullets=%zu coins=%zu cars=%zu hash=%016llx\n",
                partMs[0], physicsMs, partMs[1], partMs[2], partMs[3], objects, bulletsOn, coinsOn, cars,
                static_cast<unsigned long long>(hash));
    Corvane::Zandrel::PlayerCharacter::Instance().ClearInstance();
    Engine::EngineLoop::Reset();
    return 0;
}
