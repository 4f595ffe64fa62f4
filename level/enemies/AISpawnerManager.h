#pragma once
// AISpawnerManager: the level's spawner of enemy cars that do not come from the road's marker
// points. In story levels it adds traffic behind the player car by difficulty (weighted counts and
// weighted templates, never starting while maxCount of its cars are on the road); while the player
// car is in its variant form it fills the road ahead with rows of fever cars; it spawns the
// leaderboard rivals the HUD asks for, and the boss of the story sub-level or endless zone when the
// boss section asks for it. It also gives every enemy car its table attributes, scaled
// by the story difficulty step or the endless distance.
// A car leaves the spawner's count when it dies or leaves the road (disabled or back in the pool).
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/IReflectable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EnemyCar;
class PlayerController;
namespace Engine {
class GameObject;
}
namespace Corvane::Zandrel {
struct LevelData;
struct LevelDifficultyData;
struct SubLevelData;
} // namespace Corvane::Zandrel

class AISpawnerManager : public Engine::Cloneable<AISpawnerManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AISpawnerManager)
    // Traffic and rivals start this far behind the player car, one lane-and-a-bit to the side.
    static constexpr float SpawnBehind = 20.0f;
    static constexpr float SpawnSide = 3.15f;
    // Sideways spacing of a fever row.
    static constexpr float VariantLaneSpacing = 1.26f;
    // Endless scaling steps every this many units of non-boss distance.
    static constexpr float EndlessScaleDistance = 300.0f;

    struct SpawnAICountWeight {
        ZANDREL_TYPE(SpawnAICountWeight)
        int32_t count = 0;
        float weight = 0.0f;
        float validWeight = 0.0f;
    };
    struct TemplateWeight {
        ZANDREL_TYPE(TemplateWeight)
        std::string aiTemplateName;
        float weight = 0.0f;
        float validWeight = 0.0f;
    };
    struct DifficultyAIConfig {
        ZANDREL_TYPE(DifficultyAIConfig)
        int32_t difficultyLevel = 0;
        int32_t maxCount = 0;
        Engine::Vector2 spawnTimeRange;
        std::vector<SpawnAICountWeight> countWeightConfig;
        std::vector<TemplateWeight> aiWeightConfig;
        float aiCountTotalWeight = 0.0f;
        float aiTemplateTotalWeight = 0.0f;
    };
    struct VariantSpawnConfig {
        ZANDREL_TYPE(VariantSpawnConfig)
        std::vector<Engine::Ref<Engine::GameObject>> variantAITemplates;
        float minSpawnDistance = 5.0f;
        float maxSpawnDistance = 50.0f;
        float distanceInterval = 5.0f;
        Engine::Vector2 distanceOffset;
        // Chance per lane.
        float weight = 0.5f;
    };

    AISpawnerManager();
    AISpawnerManager(const AISpawnerManager& other);
    ~AISpawnerManager() override;

    // The stored live component, else the one in the scene; none logs
    // "Can not find AISpawnerManager instance".
    static Engine::Ref<AISpawnerManager> Instance();

    // ---- settings ----
    std::vector<Engine::Ref<Engine::GameObject>> aiTemplates;
    std::vector<DifficultyAIConfig> navAIConfig;
    VariantSpawnConfig variantConfig;
    std::vector<Engine::Ref<Engine::GameObject>> leaderboarAITemplates;

    // ---- run-time state ----
    std::map<std::string, Engine::Ref<Engine::GameObject>> aiTemplateDic;
    std::map<int32_t, size_t> difficultyAIDic; // difficulty level -> index in navAIConfig
    std::vector<int32_t> difficultyLevels;
    std::vector<Engine::Ref<EnemyCar>> aliveAIs;
    float spawnTimer = 0.0f;
    Engine::Ref<EnemyCar> bossCar;
    std::shared_ptr<const Corvane::Zandrel::LevelData> curLevelData;
    std::shared_ptr<const Corvane::Zandrel::SubLevelData> curSubLevelData;
    float nomalEnemyAddHPRatioOnDifficultyChange = 0.0f;
    float nomalEnemyAddAtkRatioOnDifficultyChange = 0.0f;
    Engine::Ref<PlayerController> player;
    bool inVariantState = false;
    float moveDistanceInVariant = 0.0f;

    // The traffic config in force (null before set-up); setting another one draws a new timer.
    const DifficultyAIConfig* CurrentLevelConfig() const;
    void SetCurrentLevelConfig(int32_t difficultyLevel);
    // The configured level a difficulty step uses: the smallest configured level above it, or the
    // highest once it is reached.
    int32_t ConfigLevelFor(int32_t difficultyLevel) const;
    void OnDifficultyLevelChanged(const Corvane::Zandrel::LevelDifficultyData* data);

    // One traffic car from a weighted template; null when none qualifies.
    Engine::Ref<EnemyCar> SpawnTrafficCar();
    // One row of fever cars at z.
    void SpawnVariantRow(float z);
    void OnPlayerVarianed(bool inState);
    void OnPlayerDeltaMove(float delta);
    // A rival car for the HUD's queued rival; null without a rival template.
    // (The entry is the HUD's leaderboard model: its Name() and HeadIconName() are used.)
    template <class LeaderboardEntry> Engine::Ref<EnemyCar> SpawnLeaderboardAI(const LeaderboardEntry& model)
    {
        return SpawnLeaderboardAI(model.Name(), model.HeadIconName());
    }
    Engine::Ref<EnemyCar> SpawnLeaderboardAI(const std::string& name, const std::string& headIconName);
    // The boss of the story sub-level or the endless zone: a body drawn from the level's boss
    // bodies, placed spawnBossDistance ahead of the player car, with a weapon set drawn from the
    // level's boss groups; stored in bossCar (null when no body could be made).
    void SpwanLevelBoss();
    // Where traffic and rivals start.
    Engine::Vector3 TrafficSpawnPoint() const;

    // Sets the level's attributes of the enemy car on the object. Null objects and objects without
    // an enemy car are ignored.
    void InitElementSpawnEnemyData(const Engine::Ref<Engine::GameObject>& object);
    void InitEnemyAttributeData(EnemyCar& car);

    // Story levels: the template and difficulty lookups and weight totals, the lowest config made
    // current, and the rival list reduced to the level's one (run at start).
    void SetUpTraffic();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Watched {
        Engine::Ref<EnemyCar> car;
        Engine::Subscription dead;
    };
    void DrawSpawnTimer();
    // A pooled instance of a template under the dynamic group, at a point, counted and watched.
    Engine::Ref<EnemyCar> Place(const Engine::Ref<Engine::GameObject>& templateObject, Engine::Vector3 at);
    void Watch(const Engine::Ref<EnemyCar>& car);
    void Forget(EnemyCar& car);

    std::vector<std::unique_ptr<Watched>> watched_;
    int32_t currentLevel_ = -1;
    bool trafficReady_ = false;
    Engine::Subscription difficultyChanged_;
    Engine::Subscription deltaMove_;
    Engine::Subscription varianed_;
};
