#pragma once
// Reads table files straight from the content folder: "<content>/Resources/Data/<table path>.json".
// A small stand-in source for the table loaders, kept apart from them so that the data manager can
// take its place; it keeps no cache.
//
// The content folder is the one set with SetContentRoot, else the environment variable
// ZANDREL_CONTENT_DIR, else "content" under the working folder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/tables/RecordReader.h"

namespace Corvane::Zandrel {

class TableFiles {
public:
    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path ContentRoot();
    static std::filesystem::path PathOf(std::string_view tablePath);

    // The table's text; logs "File Data/{path} is not found." and gives none when there is no file.
    // A table path that leaves the data folder ("..", an absolute path) is refused the same way.
    static std::optional<std::string> ReadText(std::string_view tablePath);

    // The table read into a new container, or null after a logged error.
    template <DescribedRecord C> static std::shared_ptr<C> Load(std::string_view tablePath)
    {
        const std::optional<std::string> text = ReadText(tablePath);
        if (!text) return nullptr;
        return ReadTable<C>(tablePath, *text);
    }
};

} // namespace Corvane::Zandrel
