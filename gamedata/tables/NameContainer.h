#pragma once
// Table "Client/Name": the display names of computer-controlled rivals and other simulated players.
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tables/RecordFields.h"

namespace Corvane::Zandrel {

struct NameContainer {
    std::vector<std::string> NameDataItems;
};
ZANDREL_RECORD(NameContainer, (NameDataItems))

struct NameTable {
    using Container = NameContainer;
    static constexpr const char* Path = "Client/Name";
    std::shared_ptr<NameContainer> table;
    std::vector<std::string> nameDataList; // a copy of the names, in order

    bool Build(std::shared_ptr<NameContainer> loaded, std::string& error);
};

} // namespace Corvane::Zandrel
