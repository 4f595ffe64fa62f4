// The window's whole frame at 540x960 during a busy level: the window's events, the game step, the
// world pass, the UI pass and the present, against a bare present of a picture of the same size in
// the same window (the floor: what showing a frame costs at all).
//   window-frame frame_ms=… step_ms=… world_ms=… ui_ms=… present_ms=… bare_present_ms=… ratio=… budget_ms=8 …
// The busy level: "GameScene" of sub-level 104 with 40 traffic cars, 200 player bullets in flight,
// the boss section and 50 coins pulled by a magnet. Without a display, SDL's offscreen driver is used.
// Goal: the whole frame under 8 ms on this machine.
#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GameGlobalManager.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/WorldPass.h"
#include "engine/ui/UISnapshot.h"
#include "engine/window/Window.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/flow/LevelController.h"
#include "level/items/ItemEffectManager.h"
#include "level/player/PlayerController.h"
#include "level/weapons/BulletBase.h"
#include "level/weapons/WeaponPool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmup = 120;
constexpr int kFrames = 300;
constexpr int kEnemies = 40;
constexpr int kBullets = 200;
constexpr int kCoins = 50;
constexpr double kBudgetMs = 8.0;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Busy {
    Ref<GameObject> bulletTemplate;
    std::vector<Ref<BulletBase>> bullets;
    std::vector<Ref<GameObject>> coins;
};

void TopUp(Busy& busy, int frame)
{
    const auto car = PlayerController::Find();
    const Vector3 at = car ? car->transform().position() : Vector3();
    if (const auto spawner = AISpawnerManager::Instance())
        for (size_t cars = spawner->aliveAIs.size(); cars < static_cast<size_t>(kEnemies); ++cars)
            if (!spawner->SpawnTrafficCar()) break;
    for (size_t i = 0; i < busy.bullets.size(); ++i) {
        auto& bullet = busy.bullets[i];
        if (bullet && bullet->gameObject().activeSelf()) continue;
        const auto taken = WeaponPool::Take(busy.bulletTemplate);
        bullet = taken ? taken->GetComponent<BulletBase>() : Ref<BulletBase>();
        if (!bullet) continue;
        GameObject& go = bullet->gameObject();
        go.transform().SetPosition(Vector3(static_cast<float>(static_cast<int>(i % 3) - 1) * 2.1f, 0.5f,
                                           at.z + 2.0f + static_cast<float>((i + static_cast<size_t>(frame)) % 40)));
        go.SetActive(true);
        bullet->InitBullet();
    }
    for (size_t i = 0; i < busy.coins.size(); ++i) {
        auto& coin = busy.coins[i];
        if (!coin || coin->activeSelf()) continue;
        const float angle = static_cast<float>(i) * 0.7f;
        coin->transform().SetPosition(Vector3(std::sin(angle) * 3.0f, 0.5f, at.z + 6.0f + std::cos(angle) * 4.0f));
        coin->SetActive(true);
    }
}

} // namespace

int main()
{
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Debug::SetConsoleOutput(false);
    Engine::EngineLoop::Reset();
    Engine::Resources::SetContentFolder(ZANDREL_CONTENT_DIR);
    Engine::Physics::LoadSettings(ZANDREL_CONTENT_DIR);
    std::string error;
    if (!Engine::WorldColors::Load(std::string(ZANDREL_CONTENT_DIR) + "/render/WorldColors.json", error) ||
        !Engine::UISnapshot::LoadIcons(std::string(ZANDREL_CONTENT_DIR) + "/render/Icons.json", error)) {
        std::printf("window-frame: %s\n", error.c_str());
        return 1;
    }
    Engine::Window window;
    Engine::Window::Settings settings; // 540 x 960
    if (!window.Open(settings, error)) {
        std::printf("window-frame: %s\n", error.c_str());
        return 1;
    }
    Engine::Random::InitState(7);
    Corvane::Zandrel::GameDataSet::Instance().Init();
    Corvane::Zandrel::RegisterLevelScenes();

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
        std::printf("window-frame: no level controller\n");
        return 1;
    }
    level->StartGame();
    for (int i = 0; i < 30; ++i) Engine::Step(kDt);
    Busy busy;
    level->TestChangeToChaseBossState();
    busy.bulletTemplate = Engine::Resources::LoadPrefab("Weapons/Bullets/PlayerBullet");
    busy.bullets.resize(kBullets);
    if (const auto coin = Engine::Resources::LoadPrefab("Items/Coin_Ruble"))
        for (int i = 0; i < kCoins; ++i) {
            auto copy = Engine::Object::Instantiate(coin);
            copy->SetActive(false);
            busy.coins.push_back(copy);
        }
    if (const auto car = PlayerController::Find(); car && car->playerEffectManager)
        car->playerEffectManager->AddEffect("MagnetEffect", EffectDisplayType::FixableProp, true);

    // The frame as the window runs it, in its parts: events and step, world pass, UI pass, present.
    const Engine::UISnapshot::Options look{true, true};
    Engine::UIPicture picture = Engine::UISnapshot::Render(look);
    std::vector<double> frames, steps, worlds, uis, presents;
    int32_t shapes = 0;
    for (int f = 0; f < kWarmup + kFrames; ++f) {
        TopUp(busy, f);
        const auto a = Clock::now();
        window.PumpEvents();
        Engine::Step(kDt);
        const auto b = Clock::now();
        // The world alone (the UI pass draws it again under the canvases: its own time is the rest).
        shapes = Engine::WorldPass::Render(picture);
        const auto c = Clock::now();
        Engine::UISnapshot::RenderInto(picture, look);
        const auto d = Clock::now();
        window.PresentPicture(picture);
        const auto e = Clock::now();
        if (f < kWarmup) continue;
        steps.push_back(Ms(b - a));
        worlds.push_back(Ms(c - b));
        uis.push_back(std::max(0.0, Ms(d - c) - Ms(c - b)));
        presents.push_back(Ms(e - d));
        // The whole frame: what the window's Present does after the step (world + UI, then show).
        frames.push_back(Ms(b - a) + Ms(e - c));
    }
    // The floor: the same picture shown again and again.
    std::vector<double> bare;
    for (int f = 0; f < kFrames; ++f) {
        const auto a = Clock::now();
        window.PresentPicture(picture);
        bare.push_back(Ms(Clock::now() - a));
    }
    const double frameMs = Median(frames), bareMs = Median(bare);
    std::printf("window-frame frame_ms=%.3f step_ms=%.3f world_ms=%.3f ui_ms=%.3f present_ms=%.3f "
                "bare_present_ms=%.3f ratio=%.2f budget_ms=%.0f within_budget=%s shapes=%d size=%dx%d video=%s\n",
                frameMs, Median(steps), Median(worlds), Median(uis), Median(presents), bareMs,
                bareMs > 0.0 ? frameMs / bareMs : 0.0, kBudgetMs, frameMs < kBudgetMs ? "yes" : "no", shapes,
                settings.width, settings.height, window.videoDriver().c_str());
    window.Close();
    Corvane::Zandrel::PlayerCharacter::Instance().ClearInstance();
    Engine::EngineLoop::Reset();
    return 0;
}
