/*
 * Supplies the non-template half of the JSON layer: per-thread settings, parsing and dumping,
 * merging, and conversion between trees and BSON. Serializers take no settings argument, so a
 * JsonSettingsScope must be alive while objects are converted; they read the current settings from
 * the thread-local value it installs. BSON documents have no array root, so the two BSON functions
 * wrap and unwrap arrays as documents keyed by index.
 */
#include "core/util/JsonExtension.h"

#include <stdexcept>

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"

namespace Corvane {
namespace {
thread_local JsonSettings t_settings;
}

// previous_ is copied in the initializer list, before the body overwrites t_settings; the
// destructor needs it to restore the outer settings.
JsonSettingsScope::JsonSettingsScope(const JsonSettings& settings)
    : previous_(t_settings), amounts_(settings.fullPrecisionAmounts)
{
    t_settings = settings;
}

JsonSettingsScope::~JsonSettingsScope()
{
    t_settings = previous_;
}

const JsonSettings& JsonExtension::CurrentSettings()
{
    return t_settings;
}

nlohmann::json JsonExtension::FromJson(std::string_view json)
{
    // The two flags make malformed text throw and comments be ignored.
    return nlohmann::json::parse(json.begin(), json.end(), nullptr, true, true);
}

std::shared_ptr<void> JsonExtension::FromJson(std::string_view json, const AllowedType& type)
{
    const nlohmann::json tree = FromJson(json);
    // Default settings shield this read from those of an enclosing call.
    JsonSettingsScope scope(JsonSettings{});
    return type.FromJson(tree);
}

std::string JsonExtension::Dump(const nlohmann::json& j, Formatting formatting)
{
    // Texts with broken UTF-8 are written with replacement characters rather than failing the write.
    return j.dump(formatting == Formatting::Indented ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Merging {"a":{"y":2},"b":[2]} into {"a":{"x":1},"b":[1]} gives {"a":{"x":1,"y":2},"b":[1,2]}.
void JsonExtension::MergeForPopulate(nlohmann::json& target, const nlohmann::json& source)
{
    if (target.is_object() && source.is_object()) {
        for (auto it = source.begin(); it != source.end(); ++it) {
            auto existing = target.find(it.key());
            if (existing == target.end())
                target[it.key()] = it.value();
            else
                MergeForPopulate(*existing, it.value());
        }
    } else if (target.is_array() && source.is_array()) {
        for (const auto& item : source) target.push_back(item);
    } else {
        // Also taken when the kinds differ or the source is null, so an explicit null overwrites
        // the target.
        target = source;
    }
}

std::vector<uint8_t> JsonExtension::BsonFromTree(const nlohmann::json& tree)
{
    if (tree.is_null()) return {};
    // Only an object gets through here; to_bson throws a type error for a bare number or text.
    if (!tree.is_array()) return nlohmann::json::to_bson(tree);
    // An array root: the document {"0": ..., "1": ...} with its elements in index order. Each
    // element's bytes come from a one-member document, re-keyed with its index.
    std::vector<uint8_t> body;
    for (size_t i = 0; i < tree.size(); ++i) {
        const nlohmann::json single = {{"0", tree[i]}};
        const std::vector<uint8_t> doc = nlohmann::json::to_bson(single);
        // doc: int32 length, type byte, "0" NUL, value bytes, NUL
        const std::string key = std::to_string(i);
        body.push_back(doc[4]);
        body.insert(body.end(), key.begin(), key.end());
        body.push_back(0);
        // Seven bytes are skipped: four of length, one of type, two for "0" and its NUL. For
        // [true], doc has 9 bytes and only the single value byte is copied.
        body.insert(body.end(), doc.begin() + 7, doc.end() - 1);
    }
    // The 5 extra bytes are the length field itself and the closing NUL. [true] has a 4-byte body,
    // so total is 9.
    const auto total = static_cast<uint32_t>(body.size() + 5);
    std::vector<uint8_t> out;
    out.reserve(total);
    // BSON lengths are little-endian, so the lowest byte goes first.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(total >> shift));
    out.insert(out.end(), body.begin(), body.end());
    out.push_back(0);
    return out;
}

nlohmann::json JsonExtension::TreeFromBson(std::span<const uint8_t> data, bool rootIsArray)
{
    if (!rootIsArray) return nlohmann::json::from_bson(data.begin(), data.end());
    // The values of the root document in document order (the ordered tree gives the order of the keys).
    nlohmann::json values = nlohmann::json::from_bson(data.begin(), data.end());
    // Plain json sorts its keys as text, placing "10" before "2"; arrays over ten items would be
    // shuffled without the ordered parse.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::from_bson(data.begin(), data.end());
    nlohmann::json array = nlohmann::json::array();
    for (auto it = ordered.begin(); it != ordered.end(); ++it) array.push_back(values[it.key()]);
    return array;
}

void JsonExtension::ThrowNotAllowed(std::type_index actual, std::type_index declared)
{
    throw std::invalid_argument("Type " + DemangledTypeName(actual) + " is not an allowed subtype of " +
                                DemangledTypeName(declared));
}

void JsonExtension::ThrowCannotCreate(std::type_index declared)
{
    throw std::invalid_argument("Could not create an instance of " + DemangledTypeName(declared) +
                                ": no allowed type is named");
}

} // namespace Corvane

namespace nlohmann {

void adl_serializer<Engine::DateTime>::to_json(json& j, const Engine::DateTime& value)
{
    j = value.ToIso8601();
}

void adl_serializer<Engine::DateTime>::from_json(const json& j, Engine::DateTime& value)
{
    // get_ref throws nlohmann's type error when the value is not a string, before Parse runs.
    value = Engine::DateTime::Parse(j.get_ref<const std::string&>());
}

void adl_serializer<Engine::TimeSpan>::to_json(json& j, const Engine::TimeSpan& value)
{
    j = value.ToString();
}

void adl_serializer<Engine::TimeSpan>::from_json(const json& j, Engine::TimeSpan& value)
{
    value = Engine::TimeSpan::Parse(j.get_ref<const std::string&>());
}

} // namespace nlohmann
