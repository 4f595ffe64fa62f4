/*
 * Passes level steps and events on to the static ParduneMobile calls. Stored() holds the live
 * component: Awake registers it, OnDisable releases it, and Instance makes another when the slot
 * is empty.
 */
#include "platform/analytics/NimraAnalyticsProvider.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/sdk/ParduneMobile.h"

namespace {
Engine::Ref<NimraAnalyticsProvider>& Stored()
{
    static Engine::Ref<NimraAnalyticsProvider> instance;
    return instance;
}
} // namespace

ZANDREL_REFLECT(NimraAnalyticsProvider, Engine::MonoBehaviour)
{
    setting("enableDebug", &NimraAnalyticsProvider::enableDebug);
}

Engine::Ref<NimraAnalyticsProvider> NimraAnalyticsProvider::Instance()
{
    auto& stored = Stored();
    if (!stored)
        stored = Engine::GameObject::Create("NimraAnalyticsProvider")->AddComponent<NimraAnalyticsProvider>();
    return stored;
}

void NimraAnalyticsProvider::Awake()
{
    // The first component to wake keeps the slot; a later one does not displace it.
    if (!Stored()) Stored() = Engine::Ref<NimraAnalyticsProvider>(this);
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void NimraAnalyticsProvider::OnDisable()
{
    if (Stored().Get() == this) Stored() = {};
}

void NimraAnalyticsProvider::StartLevel(const std::string& level)
{
    ParduneMobile::_StartLevel(level);
}

void NimraAnalyticsProvider::FinishLevel(const std::string& level, const std::string&)
{
    ParduneMobile::_FinishLevel(level);
}

void NimraAnalyticsProvider::FailLevel(const std::string& level, const std::string&)
{
    ParduneMobile::_FailLevel(level);
}

void NimraAnalyticsProvider::SendEvent(const Engine::Value& obj)
{
    // Labels stays an empty optional for an enum or a text, so the SDK call can tell "no labels"
    // from a record with an empty list.
    ParduneMobile::_CustomEvent(AnalyticsEvent::Name(obj), AnalyticsEvent::Labels(obj));
}

void NimraAnalyticsProvider::SendNamedEvent(const std::string& name, const ParduneLabels& labels)
{
    // Here the labels are always present, even when the list is empty.
    ParduneMobile::_CustomEvent(name, labels);
}
