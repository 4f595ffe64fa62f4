#pragma once
// DataManager: the one reader of data files. It turns the resource text "Data/{path}" into an object
// of the requested type and keeps every result in a cache keyed by the table path, so each file is
// read at most once per run. A missing file is remembered as null. PreLoad places decoded tables into
// the cache ahead of time; later reads take the preloaded object (objects handed out earlier stay).
//
//   auto levels = DataManager::Instance().Load<LevelDataContainer>("Common/LevelData");
//
// Decoding (by fileFormat): Json parses the text with enumerations read by member name and members
// absent from the text keeping the record's defaults (through the type's from_json); Bson reads the
// bytes with default settings. Failures:
//   missing file        engine error "File Data/{path} is not found.", null (cached as null)
//   other cached type   engine error "Type not match, loaded={0}, expected={1}", null (cache kept)
//   malformed content   engine error naming the file, then the decoder's exception propagates to
//                       the caller (nlohmann::json::exception, or std::invalid_argument for an unknown
//                       enumeration name); nothing is cached, so a later call reads the file again
//   Binary format       std::runtime_error("Unsupported FileFormat")
// Main thread only.
#include "core/util/JsonExtension.h"
#include "engine/reflection/Enum.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {
class TextAsset;
}

class DataManager {
public:
    ZANDREL_NESTED_ENUM(FileFormat, int32_t, (Json, 0)(Bson, 1)(Binary, 2))

    static constexpr const char* BaseDirectory = "Data";

    // The run-time description of a table type (its identity, its name for log lines and its
    // decoders), so that tables can be named in lists (the preload step) and not only in templates.
    class TableType {
    public:
        template <class T> static const TableType& Of();

        std::type_index Id() const { return id_; }
        // The type's name in dotted form ("Corvane.Zandrel.LevelDataContainer").
        const std::string& Name() const { return name_; }
        std::shared_ptr<void> FromJson(std::string_view text) const { return fromJson_(text); }
        std::shared_ptr<void> FromBson(std::span<const uint8_t> bytes) const { return fromBson_(bytes); }

    private:
        TableType(std::type_index id, std::string name, std::shared_ptr<void> (*fromJson)(std::string_view),
                  std::shared_ptr<void> (*fromBson)(std::span<const uint8_t>))
            : id_(id), name_(std::move(name)), fromJson_(fromJson), fromBson_(fromBson)
        {
        }
        static std::string DottedName(std::string_view raw);

        std::type_index id_;
        std::string name_;
        std::shared_ptr<void> (*fromJson_)(std::string_view);
        std::shared_ptr<void> (*fromBson_)(std::span<const uint8_t>);
    };

    // Reads a resource text by its full resource path ("Data/Common/LevelData"); nullptr when missing.
    using ResourceLoader = std::function<std::shared_ptr<Engine::TextAsset>(const std::string& resourcePath)>;

    // The instance, created on first use; it lives for the whole run.
    static DataManager& Instance();

    FileFormat fileFormat = FileFormat::Json;

    template <class T> std::shared_ptr<T> Load(const std::string& path)
    {
        return std::static_pointer_cast<T>(Load(path, TableType::Of<T>()));
    }
    // Cached read (see above).
    std::shared_ptr<void> Load(const std::string& path, const TableType& type);

    // The same as LoadFromResources: no cache.
    template <class T> std::shared_ptr<T> LoadData(const std::string& path)
    {
        return std::static_pointer_cast<T>(LoadData(path, TableType::Of<T>()));
    }
    std::shared_ptr<void> LoadData(const std::string& path, const TableType& type);
    // Reads and decodes "Data/{path}", then releases the resource file.
    std::shared_ptr<void> LoadFromResources(const std::string& path, const TableType& type);
    // Decodes a resource text file by fileFormat.
    std::shared_ptr<void> Deserialize(const Engine::TextAsset& asset, const TableType& type) const;

    // Decodes the asset and stores it under path, replacing an earlier entry (warning "Replace data {path}").
    void PreLoad(const std::string& path, const TableType& type, const Engine::TextAsset& asset);
    template <class T> void PreLoad(const std::string& path, const Engine::TextAsset& asset)
    {
        PreLoad(path, TableType::Of<T>(), asset);
    }

    // Whether the cache holds an entry (an object or a remembered miss) for the path.
    bool IsCached(const std::string& path) const { return dataDictionary.count(path) != 0; }

    // Tests and tools: where resource texts come from (empty: the engine's Resources), and a fresh cache.
    void SetResourceLoader(ResourceLoader loader);
    void Clear();

private:
    DataManager();
    struct Entry {
        std::shared_ptr<void> object;
        const TableType* type = nullptr;
    };
    std::map<std::string, Entry, std::less<>> dataDictionary;
    ResourceLoader loader_;
};

template <class T> const DataManager::TableType& DataManager::TableType::Of()
{
    static const TableType type(
        typeid(T), DottedName(Engine::detail::RawTypeName<T>()),
        [](std::string_view text) -> std::shared_ptr<void> {
            Corvane::JsonConverters converters;
            converters.stringEnums = true;
            return std::make_shared<T>(Corvane::JsonExtension::FromJson<T>(text, converters));
        },
        [](std::span<const uint8_t> bytes) -> std::shared_ptr<void> {
            auto value = Corvane::JsonExtension::FromBson<T>(bytes);
            if (!value) return nullptr;
            return std::make_shared<T>(std::move(*value));
        });
    return type;
}
