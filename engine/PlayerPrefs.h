#pragma once
// PlayerPrefs: stored preferences (int, float and string values under text keys).
//
// Values live in memory; Save() writes them to "PlayerPrefs.json" in the storage folder (the
// application's persistent data folder), atomically: a temporary file in the same folder is
// written, flushed and then renamed over the old one, so a crash leaves either the old or the new
// file. SetStorageFolder loads that file, replacing what is in memory (as a restart would); a
// missing file is an empty store, and an unreadable or corrupt one is logged as an error and read
// as empty (it is replaced by the next Save). Without a storage folder the store is memory only.
//
// Each key holds one typed value: Get of another type returns the default, Set of another type
// replaces it. Keys and texts are arbitrary UTF-8 and are stored as JSON data (bytes that are not
// valid UTF-8 are written as U+FFFD). Nothing is written until Save(); the engine saves on
// pause and quit. Thread-safe.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    static constexpr const char* FileName = "PlayerPrefs.json";

    // Sets the folder and loads its preference file; "" detaches the store from any file.
    static void SetStorageFolder(const std::string& folder);
    static std::string StorageFolder();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file; false (and an error logged) when there is no folder or writing failed.
    static bool Save();
    // Whether something changed since the last load or save.
    static bool IsDirty();
};

} // namespace Engine
