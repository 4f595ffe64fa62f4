#pragma once
// LevelController: the level scene's controller. What the road reads of it so far: the test-run
// values used instead of the level record, the level process (normal, variant, boss) with its
// change event, and the node under which spawned enemies are put.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"

#include <cstdint>

namespace Engine {
class Transform;
}

class LevelController : public Engine::Cloneable<LevelController, Engine::MonoBehaviour> {
public:
    enum class LevelProcess : int32_t { Nomal = 0, Variant = 1, Boss = 2 };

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
};
