// The stored preferences file: the input is the text of PlayerPrefs.json, loaded as the game does at
// start. A file that is not a preferences file is refused as a whole (logged, starting empty); one
// that loads is saved again and loads back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    static const FuzzSupport::TempFolder temp("fuzz-prefs-");
    const fs::path& folder = temp.Path();
    FuzzSupport::WriteFile(folder / Engine::PlayerPrefs::FileName, data, size);
    Engine::PlayerPrefs::SetStorageFolder(folder.string());
    const int32_t level = Engine::PlayerPrefs::GetInt("Corvane.Qyx.Language", -1);
    const float volume = Engine::PlayerPrefs::GetFloat("Volume", 0.5f);
    const std::string name = Engine::PlayerPrefs::GetString("Name", "none");
    Engine::PlayerPrefs::SetInt("FuzzTouched", 1); // makes the store dirty so that Save writes
    if (!Engine::PlayerPrefs::Save()) std::abort();
    Engine::PlayerPrefs::SetStorageFolder(folder.string());
    if (Engine::PlayerPrefs::GetInt("Corvane.Qyx.Language", -1) != level) std::abort();
    if (Engine::PlayerPrefs::GetString("Name", "none") != name) std::abort();
    const float again = Engine::PlayerPrefs::GetFloat("Volume", 0.5f);
    if (!(again == volume || (again != again && volume != volume))) std::abort();
    if (Engine::PlayerPrefs::GetInt("FuzzTouched") != 1) std::abort();
    return 0;
}
