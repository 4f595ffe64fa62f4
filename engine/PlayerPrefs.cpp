/*
 * Keeps typed key-value preferences in one process-wide store behind a mutex and moves them to and
 * from a JSON file. Getters and setters go through Get and Put, which lock the store, and each
 * mutation raises a change counter. Save copies the serialised text and the counter under the
 * lock, writes the file with the lock released, then records that counter as saved, so IsDirty
 * only compares two numbers. SetStorageFolder parses the new folder's file first and then swaps
 * folder and values in together. Until a folder is set, Save fails and the values stay in memory.
 */
#include "engine/PlayerPrefs.h"

#include "engine/JsonInteger.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>

#include <unistd.h>

namespace Engine {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;

// The one set of data behind the static PlayerPrefs calls. The mutex guards every other field, so
// code that touches values, folder or the counters must hold it.
struct Store {
    std::mutex mutex;
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string for each lookup.
    std::map<std::string, Value, std::less<>> values;
    std::string folder;
    uint64_t changes = 0; // counts every change
    uint64_t saved = 0;   // `changes` when the store last matched the file
};
// The function-local static is created once even when several threads make the first call
// together.
Store& State()
{
    static Store* s = new Store(); // never destroyed: a late save may still run during teardown
    return *s;
}

// JSON has no literal for NaN or the infinities, and the library would dump them as null, which
// FloatFromJson refuses. They are therefore stored as the three texts that FloatFromJson knows.
Json FloatToJson(float v)
{
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Widening to double is exact, so the value read back narrows to the same float.
    return static_cast<double>(v);
}

// Returns false, with `out` untouched, for a value that is neither a number nor one of the three
// special texts. ReadFile then rejects the whole file.
bool FloatFromJson(const Json& j, float& out)
{
    if (j.is_number()) {
        // A double beyond the float range reads as the infinity of its sign (a plain conversion of it
        // would be undefined).
        const double d = j.get<double>();
        // For example 1e39 is a finite double but above the float maximum of about 3.4e38, so it
        // becomes infinity, and -1e39 becomes negative infinity.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            out = d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        else
            out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

// Reads the file into `values`; on any problem returns false with a reason.
bool ReadFile(const fs::path& path, std::map<std::string, Value, std::less<>>& values, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With the last argument false the parser returns a discarded value on bad syntax instead of
    // throwing, which is tested next.
    Json root = Json::parse(buffer.str(), nullptr, false);
    if (root.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        why = "the root is not an object";
        return false;
    }
    // A missing section is skipped. The sections share one map, so a key present in two of them
    // keeps the value of the later one: "hp" under both "int" and "string" ends as the string.
    for (const char* section : {"int", "float", "string"}) {
        auto it = root.find(section);
        if (it == root.end()) continue;
        if (!it->is_object()) {
            why = std::string("section \"") + section + "\" is not an object";
            return false;
        }
        for (auto& [key, value] : it->items()) {
            bool ok = false;
            if (section[0] == 'i') {
                // ReadInteger reports a value it cannot take by throwing. The exception is
                // swallowed here so that the failure leaves through the `!ok` branch, which names
                // the section and key.
                try {
                    values[key] = ReadInteger<int32_t>(value, key);
                    ok = true;
                } catch (const Json::exception&) {
                }
            } else if (section[0] == 'f') {
                float f;
                if (FloatFromJson(value, f)) {
                    values[key] = f;
                    ok = true;
                }
            } else if (value.is_string()) {
                values[key] = value.get<std::string>();
                ok = true;
            }
            if (!ok) {
                why = std::string("bad ") + section + " value for key \"" + key + "\"";
                return false;
            }
        }
    }
    return true;
}

std::string Serialise(const std::map<std::string, Value, std::less<>>& values)
{
    // All three sections are written even when empty. The type of a value is recorded only by the
    // section it stands in, so 1 as an int and 1 as a float stay apart after a reload.
    Json root = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (auto& [key, value] : values) {
        if (auto* i = std::get_if<int32_t>(&value))
            root["int"][key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            root["float"][key] = FloatToJson(*f);
        else
            root["string"][key] = std::get<std::string>(value);
    }
    // The replace handler matters because keys and texts may hold any bytes; the default handler
    // throws on invalid UTF-8, and Save would then fail with an exception.
    return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

// Writes `text` to a temporary file beside `path`, flushes it to disk and renames it over `path`.
bool WriteAtomically(const fs::path& path, const std::string& text, std::string& why)
{
    // The error code is not examined here. If the folder is still missing, fopen below fails and
    // supplies the reason.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    // Each step stands left of `&& ok`, so it runs even after an earlier one failed; the file in
    // particular is closed on every path.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    // Taken before fclose, which may change errno. If only fclose fails, `why` is still empty and
    // gets the general text below.
    if (!ok) why = std::strerror(errno);
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        if (why.empty()) why = "write failed";
        fs::remove(temp, ec);
        return false;
    }
    // The temporary file is in the same folder, hence normally on the same filesystem, where
    // rename replaces the old file in one step.
    fs::rename(temp, path, ec);
    if (ec) {
        why = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Overwriting also replaces the stored type, since the variant is assigned as a whole. The counter
// rises even when the new value equals the old one, so such a Set still makes the store dirty.
void Put(std::string_view key, Value value)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end())
        s.values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    ++s.changes;
}

// T must be one of the alternatives of Value. A missing key and a key of another type both return
// false and leave `out` alone. The value is copied while the lock is held, so no reference into
// the map escapes.
template <class T> bool Get(std::string_view key, T& out)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return false;
    if (auto* v = std::get_if<T>(&it->second)) {
        out = *v;
        return true;
    }
    return false;
}
} // namespace

void PlayerPrefs::SetStorageFolder(const std::string& folder)
{
    // The file is read into a local map before the lock is taken, so other threads keep using the
    // old values while the disk is busy.
    std::map<std::string, Value, std::less<>> loaded;
    if (!folder.empty()) {
        fs::path path = fs::path(folder) / FileName;
        std::error_code ec;
        if (fs::exists(path, ec)) {
            std::string why;
            if (!ReadFile(path, loaded, why)) {
                Debug::LogError("PlayerPrefs file " + path.string() + " is corrupt (" + why + "); starting empty");
                // ReadFile may have filled in some entries before it met the bad one; clearing
                // them avoids a half-loaded store.
                loaded.clear();
            }
        }
    }
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.folder = folder;
    s.values = std::move(loaded);
    // The load counts as a change and is marked saved at once, so the store starts clean. With
    // changes at 4, both counters become 5.
    s.saved = ++s.changes;
}

std::string PlayerPrefs::StorageFolder()
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.folder;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue)
{
    int32_t v = defaultValue;
    return Get(key, v) ? v : defaultValue;
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value)
{
    Put(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue)
{
    float v = defaultValue;
    return Get(key, v) ? v : defaultValue;
}
void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    Put(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    std::string v;
    return Get(key, v) ? v : std::string(defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    Put(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    // Deleting a missing key changes nothing, so the store does not become dirty.
    if (it == s.values.end()) return;
    s.values.erase(it);
    ++s.changes;
}

void PlayerPrefs::DeleteAll()
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The test has to come before clear; afterwards the map is always empty and the change would
    // not be counted.
    if (!s.values.empty()) ++s.changes;
    s.values.clear();
}

bool PlayerPrefs::Save()
{
    std::string folder, text;
    // The value of `changes` that belongs to the serialised text. Setters may run while the file
    // is being written, so the current counter cannot be used at the end.
    uint64_t generation;
    {
        auto& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        folder = s.folder;
        if (folder.empty()) {
            Debug::LogError("PlayerPrefs has no storage folder; preferences are not saved");
            return false;
        }
        text = Serialise(s.values);
        generation = s.changes;
    }
    fs::path path = fs::path(folder) / FileName;
    std::string why;
    if (!WriteAtomically(path, text, why)) {
        Debug::LogError("PlayerPrefs could not write " + path.string() + " (" + why + ")");
        return false;
    }
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // If the text was taken at change 7 and a Set during the write makes it 8, saved becomes 7 and
    // the store stays dirty. The folder test keeps a Save to a former folder from marking the new
    // one as saved, and the comparison keeps overlapping saves from moving the counter back.
    if (s.folder == folder && s.saved < generation) s.saved = generation; // later changes stay dirty
    return true;
}

bool PlayerPrefs::IsDirty()
{
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.changes != s.saved;
}

} // namespace Engine
