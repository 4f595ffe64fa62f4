/*
 * Compares a list entry's value with the value a tutorial step wants. Bind first stores the target
 * through SetTarget, then builds the binding that delivers the entry's value; Matches afterwards
 * compares the two.
 */
#include "meta/tutorial/TutorialItemValue.h"

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"

#include <charconv>

namespace Corvane::Zandrel {

void TutorialItemValue::SetInt(int32_t value)
{
    count = value;
    id = std::to_string(value);
}

void TutorialItemValue::SetBoolean(bool value)
{
    boolean = value;
    id = value ? "True" : "False";
}

void TutorialItemValue::SetTarget(Kind kind, const std::string& targetID)
{
    if (kind == Kind::Int) {
        int32_t parsed = 0;
        const auto [end, ec] = std::from_chars(targetID.data(), targetID.data() + targetID.size(), parsed);
        // The whole text must be a number: "12" gives 12, while "12a", an empty text or an
        // overflowing number gives 0, which then matches an entry whose count is 0.
        targetIntValue = ec == std::errc() && end == targetID.data() + targetID.size() ? parsed : 0;
    } else if (kind == Kind::Boolean) {
        targetBooleanValue = targetID == "True" || targetID == "true";
    }
}

// Int and Boolean compare with the target stored by SetTarget, so that must run first; String
// compares with targetID directly.
bool TutorialItemValue::Matches(Kind kind, const std::string& targetID) const
{
    switch (kind) {
    case Kind::String:
        return id == targetID;
    case Kind::Int:
        return count == targetIntValue;
    case Kind::Boolean:
        return boolean == targetBooleanValue;
    }
    return false;
}

std::shared_ptr<DataBinding::IBinding> TutorialItemValue::Bind(Kind kind, const std::string& path,
                                                               const std::string& targetID, const Engine::Object& owner)
{
    using DataBinding::Binding;
    using DataBinding::BindingUtility;
    SetTarget(kind, targetID);
    // These names must equal the properties the owner registers for reflection.
    const char* property = kind == Kind::Int ? "IntValue" : kind == Kind::Boolean ? "BooleanValue" : "StringValue";
    return std::make_shared<Binding>(path, BindingUtility::ObjectValue(owner), property);
}

} // namespace Corvane::Zandrel
