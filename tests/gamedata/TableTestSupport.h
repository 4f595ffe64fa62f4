#pragma once
// Helpers for the table tests: loading a table from one JSON text.
#include <memory>
#include <string>

#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/TableLoad.h"

namespace Corvane::Zandrel::TableTest {

// A table source that reads one text, as the data manager would read a file.
struct TextSource {
    std::string text;
    template <class C> std::shared_ptr<C> Load(const std::string& path) { return ReadTable<C>(path, text); }
};

// Loads the table from the text, as LoadTable does from the data manager.
template <class Table> bool LoadFrom(Table& table, const std::string& text)
{
    TextSource source{text};
    return LoadTable(table, source);
}

} // namespace Corvane::Zandrel::TableTest
