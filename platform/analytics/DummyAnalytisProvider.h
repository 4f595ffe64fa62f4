/*
 * Accepts each provider call and drops it, so callers need no special case when nothing should be
 * sent. The debug flag is its only state.
 */
#pragma once
// DummyAnalytisProvider: an analytics provider that sends nothing.
#include "platform/analytics/IAnalyticsProvider.h"

// Not an engine component, unlike NimraAnalyticsProvider, so it needs no game object. A new pure
// virtual in IAnalyticsProvider must be overridden here too, or the class becomes abstract.
class DummyAnalytisProvider final : public IAnalyticsProvider {
public:
    bool EnableDebug() const override { return enableDebug; }
    void SetEnableDebug(bool enable) override { enableDebug = enable; }
    void SetUserLevel(int32_t) override {}
    void BuyItem(const std::string&, int32_t, double) override {}
    void UseItem(const std::string&, int32_t, double) override {}
    void BonusCoin(double, int32_t) override {}
    void BonusItem(const std::string&, int32_t, double, int32_t) override {}
    void StartLevel(const std::string&) override {}
    void FinishLevel(const std::string&, const std::string&) override {}
    void FailLevel(const std::string&, const std::string&) override {}
    void SendEvent(const Engine::Value&) override {}
    void SendStandardEvent(const Engine::Value&) override {}
    void SendNamedEvent(const std::string&, const ParduneLabels&) override {}

private:
    bool enableDebug = false;
};
