/*
 * Reads a boxed event through reflection and gives the SDK plain text. Name and Labels share the
 * IsNameOnly test, so an event without labels is also one named by its own text.
 */
#include "platform/analytics/AnalyticsEvent.h"

#include "engine/DateTime.h"
#include "engine/reflection/Value.h"

namespace {

// The type's name without namespace or enclosing class.
std::string ShortName(const Engine::Type& type)
{
    const std::string& full = type.FullName();
    // Cuts after the last dot or plus: "Outer+inner" gives "inner", and a name with neither stays
    // whole.
    const size_t cut = full.find_last_of(".+");
    return cut == std::string::npos ? full : full.substr(cut + 1);
}

std::string LabelText(const Engine::Value& v)
{
    if (v.IsNull()) return "";
    if (const auto* date = v.TryGet<Engine::DateTime>()) return date->ToIso8601();
    return v.ToString();
}

bool IsNameOnly(const Engine::Value& event)
{
    const Engine::Type* type = event.GetType();
    // A missing type counts as name-only, so the callers can dereference GetType() once this
    // returns false.
    return !type || type->IsEnum() || type == &Engine::Type::Of<std::string>();
}

} // namespace

std::string AnalyticsEvent::Name(const Engine::Value& event)
{
    if (IsNameOnly(event)) return event.ToString();
    return ShortName(*event.GetType());
}

std::optional<ParduneLabels> AnalyticsEvent::Labels(const Engine::Value& event)
{
    if (IsNameOnly(event)) return std::nullopt;
    ParduneLabels labels;
    for (const auto& property : event.GetType()->DeclaredProperties())
        labels.emplace_back(property.Name(), LabelText(property.GetValue(event)));
    return labels;
}
