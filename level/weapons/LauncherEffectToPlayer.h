#pragma once
// LauncherEffectToPlayer: the icon a wingman sends to the player car before each of its shots. It
// flies in the display's space from the point over where it started to the point over the car's
// wingman fly-to node (both fixed when it starts), in flyDuration seconds of scaled time, swinging
// by the two curves; on arrival the car plays the wingman's arrival effect and the icon goes back
// to the display's pool. Without the display's cameras the points are the world positions.
#include "core/tasks/Timer.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace Engine {
class Transform;
}
class GameGUIInstance;

class LauncherEffectToPlayer : public Engine::Cloneable<LauncherEffectToPlayer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LauncherEffectToPlayer)

    LauncherEffectToPlayer() = default;
    LauncherEffectToPlayer(const LauncherEffectToPlayer& other);

    // ---- settings ----
    float flyDuration = 1.0f;
    Engine::Vector2 moveXOffset;
    Engine::Vector2 moveYOffset;
    Engine::AnimationCurve moveXCurve;
    Engine::AnimationCurve moveYCurve;

    // ---- state ----
    Timer flyTimer;
    float xOffsetScale = 0.0f;
    float yOffsetScale = 0.0f;
    Engine::Ref<Engine::Transform> targetTF;
    Engine::Vector3 targetPosition;
    Engine::Vector3 initPosation;
    Engine::Vector3 prePosation;
    std::string ownerWingmanName;
    Engine::Ref<GameGUIInstance> guiInstance;
    Engine::Vector3 preScale = Engine::Vector3::one();

    void InitFlyItem(const std::string& wingmanName, const Engine::Ref<Engine::Transform>& startTF);
    // The display's point over a world position (the game camera's viewport point, as a point of
    // the display camera); the position itself without both cameras.
    static Engine::Vector3 DisplayPoint(const GameGUIInstance* gui, Engine::Vector3 world);
    bool Flying() const { return flying; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Recycle();
    bool flying = false;
};
