#pragma once
// SensorController: a trigger volume made of colliders on child objects. The relay components
// (SensorEnterHandler, SensorExitHandler, SensorStayHandler) sit on those children, find their
// owner on their object or above, and forward the engine's trigger contacts to it; the sensor
// raises its events only for contacts whose object carries one of targetTags and only while the
// event has a subscriber (earlier contacts are dropped, not queued).
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/physics/Collider.h"

class SensorController : public Engine::Cloneable<SensorController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SensorController)

    SensorController() = default;
    SensorController(const SensorController&) = delete;

    std::vector<std::string> targetTags;
    bool showGizmos = false;
    bool enableDebug = false;

    Engine::Event<Engine::Collider&> TriggerEnter;
    Engine::Event<Engine::Collider&> TriggerExit;
    Engine::Event<Engine::Collider&> TriggerStay;

    void HandleTriggerEnter(Engine::Collider& other);
    void HandleTriggerExit(Engine::Collider& other);
    void HandleTriggerStay(Engine::Collider& other);
    // Activates or deactivates the sensor's own object.
    void SetEnable(bool enable);

private:
    void Handle(const Engine::Event<Engine::Collider&>& event, const char* kind, Engine::Collider& other);
};

class SensorEnterHandler : public Engine::Cloneable<SensorEnterHandler, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SensorEnterHandler)
    Engine::Ref<SensorController> owner;

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

class SensorExitHandler : public Engine::Cloneable<SensorExitHandler, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SensorExitHandler)
    Engine::Ref<SensorController> owner;

protected:
    void Awake() override;
    void OnTriggerExit(Engine::Collider& other) override;
};

class SensorStayHandler : public Engine::Cloneable<SensorStayHandler, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(SensorStayHandler)
    Engine::Ref<SensorController> owner;

protected:
    void Awake() override;
    void OnTriggerStay(Engine::Collider& other) override;
};
