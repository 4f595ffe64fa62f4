/*
 * Loads a whole file into a byte vector, routing text types through ReadAllText and SerializeText
 * and other types through a raw binary read.
 */
#include "core/tessom/FileReader.h"

#include <fstream>
#include <iterator>

#include "core/util/FileUtility.h"

namespace Tessom::FileSpace {

std::optional<std::vector<uint8_t>> FileReader::ReadFile(const std::string& path, FileType fileType)
{
    if (!FileHelper::FileExit(path)) return std::nullopt;
    try {
        if (fileType == FileType::Json || fileType == FileType::Txt)
            return FileHelper::SerializeText(Corvane::FileUtility::ReadAllText(path));
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        // An empty file gives an empty vector, not nullopt.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        // Read failures become the same nullopt as a missing file.
        return std::nullopt;
    }
}

} // namespace Tessom::FileSpace
