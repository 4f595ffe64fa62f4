#pragma once
// Stand-in documents and file helpers for the save store's tests, its crash helper and its
// benchmark. A stand-in document carries a generation number and a payload derived from it, so a
// reader can tell which write it came from and whether it is whole.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "server/save/SaveHelper.h"

namespace SaveTest {

using namespace Corvane::Zandrel;

// Holds the save worker at the start of its passes while closed.
class Gate {
public:
    void Wait()
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return open_; });
    }
    void Set(bool open)
    {
        {
            std::lock_guard lock(mutex_);
            open_ = open;
        }
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = true;
};

struct StandInDoc {
    int64_t gen = 0;
    std::string name;
    std::vector<int64_t> items;
    int64_t sum = 0;

    static StandInDoc Make(const std::string& name, int64_t gen, size_t itemCount = 16)
    {
        StandInDoc d;
        d.gen = gen;
        d.name = name;
        for (size_t i = 0; i < itemCount; ++i) d.items.push_back(gen * 1000003 + static_cast<int64_t>(i));
        for (const auto v : d.items) d.sum += v;
        return d;
    }
    // Whether the payload matches the generation.
    bool Whole() const
    {
        int64_t s = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] != gen * 1000003 + static_cast<int64_t>(i)) return false;
            s += items[i];
        }
        return s == sum;
    }
};

inline std::string ToJson(const StandInDoc& d)
{
    nlohmann::ordered_json j;
    j["gen"] = d.gen;
    j["name"] = d.name;
    j["items"] = d.items;
    j["sum"] = d.sum;
    return j.dump();
}

inline std::shared_ptr<StandInDoc> FromJson(std::string_view text)
{
    const auto j = nlohmann::json::parse(text);
    auto d = std::make_shared<StandInDoc>();
    d->gen = j.at("gen").get<int64_t>();
    d->name = j.at("name").get<std::string>();
    d->items = j.at("items").get<std::vector<int64_t>>();
    d->sum = j.at("sum").get<int64_t>();
    return d;
}

inline SaveDocumentType StandInType(const std::string& name)
{
    return SaveDocumentType::Of<StandInDoc>(name, ToJson, FromJson);
}

inline SaveDocumentTypes StandInTypes()
{
    return {StandInType("Player"), StandInType("Inventory"), StandInType("State")};
}

// The new-player bundle: the three documents at generation gen.
inline std::string NewUserBundle(int64_t gen = 0, size_t itemCount = 16, const std::string& version = "1.0.6")
{
    nlohmann::ordered_json j;
    j["player"] = nlohmann::json::parse(ToJson(StandInDoc::Make("Player", gen, itemCount)));
    j["inventory"] = nlohmann::json::parse(ToJson(StandInDoc::Make("Inventory", gen, itemCount)));
    j["state"] = nlohmann::json::parse(ToJson(StandInDoc::Make("State", gen, itemCount)));
    j["version"] = {{"saveVersion", version}};
    return j.dump();
}

inline std::shared_ptr<EncryptionService> ContentEncryption(const std::filesystem::path& contentDir)
{
    const auto settings = EncryptionSettings::Load(contentDir);
    if (!settings) throw std::runtime_error("no save settings in " + contentDir.string());
    return std::make_shared<EncryptionService>(*settings);
}

inline DatabaseServiceOptions StandInOptions(const std::string& folder, std::shared_ptr<EncryptionService> enc,
                                             int64_t newUserGen = 0, size_t itemCount = 16)
{
    DatabaseServiceOptions o;
    o.folder = folder;
    o.encryption = std::move(enc);
    o.documents = StandInTypes();
    o.newUserData = [newUserGen, itemCount]() -> std::optional<std::string> {
        return NewUserBundle(newUserGen, itemCount);
    };
    return o;
}

// A store of the game documents over a folder, its new-player data from the resources.
inline DatabaseServiceOptions GameOptions(const std::string& folder, std::shared_ptr<EncryptionService> enc)
{
    DatabaseServiceOptions o;
    o.folder = folder;
    o.encryption = std::move(enc);
    o.documents = GameSaveDocuments();
    o.newUserData = [] { return Engine::Resources::LoadText(DatabaseService::NewUserDataTable); };
    return o;
}

inline const char* FileOf(SaveDocKind kind)
{
    switch (kind) {
    case SaveDocKind::Player:
        return DatabaseService::PlayerFile;
    case SaveDocKind::Inventory:
        return DatabaseService::InventoryFile;
    case SaveDocKind::State:
        return DatabaseService::StateFile;
    case SaveDocKind::Version:
        return DatabaseService::VersionFile;
    case SaveDocKind::Metadata:
        return DatabaseService::MetadataFile;
    }
    return "";
}

// Writes one save file (no backup, no checks) as the store would.
inline void WriteSave(const std::filesystem::path& path, const std::string& json, const EncryptionService& enc)
{
    std::string error;
    if (!SaveHelper::WriteFileAtomic(SaveHelper::Encode(json, enc), path.string(), &error))
        throw std::runtime_error(error);
}

// The text of a save file as stored (with the document's name), or nullopt when it is missing or
// does not verify.
inline std::optional<std::string> ReadRawSave(const std::filesystem::path& path, const EncryptionService& enc)
{
    const auto bytes = SaveHelper::ReadFile(path.string());
    if (!bytes || !SaveHelper::Verifies(*bytes, enc)) return std::nullopt;
    return enc.DecodeString(std::span<const uint8_t>(*bytes).first(bytes->size() - SaveHelper::HMAC_LENGTH));
}

// The JSON text of a save file without the member naming its document (the document's own text), or
// nullopt when it is missing or does not verify.
inline std::optional<std::string> ReadSave(const std::filesystem::path& path, const EncryptionService& enc)
{
    auto text = ReadRawSave(path, enc);
    const std::string tag = "{\"saveDocument\":\"";
    if (!text || text->compare(0, tag.size(), tag) != 0) return text;
    size_t from = text->find('"', tag.size()) + 1;
    if (from < text->size() && (*text)[from] == ',') ++from;
    return "{" + text->substr(from);
}

inline std::optional<int64_t> SavedGen(const std::filesystem::path& path, const EncryptionService& enc)
{
    const auto text = ReadSave(path, enc);
    if (!text) return std::nullopt;
    return FromJson(*text)->gen;
}

// A complete save of this version at generation gen (Player, Inventory, State, Version, Metadata).
inline void WriteCompleteSave(const std::filesystem::path& folder, const EncryptionService& enc, int64_t gen,
                              const std::string& version = "1.0.6")
{
    WriteSave(folder / DatabaseService::PlayerFile, ToJson(StandInDoc::Make("Player", gen)), enc);
    WriteSave(folder / DatabaseService::InventoryFile, ToJson(StandInDoc::Make("Inventory", gen)), enc);
    WriteSave(folder / DatabaseService::StateFile, ToJson(StandInDoc::Make("State", gen)), enc);
    WriteSave(folder / DatabaseService::VersionFile, nlohmann::json{{"saveVersion", version}}.dump(), enc);
    WriteSave(folder / DatabaseService::MetadataFile,
              R"({"playerDocVersion":3,"inventoryDocVersion":3,"stateDocVersion":3,"versionDocVersion":1})", enc);
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<uint8_t> Bytes(const std::filesystem::path& path)
{
    return SaveHelper::ReadFile(path.string()).value_or(std::vector<uint8_t>{});
}

} // namespace SaveTest
