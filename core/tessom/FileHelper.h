#pragma once
// FileHelper: path parts, existence checks, and the byte form of objects kept in `Bytes` files.
//
// Serialize writes a closed format of our own: a text, raw bytes, or an object of a type registered
// in the AllowedTypeRegistry (as its BSON document), each with its kind, length and a checksum. The
// bytes never choose a type that is not registered: Deserialize gives null for anything it does not
// recognise exactly (unknown kind or type name, wrong length, failed checksum, bad BSON).
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/records/AllowedTypes.h"

namespace Tessom::FileSpace {

// What Deserialize gives back: nothing, a text, raw bytes, or an object of a registered type.
class FileObject {
public:
    enum class Kind { Null, Text, Bytes, Object };

    FileObject() = default;
    static FileObject FromText(std::string text);
    static FileObject FromBytes(std::vector<uint8_t> bytes);
    static FileObject FromObject(const Corvane::AllowedType& type, std::shared_ptr<void> object);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    // The registered type of an object, else null.
    const Corvane::AllowedType* Type() const { return type_; }

    // The content when it is exactly a T (std::string for a text, std::vector<uint8_t> for raw
    // bytes, the registered type itself for an object), else null.
    template <class T> std::shared_ptr<T> As() const
    {
        if constexpr (std::is_same_v<T, std::string>) {
            return kind_ == Kind::Text ? std::make_shared<std::string>(text_) : nullptr;
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
            return kind_ == Kind::Bytes ? std::make_shared<std::vector<uint8_t>>(bytes_) : nullptr;
        } else {
            if (kind_ != Kind::Object || type_->Type() != std::type_index(typeid(T))) return nullptr;
            return std::static_pointer_cast<T>(object_);
        }
    }

private:
    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<uint8_t> bytes_;
    const Corvane::AllowedType* type_ = nullptr;
    std::shared_ptr<void> object_;
};

class FileHelper {
public:
    static bool DirectoryExit(const std::string& path);
    static bool FileExit(const std::string& fullPath);
    static void CreatDirectory(const std::string& path);

    static std::string GetDirectoryName(const std::string& fullPath);
    static std::string GetFileName(const std::string& fullPath);
    static std::string GetFileNameWithoutExtension(const std::string& fullPath);
    // The text after the last "." of the file name, or the whole file name when it has none.
    static std::string GetFileExtension(const std::string& fullPath);

    // Texts (anything convertible to std::string_view), raw bytes, or an object of a registered type.
    // An unregistered type throws std::invalid_argument.
    template <class T> static std::vector<uint8_t> Serialize(const T& data)
    {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return SerializeText(std::string_view(data));
        } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
            return SerializeBytes(data);
        } else {
            const Corvane::AllowedType* type = Corvane::AllowedTypeRegistry::Instance().Find<T>();
            if (!type)
                throw std::invalid_argument("Type " + Corvane::DemangledTypeName(typeid(T)) +
                                            " is not registered for serialisation");
            return SerializeObject(*type, &data);
        }
    }
    static std::vector<uint8_t> SerializeText(std::string_view text);
    static std::vector<uint8_t> SerializeBytes(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> SerializeObject(const Corvane::AllowedType& type, const void* object);

    // Null for no bytes and for anything that is not exactly what Serialize writes.
    static FileObject Deserialize(std::span<const uint8_t> bytes);
};

} // namespace Tessom::FileSpace
