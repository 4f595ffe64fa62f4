#pragma once
// AnalyticsManager: the one entry point for analytics events, on the object "AnalyticsManager"
// (made on demand, kept across loads). It refuses events of primitive types, forwards the rest to
// the SDK provider, and batches: PostEvent keeps the last event of each type, SendAll sends those
// whose content changed since they were last seen. It also serves the game server's
// IAnalyticsService (InstallService).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Value.h"
#include "platform/sdk/ParduneJson.h"

class IAnalyticsProvider;

ZANDREL_ENUM(AnalyticsProviderType, int32_t, (EngineAnalytics, 0)(VAZuzi, 1))

class AnalyticsManager : public Engine::Cloneable<AnalyticsManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AnalyticsManager)

    // The live manager; when there is none, a new object "AnalyticsManager" with it.
    static Engine::Ref<AnalyticsManager> Instance();
    // Makes the game server's analytics events go to the manager (made when they first arrive).
    static void InstallService();

    // The event-type rule: primitives are refused; enums, texts, records and classes accepted.
    static bool CheckEventType(const Engine::Type& type);

    void SetUserLevel(int32_t level);
    void BuyItem(const std::string& item, int32_t number, double price);
    void UseItem(const std::string& item, int32_t number, double price);
    void BonusCoin(double coin, int32_t source);
    void BonusItem(const std::string& item, int32_t number, double price, int32_t source);
    void StartLevel(const std::string& level);
    void FinishLevel(const std::string& level, const std::string& score);
    void FailLevel(const std::string& level, const std::string& score);
    void SendEvent(const Engine::Value& e);
    void SendStandardEvent(const Engine::Value& e);
    void SendNamedEvent(const std::string& name, const ParduneLabels& labels);
    void PostEvent(const Engine::Value& e);
    void SendAll();

    bool enableDebug = false;
    AnalyticsProviderType providerType = AnalyticsProviderType::VAZuzi;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool Accepts(const Engine::Value& e) const;
    IAnalyticsProvider* Provider();

    Engine::Ref<IAnalyticsProvider> currentProvider;
    std::vector<std::pair<const Engine::Type*, Engine::Value>> eventDictionary;
    std::map<const Engine::Type*, std::string> cachedDictionary;
};
