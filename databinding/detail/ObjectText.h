#pragma once
// Text forms of objects for the binding framework's log lines: an engine object's "name (Type)",
// another object's own ToString or its type's full name, and a 32-bit identity hash.
#include <cstdint>
#include <string>

namespace Engine {
class IReflectable;
class Value;
} // namespace Engine

namespace Corvane::DataBinding {
class INotifyPropertyChanged;
}

namespace Corvane::DataBinding::detail {

std::string ObjectText(const Engine::IReflectable* obj);
std::string ObjectText(const INotifyPropertyChanged* obj);
// An engine object's instance id; another object's address folded to 32 bits.
int32_t ObjectHash(const void* obj);
int32_t ObjectHash(const INotifyPropertyChanged* obj);
// Eight upper-case hexadecimal digits.
std::string Hex8(int32_t value);

} // namespace Corvane::DataBinding::detail
