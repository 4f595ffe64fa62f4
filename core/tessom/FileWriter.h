#pragma once
// FileWriter: writes objects as `Json` (indented, with type names), `Txt` (the object's text form)
// or `Bytes` (FileHelper::Serialize). Paths are completed with the extension first.
// File system failures throw std::runtime_error.
#include <cstdint>
#include <fmt/format.h>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/util/JsonExtension.h"
#include "core/tessom/FileHelper.h"
#include "core/tessom/FileType.h"

namespace Tessom::FileSpace {

// How SaveFile opens a `Bytes` file: CreateNew fails when the file exists, Truncate when it does
// not, Create makes or replaces it.
enum class FileMode { CreateNew, Create, Truncate };

class FileWriter {
public:
    template <class T>
    static void SaveFile(const T& obj, const std::string& filePath, FileMode fileMode, FileType fileType)
    {
        const std::string path = CompletePath(filePath, fileType);
        switch (fileType) {
        case FileType::Json:
            WriteText(path, Corvane::JsonExtension::ToJsonWithTypeName(obj, Corvane::Formatting::Indented));
            break;
        case FileType::Txt:
            WriteText(path, TextForm(obj));
            break;
        case FileType::Bytes:
            WriteBytes(path, fileMode, FileHelper::Serialize(obj));
            break;
        }
    }

    // Creates the directory when missing and saves only when the file does not exist yet.
    template <class T> static void CreatFile(const T& obj, const std::string& filePath, FileType fileType)
    {
        const std::string path = CompletePath(filePath, fileType);
        const std::string dir = FileHelper::GetDirectoryName(path);
        if (!dir.empty() && !FileHelper::DirectoryExit(dir)) FileHelper::CreatDirectory(dir);
        if (!FileHelper::FileExit(path)) SaveFile(obj, path, FileMode::CreateNew, fileType);
    }

    // Replaces an existing file; does nothing when the directory or the file is missing.
    template <class T> static void CoverFile(const T& obj, const std::string& filePath, FileType fileType)
    {
        const std::string path = CompletePath(filePath, fileType);
        if (FileHelper::DirectoryExit(FileHelper::GetDirectoryName(path)) && FileHelper::FileExit(path))
            SaveFile(obj, path, FileMode::Truncate, fileType);
    }

    template <class T> static void CreatOrCoverFile(const T& obj, const std::string& filePath, FileType fileType)
    {
        if (FileHelper::FileExit(CompletePath(filePath, fileType)))
            CoverFile(obj, filePath, fileType);
        else
            CreatFile(obj, filePath, fileType);
    }

    // A text as itself, an object with ToString() through it, a number in its plain form, anything
    // else as its JSON text.
    template <class T> static std::string TextForm(const T& obj)
    {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(obj));
        else if constexpr (requires { obj.ToString(); })
            return obj.ToString();
        else if constexpr (std::is_arithmetic_v<T>)
            return fmt::format("{}", obj);
        else
            return Corvane::JsonExtension::ToJson(obj);
    }

    static void WriteText(const std::string& path, std::string_view text);
    static void WriteBytes(const std::string& path, FileMode fileMode, std::span<const uint8_t> bytes);
};

} // namespace Tessom::FileSpace
