/*
 * Routes analytics calls from the game and from the server service to a single provider, which is
 * fetched on first use. Boxed events pass Accepts before they are forwarded; level, shop and named
 * events go straight through. PostEvent and SendAll add a batch on top of SendEvent: one pending
 * event per type, compared with the text last seen for that type. The live manager sits in
 * Stored(), which Awake fills, OnDisable empties and Instance refills on demand.
 */
#include "platform/analytics/AnalyticsManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "platform/IAnalyticsService.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/NimraAnalyticsProvider.h"

#include <fmt/format.h>

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other source files.
Engine::Ref<AnalyticsManager>& Stored()
{
    static Engine::Ref<AnalyticsManager> instance;
    return instance;
}

// The server's events, handed to the manager.
class ManagerService final : public Corvane::Zandrel::IAnalyticsService {
public:
    void SendEvent(const std::string& eventName, const Corvane::Zandrel::AnalyticsFields& fields) override
    {
        // Looks the manager up on each call instead of holding one, so the service keeps working
        // after a manager is disabled and replaced.
        if (auto manager = AnalyticsManager::Instance()) manager->SendNamedEvent(eventName, fields);
    }
    void StartLevel(const std::string& level) override
    {
        if (auto manager = AnalyticsManager::Instance()) manager->StartLevel(level);
    }
    void FinishLevel(const std::string& level, const std::string& score) override
    {
        if (auto manager = AnalyticsManager::Instance()) manager->FinishLevel(level, score);
    }
    void FailLevel(const std::string& level, const std::string& score) override
    {
        if (auto manager = AnalyticsManager::Instance()) manager->FailLevel(level, score);
    }
};

} // namespace

ZANDREL_REFLECT(AnalyticsManager, Engine::MonoBehaviour)
{
    setting("enableDebug", &AnalyticsManager::enableDebug);
    setting("providerType", &AnalyticsManager::providerType);
}

Engine::Ref<AnalyticsManager> AnalyticsManager::Instance()
{
    auto& stored = Stored();
    // If Awake runs inside AddComponent it has already stored this same object, and the assignment
    // changes nothing.
    if (!stored) stored = Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    return stored;
}

void AnalyticsManager::InstallService()
{
    static const auto service = std::make_shared<ManagerService>();
    // Comparing addresses makes repeated calls harmless: Awake runs this for each manager, but the
    // service is installed again only if another one has taken its place.
    if (&Corvane::Zandrel::IAnalyticsService::Current() != service.get())
        Corvane::Zandrel::IAnalyticsService::Install(service);
}

bool AnalyticsManager::CheckEventType(const Engine::Type& type)
{
    // Tested first, because a number could also pass the value-type test below.
    if (type.IsPrimitive()) return false;
    if (type.IsEnum() || type.IsValueType() || &type == &Engine::Type::Of<std::string>()) return true;
    return type.IsClass();
}

void AnalyticsManager::Awake()
{
    if (!Stored()) Stored() = Engine::Ref<AnalyticsManager>(this);
    Provider();
    InstallService();
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void AnalyticsManager::OnDisable()
{
    // Only the registered manager clears the slot; disabling a second one leaves the live one in
    // place.
    if (Stored().Get() == this) Stored() = {};
}

IAnalyticsProvider* AnalyticsManager::Provider()
{
    if (!currentProvider) {
        currentProvider = NimraAnalyticsProvider::Instance();
        // The flag is handed over when the provider is fetched, so a later change to enableDebug
        // does not reach a provider already held.
        if (currentProvider) currentProvider->SetEnableDebug(enableDebug);
    }
    return currentProvider.Get();
}

bool AnalyticsManager::Accepts(const Engine::Value& e) const
{
    if (e.IsNull()) {
        Engine::Debug::LogWarning("event is null");
        return false;
    }
    const Engine::Type* type = e.GetType();
    if (!type || !CheckEventType(*type)) {
        Engine::Debug::LogError(fmt::format("Invalid event type {0}", type ? type->FullName() : std::string("?")));
        return false;
    }
    return true;
}

void AnalyticsManager::SetUserLevel(int32_t level)
{
    if (auto* p = Provider()) p->SetUserLevel(level);
}

void AnalyticsManager::BuyItem(const std::string& item, int32_t number, double price)
{
    if (auto* p = Provider()) p->BuyItem(item, number, price);
}

void AnalyticsManager::UseItem(const std::string& item, int32_t number, double price)
{
    if (auto* p = Provider()) p->UseItem(item, number, price);
}

void AnalyticsManager::BonusCoin(double coin, int32_t source)
{
    if (auto* p = Provider()) p->BonusCoin(coin, source);
}

void AnalyticsManager::BonusItem(const std::string& item, int32_t number, double price, int32_t source)
{
    if (auto* p = Provider()) p->BonusItem(item, number, price, source);
}

void AnalyticsManager::StartLevel(const std::string& level)
{
    if (auto* p = Provider()) p->StartLevel(level);
}

void AnalyticsManager::FinishLevel(const std::string& level, const std::string& score)
{
    if (auto* p = Provider()) p->FinishLevel(level, score);
}

void AnalyticsManager::FailLevel(const std::string& level, const std::string& score)
{
    if (auto* p = Provider()) p->FailLevel(level, score);
}

void AnalyticsManager::SendEvent(const Engine::Value& e)
{
    if (!Accepts(e)) return;
    if (auto* p = Provider()) p->SendEvent(e);
}

void AnalyticsManager::SendStandardEvent(const Engine::Value& e)
{
    if (!Accepts(e)) return;
    if (auto* p = Provider()) p->SendStandardEvent(e);
}

void AnalyticsManager::SendNamedEvent(const std::string& name, const ParduneLabels& labels)
{
    // No Accepts check, since there is no boxed value to test: the name and labels are already
    // text.
    if (auto* p = Provider()) p->SendNamedEvent(name, labels);
}

void AnalyticsManager::PostEvent(const Engine::Value& e)
{
    if (e.IsNull()) {
        Engine::Debug::LogWarning("event is null");
        return;
    }
    const Engine::Type* type = e.GetType();
    for (auto& [pendingType, pending] : eventDictionary) {
        if (pendingType == type) {
            // Replaces the value but keeps its place, so events go out in the order their types
            // were first posted.
            pending = e;
            return;
        }
    }
    eventDictionary.emplace_back(type, e);
}

void AnalyticsManager::SendAll()
{
    // Works on a moved-out list, so a PostEvent made while sending lands in the next batch and
    // cannot disturb this loop. The clear() makes the member surely empty after the move.
    auto pending = std::move(eventDictionary);
    eventDictionary.clear();
    for (const auto& [type, event] : pending) {
        const std::string text = AnalyticsEvent::Name(event) + ParduneJson::Object(AnalyticsEvent::Labels(event));
        auto cached = cachedDictionary.find(type);
        // Posting level 1, 1, 2, 1 with a SendAll after each sends the first, third and fourth:
        // just the last text is remembered, and events sent directly are not recorded.
        const bool changed = cached == cachedDictionary.end() || cached->second != text;
        cachedDictionary[type] = text;
        if (changed) SendEvent(event);
    }
}
