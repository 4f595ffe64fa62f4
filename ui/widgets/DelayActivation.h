#pragma once
// Timed activation of objects:
//   DelayDisableObject  deactivates its own object autoDisableTime seconds after each enabling
//                       (real time with unscaleTime, else game time: it waits forever at time
//                       scale 0);
//   DelayEnableObject   deactivates its objects when enabled and activates them delayTime real
//                       seconds later; disabling it deactivates them again;
//   DelayReverseObject  gives its objects their own initial active flags when enabled and flips
//                       each of them delayTime real seconds later.
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

class DelayDisableObject : public Engine::Cloneable<DelayDisableObject, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DelayDisableObject)
    float autoDisableTime = 5.0f;
    bool unscaleTime = false;
    float timer = 0.0f;

protected:
    void OnEnable() override;
    void Update() override;
};

class DelayEnableObject : public Engine::Cloneable<DelayEnableObject, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DelayEnableObject)
    float delayTime = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    float lastTime = 0.0f;
    bool avilable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

class DelayReverseObject : public Engine::Cloneable<DelayReverseObject, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DelayReverseObject)
    float delayTime = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> reverseObjects;
    float lastTime = 0.0f;
    bool avilable = false;
    std::vector<bool> defaultState;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
