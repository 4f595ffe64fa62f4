// The save folder as the store finds it at start: every file may have been damaged on the device.
// The input is a flags byte, then up to six parts separated by 0xFF bytes: Player.json,
// Inventory.json, State.json, Version.json, Metadata.json and the new-player bundle. An empty part
// is a missing file (an empty bundle: none).
//   flags bit 0: the game's typed documents (else the untyped form of tools and tests);
//   flags bit 1: each part is JSON text that gets a valid encryption and tail with the content's
//                settings, so that mutations reach the JSON behind the check (else the raw bytes).
// The store then loads the folder. Whatever the files hold, Load ends in one of its results, falls
// back to backups or a fresh save, and never crashes, runs an undefined operation or writes a save
// that does not verify.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"
#include "fuzz/FuzzSupport.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "server/save/SaveHelper.h"
#include "server/save/SaveVersionOrder.h"

namespace fs = std::filesystem;
using namespace Corvane::Zandrel;

namespace {

std::shared_ptr<EncryptionService> ContentEncryption()
{
    const auto settings = EncryptionSettings::Load(ZANDREL_CONTENT_DIR);
    if (!settings) std::abort();
    return std::make_shared<EncryptionService>(*settings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    static const std::shared_ptr<EncryptionService> enc = ContentEncryption();
    static const FuzzSupport::TempFolder temp("fuzz-save-");
    const fs::path& folder = temp.Path();
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    std::vector<std::string_view> parts;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (size_t start = 0; parts.size() < 6;) {
        const size_t end = std::min(rest.find('\xFF', start), rest.size());
        parts.push_back(rest.substr(start, end - start));
        if (end == rest.size()) break;
        start = end + 1;
    }
    parts.resize(6);

    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const char* files[] = {DatabaseService::PlayerFile, DatabaseService::InventoryFile, DatabaseService::StateFile,
                           DatabaseService::VersionFile, DatabaseService::MetadataFile};
    for (size_t i = 0; i < 5; ++i) {
        if (parts[i].empty()) continue;
        const auto raw = std::span(reinterpret_cast<const uint8_t*>(parts[i].data()), parts[i].size());
        std::vector<uint8_t> bytes =
            (flags & 2) ? SaveHelper::Encode(parts[i], *enc) : std::vector<uint8_t>(raw.begin(), raw.end());
        // The file reader on its own: the tail check, the decryption and the byte-order mark.
        (void)SaveHelper::Decode(bytes, files[i], *enc);
        FuzzSupport::WriteFile(folder / files[i], bytes.data(), bytes.size());
    }
    (void)SaveVersionOrder::Compare(parts[3], SaveVersionOrder::CurrentVersion);

    DatabaseServiceOptions o;
    o.folder = folder.string();
    o.encryption = enc;
    if (flags & 1) o.documents = GameSaveDocuments();
    const std::string bundle(parts[5]);
    o.newUserData = [&bundle]() -> std::optional<std::string> {
        if (bundle.empty()) return std::nullopt;
        return bundle;
    };
    {
        DatabaseService store(o);
        store.Load();
        store.Shutdown();
    }
    // Whatever was written verifies.
    for (size_t i = 0; i < 5; ++i) {
        const fs::path path = folder / files[i];
        if (parts[i].empty() && fs::exists(path) && !SaveHelper::Verify(path.string(), *enc)) std::abort();
    }
    return 0;
}
