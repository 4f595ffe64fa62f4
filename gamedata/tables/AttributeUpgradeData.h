#pragma once
// An attribute row of enemies and wingmen: one attribute key and its value by level.
#include <string>

#include "core/numbers/BigNumber.h"
#include "gamedata/tables/RecordFields.h"
#include "gamedata/tables/TableColumns.h"

namespace Corvane::Zandrel {

struct AttributeUpgradeData {
    std::string ItemID;
    std::string AbilityAttribute; // attribute key
    ListDataColumn<BigNumber> AbilityValues;
};
ZANDREL_RECORD(AttributeUpgradeData, (ItemID)(AbilityAttribute)(AbilityValues))

} // namespace Corvane::Zandrel
