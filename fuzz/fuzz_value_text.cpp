// Text to value conversions (table cells, saved preferences, bound text): every input either
// converts or fails with an error, and numbers that convert read back the same from their text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/reflection/Reflection.h"

// A named namespace: the operators the flags macro defines would be unused functions in an
// anonymous one.
namespace FuzzValueText {
ZANDREL_FLAGS_ENUM(FuzzFlags, int32_t, (None, 0)(A, 1)(B, 2)(C, 4))
ZANDREL_ENUM(FuzzByte, uint8_t, (Low, 0)(High, 255))
} // namespace FuzzValueText
using namespace FuzzValueText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Engine;
    if (size < 1) return 0;
    const Type* targets[] = {
        &Type::Of<bool>(),      &Type::Of<char16_t>(), &Type::Of<int8_t>(),   &Type::Of<uint8_t>(),
        &Type::Of<int16_t>(),   &Type::Of<uint16_t>(), &Type::Of<int32_t>(),  &Type::Of<uint32_t>(),
        &Type::Of<int64_t>(),   &Type::Of<uint64_t>(), &Type::Of<float>(),    &Type::Of<double>(),
        &Type::Of<FuzzFlags>(), &Type::Of<FuzzByte>(), &Type::Of<DateTime>(), &Type::Of<TimeSpan>()};
    const char* cultures[] = {"", "de-DE", "fr-FR", "en-US"};
    const Type& target = *targets[data[0] % (sizeof targets / sizeof targets[0])];
    const char* culture = cultures[(data[0] >> 4) % 4];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    auto v = TryChangeType(Value(text), target, culture);
    (void)EnumParse<FuzzFlags>(text);
    if (!v) return 0;
    if (v->GetType() != &target) std::abort();
    (void)v->ToString();
    // Numbers read back from their own text.
    if (target.IsPrimitive() && &target != &Type::Of<char16_t>()) {
        auto back = TryChangeType(ChangeType(*v, Type::Of<std::string>(), culture), target, culture);
        if (!back) std::abort();
        const double d = v->ToDouble().value_or(0);
        if (!(std::isnan(d) || *back == *v)) std::abort();
    }
    return 0;
}
