// Content files read at start that an update could ship: a sprite atlas of Resources, the network
// settings and the save settings. The first byte picks the file, the rest is its text:
//   0: Resources/<name>.spriteatlas.json, loaded through Resources::LoadSpriteAtlas;
//   1: settings/network.json, loaded through MessageCodec::LoadPublicKey;
//   2: settings/save.json, loaded through EncryptionSettings::Load, then given to the save cipher.
// A malformed file is refused with a logged error (no atlas, no key, no settings); never a crash or
// an undefined operation.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "core/net/MessageCodec.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "server/save/EncryptionService.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Corvane::Zandrel;
    static const bool quiet = (Engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    static const FuzzSupport::TempFolder temp("fuzz-content-");
    const fs::path& folder = temp.Path();
    using FuzzSupport::WriteFile;
    if (size == 0) return 0;
    switch (data[0] % 3) {
    case 0: {
        WriteFile(folder / "Resources" / "Fuzz.spriteatlas.json", data + 1, size - 1);
        Engine::Resources::SetContentFolder(folder.string());
        if (auto atlas = Engine::Resources::LoadSpriteAtlas("Fuzz")) {
            for (const auto& name : atlas->GetSpriteNames()) (void)atlas->Contains(name);
        }
        Engine::Resources::UnloadUnusedAssets();
        break;
    }
    case 1:
        WriteFile(folder / "settings" / "network.json", data + 1, size - 1);
        (void)Corvane::MessageCodec::LoadPublicKey(folder);
        break;
    default: {
        WriteFile(folder / EncryptionSettings::SettingsFile, data + 1, size - 1);
        const auto settings = EncryptionSettings::Load(folder);
        if (!settings) break;
        try {
            EncryptionService service(*settings);
            const auto bytes = service.EncodeString("{}");
            if (service.DecodeString(bytes) != "{}") std::abort();
        } catch (const std::invalid_argument&) {
            // key or IV size the cipher does not take: refused
        }
        break;
    }
    }
    return 0;
}
