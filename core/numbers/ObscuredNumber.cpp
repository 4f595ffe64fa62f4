/*
 * Turns masked numbers into text and JSON. Text is made from the plain value, while JSON carries
 * the stored pattern and key, so a number that is saved and loaded keeps its key. The template
 * bodies live here, and the explicit instantiations at the end supply them to other source files,
 * so a further plain type needs its own lines there.
 */
#include "core/numbers/ObscuredNumber.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "core/numbers/BigNumber.h"
#include "engine/JsonInteger.h"

namespace Corvane {

template <class P> std::string ObscuredNumber<P>::ToString() const
{
    if constexpr (std::is_same_v<P, double>) {
        return BigNumber(InternalDecrypt()).ToString();
    } else if constexpr (std::is_same_v<P, float>) {
        // The shortest text that reads back as the same float fits well within 32 characters.
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, InternalDecrypt());
        return std::string(buf, res.ptr);
    } else
        return std::to_string(InternalDecrypt());
}

namespace {

// The float types' stored pattern is written through the integer view of its union.
template <class P> constexpr const char* UnionView()
{
    if constexpr (std::is_same_v<P, float>)
        return "IntValue";
    else if constexpr (std::is_same_v<P, double>)
        return "LongValue";
    else
        return nullptr;
}

template <class K> K ReadField(const nlohmann::json& j, const char* name)
{
    // A missing or null field counts as 0; with both fields absent the number reads as 0.
    const auto it = j.find(name);
    return it == j.end() || it->is_null() ? K{0} : Engine::ReadInteger<K>(*it, name);
}

} // namespace

template <class P> void to_json(nlohmann::json& j, const ObscuredNumber<P>& value)
{
    j = nlohmann::json::object();
    // An int 5 masked with key 3 is stored as 5 ^ 3 = 6 and written as {"value": 6, "key": 3}.
    if constexpr (UnionView<P>() != nullptr)
        j["value"] = {{UnionView<P>(), value.RawValue()}};
    else
        j["value"] = value.RawValue();
    j["key"] = value.Key();
}

template <class P> void from_json(const nlohmann::json& j, ObscuredNumber<P>& value)
{
    using K = typename ObscuredNumber<P>::KeyType;
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a masked number must be a JSON object", &j);
    K pattern = 0;
    if constexpr (UnionView<P>() != nullptr) {
        const auto it = j.find("value");
        if (it != j.end() && !it->is_null()) {
            if (!it->is_object()) throw nlohmann::json::type_error::create(302, "value must be a JSON object", &*it);
            pattern = ReadField<K>(*it, UnionView<P>());
        }
    } else {
        pattern = ReadField<K>(j, "value");
    }
    // The two-argument constructor keeps both fields as read; assigning a plain P would mask the
    // pattern again. Nothing is assigned before this line, so a throw leaves value unchanged.
    value = ObscuredNumber<P>(pattern, ReadField<K>(j, "key"));
}

template class ObscuredNumber<int32_t>;
template class ObscuredNumber<int64_t>;
template class ObscuredNumber<float>;
template class ObscuredNumber<double>;

template void to_json(nlohmann::json&, const ObscuredNumber<int32_t>&);
template void to_json(nlohmann::json&, const ObscuredNumber<int64_t>&);
template void to_json(nlohmann::json&, const ObscuredNumber<float>&);
template void to_json(nlohmann::json&, const ObscuredNumber<double>&);
template void from_json(const nlohmann::json&, ObscuredNumber<int32_t>&);
template void from_json(const nlohmann::json&, ObscuredNumber<int64_t>&);
template void from_json(const nlohmann::json&, ObscuredNumber<float>&);
template void from_json(const nlohmann::json&, ObscuredNumber<double>&);

} // namespace Corvane
