#pragma once
// LevelManager: a level's kind and a reference time, set in the scene. Nothing reads it yet.
// A scene singleton: stored when created, forgotten when disabled; otherwise the scene is searched
// at most once until the next forgetting.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"

#include <cstdint>

ZANDREL_ENUM(LevelType, int32_t, (EndlessLevel, 0)(BossLevel, 1))

class LevelManager : public Engine::Cloneable<LevelManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LevelManager)
    static Engine::Ref<LevelManager> Instance();

    LevelType levelType = LevelType::EndlessLevel;
    float timeRef = 0.0f;

protected:
    void Awake() override;
    void OnDisable() override;
};
