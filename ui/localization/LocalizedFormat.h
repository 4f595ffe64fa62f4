#pragma once
// Helpers of the localised views: a bound value as a composite-format argument, and the text the
// views show for it.
#include "engine/Format.h"
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::DataBinding {
class IBinding;
class IDataContext;
} // namespace Corvane::DataBinding
namespace Engine {
class MonoBehaviour;
class Text;
class Value;
} // namespace Engine

namespace LocalizedFormat {

// The value as a format argument: numbers keep their kind (so "N0", "F1" apply), null stays null,
// anything else is its text form.
Engine::FormatArg ToFormatArg(const Engine::Value& value);
// The value's text form; "" for null.
std::string ToText(const Engine::Value& value);
// The pattern filled with the value, in the culture ("" = invariant).
std::string Fill(std::string_view culture, std::string_view pattern, const Engine::Value& value);

// The start of a text binder: sets `target` to the Text of the binder's object (logs "Require Text
// Component" and binds nothing when there is none), then hands a binding from `path` to the
// binder's own "Text" property to the nearest data context (which may write the text at once).
// Returns whether there is a Text.
bool BindText(Engine::Ref<Engine::Text>& target, Engine::MonoBehaviour& binder, const std::string& path,
              std::shared_ptr<Corvane::DataBinding::IBinding>& binding,
              Engine::Ref<Corvane::DataBinding::IDataContext>& dataContext);

} // namespace LocalizedFormat
