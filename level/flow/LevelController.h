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

#include <cstdint>
#include <map>
#include <memory>
#include <string>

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
    void ChangeGameProcessState(GameProcess state) { gameProcessState_ = state; }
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

    // Whether the road element spawner may spawn now: always, except in a tutorial chunk level
    // while the player car is in a chunk that is not a tutorial chunk.
    bool SpawnChunkElements() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    LevelProcess levelProcessState_ = LevelProcess::Nomal;
    GameProcess gameProcessState_ = GameProcess::During;
};
