/*
 * Finds the content folder, turns a table path into a file name and reads the whole file as text.
 * ReadText checks the path before it opens anything, and a refused path ends in the same log line
 * and empty result as a missing file.
 */
#include "gamedata/tables/TableFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace Corvane::Zandrel {

namespace {

std::optional<std::filesystem::path>& Root()
{
    // Created on first use, so it is ready even for calls made during static initialisation. An
    // empty optional means no folder was set.
    static std::optional<std::filesystem::path> root;
    return root;
}

// Table paths are relative paths of plain names: no "..", no root, no empty part.
bool IsPlainTablePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    size_t start = 0;
    // The <= lets a trailing slash show up as an empty part: "Common/" has size 7 and is refused
    // at start 7. "Common/ShopItems" yields two parts, then start is 17, past size 16.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
            part.find(':') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

void TableFiles::SetContentRoot(std::filesystem::path root)
{
    Root() = std::move(root);
}

std::filesystem::path TableFiles::ContentRoot()
{
    if (Root()) return *Root();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ZANDREL_CONTENT_DIR"); env && *env) return env;
    return "content";
}

std::filesystem::path TableFiles::PathOf(std::string_view tablePath)
{
    return ContentRoot() / "Resources" / "Data" / (std::string(tablePath) + ".json");
}

std::optional<std::string> TableFiles::ReadText(std::string_view tablePath)
{
    const std::string resource = "Data/" + std::string(tablePath);
    if (IsPlainTablePath(tablePath)) {
        std::ifstream in(PathOf(tablePath), std::ios::binary);
        if (in) {
            std::ostringstream text;
            // An empty file gives an empty text, not nullopt.
            text << in.rdbuf();
            return text.str();
        }
    }
    Engine::Debug::LogError("File " + resource + " is not found.");
    return std::nullopt;
}

} // namespace Corvane::Zandrel
