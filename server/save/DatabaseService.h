#pragma once
// The save store: the five save files of the persistent data folder, load with backup fallback and
// version upgrade, the fresh save, and the save worker.
//
// Files ("Player.json", "Inventory.json", "State.json", "Version.json", "Metadata.json"), each
// with a backup named with a leading underscore, in the layout of SaveHelper.
//
// Every file's JSON object starts with the member "saveDocument" naming the document it holds
// ("Player", "Inventory", "State", "Version", "Metadata"). A file naming another document is refused
// as a damaged one is; a file without the member (a save written before it) is accepted when all its
// members are members of the document it should hold.
//
// Load (main thread, once):
//   - each document is read from its file, else from its backup (logged: the file used);
//   - when the version file and its backup are both unreadable but the three documents read, they
//     are loaded as this version and the version is written again;
//   - when one document (Player or State, or both) is unreadable in both files but the others read,
//     only that document starts again from the new-player bundle, its damaged files renamed aside as
//     below (a lost Inventory needs a fresh save: the other documents name its cars and wingmen);
//   - a saved version after "1.0.6" (number by number) is never touched: Load returns false with
//     the result NewerVersion, no document is loaded and nothing is ever written (the caller shows
//     the version box);
//   - version "1.0.6": the three documents are loaded; a missing or unreadable metadata document is
//     replaced by a new one (counters 0);
//   - an older version with an upgrade step is upgraded, stamped "1.0.6" and written back;
//   - otherwise (no save, a document unreadable in both files, an older version without a step) a
//     fresh save is made from the new-player bundle. Save files that were there are first renamed
//     to "<name>.bad-<UTC time>" and an error lists them, so nothing is destroyed.
//
// Saving (main thread): Update(kind) only records that the document changed; marks of the same
// document merge. Flush() then turns each marked document into its JSON text once, in the order of
// the marks, hands the texts to the worker and wakes it once. The game server's host flushes after
// each frame's requests have run; the store also flushes at the end of every engine frame (for the
// rules that run outside the request queue: start of play, timed tasks) and before WaitForSaved and
// Shutdown, so a mark always reaches the disk, and the text a pass writes is never older than the
// document's last mark. A pass (worker thread "Worker") writes the documents handed over in the
// order Player, Inventory, State, Version, then "Metadata.json" with the count of successful
// writes per document. A write that fails keeps its text (unless a newer one replaced it), so the
// next pass and Shutdown retry it. A file becomes its backup only when it holds the right document;
// a document whose backup is missing gets one with the text just written.
//
// The player is told (SaveNotices, once each): a document read from its backup, a document started
// again, the version rebuilt, and a save pass that could not write.
//
// Shutdown (main thread): every mark made before the call is written (flushed, the worker's last
// pass, then on the calling thread whatever is still pending), then the worker has ended. Later
// marks are ignored.
#include "engine/Event.h"
#include "server/save/SaveDocumentType.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {
class ILogger;
}

namespace Corvane::Zandrel {

class EncryptionService;
class GameSaveManager;
class Inventory;
class Player;
class State;
class Version;
class WorkerThread;

// What Load found.
enum class SaveLoadResult {
    NotLoaded = 0,     // Load has not run
    Loaded = 1,        // the save of this version was loaded
    Upgraded = 2,      // an older save was upgraded
    Created = 3,       // a fresh save was made
    NewerVersion = 4,  // the save belongs to a newer build: nothing loaded, nothing will be written
    NoNewUserData = 5, // a fresh save was needed but the new-player bundle is missing or unreadable
    NoEncryption = 6,  // the store has no EncryptionService: nothing can be read or written
};

// The write counters of "Metadata.json".
struct SaveMetadata {
    int32_t playerDocVersion = 0;
    int32_t inventoryDocVersion = 0;
    int32_t stateDocVersion = 0;
    int32_t versionDocVersion = 0;
    bool operator==(const SaveMetadata&) const = default;
};

struct DatabaseServiceOptions {
    std::string folder;                            // the persistent data folder
    std::shared_ptr<EncryptionService> encryption; // must be set
    // Empty members: UntypedDocumentTypes() (stores of tests and tools that never look inside).
    SaveDocumentTypes documents;
    // The new-player bundle as JSON text: one object with "player", "inventory", "state" and
    // "version", each in the saved form of its document. Null function or nullopt: no bundle.
    std::function<std::optional<std::string>()> newUserData;
    bool enableDebug = false;
    // Called on the worker at the start of each pass, before the pass takes the marks (tests and
    // diagnostics may hold the worker there).
    std::function<void()> passHook;

    // The process's settings: Engine::Application::persistentDataPath(), EncryptionService::Instance(),
    // the game documents in their typed form (GameSaveDocuments: Player, Inventory, State), and the
    // data table "Local/NewUserData" of the resources.
    static DatabaseServiceOptions Defaults();
};

class DatabaseService {
public:
    static constexpr const char* PlayerFile = "Player.json";
    static constexpr const char* InventoryFile = "Inventory.json";
    static constexpr const char* StateFile = "State.json";
    static constexpr const char* VersionFile = "Version.json";
    static constexpr const char* MetadataFile = "Metadata.json";
    static constexpr const char* NewUserDataTable = "Data/Local/NewUserData";

    // The process's store (DatabaseServiceOptions::Defaults()), created on first use, never destroyed.
    // It is the one store of the persistent data folder: the game server uses it (no second store may
    // be made over that folder, or two workers would write the same files).
    static DatabaseService& Instance();

    // Fixes the paths and starts the worker.
    explicit DatabaseService(DatabaseServiceOptions options);
    // Shuts down when Shutdown was not called.
    ~DatabaseService();
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    // Loads or creates the save (see above). True when a fresh save was created. A second call
    // does nothing and returns the first call's answer.
    bool Load();
    SaveLoadResult LoadResult() const { return loadResult_; }
    // The version text found in "Version.json" at Load (empty when none was read).
    const std::string& LoadedVersion() const { return loadedVersion_; }
    // Path of the version file that was read (for the version box).
    const std::string& LoadedVersionPath() const { return loadedVersionPath_; }
    // Whether the store writes marks (false before Load, after a refused Load and after Shutdown).
    bool Writable() const;

    // The live documents; null before Load and after a refused Load.
    std::shared_ptr<void> FindDocument(SaveDocKind kind) const;
    template <class T> std::shared_ptr<T> Find(SaveDocKind kind) const
    {
        if (kind > SaveDocKind::State || typeOf(kind).type != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(FindDocument(kind));
    }
    // The live game documents of a store with the typed game documents (GameSaveDocuments); null
    // before Load, after a refused Load, and for a store of other document types.
    std::shared_ptr<Player> FindPlayer() const;
    std::shared_ptr<Inventory> FindInventory() const;
    std::shared_ptr<State> FindState() const;
    // The saved version of the live save ("1.0.6" after a successful Load).
    std::string SaveVersion() const { return versionDoc_; }

    // Marks the document of that kind for saving; its text is taken at the next Flush. Metadata is
    // written at every pass and needs no mark.
    void Update(SaveDocKind kind);
    // The same by document: the argument only names the kind; the store always writes its own live
    // document of that kind (a warning is logged when the argument is another object).
    void Update(const Player& doc);
    void Update(const Inventory& doc);
    void Update(const State& doc);
    void Update(const Version& doc);
    // Installs a live document (upgrade steps, before the first pass).
    void SetDocument(SaveDocKind kind, std::shared_ptr<void> doc);
    // Takes the JSON text of every document marked since the last flush, in the order of their
    // marks, and wakes the worker once (nothing when nothing is marked). A document that can not be
    // written as JSON is logged and left out.
    void Flush();
    // How many documents are marked and not yet flushed.
    size_t MarkedCount() const { return markCount_; }

    // Flushes, then waits until every mark made before the call has been through a save pass. True
    // when all of them were written; false when a write failed or the time ran out.
    bool WaitForSaved(std::chrono::milliseconds timeout);
    // The counters as last written by a pass (or as loaded).
    SaveMetadata Metadata() const;
    // How many save passes have run.
    int64_t PassCount() const;

    void Shutdown();

    // ---- files ----
    const std::string& Folder() const { return folder_; }
    const std::string& DocPath(SaveDocKind kind) const { return paths_[static_cast<size_t>(kind)]; }
    const std::string& PlayerDocPath() const { return DocPath(SaveDocKind::Player); }
    const std::string& InventoryDocPath() const { return DocPath(SaveDocKind::Inventory); }
    const std::string& StateDocPath() const { return DocPath(SaveDocKind::State); }
    const std::string& VersionDocPath() const { return DocPath(SaveDocKind::Version); }
    const std::string& MetadataDocPath() const { return DocPath(SaveDocKind::Metadata); }
    static std::string GetBackupPath(const std::string& path);

    // One game document (Player, Inventory or State) from its file, else from its backup; null
    // when neither gives one.
    // *usedPath: the file that gave it.
    std::shared_ptr<void> LoadFromJson(SaveDocKind kind, std::string* usedPath = nullptr) const;
    // The same from one file, no fallback (null, and nothing logged, when the file is missing).
    std::shared_ptr<void> TryLoadFromJson(SaveDocKind kind, const std::string& path) const;
    // The JSON text of a file, else of its backup.
    std::optional<std::string> LoadTextWithFallback(const std::string& path) const;
    // "saveVersion" of a version file, else of its backup; *readPath: the file that gave it.
    static std::optional<std::string> ReadSaveVersion(const std::string& versionPath,
                                                      const EncryptionService& encryption,
                                                      std::string* readPath = nullptr);

    // The texts the player was told by this store (see SaveNotices), oldest first.
    std::vector<std::string> Notices() const;

    const SaveDocumentType& typeOf(SaveDocKind kind) const;
    const EncryptionService& Encryption() const { return *encryption_; }
    void SetEnableDebug(bool enabled) { enableDebug_ = enabled; }

private:
    struct Pending {
        std::optional<std::string> json;
    };

    void Mark(SaveDocKind kind);
    void UpdateLive(SaveDocKind kind, const void* doc);
    void MarkAll();       // Version, Player, Inventory, State
    void SaveDocuments(); // one pass
    bool SaveToJson(SaveDocKind kind, const std::string& json);
    bool UpgradeSave();
    bool LoadCurrentDocuments(bool versionLost);
    std::shared_ptr<void> NewUserDocument(SaveDocKind kind);
    void MoveAside(const std::vector<std::string>& mains, const std::string& what);
    bool KeepsAsBackup(SaveDocKind kind, const std::string& text) const;
    bool BackupGood(SaveDocKind kind) const;
    void BackUpVersion();
    void Tell(const std::string& text);
    bool CreateFreshSave(bool filesExisted);
    void MoveAsideOldFiles();
    void RemoveStaleTemps() const;
    std::optional<std::string> ReadVersion();
    std::optional<SaveMetadata> ReadMetadata() const;
    std::string VersionJson() const;
    static std::string MetadataJson(const SaveMetadata& m);
    ILogger& Logger() const;

    std::string folder_;
    std::array<std::string, SaveDocKindCount> paths_;
    std::shared_ptr<EncryptionService> encryption_;
    SaveDocumentTypes types_;
    std::function<std::optional<std::string>()> newUserData_;
    bool enableDebug_ = false;
    std::function<void()> passHook_;
    std::unique_ptr<GameSaveManager> gameSaveManager_;

    // Main thread only.
    std::array<bool, 4> marked_{};           // by kind, Player to Version
    std::array<SaveDocKind, 4> markOrder_{}; // the kinds marked since the last flush, in mark order
    size_t markCount_ = 0;
    std::array<std::shared_ptr<void>, 3> docs_;
    std::string versionDoc_;
    SaveLoadResult loadResult_ = SaveLoadResult::NotLoaded;
    std::string loadedVersion_;
    std::string loadedVersionPath_;

    // Shared with the worker, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable passDone_;
    std::array<Pending, 4> pending_;
    bool writable_ = false;
    bool shutDown_ = false;
    uint64_t markSeq_ = 0;   // marks made
    uint64_t passedSeq_ = 0; // marks taken by a finished pass
    bool lastPassFailed_ = false;
    int64_t passCount_ = 0;
    SaveMetadata metadataShown_;
    std::vector<std::string> notices_;
    bool toldCannotWrite_ = false;
    // Whether the main file of each kind may become its backup although it has no document name: it
    // is the file Load read.
    std::array<bool, SaveDocKindCount> mainTrusted_{};

    // Worker only (and the main thread before the worker's first pass and after it has ended).
    SaveMetadata metadata_;
    std::array<bool, SaveDocKindCount> backupChecked_{}; // whether each backup was checked since the start
    std::mutex passMutex_;                               // one pass at a time

    std::unique_ptr<WorkerThread> worker_;
    Engine::Subscription frameEnd_; // the flush at the end of each engine frame
};

} // namespace Corvane::Zandrel
