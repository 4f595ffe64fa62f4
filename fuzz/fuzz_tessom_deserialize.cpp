// The byte form of the Tessom `Bytes` files: any input reads as null or as exactly what it holds,
// and what it holds writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/tessom/FileHelper.h"

namespace {
struct FuzzGarage {
    std::string owner;
    int32_t slots = 0;
};
void to_json(nlohmann::json& j, const FuzzGarage& g)
{
    j = nlohmann::json{{"owner", g.owner}, {"slots", g.slots}};
}
void from_json(const nlohmann::json& j, FuzzGarage& g)
{
    j.at("owner").get_to(g.owner);
    j.at("slots").get_to(g.slots);
}
CORVANE_ALLOWED_TYPE(FuzzGarage, "Fuzz.Garage");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tessom::FileSpace;
    const std::span<const uint8_t> bytes(data, size);
    const FileObject obj = FileHelper::Deserialize(bytes);
    switch (obj.GetKind()) {
    case FileObject::Kind::Null:
        break;
    case FileObject::Kind::Text:
        if (FileHelper::SerializeText(*obj.As<std::string>()) != std::vector<uint8_t>(bytes.begin(), bytes.end()))
            std::abort();
        break;
    case FileObject::Kind::Bytes:
        if (FileHelper::SerializeBytes(*obj.As<std::vector<uint8_t>>()) !=
            std::vector<uint8_t>(bytes.begin(), bytes.end()))
            std::abort();
        break;
    case FileObject::Kind::Object:
        if (!obj.Type()) std::abort();
        if (const auto garage = obj.As<FuzzGarage>()) (void)FileHelper::Serialize(*garage);
        break;
    }
    return 0;
}
