/*
 * Three independent timers driven by their own enabling: OnEnable notes the start and Update waits
 * for the delay to pass. The enable and reverse variants hold a flag that lets the action run once
 * per enabling, while the disable variant ends its wait by switching its own object off.
 */
#include "ui/widgets/DelayActivation.h"
#include "engine/reflection/Type.h"

#include "engine/Time.h"

void DelayDisableObject::OnEnable()
{
    timer = autoDisableTime;
}

void DelayDisableObject::Update()
{
    timer -= unscaleTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    // The test is strict, so a timer that lands exactly on 0 waits one more frame.
    if (timer < 0.0f) gameObject().SetActive(false);
}

void DelayEnableObject::OnEnable()
{
    avilable = true;
    for (const auto& o : objects)
        if (o) o->SetActive(false);
    lastTime = Engine::Time::realtimeSinceStartup();
}

void DelayEnableObject::OnDisable()
{
    avilable = false;
    for (const auto& o : objects)
        if (o) o->SetActive(false);
}

void DelayEnableObject::Update()
{
    // With delayTime 0 the first Update after enabling already passes.
    if (!avilable || Engine::Time::realtimeSinceStartup() - lastTime < delayTime) return;
    for (const auto& o : objects)
        if (o) o->SetActive(true);
    avilable = false;
}

void DelayReverseObject::Awake()
{
    // A null entry is stored as false, which keeps both lists aligned by index.
    defaultState.clear();
    for (const auto& o : reverseObjects) defaultState.push_back(o && o->activeSelf());
    avilable = false;
}

void DelayReverseObject::OnEnable()
{
    // The second bound leaves objects added after Awake untouched, as they have no recorded state.
    for (size_t i = 0; i < reverseObjects.size() && i < defaultState.size(); ++i)
        if (reverseObjects[i]) reverseObjects[i]->SetActive(defaultState[i]);
    lastTime = Engine::Time::realtimeSinceStartup();
    avilable = true;
}

void DelayReverseObject::Update()
{
    if (!avilable || Engine::Time::realtimeSinceStartup() - lastTime < delayTime) return;
    avilable = false;
    for (const auto& o : reverseObjects)
        if (o) o->SetActive(!o->activeInHierarchy());
}

ZANDREL_REFLECT(DelayDisableObject, Engine::MonoBehaviour)
{
    setting("autoDisableTime", &DelayDisableObject::autoDisableTime);
    setting("unscaleTime", &DelayDisableObject::unscaleTime);
}

ZANDREL_REFLECT(DelayEnableObject, Engine::MonoBehaviour)
{
    setting("delayTime", &DelayEnableObject::delayTime);
    setting("objects", &DelayEnableObject::objects);
}

ZANDREL_REFLECT(DelayReverseObject, Engine::MonoBehaviour)
{
    setting("delayTime", &DelayReverseObject::delayTime);
    setting("reverseObjects", &DelayReverseObject::reverseObjects);
}
