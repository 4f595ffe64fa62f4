/*
 * Keeps the live save documents in memory and moves them to and from disk through SaveHelper and
 * the encryption service. Load reads the version first, and from it loads, upgrades, refuses or
 * replaces the save. After that, Update marks a kind, Flush turns marked documents into JSON text
 * on the calling thread at frame end, and the worker's SaveDocuments writes those texts. The
 * worker thus works on text and does not touch the live documents. mutex_ guards what both threads
 * share: the pending texts, sequence numbers, flags and notices. Load must succeed before updates
 * are accepted, and Shutdown must run for the last ones to be written.
 */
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
#include "server/save/SaveNotices.h"
#include "server/save/SaveVersionOrder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace Corvane::Zandrel {

namespace {

// The position in this table is the numeric value of SaveDocKind, as in MarkNames. Changing the
// order of one without the other would send a document to another document's file.
constexpr std::array<const char*, SaveDocKindCount> FileNames = {
    DatabaseService::PlayerFile, DatabaseService::InventoryFile, DatabaseService::StateFile,
    DatabaseService::VersionFile, DatabaseService::MetadataFile};

// These names are more than log words: Tagged writes them into the files and loading compares
// them, so a renamed entry makes existing tagged files count as holding the wrong document.
// "Version" and "Metadata" are also spelled out where those two are written and read.
constexpr std::array<const char*, SaveDocKindCount> MarkNames = {"Player", "Inventory", "State", "Version", "Metadata"};

// How long Shutdown waits for the worker's last pass.
constexpr std::chrono::seconds ShutdownWait{60};

// The enumerator's number is the subscript of each per-kind array. Player, Inventory and State
// must stay 0 to 2 with Version at 3, since range checks such as kind > State and the loops of the
// save pass build on that order.
size_t Index(SaveDocKind kind)
{
    return static_cast<size_t>(kind);
}

bool Exists(const std::string& path)
{
    // The error_code overload does not throw; a path that can't be examined counts as absent.
    std::error_code ec;
    return fs::exists(path, ec);
}

Corvane::ILogger& StoreLogger()
{
    // A free function, because the static ReadSaveVersion has no object to ask for a logger.
    static Corvane::ILogger& logger = Corvane::LoggerFactory::GetLogger("Corvane.Zandrel.DatabaseService");
    return logger;
}

// Every saved file starts with the name of the document it holds, so that a file copied over another
// is refused as a damaged one is.
constexpr std::string_view DocumentTag = "{\"saveDocument\":\"";

// The JSON object text with its document's name as its first member.
std::string Tagged(std::string_view name, const std::string& json)
{
    // Text that is not an object has no place for a first member and is returned as it is,
    // untagged.
    if (json.size() < 2 || json.front() != '{') return json;
    std::string out;
    out.reserve(json.size() + DocumentTag.size() + name.size() + 3);
    out.append(DocumentTag).append(name).append("\"");
    // A comma is needed only when the object has members. With the name Player, {"a":1} becomes
    // {"saveDocument":"Player","a":1}, while {} becomes {"saveDocument":"Player"}; a comma there
    // would make the JSON invalid.
    if (json.find_first_not_of(" \t\r\n", 1) != json.size() - 1) out += ',';
    out.append(json, 1, std::string::npos);
    return out;
}

// The name a tagged text gives (and the text without it), or nullopt for an untagged text (a save
// written before the tag).
std::optional<std::pair<std::string, std::string>> Untagged(const std::string& text)
{
    // The prefix is compared byte for byte, so the tag is recognised only as the first member and
    // without added spaces, just as Tagged writes it.
    if (text.compare(0, DocumentTag.size(), DocumentTag) != 0) return std::nullopt;
    const size_t end = text.find('"', DocumentTag.size());
    if (end == std::string::npos) return std::nullopt;
    std::string name = text.substr(DocumentTag.size(), end - DocumentTag.size());
    std::string rest = "{";
    size_t from = end + 1;
    // Skips the comma that Tagged put in, so {"saveDocument":"Player","a":1} gives back {"a":1}
    // and a document without members gives back {}.
    if (from < text.size() && text[from] == ',') ++from;
    rest.append(text, from, std::string::npos);
    return std::make_pair(std::move(name), std::move(rest));
}

// The top-level member names of a JSON object text (empty when it is not one).
std::vector<std::string> MemberNames(const std::string& text)
{
    std::vector<std::string> names;
    try {
        const auto tree = nlohmann::json::parse(text);
        if (tree.is_object())
            for (auto it = tree.begin(); it != tree.end(); ++it) names.push_back(it.key());
    } catch (const std::exception&) {
    }
    // Text that does not parse ends here too, with an empty list instead of an exception.
    return names;
}

std::string UtcStamp()
{
    // Fixed widths make the stamps sort by time as plain text, and leaving out colons keeps them
    // usable in file names: 7:08:09 ends the stamp as T070809Z.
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
    // A function rather than the text itself, so the table is read only when a document has to be
    // made from it.
    o.newUserData = []() -> std::optional<std::string> {
        return Engine::Resources::LoadText(DatabaseService::NewUserDataTable);
    };
    return o;
}

// ---- life ----

DatabaseService& DatabaseService::Instance()
{
    // This instance is not deleted, so its destructor does not run at exit. Its final save depends
    // on someone calling Shutdown.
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
    // The worker starts after the paths, types and encryption are in place, because a pass uses
    // them from the other thread.
    worker_ = std::make_unique<WorkerThread>([this] { SaveDocuments(); });
    worker_->Start();
    // Flushing at frame end lets many updates within one frame share a single conversion to JSON.
    // The handle is kept because Shutdown has to take the callback away again: it captures this.
    frameEnd_ = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::FrameEnd, [this] { Flush(); });
}

DatabaseService::~DatabaseService()
{
    // Does nothing more when Shutdown was already called.
    Shutdown();
}

ILogger& DatabaseService::Logger() const
{
    return StoreLogger();
}

// Version and Metadata get an empty type: they have no object in docs_, and their text is made by
// VersionJson and MetadataJson. Callers must handle these two kinds before using the conversion
// functions.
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
    // True from a successful load, upgrade or fresh save until Shutdown. While it is false, Mark
    // refuses updates.
    return writable_ && !shutDown_;
}

// Takes no lock: docs_ belongs to the main thread. Version and Metadata give null, as does a
// document that has not been loaded.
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

// Replaces the live document without marking it, so an Update must follow if the new one is to be
// saved. Kinds without a live object are ignored.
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
    // A load happens once; later calls repeat the first answer. True means that a new save was
    // created. False covers a loaded or upgraded save as well as the failures, which loadResult_
    // tells apart.
    if (loadResult_ != SaveLoadResult::NotLoaded) return loadResult_ == SaveLoadResult::Created;
    if (!encryption_) {
        Logger().Error("Can not find EncryptionService instance");
        loadResult_ = SaveLoadResult::NoEncryption;
        return false;
    }
    // Temporary files left by an unfinished write are removed before anything is read or written.
    RemoveStaleTemps();

    bool filesExisted = false;
    // Backups count as well: a save that has lost its main files but kept a backup must still be
    // tried, and moved aside rather than overwritten if it fails.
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

    // The version decides which of the paths below is taken, so it is read before any document.
    const std::optional<std::string> version = ReadVersion();
    if (!version) {
        if (filesExisted && LoadCurrentDocuments(true)) return false;
        if (filesExisted && enableDebug_) Logger().Debug("Load data failed");
        return CreateFreshSave(filesExisted);
    }
    loadedVersion_ = *version;
    if (loadedVersionPath_ != VersionDocPath()) {
        Logger().Warn("File {0} could not be used; its backup {1} is loaded", VersionDocPath(), loadedVersionPath_);
    }

    // A newer save is left alone. writable_ is not set on this path, so Mark turns down later
    // updates of it.
    if (SaveVersionOrder::IsNewerThanCurrent(*version)) {
        Logger().Error("Invalid save version {0}, path = {1}", *version, loadedVersionPath_);
        loadResult_ = SaveLoadResult::NewerVersion;
        return false;
    }

    if (*version == SaveVersionOrder::CurrentVersion) {
        if (LoadCurrentDocuments(false)) return false;
        if (enableDebug_) Logger().Debug("Load data failed");
        return CreateFreshSave(true);
    }

    // The counters and the old version must be in place before UpgradeSave, which passes
    // versionDoc_ on as the version to start from. Unreadable metadata does not stop the upgrade.
    metadata_ = ReadMetadata().value_or(SaveMetadata{});
    versionDoc_ = *version;
    if (UpgradeSave()) {
        loadResult_ = SaveLoadResult::Upgraded;
        return false;
    }
    // A failed upgrade may have set some documents already; they are dropped so that none mixes
    // with the fresh save.
    docs_ = {};
    return CreateFreshSave(true);
}

bool DatabaseService::LoadCurrentDocuments(bool versionLost)
{
    // Everything is read into locals first, and each return false comes before the first file is
    // moved, so a refusal leaves the files and the live documents as they were.
    constexpr std::array<SaveDocKind, 3> kinds = {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State};
    std::array<std::shared_ptr<void>, 3> docs;
    std::array<std::string, 3> used;
    for (size_t i = 0; i < kinds.size(); ++i) docs[i] = LoadFromJson(kinds[i], &used[i]);
    const bool whole = docs[0] && docs[1] && docs[2];
    // Without a version every document must read; a lost Inventory needs a fresh save (the other
    // documents name its cars and wingmen).
    if (versionLost && !whole) return false;
    if (!docs[Index(SaveDocKind::Inventory)]) return false;
    if (!whole && !newUserData_) return false;
    // Example: with the version and Inventory readable but State lost, State alone is taken from
    // the new-player data. All replacements are made in this loop before the next one moves files,
    // since a failure here must still be able to refuse the load.
    std::vector<SaveDocKind> rebuilt;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (docs[i]) continue;
        docs[i] = NewUserDocument(kinds[i]);
        if (!docs[i]) return false;
        rebuilt.push_back(kinds[i]);
    }
    for (const SaveDocKind kind : rebuilt) {
        MoveAside({DocPath(kind)}, MarkNames[Index(kind)]);
        Tell(fmt::format("Your {0} data could not be read and starts again; the rest of your progress is kept.",
                         kind == SaveDocKind::Player ? "player" : "game state"));
    }
    if (versionLost) {
        Logger().Error("File {0} and its backup could not be read; the documents are loaded as version {1}",
                       VersionDocPath(), SaveVersionOrder::CurrentVersion);
        Tell("Your save's version file was damaged and has been rebuilt; your progress is kept.");
        loadedVersion_ = SaveVersionOrder::CurrentVersion;
    }
    const std::optional<SaveMetadata> metadata = ReadMetadata();
    if (!metadata) Logger().Warn("File {0} could not be read; its counters start again", MetadataDocPath());
    docs_ = std::move(docs);
    versionDoc_ = SaveVersionOrder::CurrentVersion;
    metadata_ = metadata.value_or(SaveMetadata{});
    {
        std::lock_guard lock(mutex_);
        metadataShown_ = metadata_;
        writable_ = true;
        // A main file is trusted only if the document came from it. When the backup was used, or
        // the document was rebuilt and used[i] stayed empty, an old untagged main must not replace
        // the backup later (see KeepsAsBackup).
        for (size_t i = 0; i < kinds.size(); ++i) mainTrusted_[i] = used[i] == DocPath(kinds[i]);
    }
    loadResult_ = SaveLoadResult::Loaded;
    // Marking has to come after writable_ is set above, or Mark would ignore it.
    for (const SaveDocKind kind : rebuilt) Mark(kind);
    // The version is written again when it was lost or read from its backup (a save without a
    // backup of it gets one with its first save pass, see Flush).
    if (versionLost || loadedVersionPath_ != VersionDocPath()) Mark(SaveDocKind::Version);
    return true;
}

std::shared_ptr<void> DatabaseService::NewUserDocument(SaveDocKind kind)
{
    // Indexed by kind, so only Player, Inventory and State may be asked for.
    static constexpr std::array<const char*, 3> members = {"player", "inventory", "state"};
    try {
        const std::optional<std::string> text = newUserData_ ? newUserData_() : std::nullopt;
        if (!text) throw std::runtime_error(std::string("the table ") + NewUserDataTable + " is missing");
        const auto bundle = nlohmann::json::parse(*text);
        // A bundle that is not an object is treated like one without the member, and both end in
        // the same error.
        const auto it = bundle.is_object() ? bundle.find(members[Index(kind)]) : bundle.end();
        if (it == bundle.end() || !it->is_object())
            throw std::runtime_error(std::string("the new-player data has no \"") + members[Index(kind)] + "\"");
        // fromJson takes text, so the member is written out again before it is read. Any exception
        // from it ends in the catch below as a null result.
        auto doc = typeOf(kind).fromJson(it->dump());
        if (!doc) throw std::runtime_error(std::string("the new-player \"") + members[Index(kind)] + "\" is empty");
        return doc;
    } catch (const std::exception& e) {
        Logger().Error("Can not start the {0} document again: {1}", MarkNames[Index(kind)], std::string(e.what()));
        return nullptr;
    }
}

// Called from loading and from the save pass, so the list is changed under the lock. The lock is
// released before Post, which keeps code outside this class from running while mutex_ is held.
void DatabaseService::Tell(const std::string& text)
{
    {
        std::lock_guard lock(mutex_);
        notices_.push_back(text);
    }
    SaveNotices::Post(text);
}

std::vector<std::string> DatabaseService::Notices() const
{
    // Returns a copy, as the worker may add a notice at any time.
    std::lock_guard lock(mutex_);
    return notices_;
}

bool DatabaseService::UpgradeSave()
{
    if (enableDebug_) Logger().Debug("UpgradeSave");
    // On entry versionDoc_ holds the old version. It becomes the current one only after the
    // upgrade has succeeded, so that all kinds marked below are saved together with the new
    // version.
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
    // All three documents are built in locals first. If the new-player data is missing or
    // incomplete, the method returns before it has touched the old files or the live documents.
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
        // The bundle's own version serves only for the warning below; the save gets CurrentVersion
        // whatever it says, even when it is absent.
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

    // The old files go after the new documents are ready but before MarkAll, because the next pass
    // writes to the same paths.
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
    // Needs writable_, set just above; without these marks the new save would stay in memory.
    MarkAll();
    return true;
}

void DatabaseService::MoveAsideOldFiles()
{
    MoveAside({paths_.begin(), paths_.end()}, "");
}

// Renames the files (and their backups) to "<name>.bad-<UTC time>"; what: the document that starts
// again, empty for the whole save.
void DatabaseService::MoveAside(const std::vector<std::string>& mains, const std::string& what)
{
    // One stamp for the whole call, so files set aside together can be recognised by their common
    // suffix.
    const std::string suffix = ".bad-" + UtcStamp();
    std::string moved;
    std::string failed;
    for (const auto& main : mains) {
        for (const std::string& path : {main, GetBackupPath(main)}) {
            if (!Exists(path)) continue;
            std::string target = path + suffix;
            // Avoids an existing target, which rename could replace: if the name with the stamp is
            // taken, "-1" is added, then "-2", and so on.
            for (int n = 1; Exists(target); ++n) target = fmt::format("{0}{1}-{2}", path, suffix, n);
            std::error_code ec;
            fs::rename(path, target, ec);
            // One file that can't be renamed does not stop the others; it is listed in the second
            // error message.
            if (ec) {
                failed += (failed.empty() ? "" : ", ") + path + " (" + ec.message() + ")";
                continue;
            }
            moved += (moved.empty() ? "" : ", ") + fs::path(target).filename().string();
        }
    }
    if (what.empty())
        Logger().Error("The save in {0} could not be used; a new save is made. The old files are kept as: {1}", folder_,
                       moved.empty() ? std::string("(none)") : moved);
    else
        Logger().Error("The {0} document in {1} and its backup could not be read; it starts again from the new-player "
                       "data, the other documents are kept. The old files are kept as: {2}",
                       what, folder_, moved.empty() ? std::string("(none)") : moved);
    if (!failed.empty()) Logger().Error("Old save files that could not be moved aside: {0}", failed);
}

void DatabaseService::RemoveStaleTemps() const
{
    for (const auto& path : paths_) {
        std::error_code ec;
        // Errors are ignored, since having no such file is the usual case.
        fs::remove(path + SaveHelper::TempSuffix, ec);
    }
}

// Falls back to the backup when the main file is absent or SaveHelper can't load it. The text's
// tag and JSON are not looked at; that is up to the caller. encryption_ must be set.
std::optional<std::string> DatabaseService::LoadTextWithFallback(const std::string& path) const
{
    if (Exists(path)) {
        if (auto text = SaveHelper::Load(path, *encryption_)) return text;
    }
    const std::string backup = GetBackupPath(path);
    if (Exists(backup)) return SaveHelper::Load(backup, *encryption_);
    return std::nullopt;
}

// Null stands for each kind of failure: absent, not loadable, the wrong document or broken JSON.
// Exceptions stay inside, so LoadFromJson can go on to the backup.
std::shared_ptr<void> DatabaseService::TryLoadFromJson(SaveDocKind kind, const std::string& path) const
{
    if (!encryption_ || kind > SaveDocKind::State || !Exists(path)) return nullptr;
    const auto text = SaveHelper::Load(path, *encryption_);
    if (!text) return nullptr;
    const char* name = MarkNames[Index(kind)];
    try {
        const auto tagged = Untagged(*text);
        // Example: an inventory file copied over the player file still verifies and parses, but
        // its tag says Inventory where Player is expected.
        if (tagged && tagged->first != name) {
            Logger().Error("File {0} holds the {1} document, not the {2} document", path, tagged->first,
                           std::string(name));
            Logger().Error("File {0} corrupted", path);
            return nullptr;
        }
        auto doc = typeOf(kind).fromJson(tagged ? tagged->second : *text);
        if (doc && !tagged) {
            // A save written before the document names: every member must be one of this document's.
            const std::vector<std::string> own = MemberNames(typeOf(kind).toJson(doc.get()));
            // The allowed names come from writing the loaded document out again. A member that
            // toJson does not write therefore marks the file as foreign, while a member missing
            // from the file is accepted.
            for (const std::string& member : MemberNames(*text)) {
                if (std::find(own.begin(), own.end(), member) != own.end()) continue;
                Logger().Error("File {0} holds another document than {1} (member \"{2}\")", path, std::string(name),
                               member);
                Logger().Error("File {0} corrupted", path);
                return nullptr;
            }
        }
        // A conversion that returns null without throwing is treated as a damaged file too.
        if (doc) return doc;
        Logger().Error("File {0} holds no document", path);
    } catch (const std::exception& e) {
        Logger().Error(e);
    }
    Logger().Error("File {0} corrupted", path);
    return nullptr;
}

std::shared_ptr<void> DatabaseService::LoadFromJson(SaveDocKind kind, std::string* usedPath) const
{
    const std::string& main = DocPath(kind);
    // The main file goes first; the backup is opened only when it fails. usedPath is written on
    // success only, which lets the caller see an empty path when neither could be used.
    if (auto doc = TryLoadFromJson(kind, main)) {
        if (usedPath) *usedPath = main;
        return doc;
    }
    const std::string backup = GetBackupPath(main);
    auto doc = TryLoadFromJson(kind, backup);
    if (!doc) return nullptr;
    if (usedPath) *usedPath = backup;
    if (Exists(main))
        Logger().Warn("File {0} could not be used; its backup {1} is loaded", main, backup);
    else
        Logger().Warn("File {0} is missing; its backup {1} is loaded", main, backup);
    const_cast<DatabaseService*>(this)->Tell(
        fmt::format("Your save file {0} was damaged or missing; your progress was restored from its backup.",
                    fs::path(main).filename().string()));
    return doc;
}

std::optional<std::string> DatabaseService::ReadVersion()
{
    // Also records which of the two files gave the version; Load and LoadCurrentDocuments compare
    // that path to decide whether the version must be written again.
    return ReadSaveVersion(VersionDocPath(), *encryption_, &loadedVersionPath_);
}

std::optional<std::string> DatabaseService::ReadSaveVersion(const std::string& versionPath,
                                                            const EncryptionService& encryption, std::string* readPath)
{
    // Each failure, from a missing file to a wrong tag, moves on to the backup; nullopt means that
    // neither file gave a version. readPath is left alone in that case.
    for (const std::string& path : {versionPath, GetBackupPath(versionPath)}) {
        if (!Exists(path)) continue;
        const auto text = SaveHelper::Load(path, encryption);
        if (!text) continue;
        try {
            const auto tagged = Untagged(*text);
            if (tagged && tagged->first != "Version")
                throw std::invalid_argument("The file holds the " + tagged->first + " document, not the version");
            const auto tree = nlohmann::json::parse(tagged ? tagged->second : *text);
            // Text that is not an object has no members to search, so it takes the same path as a
            // missing "saveVersion".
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
    // Works like ReadSaveVersion: the first file that reads completely wins, and counters from the
    // two files are not mixed.
    for (const std::string& path : {MetadataDocPath(), GetBackupPath(MetadataDocPath())}) {
        if (!Exists(path)) continue;
        const auto text = SaveHelper::Load(path, *encryption_);
        if (!text) continue;
        try {
            const auto tagged = Untagged(*text);
            if (tagged && tagged->first != "Metadata")
                throw std::invalid_argument("The file holds the " + tagged->first + " document, not the metadata");
            const auto tree = nlohmann::json::parse(tagged ? tagged->second : *text);
            if (!tree.is_object()) throw std::invalid_argument("The metadata document is not a JSON object");
            // A counter missing from the file counts as 0, so metadata with fewer members can
            // still be read.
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
    // ordered_json keeps the members in the order they are set here.
    nlohmann::ordered_json j;
    j["saveVersion"] = versionDoc_;
    return Tagged("Version", j.dump());
}

std::string DatabaseService::MetadataJson(const SaveMetadata& m)
{
    // KeepsAsBackup recognises an untagged metadata file by "playerDocVersion", so that name must
    // stay in step with it.
    nlohmann::ordered_json j;
    j["playerDocVersion"] = m.playerDocVersion;
    j["inventoryDocVersion"] = m.inventoryDocVersion;
    j["stateDocVersion"] = m.stateDocVersion;
    j["versionDocVersion"] = m.versionDocVersion;
    return Tagged("Metadata", j.dump());
}

// ---- saving ----

void DatabaseService::Update(SaveDocKind kind)
{
    // Only marks. The text is made at the next Flush, so changes made to the live document later
    // in the same frame are saved as well.
    Mark(kind);
}

// The argument is compared by address only. If a caller changed a copy, those changes are not
// written: Flush reads the object in docs_.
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
    // This is the order in which Flush makes the texts. The pass writes by kind number instead, so
    // on disk Version follows Player, Inventory and State.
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
    // A kind enters markOrder_ once between two flushes, however often it is updated, so the list
    // holds four entries at most.
    if (marked_[i]) return;
    marked_[i] = true;
    markOrder_[markCount_++] = kind;
}

void DatabaseService::Flush()
{
    // Called at frame end, by WaitForSaved and by Shutdown. It must run on the thread that changes
    // the documents, because it reads them without a lock.
    if (markCount_ == 0) return;

    bool taken = false;
    for (size_t k = 0; k < markCount_; ++k) {
        const SaveDocKind kind = markOrder_[k];
        const size_t i = Index(kind);
        // Cleared before the conversion, so a document that fails to convert waits for its next
        // Update instead of logging the same error each frame.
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
                json = Tagged(MarkNames[i], typeOf(kind).toJson(docs_[i].get()));
            }
        } catch (const std::exception& e) {
            Logger().Error(e);
            Logger().Error("Update {0}: the document could not be written as JSON", MarkNames[i]);
            continue;
        }
        std::lock_guard lock(mutex_);
        // After shut-down no text is accepted, as no worker is left to write it.
        if (shutDown_) continue;
        // Replaces a text the worker has not fetched yet: two flushes of one document before a
        // pass lead to one write, of the newer text.
        pending_[i].json = std::move(json);
        // Counts the texts handed over; WaitForSaved uses the number to know which pass covers
        // them.
        ++markSeq_;
        taken = true;
    }
    markCount_ = 0;
    // The worker is woken once for the whole batch, after the lock has been released.
    if (taken) worker_->DoWork();
}

// Decides whether a file's present text is good enough to be kept as the backup when a new text
// takes its place. Without this check, a damaged or foreign main file could push out the good
// backup.
bool DatabaseService::KeepsAsBackup(SaveDocKind kind, const std::string& text) const
{
    if (const auto tagged = Untagged(text)) return tagged->first == MarkNames[Index(kind)];
    // A file written before the document names.
    if (kind == SaveDocKind::Version || kind == SaveDocKind::Metadata) {
        try {
            // An untagged version or metadata file can be recognised by a member that belongs to
            // it.
            const auto tree = nlohmann::json::parse(text);
            return tree.is_object() && tree.contains(kind == SaveDocKind::Version ? "saveVersion" : "playerDocVersion");
        } catch (const std::exception&) {
            return false;
        }
    }
    // An untagged Player, Inventory or State text does not show its kind, so the answer rests on
    // whether loading accepted the main file or this run has written it.
    std::lock_guard lock(mutex_);
    return mainTrusted_[Index(kind)];
}

bool DatabaseService::SaveToJson(SaveDocKind kind, const std::string& json)
{
    // Runs within a save pass. The result speaks for the main file alone: a backup that can't be
    // written gives a warning, and the document still counts as saved.
    const std::string& path = DocPath(kind);
    const std::string backup = GetBackupPath(path);
    std::string error;
    // The folder is flushed once at the end of the pass.
    if (!SaveHelper::Save(json, path, *encryption_, backup, &error, false,
                          [this, kind](const std::string& text) { return KeepsAsBackup(kind, text); })) {
        Logger().Error("Save {0} failed: {1}", path, error);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        // From now on the main file holds a text written by this run, so the next write may keep
        // it as the backup.
        mainTrusted_[Index(kind)] = true;
    }
    // Once a document has been written the rotation keeps its backup good; before, a backup that is
    // missing or damaged is written with the same text.
    if (!backupChecked_[Index(kind)]) {
        // Set before the attempt, so the backup is checked once per kind and run, even if writing
        // it fails.
        backupChecked_[Index(kind)] = true;
        if (!BackupGood(kind) && !SaveHelper::Save(json, backup, *encryption_, {}, &error, false))
            Logger().Warn("Save {0} failed: {1}", backup, error);
    }
    return true;
}

bool DatabaseService::BackupGood(SaveDocKind kind) const
{
    const std::string backup = GetBackupPath(DocPath(kind));
    if (!Exists(backup)) return false;
    const auto bytes = SaveHelper::ReadFile(backup);
    // Verification must come before decoding. The last HMAC_LENGTH bytes are the check value, so
    // the bytes to decode are the file's size less that length.
    if (!bytes || !SaveHelper::Verifies(*bytes, *encryption_)) return false;
    try {
        return KeepsAsBackup(kind, encryption_->DecodeString(std::span<const uint8_t>(*bytes).first(
                                       bytes->size() - static_cast<size_t>(SaveHelper::HMAC_LENGTH))));
    } catch (const std::exception&) {
        return false;
    }
}

void DatabaseService::BackUpVersion()
{
    // The version is written once for a save's life: a save whose version has no good backup gets
    // one (a copy of the version file, when that one is good) with its first pass.
    if (backupChecked_[Index(SaveDocKind::Version)]) return;
    // SaveToJson sets the same flag, so a pass that has just written the version does not check
    // its backup a second time here.
    backupChecked_[Index(SaveDocKind::Version)] = true;
    if (BackupGood(SaveDocKind::Version)) return;
    const auto bytes = SaveHelper::ReadFile(VersionDocPath());
    if (!bytes || !SaveHelper::Verifies(*bytes, *encryption_)) return;
    std::string text;
    try {
        text = encryption_->DecodeString(
            std::span<const uint8_t>(*bytes).first(bytes->size() - static_cast<size_t>(SaveHelper::HMAC_LENGTH)));
    } catch (const std::exception&) {
        return;
    }
    // A file that verifies may still hold another document; it must not become the version's
    // backup.
    if (!KeepsAsBackup(SaveDocKind::Version, text)) return;
    std::string error;
    if (!SaveHelper::Save(text, GetBackupPath(VersionDocPath()), *encryption_, {}, &error, false))
        Logger().Warn("Save {0} failed: {1}", GetBackupPath(VersionDocPath()), error);
}

void DatabaseService::SaveDocuments()
{
    // Held for the whole pass so that two passes can't overlap: metadata_ and backupChecked_ are
    // used here without mutex_. It is taken before mutex_, and that order must be kept.
    std::lock_guard pass(passMutex_);
    if (passHook_) passHook_();
    const auto start = std::chrono::steady_clock::now();
    std::array<std::optional<std::string>, 4> taken;
    uint64_t seq = 0;
    {
        std::lock_guard lock(mutex_);
        // The texts are taken out under the lock and written after it is released, so Flush can
        // hand over newer ones during slow disk work.
        for (size_t i = 0; i < taken.size(); ++i) {
            taken[i] = std::move(pending_[i].json);
            // Moving from an optional leaves it holding an emptied string, so without the reset it
            // would still look like a pending text.
            pending_[i].json.reset();
        }
        // Read under the same lock as the texts, so every text counted up to seq is in taken or
        // was replaced by a newer one.
        seq = markSeq_;
    }
    bool failed = false;
    // In the order of SaveDocKind, to match the index of taken. A counter rises only when its
    // document was written.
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
        // Example: if writing Player fails and no newer text arrived meanwhile, the old text goes
        // back for the next pass. If one did arrive, putting the old text back would undo newer
        // progress.
        if (!pending_[i].json) pending_[i].json = std::move(taken[i]); // keep the mark unless a newer one came
    }
    // Comes after the documents so that the stored counters include this pass.
    if (!SaveToJson(SaveDocKind::Metadata, MetadataJson(metadata_))) failed = true;
    BackUpVersion();
    // One folder flush covers all files of the pass, which were saved with their own flush turned
    // off.
    if (std::string error; !SaveHelper::SyncFolder(MetadataDocPath(), &error)) {
        Logger().Error("Save pass: {0}", error);
        failed = true;
    }
    bool tell = false;
    {
        std::lock_guard lock(mutex_);
        // The player is told once per run, not at every failing pass. The choice is made under the
        // lock, but Tell runs after it, because Tell locks mutex_ itself.
        tell = failed && !toldCannotWrite_;
        if (tell) toldCannotWrite_ = true;
    }
    if (tell)
        Tell(fmt::format("Your progress can not be saved: the save folder {0} can not be written. The game keeps "
                         "trying; free some space or allow writing to keep your progress.",
                         folder_));
    if (enableDebug_) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        Logger().Debug("SaveDocuments cost: {0}ms", static_cast<int64_t>(ms));
    }
    {
        std::lock_guard lock(mutex_);
        // Moves forward after a failed pass too, so waiting callers wake up; lastPassFailed_ then
        // tells them how it went.
        passedSeq_ = std::max(passedSeq_, seq);
        lastPassFailed_ = failed;
        ++passCount_;
        // Metadata() reads this copy, because metadata_ itself is changed during a pass without
        // mutex_.
        metadataShown_ = metadata_;
    }
    passDone_.notify_all();
}

bool DatabaseService::WaitForSaved(std::chrono::milliseconds timeout)
{
    // Hands over what is marked now, so the wait includes updates made just before the call. It
    // belongs on the main thread, as Flush does.
    Flush();
    std::unique_lock lock(mutex_);
    // Example: two marked documents take markSeq_ from 5 to 7, and the wait ends once a pass has
    // reached 7. If nothing is outstanding, it ends at once with the result of the last pass.
    const uint64_t target = markSeq_;
    if (!passDone_.wait_for(lock, timeout, [&] { return passedSeq_ >= target; })) return false;
    // Reports the most recent pass, which may be later than the one that reached the target.
    return !lastPassFailed_;
}

SaveMetadata DatabaseService::Metadata() const
{
    std::lock_guard lock(mutex_);
    // Shows the counters as of the load or the last finished pass, not those of a pass still
    // running.
    return metadataShown_;
}

int64_t DatabaseService::PassCount() const
{
    std::lock_guard lock(mutex_);
    // Counts failed passes as well.
    return passCount_;
}

void DatabaseService::Shutdown()
{
    {
        std::lock_guard lock(mutex_);
        if (shutDown_) return;
    }
    // Must come before shutDown_ is set, since Flush drops its texts afterwards.
    Flush();
    // Ends the frame callback, which would otherwise call into this object after it has gone.
    frameEnd_.Reset();
    {
        std::lock_guard lock(mutex_);
        shutDown_ = true;
    }
    if (!worker_->StopAndJoin(ShutdownWait)) {
        Logger().Error("The save worker did not stop; documents marked for saving may not be on disk");
        // The worker may still be inside a pass and hold passMutex_, so a retry from here could
        // block without limit.
        return;
    }
    auto anyPending = [this] {
        // The lock ends with the lambda, so SaveDocuments can take mutex_ itself afterwards.
        std::lock_guard lock(mutex_);
        for (const auto& p : pending_)
            if (p.json) return true;
        return false;
    };
    // With the worker stopped, this pass runs on the calling thread. It is a single retry; texts
    // still pending after it are reported and lost with the process.
    if (anyPending() && encryption_) SaveDocuments(); // retry what the last pass could not write
    if (anyPending()) Logger().Error("Some documents could not be saved before shut-down");
}

} // namespace Corvane::Zandrel
