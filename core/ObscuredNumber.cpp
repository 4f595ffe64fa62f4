/*
 * Converts obscured numbers to text and to and from JSON. Output goes through InternalDecrypt, so
 * both forms hold the plain number.
 */
#include "core/ObscuredNumber.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "core/BigNumber.h"

namespace Corvane {

template <class P> std::string ObscuredNumber<P>::ToString() const
{
    if constexpr (std::is_same_v<P, double>) {
        return BigNumber(InternalDecrypt()).ToString();
    } else if constexpr (std::is_same_v<P, float>) {
        char buf[32];
        // Gives the shortest text that reads back as the same float, such as "0.1" for 0.1f. No
        // terminator is written, so res.ptr marks the end.
        const auto res = std::to_chars(buf, buf + sizeof buf, InternalDecrypt());
        return std::string(buf, res.ptr);
    } else
        return std::to_string(InternalDecrypt());
}

template <class P> void to_json(nlohmann::json& j, const ObscuredNumber<P>& value)
{
    j = value.InternalDecrypt();
}

template <class P> void from_json(const nlohmann::json& j, ObscuredNumber<P>& value)
{
    // get throws when the JSON is not a number, before value is assigned.
    value = j.get<P>();
}

// The template bodies live in this source file, so another number type needs its own lines here to
// link.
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
