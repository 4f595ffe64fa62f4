/*
 * Reads and writes whole text files, creates output directories and collects file paths
 * recursively. Text passes in binary mode, so line endings stay as they are. File system errors
 * are gathered through stream states or error codes and rethrown as std::runtime_error with the
 * path in the message.
 */
#include "core/util/FileUtility.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace Corvane {

void FileUtility::PrepareOutputPath(const std::string& path)
{
    const fs::path dir = fs::path(path).parent_path();
    // A bare file name has no directory part, so there is nothing to create.
    if (dir.empty()) return;
    std::error_code ec;
    if (fs::exists(dir, ec)) return;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("Could not create directory '" + dir.string() + "': " + ec.message());
}

std::string FileUtility::ReadAllText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not find file '" + path + "'.");
    std::ostringstream ss;
    // An empty file sets only the failbit of ss; str() still returns an empty text.
    ss << in.rdbuf();
    std::string text = ss.str();
    // A byte-order mark is not part of the text.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
    return text;
}

void FileUtility::WriteAllText(const std::string& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Could not write file '" + path + "'.");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes buffered bytes, so the check after it also catches writes that fail late.
    out.close();
    if (!out) throw std::runtime_error("Could not write file '" + path + "'.");
}

void FileUtility::GetFileListFromDirectory(const std::string& targetDirectory, std::vector<std::string>& fileList)
{
    std::vector<fs::path> files, dirs;
    std::error_code ec;
    for (fs::directory_iterator it(targetDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (it->is_directory(typeError))
            dirs.push_back(it->path());
        else if (it->is_regular_file(typeError))
            files.push_back(it->path());
    }
    if (ec) throw std::runtime_error("Could not list directory '" + targetDirectory + "': " + ec.message());
    // directory_iterator gives no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    std::sort(dirs.begin(), dirs.end());
    for (const auto& f : files) {
        std::string s = f.string();
        // Searches the whole list for each file, so the cost grows quadratically with large trees.
        if (std::find(fileList.begin(), fileList.end(), s) == fileList.end()) fileList.push_back(std::move(s));
    }
    for (const auto& d : dirs) GetFileListFromDirectory(d.string(), fileList);
}

} // namespace Corvane
