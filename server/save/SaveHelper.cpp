/*
 * Turns JSON text into a checked save file and back, and replaces files on disk by rename. Saving
 * encodes the text, appends the HMAC, writes and flushes a temporary file, moves a good current
 * file to the backup, then renames the temporary one into place. Loading goes the other way,
 * checking the tail before decoding the body. The writing functions hand their failure reason to
 * the caller through an optional string, while Load and Decode log theirs.
 */
#include "server/save/SaveHelper.h"

#include "core/log/LoggerFactory.h"
#include "server/save/EncryptionService.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane::Zandrel {

namespace {

Corvane::ILogger& Logger()
{
    static Corvane::ILogger& logger = Corvane::LoggerFactory::GetLogger("Corvane.Zandrel.SaveHelper");
    return logger;
}

// Reads errno, so call it before close or unlink, which may overwrite the value.
std::string Errno(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// A null error means the caller does not want the reason.
void SetError(std::string* error, std::string text)
{
    if (error) *error = std::move(text);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped: of 100 bytes
// with 60 taken, the next call offers the last 40. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A bare file name has an empty parent, which open would refuse, so "." stands for the current
// folder.
std::string FolderOf(const std::string& path)
{
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A rename changes the folder and not the file's data, so flushing the file alone does not make
// its new name durable.
bool FlushFolder(const std::string& path, std::string* error)
{
    const std::string folder = FolderOf(path);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Errno("Can not open the folder", folder));
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) SetError(error, Errno("Can not flush the folder", folder));
    ::close(fd);
    return ok;
}

// Writes the bytes to path + ".tmp" and flushes them; the caller renames.
bool WriteTemp(std::span<const uint8_t> bytes, const std::string& temp, std::string* error)
{
    // O_TRUNC discards what an interrupted earlier save may have left under the temporary name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, Errno("Can not create", temp));
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (!ok)
        SetError(error, Errno("Can not write", temp));
    else if (::fsync(fd) != 0) {
        SetError(error, Errno("Can not flush", temp));
        ok = false;
    }
    // close comes first in the condition so the descriptor is released on failure too; its own
    // error is reported only when no earlier one was.
    if (::close(fd) != 0 && ok) {
        SetError(error, Errno("Can not close", temp));
        ok = false;
    }
    // A partial temporary file is removed, so a caller may rename temp only after true.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Whether the file at path verifies, decodes, and is the document keepAsBackup accepts.
bool KeepsAsBackup(const std::string& path, const EncryptionService& encryption,
                   const std::function<bool(const std::string& text)>& keepAsBackup)
{
    const auto bytes = SaveHelper::ReadFile(path);
    if (!bytes) return false;
    try {
        // Must come before the subtraction below: it guarantees at least HMAC_LENGTH bytes,
        // without which the unsigned size would wrap around.
        if (!SaveHelper::Verifies(*bytes, encryption)) return false;
        const std::string text = encryption.DecodeString(
            std::span<const uint8_t>(*bytes).first(bytes->size() - static_cast<size_t>(SaveHelper::HMAC_LENGTH)));
        // Without a predicate, any file that verifies and decodes is accepted.
        return !keepAsBackup || keepAsBackup(text);
    } catch (const std::exception&) {
        // A file that throws while being checked is just not worth keeping; the save itself goes
        // on and replaces it.
        return false;
    }
}

} // namespace

std::vector<uint8_t> SaveHelper::Encode(std::string_view json, const EncryptionService& encryption)
{
    std::vector<uint8_t> bytes = encryption.EncodeString(json);
    // The HMAC covers the encoded body and not the JSON, which lets a reader check a file before
    // decoding it.
    const auto tail = encryption.GetHmac(bytes);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

bool SaveHelper::Verifies(std::span<const uint8_t> bytes, const EncryptionService& encryption)
{
    if (bytes.size() < static_cast<size_t>(HMAC_LENGTH)) return false;
    // A 120-byte file splits into a body of 100 and a tail of 20; one of exactly 20 bytes has an
    // empty body and is still checked.
    const size_t bodyLength = bytes.size() - HMAC_LENGTH;
    return encryption.VerifyHmac(bytes.first(bodyLength), bytes.subspan(bodyLength));
}

std::optional<std::string> SaveHelper::Decode(std::span<const uint8_t> bytes, const std::string& path,
                                              const EncryptionService& encryption)
{
    if (bytes.size() < static_cast<size_t>(HMAC_LENGTH)) {
        Logger().Error("File is shorter than its {0}-byte check", HMAC_LENGTH);
        Logger().Error("File {0} corrupted", path);
        return std::nullopt;
    }
    const size_t bodyLength = bytes.size() - HMAC_LENGTH;
    try {
        // Checked before decoding, so a body that does not match its tail never reaches
        // DecodeString.
        if (!encryption.VerifyHmac(bytes.first(bodyLength), bytes.subspan(bodyLength))) {
            Logger().Error("File {0} verification failed", path);
            return std::nullopt;
        }
        return encryption.DecodeString(bytes.first(bodyLength));
    } catch (const std::exception& e) {
        Logger().Error(e);
        Logger().Error("File {0} corrupted", path);
        return std::nullopt;
    }
}

bool SaveHelper::Save(std::string_view json, const std::string& path, const EncryptionService& encryption,
                      const std::string& backupPath, std::string* error, bool syncFolder,
                      const std::function<bool(const std::string& text)>& keepAsBackup)
{
    std::vector<uint8_t> bytes;
    // Encoding comes before any disk access, so a failure here leaves the folder as it was.
    try {
        bytes = Encode(json, encryption);
    } catch (const std::exception& e) {
        SetError(error, std::string("Can not encode ") + path + ": " + e.what());
        return false;
    }
    const std::string temp = path + TempSuffix;
    // The new content is complete and flushed before the current file is moved, so a full disk is
    // noticed while that file still has its name.
    if (!WriteTemp(bytes, temp, error)) return false;
    // The current file becomes the backup only when it is good; a damaged file, or one holding
    // another document, is simply replaced.
    if (!backupPath.empty() && KeepsAsBackup(path, encryption, keepAsBackup)) {
        if (::rename(path.c_str(), backupPath.c_str()) != 0) {
            SetError(error, Errno("Can not move to the backup", path));
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, Errno("Can not rename the new file to", path));
        ::unlink(temp.c_str());
        return false;
    }
    // The new file already has its name here. With syncFolder false, true does not yet mean the
    // rename is on disk; that takes a later SyncFolder.
    return !syncFolder || FlushFolder(path, error);
}

bool SaveHelper::SyncFolder(const std::string& path, std::string* error)
{
    return FlushFolder(path, error);
}

std::optional<std::string> SaveHelper::Load(const std::string& path, const EncryptionService& encryption)
{
    std::string error;
    const auto bytes = ReadFile(path, &error);
    if (!bytes) {
        Logger().Error(error);
        Logger().Error("File {0} corrupted", path);
        return std::nullopt;
    }
    return Decode(*bytes, path, encryption);
}

// A missing file, a bad tail and an exception from the check all give the same plain false.
bool SaveHelper::Verify(const std::string& path, const EncryptionService& encryption)
{
    const auto bytes = ReadFile(path);
    if (!bytes) return false;
    try {
        return Verifies(*bytes, encryption);
    } catch (const std::exception&) {
        return false;
    }
}

// The backup stays in the same folder because rename can not move a file between file systems.
std::string SaveHelper::GetBackupPath(const std::string& path)
{
    const std::filesystem::path p(path);
    return p.parent_path().string() + "/_" + p.filename().string();
}

std::optional<std::vector<uint8_t>> SaveHelper::ReadFile(const std::string& path, std::string* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Errno("Can not open", path));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    struct stat st {};
    // The size is only a hint that saves reallocations; the read loop decides the real length, so
    // a failed fstat does no harm.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Errno("Can not read", path));
            ::close(fd);
            return std::nullopt;
        }
        // Zero means end of file. An empty file thus gives an empty vector, which is distinct from
        // the nullopt of a failed read.
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

// Stores the bytes as given, with no encoding and no tail, so Load accepts the file only if the
// caller's bytes already have that layout.
bool SaveHelper::WriteFileAtomic(std::span<const uint8_t> bytes, const std::string& path, std::string* error)
{
    const std::string temp = path + TempSuffix;
    if (!WriteTemp(bytes, temp, error)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, Errno("Can not rename the new file to", path));
        ::unlink(temp.c_str());
        return false;
    }
    return FlushFolder(path, error);
}

} // namespace Corvane::Zandrel
