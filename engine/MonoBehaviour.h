#pragma once
// MonoBehaviour: the base of game components, with the per-frame callbacks and routines.
// The callbacks are virtual hooks that the engine calls (see engine/README.md for the order):
// Start once before the first Update; Update / LateUpdate every frame and FixedUpdate every fixed
// step while enabled and active; OnApplicationPause / OnApplicationQuit for the whole application;
// OnTriggerEnter / Stay / Exit from the physics step.
//
// Derive through Cloneable to make the class copyable by Instantiate:
//   class Spinner : public Engine::Cloneable<Spinner, Engine::MonoBehaviour> { public: float speed = 90; ... };
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Engine {

class Collider;

class MonoBehaviour : public Behaviour {
public:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}
    ~MonoBehaviour() override;

    // Starts a routine owned by this behaviour; the first step runs inside the call. On an
    // inactive object nothing starts and an error is logged.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::shared_ptr<IEnumerator> routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

protected:
    friend struct ObjectAccess;
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

private:
    bool started_ = false;
    bool startQueued_ = false;
};

} // namespace Engine
