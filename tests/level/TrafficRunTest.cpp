// A seeded two-minute story run of 101 on the shipped content: the traffic follows the difficulty
// steps (each car's template belongs to the config in force and the configs go up with the
// steps) and the same seed gives the same spawn list.
#include "client/mirrors/PlayerCharacter.h"
#include "engine/EngineLoop.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/EnemyCar.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"
#include "tests/level/StoryLevelFixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {
struct Spawned {
    int frame = 0;
    std::string name;
    int32_t config = 0; // the traffic config in force
    int32_t step = 0;   // the difficulty step in force
    int32_t x = 0, z = 0; // hundredths, relative to the player car
    bool operator==(const Spawned&) const = default;
};
} // namespace

class TrafficRunTest : public StoryLevelFixture {
protected:
    static constexpr float Dt = 0.05f;
    static constexpr int Seconds = 120;

    // The cars the spawner added, frame by frame, in a run from this seed.
    std::vector<Spawned> Run(int32_t seed)
    {
        Corvane::Zandrel::PlayerCharacter::Instance().ClearInstance();
        Engine::EngineLoop::Reset();
        Engine::Random::InitState(seed);
        LoadGameScene();
        Frames(2, Dt);
        StartRun();
        auto spawner = AISpawnerManager::Instance();
        auto level = LevelController::Instance();
        auto player = PlayerController::Instance();
        if (!spawner || !level || !player) {
            ADD_FAILURE() << "no level";
            return {};
        }
        std::vector<Spawned> list;
        std::set<const EnemyCar*> known;
        for (int frame = 0; frame < static_cast<int>(Seconds / Dt); ++frame) {
            Frames(1, Dt);
            const auto* config = spawner->CurrentLevelConfig();
            const auto* step = level->CurrentDifficultyData();
            std::set<const EnemyCar*> now;
            for (const auto& car : spawner->aliveAIs) {
                now.insert(car.Get());
                if (known.count(car.Get())) continue;
                // Leaderboard rivals come on the HUD's schedule, not as traffic.
                if (car->enemyCarType == EnemyCarType::LeaderboardCar) continue;
                const auto at = car->transform().position() - player->transform().position();
                list.push_back({frame, car->requireEnemyID, config ? config->difficultyLevel : 0,
                                step ? step->difficultyLevel : 0, static_cast<int32_t>(std::lround(at.x * 100)),
                                static_cast<int32_t>(std::lround(at.z * 100))});
            }
            known = std::move(now);
            // The player's guns clear the road from time to time, so that traffic keeps coming.
            if (frame % 100 == 99)
                for (const auto& car : std::vector<Engine::Ref<EnemyCar>>(spawner->aliveAIs))
                    if (car && car->gameObject().activeInHierarchy())
                        GameElementController::Instance()->ReturnToPool(Engine::Ref<Engine::GameObject>(&car->gameObject()));
        }
        return list;
    }
};

TEST_F(TrafficRunTest, TrafficFollowsTheDifficultyStepsAndRepeatsForASeed)
{
    const auto first = Run(7);
    auto spawner = AISpawnerManager::Instance();
    ASSERT_TRUE(spawner);
    ASSERT_GT(first.size(), 10u);
    std::set<int32_t> configs, steps;
    int32_t lastConfig = 0;
    for (const auto& s : first) {
        configs.insert(s.config);
        steps.insert(s.step);
        EXPECT_GE(s.config, lastConfig) << "configs only go up, frame " << s.frame;
        lastConfig = s.config;
        EXPECT_EQ(s.config, spawner->ConfigLevelFor(s.step)) << s.frame;
        // The template is one of the config in force.
        const auto& config = *std::find_if(spawner->navAIConfig.begin(), spawner->navAIConfig.end(),
                                           [&](const auto& c) { return c.difficultyLevel == s.config; });
        EXPECT_TRUE(std::any_of(config.aiWeightConfig.begin(), config.aiWeightConfig.end(),
                                [&](const auto& w) { return w.aiTemplateName == s.name; }))
            << s.name << " in config " << s.config;
        // Placed 20 behind the player car and 3.15 beside it, then one frame of driving.
        EXPECT_NEAR(s.z, -2000, 300) << s.frame;
        EXPECT_NEAR(std::abs(s.x), 315, 50) << s.frame;
    }
    EXPECT_EQ(steps, (std::set<int32_t>{1, 2, 3})) << "traffic in every step";
    EXPECT_EQ(configs.size(), 3u);

    const auto again = Run(7);
    EXPECT_EQ(again, first) << "the same seed, the same traffic";
}
