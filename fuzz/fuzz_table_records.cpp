// Table texts through the record reader and the index builders: any text gives a table or a logged
// error, never an exception or a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/tables/DailyRewardContainer.h"
#include "gamedata/tables/LuckSpinContainer.h"
#include "gamedata/tables/MissionContainer.h"
#include "gamedata/tables/RecordReader.h"

namespace {
template <class Table> void Try(std::string_view text)
{
    auto container = Corvane::Zandrel::ReadTable<typename Table::Container>(Table::Path, text);
    if (!container) return;
    Table table;
    std::string error;
    if (table.Build(container, error)) {
        if constexpr (requires { table.DrawSlot(0, false); }) {
            table.DrawSlot(0, false);
            table.DrawSlot(table.luckSpinTotalWeight - 1, true);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::Debug::SetConsoleOutput(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Try<Corvane::Zandrel::CharacterTable>(text);
    Try<Corvane::Zandrel::MissionTable>(text);
    Try<Corvane::Zandrel::DailyRewardTable>(text);
    Try<Corvane::Zandrel::LuckSpinTable>(text);
    return 0;
}
