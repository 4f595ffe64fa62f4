#pragma once
// GfxController: a road decoration's group of effect objects, switched on only while the player
// car is near: on while the decoration is 0 to viewDistance ahead of the car, off otherwise,
// checked once every checkInterval seconds of game time; without a player car nothing is checked.
// With useParticlePool it instead (or also) asks the road spawner (GameElementController) once per
// enabling to lend it a pooled instance of `template`, and hands that back once the car has passed
// by more than viewDistance.
//
// Every enabling starts afresh (group off, no request made), so a pooled road piece behaves like
// a new one; the first check comes checkInterval seconds after enabling.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class Transform;
} // namespace Engine

class GfxController : public Engine::Cloneable<GfxController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GfxController)

    // Logs "Enabled GFX" / "Disable GFX" on group switches.
    static bool enableDebug;

    GfxController() = default;
    GfxController(const GfxController& other);

    // Scene settings.
    float viewDistance = 50.0f;
    // Seconds of game time between checks.
    float checkInterval = 1.0f;
    bool useParticlePool = false;
    Engine::Ref<Engine::GameObject> template_;
    Engine::Ref<Engine::Transform> fxParent;
    // The spawner may serve the request within viewDistance instead of its own visible distance.
    bool overrideDistance = false;
    // Played with the lent instance (by the spawner).
    std::string audioName;
    // The switched objects; empty entries are dropped when the component is created.
    std::vector<Engine::Ref<Engine::GameObject>> group;

    // State.
    bool gfxEnabled = false;
    bool fxCreated = false;
    Engine::Ref<Engine::GameObject> fxInstance;

    // Hands a lent instance back to the spawner at once.
    void RecycleParticle();
    static void EnableAnimator(const Engine::Ref<Engine::Animator>& animator, bool enabled);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine CheckRoutine();
    void Check();
    void DistanceCheck(float distance);
    void BorrowCheck(float distance);
    void SwitchGroup(bool on);

    Engine::Coroutine checkRoutine;
};
