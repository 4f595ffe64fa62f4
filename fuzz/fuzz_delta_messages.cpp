// Feeds arbitrary bytes to the Deserialize of every delta message of the game model. The first byte
// picks the message, the rest is the buffer, read message after message until it is used up. A read
// may throw NetBufferReadError (a cut or malformed delta) or std::invalid_argument (a date-time
// outside its range); it must then leave the read position where it was and the message unchanged.
// Anything else (a crash, a sanitizer report, another exception) is a bug. A message that was read
// is written again and read back twice; the two copies must agree.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <tuple>

#include "engine/NetBuffer.h"
#include "gamedata/model/Messages.h"

namespace {

using namespace Corvane::Zandrel;

void Check(bool ok)
{
    if (!ok) std::abort();
}

template <class M> M RoundTrip(M& from)
{
    from.MarkAllDirty();
    Engine::NetBuffer written;
    from.Serialize(written);
    auto reader = Engine::NetBuffer::FromBytes(written.ToBytes());
    reader.SetLengthBits(written.LengthBits());
    M to;
    to.Deserialize(reader);
    Check(reader.RemainingBits() == 0);
    return to;
}

template <class M> void Run(Engine::NetBuffer& buffer)
{
    M message;
    while (buffer.RemainingBits() > 0) {
        const size_t before = buffer.Position();
        const nlohmann::json old = message;
        try {
            message.Deserialize(buffer);
        } catch (const Engine::NetBufferReadError&) {
            Check(buffer.Position() == before && nlohmann::json(message) == old);
            return;
        } catch (const std::invalid_argument&) {
            Check(buffer.Position() == before && nlohmann::json(message) == old);
            return;
        }
        if (buffer.Position() == before) return; // a message without properties reads nothing

        // Written again in full and read back twice: the copies agree (a null text comes back empty,
        // so the first copy is the reference).
        M first = RoundTrip(message);
        M second = RoundTrip(first);
        Check(nlohmann::json(first) == nlohmann::json(second));
    }
}

using All =
    std::tuple<CharacterItem, WeaponItem, WingmanMessage, PowerupItem, DecorateItem, FragmentItem, ValuableItem,
               UnlockedCharacterItem, MasterPartialItem, PickUpItem, CharacterTotalLevelMessage, LevelState,
               SubLevelState, LevelOffLineGridState, PlayerEndlessRankingMessage, BattleMessage, MissionMessage,
               DailyPointMissionMessage, DispatchMissionMessage, ChallengeMissionMessage, CollectMissionMessage,
               StarMissionMessage, HomeBuildMessage, HomeMarketMessage, HomeWorkshopMessage, AdvertisementItemState,
               PaymentStateMessage, TicktShopItemMessage, LotteryStateMessage, PlayerHeartMessage,
               PlayerOffLineRewardMessage, FragCreatDailyMessage, DailyResetMessage, AccountMessage, GameStateMessage>;

template <size_t... I> void Dispatch(size_t which, Engine::NetBuffer& buffer, std::index_sequence<I...>)
{
    ((which == I ? Run<std::tuple_element_t<I, All>>(buffer) : void()), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    constexpr size_t count = std::tuple_size_v<All>;
    auto buffer = Engine::NetBuffer::FromBytes(std::span(data + 1, size - 1));
    Dispatch(data[0] % count, buffer, std::make_index_sequence<count>());
    return 0;
}
