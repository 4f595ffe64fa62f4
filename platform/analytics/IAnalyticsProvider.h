#pragma once
// IAnalyticsProvider: where the analytics manager sends events. An event is a boxed value: a
// reflected record (its type's short name and public fields), an enum member or a text.
#include <cstdint>
#include <string>

#include "platform/sdk/ParduneJson.h"

namespace Engine {
class Value;
}

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual bool EnableDebug() const = 0;
    virtual void SetEnableDebug(bool enable) = 0;
    virtual void SetUserLevel(int32_t level) = 0;
    virtual void BuyItem(const std::string& item, int32_t number, double price) = 0;
    virtual void UseItem(const std::string& item, int32_t number, double price) = 0;
    virtual void BonusCoin(double coin, int32_t source) = 0;
    virtual void BonusItem(const std::string& item, int32_t number, double price, int32_t source) = 0;
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level, const std::string& score) = 0;
    virtual void FailLevel(const std::string& level, const std::string& score) = 0;
    virtual void SendEvent(const Engine::Value& obj) = 0;
    virtual void SendStandardEvent(const Engine::Value& obj) = 0;
    // An event that arrives already as its name and labels (the game server's records).
    virtual void SendNamedEvent(const std::string& name, const ParduneLabels& labels) = 0;
};
