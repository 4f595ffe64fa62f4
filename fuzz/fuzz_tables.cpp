// Every configuration table as the game loads it: DataManager reads the text (JSON, or BSON bytes)
// into the table's container and the table builds its indexes. The first byte picks the table (or
// the avatar-name list, or a translation table), its top bit the BSON form; the rest is the file.
// A malformed table fails as a whole with a logged error; never a crash or an undefined operation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/util/JsonExtension.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/tables/DataManager.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/NameContainer.h"
#include "gamedata/tables/TableLoad.h"
#include "gamedata/text/TranslationTables.h"

namespace {

using namespace Corvane::Zandrel;

using Tables =
    std::tuple<NameTable, EnemyTable, KPITable, MissionTable, CurrencyItemTable, HeartItemTable, AdvertisementTable,
               ShopItemTable, PackageItemTable, PowerupItemTable, CharacterTable, WeaponTable, DecorateTable,
               SpecialItemTable, LevelDataTable, DailyRewardTable, WingmanTable, FragmentItemTable, PaymentTable,
               HomeTable, HomeDefCannonTable, PlayerOffLineTable, ValuableItemTable, LuckSpinTable>;
constexpr size_t TableCount = std::tuple_size_v<Tables>;

template <size_t... I> void Build(size_t which, std::index_sequence<I...>)
{
    (
        [&] {
            if (which != I) return;
            std::tuple_element_t<I, Tables> table;
            LoadTable(table, DataManager::Instance());
        }(),
        ...);
}

// The other readers of table files: the result is thrown away, errors are caught as the game does.
template <class Container> void Read(const std::string& path)
{
    try {
        (void)DataManager::Instance().Load<Container>(path);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    if (size == 0) return 0;
    static std::vector<uint8_t> file;
    file.assign(data + 1, data + size);
    auto& dm = DataManager::Instance();
    dm.Clear();
    dm.SetResourceLoader([](const std::string& path) { return std::make_shared<Engine::TextAsset>(path, file); });
    dm.fileFormat = (data[0] & 0x80) ? DataManager::FileFormat::Bson : DataManager::FileFormat::Json;
    const size_t which = (data[0] & 0x7F) % (TableCount + 3);
    if (which < TableCount)
        Build(which, std::make_index_sequence<TableCount>());
    else if (which == TableCount)
        GameDataSet().Init(); // every table from the same file, and the avatar names
    else if (which == TableCount + 1)
        Read<TranslationKeyContainer>("Client/Languages_Key");
    else
        Read<TranslationValueContainer>("Client/Languages_ENU");
    dm.Clear();
    return 0;
}
