// Feeds arbitrary bytes to the Deserialize of every delta message of the game model. The first byte
// picks the message, the rest is the buffer, read message after message until it is used up. A read
// may throw NetBufferReadError (a cut or malformed delta) or std::invalid_argument (a date-time
// outside its range); it must then leave the read position where it was and the message unchanged.
// Anything else (a crash, a sanitizer report, another exception) is a bug. A message that was read
// is written again in full and read back twice; the two copies must write the same bytes.
//
// Speed: the message before each read is kept as a plain copy and compared property by property, and
// the copies are compared by their wire form: no JSON tree is built, which made most of the time of
// a run (and most of the features the fuzzer had to keep track of).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "engine/NetBuffer.h"
#include "gamedata/model/Messages.h"

namespace {

using namespace Corvane::Zandrel;

void Check(bool ok)
{
    if (!ok) std::abort();
}

template <class T> bool Equal(const T& a, const T& b)
{
    return a == b;
}
bool Equal(const Engine::DateTime& a, const Engine::DateTime& b)
{
    return a.Ticks() == b.Ticks() && a.Kind() == b.Kind();
}

// Every property has the same value (nested records: the same record).
template <class M> bool SameProperties(const M& a, const M& b)
{
    return std::apply([&](const auto&... field) { return (Equal(field.Get(a), field.Get(b)) && ...); },
                      M::ZandrelFields());
}

// Every property, written into `into` (cleared first).
template <class M> void WriteAll(M& message, Engine::NetBuffer& into)
{
    message.MarkAllDirty();
    into.Clear();
    message.Serialize(into);
}

// A message read back from the whole of `from`.
template <class M> M ReadBack(const Engine::NetBuffer& from)
{
    Engine::NetBuffer reader(from);
    M to;
    to.Deserialize(reader);
    Check(reader.RemainingBits() == 0);
    return to;
}

bool SameBytes(const Engine::NetBuffer& a, const Engine::NetBuffer& b)
{
    return a.LengthBits() == b.LengthBits() && a.ToBytes() == b.ToBytes();
}

template <class M> void Run(Engine::NetBuffer& buffer)
{
    M message;
    Engine::NetBuffer written, rewritten;
    while (buffer.RemainingBits() > 0) {
        const size_t before = buffer.Position();
        const M old = message;
        try {
            message.Deserialize(buffer);
        } catch (const Engine::NetBufferReadError&) {
            Check(buffer.Position() == before && SameProperties(message, old));
            return;
        } catch (const std::invalid_argument&) {
            Check(buffer.Position() == before && SameProperties(message, old));
            return;
        }
        if (buffer.Position() == before) return; // a message without properties reads nothing

        // Written again in full and read back twice: the copies write the same bytes. The first
        // copy is the reference: a first pass may settle a value (a null text comes back empty).
        WriteAll(message, written);
        M first = ReadBack<M>(written);
        WriteAll(first, written);
        M second = ReadBack<M>(written);
        WriteAll(second, rewritten);
        Check(SameBytes(written, rewritten));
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
