// Feeds arbitrary bytes to the Deserialize of every delta message of the game model. The first byte
// picks the message, the rest is the buffer, read message after message until it is used up. A read
// may throw NetBufferReadError (a cut or malformed delta) or std::invalid_argument (a date-time
// outside its range); it must then leave the read position where it was and the message unchanged.
// Anything else (a crash, a sanitizer report, another exception) is a bug. The message the deltas
// built up is written again in full and read back twice; the two copies must write the same bytes.
//
// Speed: the message before each read is kept as a plain copy and compared property by property, and
// the copies are compared by their wire form: no JSON tree is built. The round trip runs once per
// input, not after every delta: with nested records in BSON it cost five times the reads. And each
// binary fuzzes one family of messages (see below).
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
[[maybe_unused]] bool Equal(const Engine::DateTime& a, const Engine::DateTime& b)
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

// Written again in full and read back twice: the copies write the same bytes. The first copy is
// the reference: a first pass may settle a value (a null text comes back empty).
template <class M> void CheckRoundTrip(M& message)
{
    Engine::NetBuffer written, rewritten;
    WriteAll(message, written);
    M first = ReadBack<M>(written);
    WriteAll(first, written);
    M second = ReadBack<M>(written);
    WriteAll(second, rewritten);
    Check(SameBytes(written, rewritten));
}

template <class M> void Run(Engine::NetBuffer& buffer)
{
    M message;
    bool read = false;
    while (buffer.RemainingBits() > 0) {
        const size_t before = buffer.Position();
        const M old = message;
        try {
            message.Deserialize(buffer);
        } catch (const Engine::NetBufferReadError&) {
            Check(buffer.Position() == before && SameProperties(message, old));
            break;
        } catch (const std::invalid_argument&) {
            Check(buffer.Position() == before && SameProperties(message, old));
            break;
        }
        if (buffer.Position() == before) break; // a message without properties reads nothing
        read = true;
    }
    // The state the deltas built up (unchanged by a failed read). Any state in between is the last
    // state of a shorter input, so checking only the last one loses nothing the fuzzer can reach.
    if (read) CheckRoundTrip(message);
}

// The messages, by family. One binary fuzzes one family (ZANDREL_DELTA_MESSAGES_FAMILY, set by the build):
// mixing all of them in one target left libFuzzer tracking thousands of rarely seen features, and
// that bookkeeping took most of the time of a run.
using Items = std::tuple<CharacterItem, WeaponItem, WingmanMessage, PowerupItem, DecorateItem, FragmentItem,
                         ValuableItem, UnlockedCharacterItem, MasterPartialItem, PickUpItem,
                         CharacterTotalLevelMessage>;
using Levels =
    std::tuple<LevelState, SubLevelState, LevelOffLineGridState, PlayerEndlessRankingMessage, BattleMessage>;
using Missions = std::tuple<MissionMessage, DailyPointMissionMessage, DispatchMissionMessage,
                            ChallengeMissionMessage, CollectMissionMessage, StarMissionMessage>;
using Home = std::tuple<HomeBuildMessage, HomeMarketMessage, HomeWorkshopMessage>;
using Shop = std::tuple<AdvertisementItemState, PaymentStateMessage, TicktShopItemMessage, LotteryStateMessage,
                        PlayerHeartMessage, PlayerOffLineRewardMessage, FragCreatDailyMessage, DailyResetMessage>;
using Account = std::tuple<AccountMessage, GameStateMessage>;

#ifndef ZANDREL_DELTA_MESSAGES_FAMILY
#error "ZANDREL_DELTA_MESSAGES_FAMILY names the family of messages to fuzz"
#endif
using Family = ZANDREL_DELTA_MESSAGES_FAMILY;

template <size_t... I> void Dispatch(size_t which, Engine::NetBuffer& buffer, std::index_sequence<I...>)
{
    ((which == I ? Run<std::tuple_element_t<I, Family>>(buffer) : void()), ...);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    constexpr size_t count = std::tuple_size_v<Family>;
    auto buffer = Engine::NetBuffer::FromBytes(std::span(data + 1, size - 1));
    Dispatch(data[0] % count, buffer, std::make_index_sequence<count>());
    return 0;
}
