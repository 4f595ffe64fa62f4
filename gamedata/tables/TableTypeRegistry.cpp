/*
 * Keeps one fixed list of the table container types and finds an entry by its name. Find compares
 * the full dotted names first and the bare names second, while All exposes the same list. Both go
 * through Types(), so they agree on which containers exist and in what order. A new container must
 * be included and added to that list before it can be found by name.
 */
#include "gamedata/tables/TableTypeRegistry.h"

#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/DailyRewardContainer.h"
#include "gamedata/tables/DecorateDataContainer.h"
#include "gamedata/tables/EnemyContainer.h"
#include "gamedata/tables/FragmentItemContainer.h"
#include "gamedata/tables/HeartItemContainer.h"
#include "gamedata/tables/HomeContainer.h"
#include "gamedata/tables/HomeDefCannonContainer.h"
#include "gamedata/tables/KPIContainer.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/tables/LuckSpinContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/tables/NameContainer.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/PaymentContainer.h"
#include "gamedata/tables/PlayerOffLineContainer.h"
#include "gamedata/tables/PowerupItemContainer.h"
#include "gamedata/tables/ShopItemContainer.h"
#include "gamedata/tables/SpecialItemContainer.h"
#include "gamedata/tables/ValuableItemContainer.h"
#include "gamedata/tables/WeaponDataContainer.h"
#include "gamedata/tables/WingmanContainer.h"
#include "gamedata/text/TranslationTables.h"

#include <algorithm>
#include <vector>

namespace {

using Corvane::Zandrel::TranslationKeyContainer;
using Corvane::Zandrel::TranslationValueContainer;
using TableType = DataManager::TableType;

// Built on the first call and never changed afterwards, so references and spans to it stay valid
// while the program runs.
const std::vector<const TableType*>& Types()
{
    // Holds addresses of the type objects, not copies. The order matters only when two containers
    // share a bare name, because Find then returns the earlier one.
    static const std::vector<const TableType*> types{
        &TableType::Of<Corvane::Zandrel::AdvertisementContainer>(),
        &TableType::Of<Corvane::Zandrel::CharacterDataContainer>(),
        &TableType::Of<Corvane::Zandrel::CurrencyItemContainer>(),
        &TableType::Of<Corvane::Zandrel::DailyRewardContainer>(),
        &TableType::Of<Corvane::Zandrel::DecorateDataContainer>(),
        &TableType::Of<Corvane::Zandrel::EnemyContainer>(),
        &TableType::Of<Corvane::Zandrel::FragmentItemContainer>(),
        &TableType::Of<Corvane::Zandrel::HeartItemContainer>(),
        &TableType::Of<Corvane::Zandrel::HomeContainer>(),
        &TableType::Of<Corvane::Zandrel::HomeDefCannonContainer>(),
        &TableType::Of<Corvane::Zandrel::KPIContainer>(),
        &TableType::Of<Corvane::Zandrel::LevelDataContainer>(),
        &TableType::Of<Corvane::Zandrel::LuckSpinContainer>(),
        &TableType::Of<Corvane::Zandrel::MissionContainer>(),
        &TableType::Of<Corvane::Zandrel::NameContainer>(),
        &TableType::Of<Corvane::Zandrel::PackageItemContainer>(),
        &TableType::Of<Corvane::Zandrel::PaymentContainer>(),
        &TableType::Of<Corvane::Zandrel::PlayerOffLineContainer>(),
        &TableType::Of<Corvane::Zandrel::PowerupItemContainer>(),
        &TableType::Of<Corvane::Zandrel::ShopItemContainer>(),
        &TableType::Of<Corvane::Zandrel::SpecialItemContainer>(),
        &TableType::Of<Corvane::Zandrel::ValuableItemContainer>(),
        &TableType::Of<Corvane::Zandrel::WeaponDataContainer>(),
        &TableType::Of<Corvane::Zandrel::WingmanContainer>(),
        &TableType::Of<TranslationKeyContainer>(),
        &TableType::Of<TranslationValueContainer>(),
    };
    return types;
}

// The part after the last '.'.
std::string_view ShortName(std::string_view dotted)
{
    // For "Corvane.Zandrel.LevelDataContainer" the last dot is at 15, so the result starts at 16:
    // "LevelDataContainer". A name without a dot is returned whole. The result is a view into the
    // argument and lives no longer than its text.
    const auto dot = dotted.rfind('.');
    return dot == std::string_view::npos ? dotted : dotted.substr(dot + 1);
}

} // namespace

const DataManager::TableType* TableTypeRegistry::Find(std::string_view typeName)
{
    // An empty name matches nothing and is answered before the list is built.
    if (typeName.empty()) return nullptr;
    const auto& types = Types();
    // This pass runs over the whole list before bare names are tried, so an exact full name wins
    // over a bare match that stands earlier.
    for (const TableType* type : types)
        if (type->Name() == typeName) return type;
    // Only the registered name is shortened, not the argument: "LevelDataContainer" matches here,
    // but "Zandrel.LevelDataContainer" matches in neither pass and gives null. The comparison is
    // case-sensitive.
    for (const TableType* type : types)
        if (ShortName(type->Name()) == typeName) return type;
    return nullptr;
}

std::span<const DataManager::TableType* const> TableTypeRegistry::All()
{
    // The span refers to the static vector itself, so callers may keep it.
    return Types();
}
