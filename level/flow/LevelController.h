#pragma once
// LevelController: the level scene's controller. What the road and the player car read of it so
// far: the test-run values used instead of the level record, the level process (normal, variant,
// boss) with its change event, the node under which spawned enemies are put, the game process
// (during, end), the battle and boss phases and whether a revive is allowed (kept by the level
// flow), the car speeds of the variant, the boss battle, the boss show and the win drive, and the
// equipment lookup by location and car type.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"

#include "engine/math/AnimationCurve.h"
#include "level/carvisual/AppearanceLocation.h"
#include "level/combat/CarType.h"
#include "level/road/RoadHelper.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Zandrel {
struct LevelDifficultyData;
}
namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
class CarBodyAppearanceConfig;
class CarEquipmentConfig;

class LevelController : public Engine::Cloneable<LevelController, Engine::MonoBehaviour> {
public:
    enum class LevelProcess : int32_t { Nomal = 0, Variant = 1, Boss = 2 };
    enum class GameProcess : int32_t { During = 0, End = 1 };

    // A warning shown along one road while a missile comes down on it.
    struct OnGroundMissileHint {
        RoadNumberID roadID = RoadNumberID::Road1;
        Engine::Ref<Engine::GameObject> effect;
        // Seconds left; negative once the warning has gone.
        float timer = -1.0f;
    };

    // The equipment configuration of one appearance location.
    struct EquipmentDataConfig {
        Corvane::Zandrel::AppearanceLocation location = Corvane::Zandrel::AppearanceLocation::Center;
        std::shared_ptr<CarEquipmentConfig> config;
    };

    // The names of the controller's states.
    struct LevelControllerState {
        static constexpr const char* StartGameState = "StartGameState";
        static constexpr const char* GameState = "GameState";
        static constexpr const char* BossCounterState = "BossCounter_CompositeState";
        static constexpr const char* BossCounter_GameState = "BossCounter_CompositeState::GameState";
        static constexpr const char* BossCounter_PrepareState = "BossCounter_CompositeState::BossCounter_PrepareState";
        static constexpr const char* BossCounter_AmendState = "BossCounter_CompositeState::BossCounter_AmendState";
        static constexpr const char* BossCounter_AnimationState =
            "BossCounter_CompositeState::BossCounter_AnimationState";
        static constexpr const char* BossCounter_PlayerChaseState =
            "BossCounter_CompositeState::BossCounter_PlayerChaseState";
        static constexpr const char* BossCounter_ShowBossDeadState =
            "BossCounter_CompositeState::BossCounter_ShowBossDeadState";
        static constexpr const char* BossCounter_WaitInputState =
            "BossCounter_CompositeState::BossCounter_WaitInputState";
        static constexpr const char* KingCounterState = "KingCounter_CompositeStateState";
        static constexpr const char* KingCounter_PrepareState =
            "KingCounter_CompositeStateState::KingCounter_PrepareState";
        static constexpr const char* KingCounter_AmendState = "KingCounter_CompositeStateState::KingCounter_AmendState";
        static constexpr const char* KingCounter_ShowAnimState =
            "KingCounter_CompositeStateState::KingCounter_ShowAnimState";
        static constexpr const char* KingCounter_BattleKingState =
            "KingCounter_CompositeStateState::KingCounter_BattleKingState";
        static constexpr const char* KingCounter_WinState = "KingCounter_CompositeStateState::KingCounter_WinState";
    };

    LevelController() = default;
    LevelController(const LevelController&) = delete;
    void CopySettingsFrom(const LevelController& other);

    // The stored live component, else the one in the scene; none logs
    // "Can not find LevelController instance".
    static Engine::Ref<LevelController> Instance();

    // Scene settings: while runTestMode is on, levelType and levelID stand for the level record.
    bool runTestMode = false;
    Corvane::Zandrel::StartLevelType levelType = Corvane::Zandrel::StartLevelType::Normal;
    int32_t levelID = 0;
    // Parent of spawned enemies.
    Engine::Ref<Engine::Transform> dynamicGroup;
    // Distance ahead of the player car at which the boss comes in.
    float spawnBossDistance = 15.0f;
    // Road missile warnings: how long one stays on, the node carrying them along the road, one
    // warning per road.
    float missileHintDuration = 3.0f;
    Engine::Ref<Engine::Transform> missileHintNode;
    std::vector<OnGroundMissileHint> onGroundMissileHintConfig;
    // The car and wingman of a test run.
    std::string defaultCharacter;
    std::string wingman;
    // The player car bodies, and the equipment by location: the player car's, the king car's and
    // the boss car's.
    std::shared_ptr<CarBodyAppearanceConfig> playerCarAppearanceConfigData;
    std::map<Corvane::Zandrel::AppearanceLocation, std::shared_ptr<CarEquipmentConfig>> playerEquipmentConfigs;
    std::map<Corvane::Zandrel::AppearanceLocation, std::shared_ptr<CarEquipmentConfig>> kingEquipmentConfigs;
    std::shared_ptr<CarEquipmentConfig> bossEquipmentConfig;
    // Target speeds of the variant form and of the boss battle.
    float variantSpeed = 0.0f;
    float battleBossSpeed = 0.0f;
    // Speed of the win drive over its time.
    Engine::AnimationCurve winKingAnimSpeedCurve;
    // The wingmen's node, hidden while the player car is in its variant form.
    Engine::Ref<Engine::GameObject> wingmanGroupNode;

    // Phases kept by the level flow.
    bool inBattleState = true;
    bool caculatedScoreState = true;
    bool inBossBattleState = false;
    bool inBossEnterAnimState = false;
    bool inKingEnterAnimState = false;
    bool canRevive = false;

    bool InBattleState() const { return inBattleState; }
    bool CaculatedScoreState() const { return caculatedScoreState; }
    bool InBossBattleState() const { return inBossBattleState; }
    bool InBossEnterAnimState() const { return inBossEnterAnimState; }
    bool InKingEnterAnimState() const { return inKingEnterAnimState; }
    bool CanRevive() const { return canRevive; }
    GameProcess GameProcessState() const { return gameProcessState_; }
    // Raises OnGameProcessStateChanged when the process changes.
    void ChangeGameProcessState(GameProcess state);
    Engine::Event<GameProcess> OnGameProcessStateChanged;
    // The car speed during the boss show.
    float GetCarSpeedInShowBossSection(bool isPlayer) const;
    // The win drive's speed at that time.
    float GetWinKingAnimSpeed(float timer) const { return winKingAnimSpeedCurve.Evaluate(timer); }

    // The equipment object for an id from the lookup of the car type's location (player car: its
    // per-location list; king car: the king list; boss car: the boss asset; other types: none);
    // the player car's centre object becomes the player car's main launcher.
    Engine::Ref<Engine::GameObject> GetAppearanceObjectInGame(Corvane::Zandrel::AppearanceLocation location,
                                                              const std::string& id, Corvane::Zandrel::CarType type);

    LevelProcess LevelProcessState() const { return levelProcessState_; }
    // Raises OnLevelProcessStateChanged when the process changes.
    void SetLevelProcessState(LevelProcess state);
    Engine::Event<LevelProcess> OnLevelProcessStateChanged;

    // Difficulty steps of a story sub-level, queued by RequireTime when the controller is created.
    // A call makes the waiting step current once gameTime is past its RequireTime (one step per
    // call) and raises DifficultyLevelChanged. While the run is in battle the controller calls it
    // each frame with the run's elapsed game time.
    void CaculateDifficultyLevel(float gameTime);
    const Corvane::Zandrel::LevelDifficultyData* CurrentDifficultyData() const;
    Engine::Event<const Corvane::Zandrel::LevelDifficultyData*> DifficultyLevelChanged;
    Engine::Event<> EnterBossSectionAction;
    Engine::Event<> EnterKingSectionAction;

    // Road missile warnings (updated each frame while in battle).
    bool CheckMissileHintAvailible(RoadNumberID road) const;
    // Shows the road's warning for missileHintDuration seconds and plays "Alart"; restarts a shown one.
    void EnableMissileHint(RoadNumberID road);
    // The road whose warning is nearest in x (the earlier one wins a tie); Road1 without warnings.
    RoadNumberID GetMissileIDByPosition(float x) const;
    // The world x of the road's warning; 0 without one.
    float GetMissilePositionX(RoadNumberID road) const;
    // Counts the shown warnings down on game time, hides those that ran out and keeps the warning
    // node level with the player car.
    void UpdateMissileHint();

    // The player car entering (true) or leaving (false) its variant form: the level process becomes
    // Variant only from Nomal, and Nomal on leaving; entering always shows the fever-time title.
    void OnPlayerVarianed(bool inState);

    // Whether the road element spawner may spawn now: always, except in a tutorial chunk level
    // while the player car is in a chunk that is not a tutorial chunk.
    bool SpawnChunkElements() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Reads the difficulty steps of the record's sub-level.
    void LoadLevelRecord();

    std::vector<std::shared_ptr<const Corvane::Zandrel::LevelDifficultyData>> difficultyLevelQueue_;
    size_t nextDifficultyIndex_ = 0;
    std::shared_ptr<const Corvane::Zandrel::LevelDifficultyData> currentDifficultyData_;
    std::map<RoadNumberID, OnGroundMissileHint> onGroundMissileHintDic_;
    float runGameTime_ = 0.0f;
    Engine::Subscription playerVarianed_;
    LevelProcess levelProcessState_ = LevelProcess::Nomal;
    GameProcess gameProcessState_ = GameProcess::During;
};
