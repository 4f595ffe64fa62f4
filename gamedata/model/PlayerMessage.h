#pragma once
// PlayerMessage: the player document's synchronised values, the same class on the server (inside
// the Player document) and in the client mirror (which applies every player push with
// Deserialize and notifies the bound screens).
//
// Eighteen scalar properties (bits 0 to 17, the currencies kept masked and travelling as their plain
// values) with a 32-bit flag word, then nine nested messages written in place with no presence mark
// and no bit of their own: each carries its own flag word (FragCreatDailyMessage writes nothing).
// Setters of the nested messages only assign (no bit, no notification); none may be null.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <tuple>

#include "engine/DateTime.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/model/DeltaMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/ShopMessages.h"

// (type, property) in bit order.
#define ZANDREL_PLAYER_SCALARS(X)                                                                                      \
    X(int64_t, InstanceId)                                                                                             \
    X(NullableString, UserID)                                                                                          \
    X(NullableString, Username)                                                                                        \
    X(NullableString, UserIcon)                                                                                        \
    X(Masked<int64_t>, Gold)                                                                                           \
    X(Masked<int64_t>, Diamond)                                                                                        \
    X(Masked<int64_t>, Ticket)                                                                                         \
    X(Masked<int64_t>, Reputation)                                                                                     \
    X(int32_t, BestScore)                                                                                              \
    X(int32_t, Level)                                                                                                  \
    X(int32_t, Experience)                                                                                             \
    X(int32_t, ClaimedLevel)                                                                                           \
    X(int32_t, TotalExp)                                                                                               \
    X(NullableString, SelectedCharacter)                                                                               \
    X(NullableString, EquipedWingman)                                                                                  \
    X(Engine::DateTime, LastSignTime)                                                                                  \
    X(int32_t, SignDays)                                                                                               \
    X(int32_t, RoundCount)

// (property, field, message) in wire and save order; the document's bits 18 to 26.
#define ZANDREL_PLAYER_NESTED(X)                                                                                       \
    X(PaymentState, paymentState, PaymentStateMessage)                                                                 \
    X(PlayerHeart, playerHeart, PlayerHeartMessage)                                                                    \
    X(BattleState, battleState, BattleMessage)                                                                         \
    X(TotalLevel, totalLevel, CharacterTotalLevelMessage)                                                              \
    X(PlayerOffLineRewardState, playerOffLineRewardState, PlayerOffLineRewardMessage)                                  \
    X(PlayerEndlessRankingState, playerEndlessRankingState, PlayerEndlessRankingMessage)                               \
    X(DailyDispatchOne, dailyDispatchOne, FragCreatDailyMessage)                                                       \
    X(DailyDispatchTwo, dailyDispatchTwo, FragCreatDailyMessage)                                                       \
    X(DailyDispatchThree, dailyDispatchThree, FragCreatDailyMessage)

#define ZANDREL_DETAIL_PLAYER_SCALAR_ENTRY(T, N) (T, N)

namespace Corvane::Zandrel {

// One nested message of a document message: its property name and its field.
template <class Owner, class M> struct NestedMessageField {
    using Message = M;
    std::string_view name;
    std::shared_ptr<M> Owner::*member;
};

class PlayerMessage : public DeltaMessage {
    ZANDREL_MESSAGE(PlayerMessage, ZANDREL_PLAYER_SCALARS(ZANDREL_DETAIL_PLAYER_SCALAR_ENTRY))

    // A new instance of each nested message (the three daily dispatch counters are three instances).
    PlayerMessage();

#define ZANDREL_DETAIL_PLAYER_NESTED_MEMBER(Prop, field, M)                                                            \
public:                                                                                                                \
    const std::shared_ptr<M>& Prop() const                                                                             \
    {                                                                                                                  \
        return field;                                                                                                  \
    }                                                                                                                  \
    void Set##Prop(std::shared_ptr<M> value)                                                                           \
    {                                                                                                                  \
        AssignNested(field, std::move(value), #Prop);                                                                  \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::shared_ptr<M> field;
    ZANDREL_PLAYER_NESTED(ZANDREL_DETAIL_PLAYER_NESTED_MEMBER)
#undef ZANDREL_DETAIL_PLAYER_NESTED_MEMBER

public:
#define ZANDREL_DETAIL_PLAYER_NESTED_FIELD(Prop, field, M)                                                             \
    NestedMessageField<PlayerMessage, M>{#Prop, &PlayerMessage::field},
    static constexpr auto NestedMessages()
    {
        return std::tuple{ZANDREL_PLAYER_NESTED(ZANDREL_DETAIL_PLAYER_NESTED_FIELD)};
    }
#undef ZANDREL_DETAIL_PLAYER_NESTED_FIELD

private:
    // A null message throws std::invalid_argument("<Prop> must not be null").
    template <class M> static void AssignNested(std::shared_ptr<M>& field, std::shared_ptr<M> value, const char* name)
    {
        if (!value) ThrowNullNested(name);
        field = std::move(value);
    }
    [[noreturn]] static void ThrowNullNested(const char* name);
};

// The position of the named nested message in PlayerMessage::NestedMessages(); -1 when none.
constexpr int PlayerNestedIndexOf(std::string_view name)
{
    return std::apply(
        [name](const auto&... field) {
            int index = 0, found = -1;
            ((field.name == name && found < 0 ? (found = index) : 0, ++index), ...);
            return found;
        },
        PlayerMessage::NestedMessages());
}

} // namespace Corvane::Zandrel
