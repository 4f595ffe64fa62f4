#pragma once
// Player: the server's document of who the player is: currencies, level and experience, the
// selected car and wingman, the sign-in state and the nested per-player messages. It wraps one
// PlayerMessage; every synchronised property reads from it and writes through to it. A setter
// given a value different from the message's marks the document's bit (the property's position:
// 0 to 17 for the scalars, 18 to 26 for the nested messages) and forwards it (the scalars through
// the message's setter, which marks the message's bit and notifies; the nested messages by plain
// assignment); an equal value (the same object, for nested messages) does nothing.
//
// LastLogin, LastLogout, RunGameTime and lastRank are the document's own: never synchronised, only
// saved. GetMessageBuffer writes the message's changed fields for the client mirror; it neither uses
// nor clears the document's bits. The JSON save form is in DocumentJson.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

#include "core/records/MarkableObject.h"
#include "engine/DateTime.h"
#include "gamedata/model/PlayerMessage.h"

namespace Engine {
class NetOutgoingMessage;
}

namespace Corvane::Zandrel {

class Player : public MarkableObject {
public:
    // The document's bit of the first nested message.
    static constexpr int FirstNestedBit = DeltaMessageFieldCount<PlayerMessage>();

    Player();

    PlayerMessage& Message() { return *message; }
    const PlayerMessage& Message() const { return *message; }

    Engine::DateTime LastLogin() const { return lastLogin; }
    void SetLastLogin(Engine::DateTime value) { lastLogin = value; }
    Engine::DateTime LastLogout() const { return lastLogout; }
    void SetLastLogout(Engine::DateTime value) { lastLogout = value; }
    int32_t RunGameTime() const { return runGameTime; }
    void SetRunGameTime(int32_t value) { runGameTime = value; }
    int32_t lastRank = 0;

#define ZANDREL_DETAIL_PLAYER_PROPERTY(T, N)                                                                           \
    MessageFieldType<T>::Get N() const                                                                                 \
    {                                                                                                                  \
        return message->N();                                                                                           \
    }                                                                                                                  \
    void Set##N(MessageFieldType<T>::Param value)                                                                      \
    {                                                                                                                  \
        SetScalar<MessageBitOf<PlayerMessage>(#N)>(std::move(value));                                                  \
    }
    ZANDREL_PLAYER_SCALARS(ZANDREL_DETAIL_PLAYER_PROPERTY)
#undef ZANDREL_DETAIL_PLAYER_PROPERTY

#define ZANDREL_DETAIL_PLAYER_NESTED_PROPERTY(Prop, field, M)                                                          \
    const std::shared_ptr<M>& Prop() const                                                                             \
    {                                                                                                                  \
        return message->Prop();                                                                                        \
    }                                                                                                                  \
    void Set##Prop(std::shared_ptr<M> value)                                                                           \
    {                                                                                                                  \
        SetNested<PlayerNestedIndexOf(#Prop)>(std::move(value));                                                       \
    }
    ZANDREL_PLAYER_NESTED(ZANDREL_DETAIL_PLAYER_NESTED_PROPERTY)
#undef ZANDREL_DETAIL_PLAYER_NESTED_PROPERTY

    // The setter of scalar property I (its bit), for code that walks the field list.
    template <int I> using ScalarField = std::tuple_element_t<I, decltype(PlayerMessage::ZandrelFields())>;
    template <int I> void SetScalar(typename ScalarField<I>::Type::Param value)
    {
        using F = ScalarField<I>;
        using P = typename F::Property;
        SetProperty<P>(
            P(F::Get(*message)), value, [this](const P& v) { F::Set(*message, v); }, I);
    }
    // The setter of nested message I (bit FirstNestedBit + I). Null throws std::invalid_argument.
    template <int I> using NestedField = std::tuple_element_t<I, decltype(PlayerMessage::NestedMessages())>;
    template <int I> void SetNested(std::shared_ptr<typename NestedField<I>::Message> value)
    {
        constexpr auto field = std::get<I>(PlayerMessage::NestedMessages());
        auto& current = (*message).*(field.member);
        if (current == value) return;
        if (!value) ThrowNull(field.name);
        current = std::move(value);
        MarkDirty(FirstNestedBit + I);
    }

    // A new outgoing buffer (see CreateDocumentBuffer) holding PlayerMessage.Serialize.
    std::shared_ptr<Engine::NetOutgoingMessage> GetMessageBuffer();

private:
    [[noreturn]] static void ThrowNull(std::string_view name);

    std::shared_ptr<PlayerMessage> message;
    Engine::DateTime lastLogin;
    Engine::DateTime lastLogout;
    int32_t runGameTime = 0;
};

} // namespace Corvane::Zandrel
