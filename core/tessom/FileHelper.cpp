/*
 * Wraps path queries and converts texts, byte arrays and registered objects to and from a
 * checksummed byte format. The Serialize functions end in Pack, which writes the header, payload
 * and checksum; objects first become a JSON tree and then BSON. Deserialize checks the same layout
 * in order and builds the FileObject only after the lengths and checksum match. Writer and reader
 * must change together, including the JSON settings used on both sides.
 */
#include "core/tessom/FileHelper.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/util/JsonExtension.h"
#include "core/tessom/FileType.h"

namespace Tessom::FileSpace {

namespace fs = std::filesystem;

namespace {

// Layout: "TSOM", version, kind, payload length (u32), [type name length (u16), type name],
// payload, FNV-1a 64 of everything before (u64). Integers little-endian.
constexpr uint8_t Magic[4] = {'T', 'S', 'O', 'M'};
constexpr uint8_t Version = 1;
constexpr uint8_t KindText = 1;
constexpr uint8_t KindBytes = 2;
constexpr uint8_t KindObject = 3;
constexpr size_t HeaderSize = 4 + 1 + 1 + 4;
constexpr size_t ChecksumSize = 8;

uint64_t Fnv1a64(std::span<const uint8_t> data)
{
    uint64_t h = 14695981039346656037ull;
    for (uint8_t b : data) {
        h ^= b;
        // Unsigned overflow is intended: the hash is taken modulo 2^64.
        h *= 1099511628211ull;
    }
    return h;
}

void PutLe(std::vector<uint8_t>& out, uint64_t v, int bytes)
{
    // Lowest byte first: 258 in two bytes becomes 2, 1.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Does no bounds check; the caller must ensure that at + bytes lies within the input.
uint64_t GetLe(std::span<const uint8_t> in, size_t at, int bytes)
{
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(in[at + i]) << (8 * i);
    return v;
}

std::vector<uint8_t> Pack(uint8_t kind, std::string_view typeName, std::span<const uint8_t> payload)
{
    // The length field has four bytes, so a larger payload would be cut off silently without this
    // check.
    if (payload.size() > UINT32_MAX) throw std::length_error("Serialized payload too large");
    std::vector<uint8_t> out(std::begin(Magic), std::end(Magic));
    out.push_back(Version);
    out.push_back(kind);
    PutLe(out, payload.size(), 4);
    if (kind == KindObject) {
        if (typeName.size() > UINT16_MAX) throw std::length_error("Type name too long");
        PutLe(out, typeName.size(), 2);
        out.insert(out.end(), typeName.begin(), typeName.end());
    }
    out.insert(out.end(), payload.begin(), payload.end());
    // The hash is computed before PutLe appends, so it covers everything but itself. A two-byte
    // text gives 10 + 2 + 8 = 20 bytes in all.
    PutLe(out, Fnv1a64(out), 8);
    return out;
}

} // namespace

FileObject FileObject::FromText(std::string text)
{
    FileObject o;
    o.kind_ = Kind::Text;
    o.text_ = std::move(text);
    return o;
}

FileObject FileObject::FromBytes(std::vector<uint8_t> bytes)
{
    FileObject o;
    o.kind_ = Kind::Bytes;
    o.bytes_ = std::move(bytes);
    return o;
}

FileObject FileObject::FromObject(const Corvane::AllowedType& type, std::shared_ptr<void> object)
{
    FileObject o;
    o.kind_ = Kind::Object;
    // Keeps only the address, so the type entry must outlive this object.
    o.type_ = &type;
    o.object_ = std::move(object);
    return o;
}

bool FileHelper::DirectoryExit(const std::string& path)
{
    std::error_code ec;
    // The error_code overload reports a failed query as false instead of throwing.
    return fs::is_directory(path, ec);
}

bool FileHelper::FileExit(const std::string& fullPath)
{
    std::error_code ec;
    return fs::is_regular_file(fullPath, ec);
}

void FileHelper::CreatDirectory(const std::string& path)
{
    // Creates missing parents too and accepts an existing directory; other failures throw, unlike
    // the checks above.
    fs::create_directories(path);
}

std::string FileHelper::GetDirectoryName(const std::string& fullPath)
{
    return fs::path(fullPath).parent_path().string();
}

std::string FileHelper::GetFileName(const std::string& fullPath)
{
    return fs::path(fullPath).filename().string();
}

std::string FileHelper::GetFileNameWithoutExtension(const std::string& fullPath)
{
    // Removes only the last extension: "a.tar.gz" gives "a.tar".
    return fs::path(fullPath).stem().string();
}

std::string FileHelper::GetFileExtension(const std::string& fullPath)
{
    const std::string name = GetFileName(fullPath);
    // Searches the file name alone, so a dot in a directory name is not mistaken for an extension.
    // A leading dot does count: ".profile" gives "profile".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::vector<uint8_t> FileHelper::SerializeText(std::string_view text)
{
    return Pack(KindText, {}, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

std::vector<uint8_t> FileHelper::SerializeBytes(std::span<const uint8_t> bytes)
{
    return Pack(KindBytes, {}, bytes);
}

std::vector<uint8_t> FileHelper::SerializeObject(const Corvane::AllowedType& type, const void* object)
{
    Corvane::JsonSettings settings;
    settings.fullPrecisionAmounts = true; // amounts keep every digit
    Corvane::JsonSettingsScope scope(settings);
    nlohmann::json tree;
    type.ToJson(tree, object);
    return Pack(KindObject, type.Name(), Corvane::JsonExtension::BsonFromTree(tree));
}

FileObject FileHelper::Deserialize(std::span<const uint8_t> bytes)
{
    // At least 18 bytes are needed, which makes the fixed header reads below stay in range.
    if (bytes.size() < HeaderSize + ChecksumSize) return {};
    if (!std::equal(std::begin(Magic), std::end(Magic), bytes.begin()) || bytes[4] != Version) return {};
    const uint8_t kind = bytes[5];
    const uint64_t payloadSize = GetLe(bytes, 6, 4);
    size_t at = HeaderSize;
    std::string_view typeName;
    if (kind == KindObject) {
        // The name length and then the name are each checked together with room for the checksum
        // before being read.
        if (bytes.size() < at + 2 + ChecksumSize) return {};
        const size_t nameSize = GetLe(bytes, at, 2);
        at += 2;
        if (bytes.size() < at + nameSize + ChecksumSize) return {};
        typeName = {reinterpret_cast<const char*>(bytes.data() + at), nameSize};
        at += nameSize;
    } else if (kind != KindText && kind != KindBytes) {
        return {};
    }
    // The checks above guarantee that this subtraction cannot wrap. The match must be exact, so
    // trailing bytes are refused: a 20-byte text file has 20 - 10 - 8 = 2 payload bytes.
    if (bytes.size() - at - ChecksumSize != payloadSize) return {};
    const size_t end = at + payloadSize;
    if (GetLe(bytes, end, 8) != Fnv1a64(bytes.first(end))) return {};
    const std::span<const uint8_t> payload = bytes.subspan(at, payloadSize);
    switch (kind) {
    case KindText:
        return FileObject::FromText(std::string(payload.begin(), payload.end()));
    case KindBytes:
        return FileObject::FromBytes(std::vector<uint8_t>(payload.begin(), payload.end()));
    default:
        break;
    }
    // Only objects get here. The name is looked up in the registry, and an unknown one gives a
    // null result.
    const Corvane::AllowedType* type = Corvane::AllowedTypeRegistry::Instance().FindByName(typeName);
    if (!type || payload.empty()) return {};
    try {
        Corvane::JsonSettings settings;
        // Same setting as in SerializeObject, so amounts are read under the mode they were written
        // in.
        settings.fullPrecisionAmounts = true;
        Corvane::JsonSettingsScope scope(settings);
        const nlohmann::json tree = Corvane::JsonExtension::TreeFromBson(payload, false);
        // Decoding errors derived from std::exception, here or in the BSON step, become a null
        // result rather than reaching the caller.
        return FileObject::FromObject(*type, type->FromJson(tree));
    } catch (const std::exception&) {
        return {};
    }
}

std::string CompletePath(const std::string& path, FileType fileType)
{
    // Any existing extension is kept, even one that differs from fileType: "save.v1" is returned
    // unchanged, while "save" gets a dot and the enum's text.
    if (fs::path(path).has_extension()) return path;
    return path + "." + Engine::EnumToString(fileType);
}

} // namespace Tessom::FileSpace
