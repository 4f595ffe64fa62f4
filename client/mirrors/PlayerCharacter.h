#pragma once
// PlayerCharacter: the client's copy of the player document and the binding source "PlayerInfo".
//
// The mirrored PlayerMessage is filled only by the player pushes of ClientService (each push is a
// dirty-field delta applied with Deserialize); screens read it and never write it. Every property
// change of the message is announced again under the same name, followed by the view properties that
// depend on it (BestScore -> BestScoreView, Username -> PlayerName, UserIcon -> PlayerIcon, Gold ->
// GoldView, Diamond -> DiamondView, Ticket -> TicketFormat then Ticket again, Reputation ->
// Reputation again then ReputationView); a change of the heart Amount announces HeartProgress, Heart
// and HeartFormatView, a change of CharacterTotalLevel announces CharacterTotalLevel.
//
// One instance per process (Instance()), set up by CreateInstance and taken apart by ClearInstance;
// main thread only. The static text functions are shared by many item models.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "databinding/BindableObject.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "gamedata/model/Enums.h"

namespace Engine {
class NetBuffer;
}

namespace Corvane::Zandrel {

class PlayerMessage;
class IPaymentConvert;
class IRewardConvert;

class PlayerCharacter : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(PlayerCharacter)
    static constexpr std::string_view BindingName = "PlayerInfo";
    static constexpr std::array<std::string_view, 5> affix{"{0}", "{0}K", "{0}M", "{0}B", "{0}T"};

    static PlayerCharacter& Instance();

    // A new empty message, the binding source, the message handlers and the push subscription.
    void CreateInstance();
    // Undoes CreateInstance (the message stays as it was).
    void ClearInstance();

    const std::shared_ptr<PlayerMessage>& PlayerMsg() const { return playerMsg; }

    // ---- view properties ----
    std::string PlayerName() const;
    std::optional<std::string> PlayerIcon() const;
    int64_t Gold() const;
    int64_t Diamond() const;
    int64_t Ticket() const;
    int64_t Reputation() const;
    std::string GoldView() const;
    std::string DiamondView() const;
    std::string ReputationView() const;
    std::string TicketFormat() const;
    std::string TicketFormatView() const;
    int32_t Heart() const;
    int32_t HeartCapacity() const;
    int32_t HeartProgress() const;
    std::string HeartFormatView() const;
    int32_t CurPlayerLevel() const;
    std::string BestScoreView() const;
    int32_t CharacterTotalLevel() const;
    int32_t EndlessRemainTime() const;
    int32_t EndlessMaxScore() const;
    std::string EndlessRemainTimeFormat() const;

    // Whether the mirrored balance covers amount: Gold, Diamond and Ticket compare their balances;
    // CNY (no purchase service) and any other type are never enough.
    bool CheckCurrencyEnough(CurrencyType currency, int32_t amount) const;

    // ---- text functions ----
    // Short score text: 999, 1.23K, 123K, 12.3M (at most four characters before the affix).
    static std::string ConvertNumberToString(int64_t number);
    static std::string GetLocalizedCurrencySymbol();
    static std::string ConvertCurrenyTypeToIconName(CurrencyType currency);
    static std::string ConvertScoreIcon() { return "ICON_shengwang"; }
    static std::string ConvertMapScoreIcon() { return "ICON_ditu_jinbei"; }
    static std::string ConvertWingmanStageIcon(int32_t stage);
    // A price as rich text: the format (text 248 when none) with {0} the currency's icon, {1} the icon
    // size, {2} the amount price x ratio as a short amount. Empty for a null payment.
    static std::string ConverPaymentString(const IPaymentConvert* payment, const std::optional<std::string>& format,
                                           int32_t iconSize, float ratio);
    // A currency reward the same way (text 249 when no format); empty for a null reward or one whose
    // item type is not Currency.
    static std::string ConverRewardString(const IRewardConvert* reward, const std::optional<std::string>& format,
                                          int32_t iconSize, float ratio);
    // The texts of every element joined without separator; empty for an empty range. Elements may
    // be values, pointers or shared pointers.
    template <class Range>
    requires(!std::is_pointer_v<Range>) static std::string
        ConverPaymentString(const Range& payments, const std::optional<std::string>& format, int32_t iconSize,
                            float ratio)
    {
        std::string out;
        for (const auto& payment : payments)
            out +=
                ConverPaymentString(static_cast<const IPaymentConvert*>(PointerOf(payment)), format, iconSize, ratio);
        return out;
    }
    template <class Range>
    requires(!std::is_pointer_v<Range>) static std::string
        ConverRewardString(const Range& rewards, const std::optional<std::string>& format, int32_t iconSize,
                           float ratio)
    {
        std::string out;
        for (const auto& reward : rewards)
            out += ConverRewardString(static_cast<const IRewardConvert*>(PointerOf(reward)), format, iconSize, ratio);
        return out;
    }
    // "RRGGBBAA": each byte over 255.
    static Engine::Color HexToColor(std::string_view hex);

private:
    PlayerCharacter() = default;
    friend struct PlayerCharacterHolder;

    template <class T> static const T* PointerOf(const T& value) { return &value; }
    template <class T> static const T* PointerOf(const T* value) { return value; }
    template <class T> static const T* PointerOf(const std::shared_ptr<T>& value) { return value.get(); }

    void OnPlayerMsgChanged(DataBinding::INotifyPropertyChanged* sender, DataBinding::PropertyName name);
    void OnHeartChanged(DataBinding::INotifyPropertyChanged* sender, DataBinding::PropertyName name);
    void OnTotalLevelChanged(DataBinding::INotifyPropertyChanged* sender, DataBinding::PropertyName name);
    void OnEndlessChanged(DataBinding::INotifyPropertyChanged* sender, DataBinding::PropertyName name);
    void OnPushPlayerData(Engine::NetBuffer& buffer);
    void Unsubscribe();

    std::shared_ptr<PlayerMessage> playerMsg;
    Engine::Subscription pushSubscription;
    bool created = false;
};

} // namespace Corvane::Zandrel
