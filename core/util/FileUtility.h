#pragma once
// FileUtility: JSON files and directory listings.
// Failures of the file system (a missing file, no permission) throw std::runtime_error; malformed
// JSON throws JsonExtension's errors.
#include "core/util/JsonExtension.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

class FileUtility {
public:
    // Creates the directory part of the path when it is not empty and does not exist yet.
    static void PrepareOutputPath(const std::string& path);
    // Writes the object's indented JSON text (enums as names), UTF-8 without byte-order mark,
    // replacing the file.
    template <class T> static void SaveToJson(const T& obj, const std::string& path)
    {
        PrepareOutputPath(path);
        JsonConverters converters;
        converters.stringEnums = true;
        WriteAllText(path, JsonExtension::ToJson(obj, Formatting::Indented, converters));
    }
    template <class T> static T LoadFromJson(const std::string& path)
    {
        return JsonExtension::FromJson<T>(ReadAllText(path));
    }
    // Appends every file of the directory that the list does not hold yet, then does the same for
    // each subdirectory, depth first; entries of one directory in name order. The paths are the
    // directory joined with the file name.
    static void GetFileListFromDirectory(const std::string& targetDirectory, std::vector<std::string>& fileList);

    static std::string ReadAllText(const std::string& path);
    static void WriteAllText(const std::string& path, std::string_view text);
};

} // namespace Corvane
