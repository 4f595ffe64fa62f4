#pragma once
// TableTypeRegistry: the table containers by name, for lists that name a table's type in text (the
// data preload step). A name is the container's dotted name ("Corvane.Zandrel.LevelDataContainer")
// or, failing that, its bare name ("LevelDataContainer").
#include "gamedata/tables/DataManager.h"

#include <span>
#include <string_view>

class TableTypeRegistry {
public:
    // Null for a name that is no table container.
    static const DataManager::TableType* Find(std::string_view typeName);
    // Every registered container.
    static std::span<const DataManager::TableType* const> All();
};
