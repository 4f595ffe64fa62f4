/*
 * Filters trigger contacts by tag and raises the matching ones as events. A relay looks up its
 * sensor in Awake; each later contact goes from the relay through the HandleTrigger method of its
 * kind into Handle. Enter, exit and stay therefore share one filter and differ only in the event
 * raised and the word logged.
 */
#include "core/scene/SensorController.h"

#include "core/scene/TagManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(SensorController, Engine::MonoBehaviour)
{
    setting("targetTags", &SensorController::targetTags);
    setting("showGizmos", &SensorController::showGizmos);
    setting("enableDebug", &SensorController::enableDebug);
}
ZANDREL_REFLECT(SensorEnterHandler, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(SensorExitHandler, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(SensorStayHandler, Engine::MonoBehaviour) {}

void SensorController::Handle(const Engine::Event<Engine::Collider&>& event, const char* kind, Engine::Collider& other)
{
    // The subscriber test comes first, so a contact nobody listens for costs no tag comparison. An
    // empty targetTags matches nothing, so such a sensor raises no events.
    if (!event.HasSubscribers() || !TagManager::CheckTag(other, targetTags)) return;
    if (enableDebug)
        Engine::Debug::Log("SensorController " + name() + " trigger " + kind + " " + other.name(), &other.gameObject());
    event.Raise(other);
}

void SensorController::HandleTriggerEnter(Engine::Collider& other)
{
    Handle(TriggerEnter, "enter", other);
}

void SensorController::HandleTriggerExit(Engine::Collider& other)
{
    Handle(TriggerExit, "exit", other);
}

void SensorController::HandleTriggerStay(Engine::Collider& other)
{
    Handle(TriggerStay, "stay", other);
}

void SensorController::SetEnable(bool enable)
{
    gameObject().SetActive(enable);
}

void SensorEnterHandler::Awake()
{
    // Contacts use this stored result without searching again, so a relay later moved under
    // another sensor keeps its old owner.
    owner = gameObject().GetComponentInParent<SensorController>(true);
}

void SensorEnterHandler::OnTriggerEnter(Engine::Collider& other)
{
    // With no sensor found in Awake, the contact is dropped silently.
    if (owner) owner->HandleTriggerEnter(other);
}

void SensorExitHandler::Awake()
{
    owner = gameObject().GetComponentInParent<SensorController>(true);
}

void SensorExitHandler::OnTriggerExit(Engine::Collider& other)
{
    if (owner) owner->HandleTriggerExit(other);
}

void SensorStayHandler::Awake()
{
    owner = gameObject().GetComponentInParent<SensorController>(true);
}

void SensorStayHandler::OnTriggerStay(Engine::Collider& other)
{
    if (owner) owner->HandleTriggerStay(other);
}
