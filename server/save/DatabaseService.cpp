#include "server/save/DatabaseService.h"

#include "core/log/LoggerFactory.h"
#include "core/tasks/WorkerThread.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/JsonInteger.h"
#include "engine/Resources.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/model/Version.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "server/save/GameSaveManager.h"
#include "server/save/SaveHelper.h"
#include "server/save/SaveVersionOrder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Corvane::Zandrel {

namespace {

constexpr std::array<const char*, SaveDocKindCount> FileNames = {
    DatabaseService::PlayerFile, DatabaseService::InventoryFile, DatabaseService::StateFile,
    DatabaseService::VersionFile, DatabaseService::MetadataFile};

constexpr std::array<const char*, 4> MarkNames = {"Player", "Inventory", "State", "Version"};

// How long Shutdown waits for the worker's last pass.
constexpr std::chrono::seconds ShutdownWait{60};

size_t Index(SaveDocKind kind)
{
    return static_cast<size_t>(kind);
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

Corvane::ILogger& StoreLogger()
{
    static Corvane::ILogger& logger = Corvane::LoggerFactory::GetLogger("Corvane.Zandrel.DatabaseService");
    return logger;
}

std::string UtcStamp()
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                       now.Second());
}

} // namespace

// ---- options ----

DatabaseServiceOptions DatabaseServiceOptions::Defaults()
{
    DatabaseServiceOptions o;
    o.folder = Engine::Application::persistentDataPath();
    o.encryption = EncryptionService::Instance();
    o.documents = GameSaveDocuments();
    o.newUserData = []() -> std::optional<std::string> {
        return Engine::Resources::LoadText(DatabaseService::NewUserDataTable);
    };
    return o;
}

// ---- life ----

DatabaseService& DatabaseService::Instance()
{
    static DatabaseService* instance = new DatabaseService(DatabaseServiceOptions::Defaults());
    return *instance;
}

DatabaseService::DatabaseService(DatabaseServiceOptions options)
    : folder_(std::move(options.folder)), encryption_(std::move(options.encryption)),
      types_(std::move(options.documents)), newUserData_(std::move(options.newUserData)),
      enableDebug_(options.enableDebug), passHook_(std::move(options.passHook))
{
    const SaveDocumentTypes untyped = UntypedDocumentTypes();
    if (!types_.player) types_.player = untyped.player;
    if (!types_.inventory) types_.inventory = untyped.inventory;
    if (!types_.state) types_.state = untyped.state;
    for (size_t i = 0; i < FileNames.size(); ++i) paths_[i] = fmt::format("{0}/{1}", folder_, FileNames[i]);
    gameSaveManager_ = std::make_unique<GameSaveManager>(*this);
    worker_ = std::make_unique<WorkerThread>([this] { SaveDocuments(); });
    worker_->Start();
    frameEnd_ = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::FrameEnd, [this] { Flush(); });
}

DatabaseService::~DatabaseService()
{
    Shutdown();
}

ILogger& DatabaseService::Logger() const
{
    return StoreLogger();
}

const SaveDocumentType& DatabaseService::typeOf(SaveDocKind kind) const
{
    switch (kind) {
    case SaveDocKind::Player:
        return types_.player;
    case SaveDocKind::Inventory:
        return types_.inventory;
    case SaveDocKind::State:
        return types_.state;
    default:
        break;
    }
    static const SaveDocumentType none;
    return none;
}

bool DatabaseService::Writable() const
{
    std::lock_guard lock(mutex_);
    return writable_ && !shutDown_;
}

std::shared_ptr<void> DatabaseService::FindDocument(SaveDocKind kind) const
{
    if (kind > SaveDocKind::State) return nullptr;
    return docs_[Index(kind)];
}

std::shared_ptr<Player> DatabaseService::FindPlayer() const
{
    return Find<Player>(SaveDocKind::Player);
}

std::shared_ptr<Inventory> DatabaseService::FindInventory() const
{
    return Find<Inventory>(SaveDocKind::Inventory);
}

std::shared_ptr<State> DatabaseService::FindState() const
{
    return Find<State>(SaveDocKind::State);
}

void DatabaseService::SetDocument(SaveDocKind kind, std::shared_ptr<void> doc)
{
    if (kind > SaveDocKind::State) return;
    docs_[Index(kind)] = std::move(doc);
}

std::string DatabaseService::GetBackupPath(const std::string& path)
{
    return SaveHelper::GetBackupPath(path);
}

// ---- load ----

bool DatabaseService::Load()
{
    if (loadResult_ != SaveLoadResult::NotLoaded) return loadResult_ == SaveLoadResult::Created;
    if (!encryption_) {
        Logger().Error("Can not find EncryptionService instance");
        loadResult_ = SaveLoadResult::NoEncryption;
        return false;
    }
    RemoveStaleTemps();

    bool filesExisted = false;
    for (const auto& path : paths_) filesExisted = filesExisted || Exists(path) || Exists(GetBackupPath(path));
    if (enableDebug_) {
        for (const SaveDocKind kind :
             {SaveDocKind::Version, SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State}) {
            if (!Exists(DocPath(kind))) {
                Logger().Debug("File {0} not exist", DocPath(kind));
                break;
            }
        }
    }

    const std::optional<std::string> version = ReadVersion();
    if (!version) {
        if (filesExisted && enableDebug_) Logger().Debug("Load data failed");
        return CreateFreshSave(filesExisted);
    }
    loadedVersion_ = *version;

    if (SaveVersionOrder::IsNewerThanCurrent(*version)) {
        Logger().Error("Invalid save version {0}, path = {1}", *version, loadedVersionPath_);
        loadResult_ = SaveLoadResult::NewerVersion;
        return false;
    }

    if (*version == SaveVersionOrder::CurrentVersion) {
        auto player = LoadFromJson(SaveDocKind::Player);
        auto inventory = LoadFromJson(SaveDocKind::Inventory);
        auto state = LoadFromJson(SaveDocKind::State);
        if (player && inventory && state) {
            const std::optional<SaveMetadata> metadata = ReadMetadata();
            if (!metadata) Logger().Warn("File {0} could not be read; its counters start again", MetadataDocPath());
            docs_ = {std::move(player), std::move(inventory), std::move(state)};
            versionDoc_ = *version;
            metadata_ = metadata.value_or(SaveMetadata{});
            {
                std::lock_guard lock(mutex_);
                metadataShown_ = metadata_;
                writable_ = true;
            }
            loadResult_ = SaveLoadResult::Loaded;
            return false;
        }
        if (enableDebug_) Logger().Debug("Load data failed");
        return CreateFreshSave(true);
    }

    metadata_ = ReadMetadata().value_or(SaveMetadata{});
    versionDoc_ = *version;
    if (UpgradeSave()) {
        loadResult_ = SaveLoadResult::Upgraded;
        return false;
    }
    docs_ = {};
    return CreateFreshSave(true);
}

bool DatabaseService::UpgradeSave()
{
    if (enableDebug_) Logger().Debug("UpgradeSave");
    if (!gameSaveManager_->UpdateSave(versionDoc_)) return false;
    versionDoc_ = SaveVersionOrder::CurrentVersion;
    {
        std::lock_guard lock(mutex_);
        metadataShown_ = metadata_;
        writable_ = true;
    }
    MarkAll();
    return true;
}

bool DatabaseService::CreateFreshSave(bool filesExisted)
{
    if (enableDebug_) Logger().Debug("Create new save files.");
    std::array<std::shared_ptr<void>, 3> docs;
    std::string bundleVersion;
    try {
        const std::optional<std::string> text = newUserData_ ? newUserData_() : std::nullopt;
        if (!text) throw std::runtime_error(std::string("the table ") + NewUserDataTable + " is missing");
        const auto bundle = nlohmann::json::parse(*text);
        if (!bundle.is_object()) throw std::runtime_error("the new-player data is not a JSON object");
        const std::array<const char*, 3> members = {"player", "inventory", "state"};
        for (size_t i = 0; i < members.size(); ++i) {
            const auto it = bundle.find(members[i]);
            if (it == bundle.end() || !it->is_object())
                throw std::runtime_error(std::string("the new-player data has no \"") + members[i] + "\"");
            docs[i] = typeOf(static_cast<SaveDocKind>(i)).fromJson(it->dump());
            if (!docs[i]) throw std::runtime_error(std::string("the new-player \"") + members[i] + "\" is empty");
        }
        if (const auto it = bundle.find("version"); it != bundle.end() && it->is_object()) {
            if (const auto v = it->find("saveVersion"); v != it->end() && v->is_string()) bundleVersion = *v;
        }
    } catch (const std::exception& e) {
        Logger().Error("Can not make a new save: {0}", std::string(e.what()));
        loadResult_ = SaveLoadResult::NoNewUserData;
        return false;
    }
    if (bundleVersion != SaveVersionOrder::CurrentVersion)
        Logger().Warn("The new-player data has save version \"{0}\"; it is saved as {1}", bundleVersion,
                      SaveVersionOrder::CurrentVersion);

    if (filesExisted) MoveAsideOldFiles();
    docs_ = std::move(docs);
    versionDoc_ = SaveVersionOrder::CurrentVersion;
    metadata_ = SaveMetadata{};
    {
        std::lock_guard lock(mutex_);
        metadataShown_ = metadata_;
        writable_ = true;
    }
    loadResult_ = SaveLoadResult::Created;
    MarkAll();
    return true;
}

void DatabaseService::MoveAsideOldFiles()
{
    const std::string suffix = ".bad-" + UtcStamp();
    std::string moved;
    std::string failed;
    for (const auto& main : paths_) {
        for (const std::string& path : {main, GetBackupPath(main)}) {
            if (!Exists(path)) continue;
            std::string target = path + suffix;
            for (int n = 1; Exists(target); ++n) target = fmt::format("{0}{1}-{2}", path, suffix, n);
            std::error_code ec;
            fs::rename(path, target, ec);
            if (ec) {
                failed += (failed.empty() ? "" : ", ") + path + " (" + ec.message() + ")";
                continue;
            }
            moved += (moved.empty() ? "" : ", ") + fs::path(target).filename().string();
        }
    }
    Logger().Error("The save in {0} could not be used; a new save is made. The old files are kept as: {1}", folder_,
                   moved.empty() ? std::string("(none)") : moved);
    if (!failed.empty()) Logger().Error("Old save files that could not be moved aside: {0}", failed);
}

void DatabaseService::RemoveStaleTemps() const
{
    for (const auto& path : paths_) {
        std::error_code ec;
        fs::remove(path + SaveHelper::TempSuffix, ec);
    }
}

std::optional<std::string> DatabaseService::LoadTextWithFallback(const std::string& path) const
{
    if (Exists(path)) {
        if (auto text = SaveHelper::Load(path, *encryption_)) return text;
    }
    const std::string backup = GetBackupPath(path);
    if (Exists(backup)) return SaveHelper::Load(backup, *encryption_);
    return std::nullopt;
}

std::shared_ptr<void> DatabaseService::TryLoadFromJson(SaveDocKind kind, const std::string& path) const
{
    if (!encryption_ || kind > SaveDocKind::State || !Exists(path)) return nullptr;
    const auto text = SaveHelper::Load(path, *encryption_);
    if (!text) return nullptr;
    try {
        auto doc = typeOf(kind).fromJson(*text);
        if (doc) return doc;
        Logger().Error("File {0} holds no document", path);
    } catch (const std::exception& e) {
        Logger().Error(e);
    }
    Logger().Error("File {0} corrupted", path);
    return nullptr;
}

std::shared_ptr<void> DatabaseService::LoadFromJson(SaveDocKind kind) const
{
    if (auto doc = TryLoadFromJson(kind, DocPath(kind))) return doc;
    return TryLoadFromJson(kind, GetBackupPath(DocPath(kind)));
}

std::optional<std::string> DatabaseService::ReadVersion()
{
    return ReadSaveVersion(VersionDocPath(), *encryption_, &loadedVersionPath_);
}

std::optional<std::string> DatabaseService::ReadSaveVersion(const std::string& versionPath,
                                                            const EncryptionService& encryption, std::string* readPath)
{
    for (const std::string& path : {versionPath, GetBackupPath(versionPath)}) {
        if (!Exists(path)) continue;
        const auto text = SaveHelper::Load(path, encryption);
        if (!text) continue;
        try {
            const auto tree = nlohmann::json::parse(*text);
            const auto it = tree.is_object() ? tree.find("saveVersion") : tree.end();
            if (it == tree.end() || !it->is_string())
                throw std::invalid_argument("The version document has no \"saveVersion\" text");
            if (readPath) *readPath = path;
            return it->get<std::string>();
        } catch (const std::exception& e) {
            StoreLogger().Error(e);
            StoreLogger().Error("File {0} corrupted", path);
        }
    }
    return std::nullopt;
}

std::optional<SaveMetadata> DatabaseService::ReadMetadata() const
{
    for (const std::string& path : {MetadataDocPath(), GetBackupPath(MetadataDocPath())}) {
        if (!Exists(path)) continue;
        const auto text = SaveHelper::Load(path, *encryption_);
        if (!text) continue;
        try {
            const auto tree = nlohmann::json::parse(*text);
            if (!tree.is_object()) throw std::invalid_argument("The metadata document is not a JSON object");
            auto counter = [&](const char* name) {
                const auto it = tree.find(name);
                return it == tree.end() ? 0 : Engine::ReadInteger<int32_t>(*it, name);
            };
            SaveMetadata m;
            m.playerDocVersion = counter("playerDocVersion");
            m.inventoryDocVersion = counter("inventoryDocVersion");
            m.stateDocVersion = counter("stateDocVersion");
            m.versionDocVersion = counter("versionDocVersion");
            return m;
        } catch (const std::exception& e) {
            Logger().Error(e);
            Logger().Error("File {0} corrupted", path);
        }
    }
    return std::nullopt;
}

std::string DatabaseService::VersionJson() const
{
    nlohmann::ordered_json j;
    j["saveVersion"] = versionDoc_;
    return j.dump();
}

std::string DatabaseService::MetadataJson(const SaveMetadata& m)
{
    nlohmann::ordered_json j;
    j["playerDocVersion"] = m.playerDocVersion;
    j["inventoryDocVersion"] = m.inventoryDocVersion;
    j["stateDocVersion"] = m.stateDocVersion;
    j["versionDocVersion"] = m.versionDocVersion;
    return j.dump();
}

// ---- saving ----

void DatabaseService::Update(SaveDocKind kind)
{
    Mark(kind);
}

void DatabaseService::UpdateLive(SaveDocKind kind, const void* doc)
{
    if (doc != FindDocument(kind).get())
        Logger().Warn("Update {0}: the document given is not the live one; the live one is saved",
                      MarkNames[Index(kind)]);
    Update(kind);
}

void DatabaseService::Update(const Player& doc)
{
    UpdateLive(SaveDocKind::Player, &doc);
}

void DatabaseService::Update(const Inventory& doc)
{
    UpdateLive(SaveDocKind::Inventory, &doc);
}

void DatabaseService::Update(const State& doc)
{
    UpdateLive(SaveDocKind::State, &doc);
}

void DatabaseService::Update(const Version&)
{
    // The version is kept as its text; the argument only names the kind.
    Update(SaveDocKind::Version);
}

void DatabaseService::MarkAll()
{
    for (const SaveDocKind kind :
         {SaveDocKind::Version, SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State})
        Mark(kind);
}

void DatabaseService::Mark(SaveDocKind kind)
{
    if (kind > SaveDocKind::Version) return; // metadata is written at every pass
    const size_t i = Index(kind);
    {
        std::lock_guard lock(mutex_);
        if (!writable_ || shutDown_) {
            Logger().Warn("Update {0} ignored: the save store is not saving", MarkNames[i]);
            return;
        }
    }
    if (enableDebug_) Logger().Debug("Update {0}", kind == SaveDocKind::Version ? "Version" : typeOf(kind).typeName);
    if (marked_[i]) return;
    marked_[i] = true;
    markOrder_[markCount_++] = kind;
}

void DatabaseService::Flush()
{
    if (markCount_ == 0) return;
    bool taken = false;
    for (size_t k = 0; k < markCount_; ++k) {
        const SaveDocKind kind = markOrder_[k];
        const size_t i = Index(kind);
        marked_[i] = false;
        std::string json;
        try {
            if (kind == SaveDocKind::Version) {
                json = VersionJson();
            } else {
                if (!docs_[i]) {
                    Logger().Error("Update {0}: there is no document", MarkNames[i]);
                    continue;
                }
                json = typeOf(kind).toJson(docs_[i].get());
            }
        } catch (const std::exception& e) {
            Logger().Error(e);
            Logger().Error("Update {0}: the document could not be written as JSON", MarkNames[i]);
            continue;
        }
        std::lock_guard lock(mutex_);
        if (shutDown_) continue;
        pending_[i].json = std::move(json);
        ++markSeq_;
        taken = true;
    }
    markCount_ = 0;
    if (taken) worker_->DoWork();
}

bool DatabaseService::SaveToJson(SaveDocKind kind, const std::string& json)
{
    const std::string& path = DocPath(kind);
    std::string error;
    // The folder is flushed once at the end of the pass.
    if (SaveHelper::Save(json, path, *encryption_, GetBackupPath(path), &error, false)) return true;
    Logger().Error("Save {0} failed: {1}", path, error);
    return false;
}

void DatabaseService::SaveDocuments()
{
    std::lock_guard pass(passMutex_);
    if (passHook_) passHook_();
    const auto start = std::chrono::steady_clock::now();
    std::array<std::optional<std::string>, 4> taken;
    uint64_t seq = 0;
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < taken.size(); ++i) {
            taken[i] = std::move(pending_[i].json);
            pending_[i].json.reset();
        }
        seq = markSeq_;
    }
    bool failed = false;
    int32_t* counters[4] = {&metadata_.playerDocVersion, &metadata_.inventoryDocVersion, &metadata_.stateDocVersion,
                            &metadata_.versionDocVersion};
    for (size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i]) continue;
        if (SaveToJson(static_cast<SaveDocKind>(i), *taken[i])) {
            ++*counters[i];
            continue;
        }
        failed = true;
        std::lock_guard lock(mutex_);
        if (!pending_[i].json) pending_[i].json = std::move(taken[i]); // keep the mark unless a newer one came
    }
    if (!SaveToJson(SaveDocKind::Metadata, MetadataJson(metadata_))) failed = true;
    if (std::string error; !SaveHelper::SyncFolder(MetadataDocPath(), &error)) {
        Logger().Error("Save pass: {0}", error);
        failed = true;
    }
    if (enableDebug_) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        Logger().Debug("SaveDocuments cost: {0}ms", static_cast<int64_t>(ms));
    }
    {
        std::lock_guard lock(mutex_);
        passedSeq_ = std::max(passedSeq_, seq);
        lastPassFailed_ = failed;
        ++passCount_;
        metadataShown_ = metadata_;
    }
    passDone_.notify_all();
}

bool DatabaseService::WaitForSaved(std::chrono::milliseconds timeout)
{
    Flush();
    std::unique_lock lock(mutex_);
    const uint64_t target = markSeq_;
    if (!passDone_.wait_for(lock, timeout, [&] { return passedSeq_ >= target; })) return false;
    return !lastPassFailed_;
}

SaveMetadata DatabaseService::Metadata() const
{
    std::lock_guard lock(mutex_);
    return metadataShown_;
}

int64_t DatabaseService::PassCount() const
{
    std::lock_guard lock(mutex_);
    return passCount_;
}

void DatabaseService::Shutdown()
{
    {
        std::lock_guard lock(mutex_);
        if (shutDown_) return;
    }
    Flush();
    frameEnd_.Reset();
    {
        std::lock_guard lock(mutex_);
        shutDown_ = true;
    }
    if (!worker_->StopAndJoin(ShutdownWait)) {
        Logger().Error("The save worker did not stop; documents marked for saving may not be on disk");
        return;
    }
    auto anyPending = [this] {
        std::lock_guard lock(mutex_);
        for (const auto& p : pending_)
            if (p.json) return true;
        return false;
    };
    if (anyPending() && encryption_) SaveDocuments(); // retry what the last pass could not write
    if (anyPending()) Logger().Error("Some documents could not be saved before shut-down");
}

} // namespace Corvane::Zandrel
