#pragma once
// FileReader: reads files written by FileWriter.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tessom/FileHelper.h"
#include "core/tessom/FileType.h"

namespace Tessom::FileSpace {

class FileReader {
public:
    // Nothing when the file does not exist; for `Json` and `Txt` the file's text in the form
    // FileHelper::Serialize gives it; for `Bytes` the file's bytes.
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, FileType fileType);

    // The object in the file (path completed with the extension) when it is exactly a T, else null;
    // null too when the directory or the file is missing. A `Txt` or `Json` file reads as its text
    // (T = std::string).
    template <class T> static std::shared_ptr<T> CreatFileObj(const std::string& filePath, FileType fileType)
    {
        const std::string path = CompletePath(filePath, fileType);
        if (!FileHelper::DirectoryExit(FileHelper::GetDirectoryName(path)) || !FileHelper::FileExit(path))
            return nullptr;
        const std::optional<std::vector<uint8_t>> bytes = ReadFile(path, fileType);
        if (!bytes) return nullptr;
        return FileHelper::Deserialize(*bytes).As<T>();
    }
};

} // namespace Tessom::FileSpace
