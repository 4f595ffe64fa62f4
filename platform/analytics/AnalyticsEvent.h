#pragma once
// An analytics event as the SDK sees it: its name (a record's short type name, an enum's member
// name, or the text itself) and its labels (a record's public fields in declaration order, each as
// text: dates as ISO 8601, null as empty text; none for an enum or a text).
//
//   SendAnalyticsRecord(UpgradeHomeBuild{"B1", 3});   // the server: through IAnalyticsService
#include <optional>
#include <string>

#include "engine/reflection/Type.h"
#include "platform/IAnalyticsService.h"
#include "platform/sdk/ParduneJson.h"

namespace Engine {
class Value;
}

class AnalyticsEvent {
public:
    static std::string Name(const Engine::Value& event);
    // The labels of a record; nothing for an enum or a text.
    static std::optional<ParduneLabels> Labels(const Engine::Value& event);
};

// Sends a reflected record through the installed analytics service (the game server's one line).
template <class Record> void SendAnalyticsRecord(const Record& record)
{
    const auto event = Engine::Value::From(record);
    Corvane::Zandrel::IAnalyticsService::Current().SendEvent(AnalyticsEvent::Name(event),
                                                             AnalyticsEvent::Labels(event).value_or(ParduneLabels{}));
}
