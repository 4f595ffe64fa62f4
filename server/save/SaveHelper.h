#pragma once
// One save file to and from bytes.
//
// Layout: body, then a 20-byte tail. The body is EncodeString of the document's JSON text; the tail
// is the HMAC-SHA1 of the body as stored. A file verifies when it is at least 20 bytes long and its
// tail matches (compared in constant time).
//
// Writing never leaves a half-written file under the file's name: the bytes go to "<name>.tmp" in
// the same folder, are flushed to disk, and the temporary file is renamed over the file; then the
// folder itself is flushed. With a backup path, the current file becomes the backup (by rename, just
// before the new file takes its name) only when it verifies and decodes (and, when asked, holds the
// right document), so the backup always holds the last good content.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Zandrel {

class EncryptionService;

class SaveHelper {
public:
    static constexpr int32_t HMAC_LENGTH = 20;
    static constexpr const char* TempSuffix = ".tmp";

    // Body and tail of a file holding the JSON text.
    static std::vector<uint8_t> Encode(std::string_view json, const EncryptionService& encryption);
    // The JSON text of a file's bytes. On a short file, a tail mismatch ("File {0} verification
    // failed") or a body that does not decode ("File {0} corrupted", after the failure itself) the
    // error is logged with the path and nullopt returned.
    static std::optional<std::string> Decode(std::span<const uint8_t> bytes, const std::string& path,
                                             const EncryptionService& encryption);
    // Whether bytes have the layout and a matching tail. Logs nothing.
    static bool Verifies(std::span<const uint8_t> bytes, const EncryptionService& encryption);

    // Writes the JSON text to path (see above). backupPath empty: no backup. False with the reason
    // in *error when the file could not be written; the old file is then untouched. syncFolder
    // false leaves the flush of the folder to the caller (SyncFolder), who writes several files.
    // keepAsBackup, when set, is asked with the current file's text whether it is the right document:
    // a file it refuses is replaced without becoming the backup.
    static bool Save(std::string_view json, const std::string& path, const EncryptionService& encryption,
                     const std::string& backupPath = {}, std::string* error = nullptr, bool syncFolder = true,
                     const std::function<bool(const std::string& text)>& keepAsBackup = {});
    // Flushes the folder of path (its renames) to disk.
    static bool SyncFolder(const std::string& path, std::string* error = nullptr);
    // The JSON text of the file at path; nullopt, with the errors above, when it can not be read or
    // does not verify ("File {0} corrupted" when it can not be read at all).
    static std::optional<std::string> Load(const std::string& path, const EncryptionService& encryption);
    // Whether the file at path exists and verifies. Logs nothing.
    static bool Verify(const std::string& path, const EncryptionService& encryption);

    // "{folder}/_{name}" for "{folder}/{name}".
    static std::string GetBackupPath(const std::string& path);

    // Whole-file helpers (POSIX). ReadFile: nullopt with *error when the file can not be read.
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string* error = nullptr);
    // Writes bytes to path through a flushed temporary file and a rename (no backup).
    static bool WriteFileAtomic(std::span<const uint8_t> bytes, const std::string& path, std::string* error = nullptr);
};

} // namespace Corvane::Zandrel
