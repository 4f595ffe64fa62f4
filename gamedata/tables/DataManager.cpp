/*
 * Turns table files into shared objects and keeps them in dataDictionary, which maps a path to an
 * object and the type it was decoded as. On a first request the cached Load goes through
 * LoadFromResources, which fetches the asset, lets Deserialize run the decoder of the requested
 * TableType and releases the asset. LoadData takes that route without touching the cache. Set
 * fileFormat before the first read, since cached entries are not decoded again.
 */
#include "gamedata/tables/DataManager.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationTables.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

std::string DataManager::TableType::DottedName(std::string_view raw)
{
    std::string name;
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // A pair becomes one dot and a lone colon is kept: in "A::B" the pair is found at index 1,
        // index 2 is skipped, and the result is "A.B".
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name.push_back('.');
            ++i;
        } else {
            name.push_back(raw[i]);
        }
    }
    return name;
}

DataManager& DataManager::Instance()
{
    static DataManager instance;
    return instance;
}

DataManager::DataManager()
{
    // The localisation reads its tables through this cache from now on (and sees its preloads).
    Localization::TableSource source;
    // Instance() runs when the lambda is called, not here. A call before this constructor returns
    // would re-enter the initialisation of the static, which is undefined behaviour.
    source.keys = [](const std::string& path) -> std::shared_ptr<const Corvane::Zandrel::TranslationKeyContainer> {
        return Instance().Load<Corvane::Zandrel::TranslationKeyContainer>(path);
    };
    source.values = [](const std::string& path) -> std::shared_ptr<const Corvane::Zandrel::TranslationValueContainer> {
        return Instance().Load<Corvane::Zandrel::TranslationValueContainer>(path);
    };
    Localization::SetTableSource(std::move(source));
}

void DataManager::SetResourceLoader(ResourceLoader loader)
{
    loader_ = std::move(loader);
}

void DataManager::Clear()
{
    dataDictionary.clear();
}

std::shared_ptr<void> DataManager::Load(const std::string& path, const TableType& type)
{
    const auto it = dataDictionary.find(path);
    if (it == dataDictionary.end()) {
        std::shared_ptr<void> object = LoadFromResources(path, type);
        // The entry holds a pointer to the type, not a copy, so a TableType must outlive its use
        // here; those from Of<T>() are function statics.
        dataDictionary[path] = Entry{object, &type};
        return object;
    }
    const Entry& entry = it->second;
    // Tested before the type, so a remembered miss gives null for any requested type without a
    // mismatch error.
    if (!entry.object) return nullptr;
    // The template Load casts the result unchecked, so this comparison is what keeps a wrong T
    // from reaching the caller.
    if (entry.type->Id() != type.Id()) {
        Engine::Debug::LogError(fmt::format("Type not match, loaded={}, expected={}", entry.type->Name(), type.Name()));
        return nullptr;
    }
    return entry.object;
}

std::shared_ptr<void> DataManager::LoadData(const std::string& path, const TableType& type)
{
    return LoadFromResources(path, type);
}

std::shared_ptr<void> DataManager::LoadFromResources(const std::string& path, const TableType& type)
{
    const std::string resourcePath = fmt::format("{}/{}", BaseDirectory, path);
    std::shared_ptr<Engine::TextAsset> asset = loader_ ? loader_(resourcePath) : Engine::Resources::Load(resourcePath);
    if (!asset) {
        Engine::Debug::LogError(fmt::format("File {} is not found.", resourcePath));
        return nullptr;
    }
    std::shared_ptr<void> object;
    try {
        object = Deserialize(*asset, type);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(fmt::format("Failed to read {} as {}: {}", resourcePath, type.Name(), e.what()));
        Engine::Resources::UnloadAsset(asset);
        throw;
    }
    Engine::Resources::UnloadAsset(asset);
    return object;
}

std::shared_ptr<void> DataManager::Deserialize(const Engine::TextAsset& asset, const TableType& type) const
{
    switch (fileFormat) {
    case FileFormat::Json:
        return type.FromJson(asset.text());
    case FileFormat::Bson:
        return type.FromBson(asset.bytes());
    default:
        throw std::runtime_error("Unsupported FileFormat");
    }
}

void DataManager::PreLoad(const std::string& path, const TableType& type, const Engine::TextAsset& asset)
{
    // Decoded before the cache is touched: if this throws, an earlier entry stays in place.
    std::shared_ptr<void> object = Deserialize(asset, type);
    if (dataDictionary.count(path)) Engine::Debug::LogWarning(fmt::format("Replace data {}", path));
    dataDictionary[path] = Entry{std::move(object), &type};
}
