/*
 * Writes text or raw bytes to a path, replacing the whole content and reporting failures as
 * std::runtime_error.
 */
#include "core/tessom/FileWriter.h"

#include <fstream>
#include <stdexcept>

#include "core/util/FileUtility.h"

namespace Tessom::FileSpace {

// Takes no FileMode, so SaveFile with `Json` or `Txt` replaces an existing file whatever mode it
// was given.
void FileWriter::WriteText(const std::string& path, std::string_view text)
{
    Corvane::FileUtility::WriteAllText(path, text);
}

void FileWriter::WriteBytes(const std::string& path, FileMode fileMode, std::span<const uint8_t> bytes)
{
    // Checked before opening, because the stream below creates a missing file and empties an
    // existing one.
    const bool exists = FileHelper::FileExit(path);
    if (fileMode == FileMode::CreateNew && exists) throw std::runtime_error("The file '" + path + "' already exists.");
    if (fileMode == FileMode::Truncate && !exists) throw std::runtime_error("Could not find file '" + path + "'.");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Could not open file '" + path + "'.");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("Could not write file '" + path + "'.");
}

} // namespace Tessom::FileSpace
