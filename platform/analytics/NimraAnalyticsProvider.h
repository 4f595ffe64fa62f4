#pragma once
// NimraAnalyticsProvider: analytics through the publisher's SDK: level start, finish and fail
// (the score is not passed on) and every event as one custom SDK event (AnalyticsEvent gives its
// name and labels). Made by code on the object "NimraAnalyticsProvider", kept across loads.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "platform/analytics/IAnalyticsProvider.h"

class NimraAnalyticsProvider : public Engine::Cloneable<NimraAnalyticsProvider, Engine::MonoBehaviour>,
                               public IAnalyticsProvider {
public:
    ZANDREL_OBJECT(NimraAnalyticsProvider)

    // The live provider; when there is none, a new object "NimraAnalyticsProvider" with it.
    static Engine::Ref<NimraAnalyticsProvider> Instance();

    bool EnableDebug() const override { return enableDebug; }
    void SetEnableDebug(bool enable) override { enableDebug = enable; }
    void SetUserLevel(int32_t) override {}
    void BuyItem(const std::string&, int32_t, double) override {}
    void UseItem(const std::string&, int32_t, double) override {}
    void BonusCoin(double, int32_t) override {}
    void BonusItem(const std::string&, int32_t, double, int32_t) override {}
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level, const std::string& score) override;
    void FailLevel(const std::string& level, const std::string& score) override;
    void SendEvent(const Engine::Value& obj) override;
    void SendStandardEvent(const Engine::Value& obj) override { SendEvent(obj); }
    void SendNamedEvent(const std::string& name, const ParduneLabels& labels) override;

    bool enableDebug = false;

protected:
    void Awake() override;
    void OnDisable() override;
};
