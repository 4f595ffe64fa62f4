#pragma once
// TutorialItemValue: what a tutorial target on a list entry reads from the entry (a text, a number
// or a switch, by its value kind) and whether that is the entry the step wants (the target's
// targetID). The list entries' buttons and hollows share it.
#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::DataBinding {
class IBinding;
}

namespace Engine {
class Object;
}

namespace Corvane::Zandrel {

struct TutorialItemValue {
    // The kinds in the order of the targets' ValueType enums.
    enum class Kind : int32_t { String = 0, Int = 1, Boolean = 2 };

    std::string id;
    int32_t count = 0;
    bool boolean = false;
    int32_t targetIntValue = 0;
    bool targetBooleanValue = false;

    void SetString(std::string value) { id = std::move(value); }
    // A number or a switch also reads as its text ("12", "True").
    void SetInt(int32_t value);
    void SetBoolean(bool value);

    // Reads the wanted number or switch from the target's text (a number that does not parse is 0;
    // "True" or "true" is on); a text is compared as it is.
    void SetTarget(Kind kind, const std::string& targetID);
    bool Matches(Kind kind, const std::string& targetID) const;

    // The binding that writes the entry's value at path into the owner's "StringValue",
    // "IntValue" or "BooleanValue", after reading the target.
    std::shared_ptr<DataBinding::IBinding> Bind(Kind kind, const std::string& path, const std::string& targetID,
                                                const Engine::Object& owner);
};

} // namespace Corvane::Zandrel
