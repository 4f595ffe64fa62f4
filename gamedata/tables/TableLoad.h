#pragma once
// Loading one table with its indexes. Each table has a Table struct next to its container:
//
//   struct CurrencyItemTable {
//       using Container = CurrencyItemContainer;
//       static constexpr const char* Path = "Common/CurrencyItems";
//       std::shared_ptr<CurrencyItemContainer> table;                       // the loaded container
//       RecordIndex<std::string, CurrencyItemData> currencyItemDataDictionary; // its indexes
//       bool Build(std::shared_ptr<CurrencyItemContainer> loaded, std::string& error);
//   };
//
// Build keeps the container and fills the indexes in table order; on a refused key (or a missing
// record the table needs) it sets error and returns false. The index members are named as the
// configuration database's fields, so that the database can take them over as they are.
//
// LoadTable(table, source) reads Table::Path through the source (anything with Load<C>(path):
// DataManager::Instance(), or a test stand-in) and builds it. On any failure it logs the engine error
// "Failed to load table {path}: {reason}" (a missing file is logged by the source) and returns false;
// it never throws.
#include <exception>
#include <memory>
#include <string>

#include "engine/Log.h"

namespace Corvane::Zandrel {

template <class Table, class Source> bool LoadTable(Table& out, Source& source)
{
    const std::string path = Table::Path;
    try {
        std::shared_ptr<typename Table::Container> loaded = source.template Load<typename Table::Container>(path);
        if (!loaded) return false;
        std::string error;
        if (out.Build(std::move(loaded), error)) return true;
        Engine::Debug::LogError("Failed to load table " + path + ": " + error);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Failed to load table " + path + ": " + e.what());
    }
    return false;
}

} // namespace Corvane::Zandrel
