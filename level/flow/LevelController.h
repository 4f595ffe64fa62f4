#pragma once
// LevelController: the level scene's controller. It reads the level record when it is created
// (start type, the story sub-level's difficulty steps and boss lane patterns), owns the level's
// machine ("StartGameState" behind the start-prop box, "GameState", the boss section
// "BossCounter_CompositeState"), keeps the level process (normal, variant, boss) and the game
// process (during, end) with their change events, and holds the level's shared settings: the
// node for spawned objects, boss speeds, equipment configurations, wingman drops and road missile
// warnings. Everything else asks it: the state queries say whether scores count, whether the
// player car may be hurt, whether item effects may start.
// While the run is in "GameState" or the boss battle it advances the difficulty on the run's
// elapsed game time and counts the missile warnings down, each frame.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "level/carvisual/AppearanceLocation.h"
#include "level/combat/CarType.h"
#include "level/flow/EventDrivenController.h"
#include "level/road/RoadHelper.h"

#include <cstdint>
#include <map>
#include <optional>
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
class BossLauncherGroupConfig;
class CarBodyAppearanceConfig;
class CarEquipmentConfig;
class EnemyCar;
class HierarchicalStateMachine;
class IState;
class WeaponInternalAbility;
struct AiNavTemplate;
struct BossNavTemplateConfig;
struct WingmanDropConfig;

class LevelController : public Engine::Cloneable<LevelController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LevelController)
    enum class LevelProcess : int32_t { Nomal = 0, Variant = 1, Boss = 2 };
    enum class GameProcess : int32_t { During = 0, End = 1 };

    // A warning shown along one road while a missile comes down on it.
    struct OnGroundMissileHint {
        ZANDREL_TYPE(OnGroundMissileHint)
        RoadNumberID roadID = RoadNumberID::Road1;
        Engine::Ref<Engine::GameObject> effect;
        // Seconds left; negative once the warning has gone.
        float timer = -1.0f;
    };

    // The equipment configuration of one appearance location.
    struct EquipmentDataConfig {
        ZANDREL_TYPE(EquipmentDataConfig)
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

    LevelController();
    LevelController(const LevelController&) = delete;
    ~LevelController() override;

    // The stored live component, else the one in the scene; none logs
    // "Can not find LevelController instance".
    static Engine::Ref<LevelController> Instance();

    // Scene settings. runTestMode is cleared when the component is created, so the level record
    // always decides; a test sets it afterwards to have levelType and levelID stand for the record.
    bool enable = false;
    bool runTestMode = false;
    Corvane::Zandrel::StartLevelType levelType = Corvane::Zandrel::StartLevelType::Normal;
    int32_t levelID = 0;
    // Parent of spawned bullets, drops, effects and enemies.
    Engine::Ref<Engine::Transform> dynamicGroup;
    // Distance ahead of the player car at which the boss comes in.
    float spawnBossDistance = 15.0f;
    // The boss section's entrance: the timeline of each phase, the seconds of the amend, animation
    // and chase phases, and the speed shapes of the entrance (over seconds, times the base speed).
    EventDrivenController showBossEnterPrepareEffectControl;
    float showBossEnterAmendDuration = 3.0f;
    EventDrivenController showBossEnterAmendEffectControl;
    float showBossAnimDuration = 8.0f;
    EventDrivenController showBossEnterAnimEffectControl;
    float showBossChaseDuration = 8.0f;
    EventDrivenController showBossEnterChaseEffectControl;
    float showBossBaseSpeed = 0.0f;
    Engine::AnimationCurve showBossPlayerCarSpeedCurve;
    Engine::AnimationCurve showBossAICarSpeedCurve;
    Engine::AnimationCurve showBossSpeedUpValueCurve;
    // The scene's main light, turned during the chase phase.
    Engine::Ref<Engine::Transform> globalLight;
    // Road missile warnings: how long one stays on, the node carrying them along the road, one
    // warning per road.
    float missileHintDuration = 3.0f;
    Engine::Ref<Engine::Transform> missileHintNode;
    std::vector<OnGroundMissileHint> onGroundMissileHintConfig;
    // The car and wingman of a test run.
    std::string defaultCharacter = "C1";
    std::string wingman;
    // Wingmen that may drop in the level, with their weights.
    std::vector<WingmanDropConfig> wingmanDropConfig;
    // The player car bodies, and the equipment by location: the player car's, the king car's and
    // the boss car's.
    std::shared_ptr<CarBodyAppearanceConfig> playerCarAppearanceConfigData;
    std::vector<EquipmentDataConfig> playerEquipmentConfigDatas;
    std::vector<EquipmentDataConfig> kingEquipmentConfigDatas;
    std::shared_ptr<CarEquipmentConfig> bossEquipmentConfigData;
    // The boss bodies by model name, and the bosses' weapon sets by group id.
    std::shared_ptr<CarBodyAppearanceConfig> bossCarAppearanceConfigData;
    std::shared_ptr<BossLauncherGroupConfig> bossLauncherGroupData;
    // Boss lane patterns by pool id.
    std::shared_ptr<BossNavTemplateConfig> bossNavPoolConfig;
    // Target speeds of the variant form and of the boss battle.
    float variantSpeed = 20.0f;
    float battleBossSpeed = 20.0f;
    // Speed of the win drive over its time, times the base speed.
    float winAnimBaseSpeed = 0.0f;
    Engine::AnimationCurve winAnimPlayerSpeedCurve;
    // The wingmen's node, hidden while the player car is in its variant form.
    Engine::Ref<Engine::GameObject> wingmanGroupNode;

    // ---- the machine ----
    HierarchicalStateMachine* HSM() const { return hsm_.get(); }
    // The machine's hierarchical state name; empty before the component starts.
    std::string CurrentStateName() const;
    // From "StartGameState" only: requests "GameState" (the start-prop screen's start command).
    void StartGame();
    // Requests the named state for the machine's next update, unless it is already current.
    void ChangeLevelControllerState(const std::string& newState);
    // Unless the player car is dead: requests the boss section.
    void TestChangeToChaseBossState();
    // The boss car died: the boss section shows its death.
    void OnBossDeadCallBack(EnemyCar* car);
    // (old name, new name) after every change of the machine.
    Engine::Event<const std::string&, const std::string&> OnLevelHsmStateChanged;
    // The HUD's settings button: a curved pause of the time and pause machine.
    void PauseOnBattleState();
    // Ends any pause and closes the current message box with its callback.
    void ResetPauseOnBattleState();
    // ResetPauseOnBattleState at the end of this frame.
    Engine::Routine DelayReset();
    // A granted revive: the player car enters "ReviveState".
    void Revive();
    // The boss of the boss section, set by the section.
    Engine::Ref<EnemyCar> bossCar;
    // Scaled seconds since the amend and the chase phase began, and the light's local rotation
    // saved when the chase phase began.
    float showBossEnterAmendTimer = 0.0f;
    float showBossEnterChaseTimer = 0.0f;
    Engine::Quaternion lightRotation = Engine::Quaternion::identity();
    // The start power-ups were applied.
    bool AddPropOnStart() const { return addPropOnStart_; }

    // ---- state queries ----
    bool InNomalGameState() const;
    bool InBossBattleState() const;
    bool InBattleState() const { return InNomalGameState() || InBossBattleState(); }
    bool CaculatedScoreState() const;
    bool InBossEnterAnimState() const;
    bool InKingEnterAnimState() const;
    bool InNotInjuredState() const { return InBossEnterAnimState() || InKingEnterAnimState(); }
    bool NonEffectState() const;
    bool CanRevive() const;

    // ---- timeline actions, called by name ----
    void DrivenDo_ShowBossIntroMessage();
    void DrivenDo_SetBossTargetMessage();
    void DrivenDo_ShowBossUIAnimMessage();
    void DrivenDo_ShowBossMoveAnimMessage();
    void DrivenDo_ShowKingIntroMessage();
    void DrivenDo_OpenBattleWinKingMessage();
    void DrivenDo_ShowPlayerWinAnim();

    // ---- wingman drops ----
    bool CheckWingmanDropAvailable() const { return !validWingmanDropList_.empty(); }
    // A valid wingman drawn by weight on Engine::Random; none without valid entries.
    std::optional<std::string> GetRandomWingmanDrop() const;
    // The first valid wingman whose running weight is at least r (the first one when none is).
    std::optional<std::string> PickWingmanDrop(float r) const;
    // The ability bag of a valid wingman; null for another name.
    std::shared_ptr<WeaponInternalAbility> GetWingmanAbilitys(const std::string& wingmanName) const;
    const std::vector<WingmanDropConfig>& ValidWingmanDropList() const { return validWingmanDropList_; }
    // Rebuilds the valid list from wingmanDropConfig, the wingman records and the inventory mirror.
    void BuildWingmanDropList();

    // Sets the lane-pattern pools and takes the pool of the story sub-level again (settings given
    // after the component was created).
    void SetBossNavPoolConfig(std::shared_ptr<BossNavTemplateConfig> config);
    // The boss lane patterns of this sub-level; null without a pool.
    const std::vector<std::shared_ptr<AiNavTemplate>>* CurLevelBossNavTemplatePool() const
    {
        return curLevelBossNavTemplatePool_ ? &*curLevelBossNavTemplatePool_ : nullptr;
    }

    GameProcess GameProcessState() const { return gameProcessState_; }
    // Raises OnGameProcessStateChanged when the process changes.
    void ChangeGameProcessState(GameProcess state);
    Engine::Event<GameProcess> OnGameProcessStateChanged;
    // The car speed during the boss entrance: the player car's on the chase timer, another car's on
    // the amend timer, its curve plus the speed-up curve, times showBossBaseSpeed.
    float GetCarSpeedInShowBossSection(bool isPlayer) const;
    // The win drive's speed at that time.
    float GetWinKingAnimSpeed(float timer) const { return winAnimBaseSpeed * winAnimPlayerSpeedCurve.Evaluate(timer); }

    // The equipment object for an id from the configuration of the car type and location (player
    // car: its list by location; king car: the king list; boss car: the boss asset; other types:
    // none; the lists are read into lookups on first use);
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
    class StartGameState;
    class GameState;
    class BossCounterState;
    class BossPrepareState;
    class BossAmendState;
    class BossAnimationState;
    class BossPlayerChaseState;
    class BossShowBossDeadState;
    class BossWaitInputState;
    // The boss section's composite with its phases (built in the boss section's own file).
    std::shared_ptr<IState> MakeBossCounterState(std::shared_ptr<IState> battle);
    // The amend entry's boss spawn; false when the spawner gave no boss.
    bool SpawnSectionBoss();
    Engine::Subscription bossDead_;

    // Reads the difficulty steps and boss lane patterns of the record's sub-level.
    void LoadLevelRecord();
    // The pool of bossNavPoolConfig the story sub-level names.
    void ChooseBossNavTemplatePool();
    // The "GameState" entry: the start power-ups, once per level.
    void ApplyStartProps();

    std::unique_ptr<HierarchicalStateMachine> hsm_;
    Engine::Subscription hsmChanged_;
    std::vector<WingmanDropConfig> validWingmanDropList_;
    std::map<std::string, std::shared_ptr<WeaponInternalAbility>> wingmanAbilityDic_;
    std::optional<std::vector<std::shared_ptr<AiNavTemplate>>> curLevelBossNavTemplatePool_;
    std::optional<std::map<Corvane::Zandrel::AppearanceLocation, std::shared_ptr<CarEquipmentConfig>>>
        playerAppearaceConfigDic_;
    std::optional<std::map<Corvane::Zandrel::AppearanceLocation, std::shared_ptr<CarEquipmentConfig>>>
        enemyAppearaceConfigDic_;
    bool addPropOnStart_ = false;
    bool missingSubLevel_ = false;

    std::vector<std::shared_ptr<const Corvane::Zandrel::LevelDifficultyData>> difficultyLevelQueue_;
    size_t nextDifficultyIndex_ = 0;
    std::shared_ptr<const Corvane::Zandrel::LevelDifficultyData> currentDifficultyData_;
    std::map<RoadNumberID, OnGroundMissileHint> onGroundMissileHintDic_;
    float runGameTime_ = 0.0f;
    Engine::Subscription playerVarianed_;
    LevelProcess levelProcessState_ = LevelProcess::Nomal;
    GameProcess gameProcessState_ = GameProcess::During;
};
