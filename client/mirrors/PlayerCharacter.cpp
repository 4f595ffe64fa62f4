/*
 * Keeps a local copy of the player's data and turns it into values and short texts that screens
 * can bind to. CreateInstance makes an empty message, registers the single object as a binding
 * source and hooks the handlers; from then on a push is deserialized into the message, the message
 * reports its changed fields, and the handlers pass those on together with the names of derived
 * properties. The getters store nothing: they compute from the message on each read and fall back
 * to a default while there is none. The static functions at the end need no instance.
 */
#include "client/mirrors/PlayerCharacter.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/numbers/BigNumberUtility.h"
#include "core/log/LoggerFactory.h"
#include "databinding/BindingManager.h"
#include "engine/Format.h"
#include "engine/NetBuffer.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/Payment.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"

// Names are matched as text: a string passed to NotifyPropertyChanged below has to equal one of
// these for a bound view to react, so rename both together.
ZANDREL_REFLECT(Corvane::Zandrel::PlayerCharacter, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::PlayerCharacter;
    prop("PlayerName", &M::PlayerName);
    prop("PlayerIcon", &M::PlayerIcon);
    prop("Gold", &M::Gold);
    prop("Diamond", &M::Diamond);
    prop("Ticket", &M::Ticket);
    prop("Reputation", &M::Reputation);
    prop("GoldView", &M::GoldView);
    prop("DiamondView", &M::DiamondView);
    prop("ReputationView", &M::ReputationView);
    prop("TicketFormat", &M::TicketFormat);
    prop("TicketFormatView", &M::TicketFormatView);
    prop("Heart", &M::Heart);
    prop("HeartCapacity", &M::HeartCapacity);
    prop("HeartProgress", &M::HeartProgress);
    prop("HeartFormatView", &M::HeartFormatView);
    prop("CurPlayerLevel", &M::CurPlayerLevel);
    prop("BestScoreView", &M::BestScoreView);
    prop("CharacterTotalLevel", &M::CharacterTotalLevel);
    prop("EndlessRemainTime", &M::EndlessRemainTime);
    prop("EndlessMaxScore", &M::EndlessMaxScore);
    prop("EndlessRemainTimeFormat", &M::EndlessRemainTimeFormat);
}

namespace Corvane::Zandrel {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.PlayerCharacter");
    return logger;
}

constexpr const char* GuestName = "游客";
// Only the number after the slash in the ticket texts; the balance is not limited by it, so 7
// tickets read 7/5.
constexpr int32_t TicketCapacity = 5;

std::string ShortAmount(int64_t amount)
{
    return BigNumberUtility::ConvertBigNumberToString(BigNumber(amount), 1000, false);
}

std::string LocalizedText(int32_t id)
{
    return Localization::Instance().Get(id).value_or(std::string());
}
} // namespace

// Owns the one PlayerCharacter. Its constructor is private, so this friend has to use new, as
// make_shared could not reach it; the binding manager is handed the same shared pointer for adding
// and removing the source.
struct PlayerCharacterHolder {
    static const std::shared_ptr<PlayerCharacter>& Get()
    {
        static const std::shared_ptr<PlayerCharacter> instance(new PlayerCharacter());
        return instance;
    }
};

PlayerCharacter& PlayerCharacter::Instance()
{
    return *PlayerCharacterHolder::Get();
}

// A second call starts over: ClearInstance has to run while playerMsg still points to the old
// message, since Unsubscribe takes the handlers off that one. The push subscription comes last, so
// the first delta already finds a message with its handlers attached.
void PlayerCharacter::CreateInstance()
{
    if (created) ClearInstance();
    created = true;
    playerMsg = std::make_shared<PlayerMessage>();
    DataBinding::BindingManager::Instance().AddSource(Engine::Value(PlayerCharacterHolder::Get()), BindingName);
    playerMsg->AddPropertyChanged(DataBinding::PropertyChangedHandler(this, &PlayerCharacter::OnPlayerMsgChanged));
    playerMsg->PlayerHeart()->AddPropertyChanged(
        DataBinding::PropertyChangedHandler(this, &PlayerCharacter::OnHeartChanged));
    playerMsg->TotalLevel()->AddPropertyChanged(
        DataBinding::PropertyChangedHandler(this, &PlayerCharacter::OnTotalLevelChanged));
    playerMsg->PlayerEndlessRankingState()->AddPropertyChanged(
        DataBinding::PropertyChangedHandler(this, &PlayerCharacter::OnEndlessChanged));
    pushSubscription = ClientService::Instance().PushPlayerDataEvent.Subscribe(
        [this](Engine::NetBuffer& buffer) { OnPushPlayerData(buffer); });
}

// Has no effect unless CreateInstance ran before. The getters keep showing the last data
// afterwards, because playerMsg is not reset.
void PlayerCharacter::ClearInstance()
{
    if (!created) return;
    created = false;
    Unsubscribe();
    DataBinding::BindingManager::Instance().RemoveSource(Engine::Value(PlayerCharacterHolder::Get()));
}

// Mirrors the hooks in CreateInstance: each handler is built again from the same object and method
// to match the one added. A hook added there needs its counterpart here, or it stays on the old
// message.
void PlayerCharacter::Unsubscribe()
{
    pushSubscription.Reset();
    if (!playerMsg) return;
    playerMsg->RemovePropertyChanged(DataBinding::PropertyChangedHandler(this, &PlayerCharacter::OnPlayerMsgChanged));
    playerMsg->PlayerHeart()->RemovePropertyChanged(
        DataBinding::PropertyChangedHandler(this, &PlayerCharacter::OnHeartChanged));
    playerMsg->TotalLevel()->RemovePropertyChanged(
        DataBinding::PropertyChangedHandler(this, &PlayerCharacter::OnTotalLevelChanged));
    playerMsg->PlayerEndlessRankingState()->RemovePropertyChanged(
        DataBinding::PropertyChangedHandler(this, &PlayerCharacter::OnEndlessChanged));
}

// Applies one delta in place, on top of what earlier pushes left. An exception ends here: that
// push is logged and lost, and the subscription stays active for the next one.
void PlayerCharacter::OnPushPlayerData(Engine::NetBuffer& buffer)
{
    try {
        playerMsg->Deserialize(buffer);
    } catch (const std::exception& e) {
        // The message reads the whole delta before it assigns anything, so it is unchanged.
        Logger().Error("Dropped a player push that could not be read: {0}", std::string(e.what()));
    }
}

// Derived names are sent from here because the message announces only its own fields; a new getter
// that depends on a message field needs its name added to this chain. A change without a name is
// forwarded as it is and ends there, as there is nothing to compare.
void PlayerCharacter::OnPlayerMsgChanged(DataBinding::INotifyPropertyChanged*, DataBinding::PropertyName name)
{
    NotifyPropertyChanged(name);
    if (!name) return;
    const std::string_view n = *name;
    if (n == "BestScore") {
        NotifyPropertyChanged("BestScoreView");
    } else if (n == "Username") {
        NotifyPropertyChanged("PlayerName");
    } else if (n == "UserIcon") {
        NotifyPropertyChanged("PlayerIcon");
    } else if (n == "Gold") {
        NotifyPropertyChanged("GoldView");
    } else if (n == "Diamond") {
        NotifyPropertyChanged("DiamondView");
    } else if (n == "Ticket") {
        NotifyPropertyChanged("TicketFormat");
        NotifyPropertyChanged("Ticket");
    } else if (n == "Reputation") {
        NotifyPropertyChanged("Reputation");
        NotifyPropertyChanged("ReputationView");
    }
}

void PlayerCharacter::OnHeartChanged(DataBinding::INotifyPropertyChanged*, DataBinding::PropertyName name)
{
    if (name && *name == "Amount") {
        NotifyPropertyChanged("HeartProgress");
        NotifyPropertyChanged("Heart");
        NotifyPropertyChanged("HeartFormatView");
    }
}

void PlayerCharacter::OnTotalLevelChanged(DataBinding::INotifyPropertyChanged*, DataBinding::PropertyName name)
{
    if (name && *name == "CharacterTotalLevel") NotifyPropertyChanged("CharacterTotalLevel");
}

void PlayerCharacter::OnEndlessChanged(DataBinding::INotifyPropertyChanged*, DataBinding::PropertyName)
{
    // The endless counters are read on demand; nothing is announced for them.
}

// ---------------------------------------------------------------- view properties

std::string PlayerCharacter::PlayerName() const
{
    if (!playerMsg) return GuestName;
    const std::string name = playerMsg->Username().value_or(std::string());
    // A guest is recognised by a user name equal to the user id: id 1001 with name 1001 reads
    // 游客1001. Two unset fields are equal as well and give the bare guest word.
    if (playerMsg->UserID().value_or(std::string()) == name) return GuestName + name;
    return name;
}

std::optional<std::string> PlayerCharacter::PlayerIcon() const
{
    if (!playerMsg || !playerMsg->UserIcon() || playerMsg->UserIcon()->empty()) return std::nullopt;
    return playerMsg->UserIcon();
}

int64_t PlayerCharacter::Gold() const
{
    return playerMsg ? playerMsg->Gold() : 0;
}

int64_t PlayerCharacter::Diamond() const
{
    return playerMsg ? playerMsg->Diamond() : 0;
}

int64_t PlayerCharacter::Ticket() const
{
    return playerMsg ? playerMsg->Ticket() : 0;
}

int64_t PlayerCharacter::Reputation() const
{
    return playerMsg ? playerMsg->Reputation() : 0;
}

std::string PlayerCharacter::GoldView() const
{
    return ShortAmount(Gold());
}

std::string PlayerCharacter::DiamondView() const
{
    return ShortAmount(Diamond());
}

std::string PlayerCharacter::ReputationView() const
{
    return ShortAmount(Reputation());
}

std::string PlayerCharacter::TicketFormat() const
{
    return Engine::Format::Composite("{0}/{1}", Ticket(), TicketCapacity);
}

std::string PlayerCharacter::TicketFormatView() const
{
    return Engine::Format::Composite("{0}/{1}", ShortAmount(Ticket()), TicketCapacity);
}

int32_t PlayerCharacter::Heart() const
{
    return playerMsg ? playerMsg->PlayerHeart()->Amount() : 0;
}

int32_t PlayerCharacter::HeartCapacity() const
{
    return playerMsg ? playerMsg->PlayerHeart()->Capacity() : 0;
}

// A negative amount reads as 0 here, so a progress bar never gets less than empty; Heart and
// HeartFormatView use the raw amount.
int32_t PlayerCharacter::HeartProgress() const
{
    return std::max(0, Heart());
}

std::string PlayerCharacter::HeartFormatView() const
{
    return Engine::Format::Composite("{0}/{1}", ShortAmount(Heart()), HeartCapacity());
}

int32_t PlayerCharacter::CurPlayerLevel() const
{
    return playerMsg ? playerMsg->Level() : 0;
}

std::string PlayerCharacter::BestScoreView() const
{
    return ConvertNumberToString(playerMsg ? playerMsg->BestScore() : 0);
}

int32_t PlayerCharacter::CharacterTotalLevel() const
{
    return playerMsg ? playerMsg->TotalLevel()->CharacterTotalLevel() : 0;
}

int32_t PlayerCharacter::EndlessRemainTime() const
{
    return playerMsg ? playerMsg->PlayerEndlessRankingState()->RemainTime() : 0;
}

int32_t PlayerCharacter::EndlessMaxScore() const
{
    return playerMsg ? playerMsg->PlayerEndlessRankingState()->MaxScore() : 0;
}

std::string PlayerCharacter::EndlessRemainTimeFormat() const
{
    const auto& endless = GameDataSet::Instance().endlessPlayData;
    return Engine::Format::Composite("{0}/{1}", EndlessRemainTime(), endless ? endless->DailyTime : 0);
}

// The 32-bit amount is widened to the 64-bit balance for the comparison. Before a message exists
// the balance is 0, which covers an amount of 0 but no positive one.
bool PlayerCharacter::CheckCurrencyEnough(CurrencyType currency, int32_t amount) const
{
    switch (currency) {
    case CurrencyType::Gold:
        return Gold() >= amount;
    case CurrencyType::Diamond:
        return Diamond() >= amount;
    case CurrencyType::Ticket:
        return Ticket() >= amount;
    default:
        return false; // CNY: there is no purchase service
    }
}

// ---------------------------------------------------------------- text functions

std::string PlayerCharacter::ConvertNumberToString(int64_t number)
{
    // Each division by 1000 moves one affix on: 1234 becomes 1.234 with K, 12345 becomes 12.345
    // with K. Numbers below 1000 keep index 0 and are written without decimals.
    float v = static_cast<float>(number);
    size_t i = 0;
    if (number >= 1000) {
        while (v >= 1000.0f) {
            v /= 1000.0f;
            ++i;
        }
    }
    // affix has five entries, and the index must stay inside it for the lookup at the end.
    i = std::min<size_t>(i, affix.size() - 1);
    std::string text = i > 0 ? Engine::Format::Composite("{0:F2}", v)
                             : Engine::Format::Composite("{0}", static_cast<int64_t>(std::trunc(v)));
    // Cuts to four characters, or to three when the fourth is the decimal point, so that no text
    // ends in a bare point: 1.23 stays, 12.34 becomes 12.3, and 123.46 becomes 123.
    if (text.size() > 4) text.resize(text[3] == '.' ? 3 : 4);
    return Engine::Format::Composite(affix[i], text);
}

std::string PlayerCharacter::GetLocalizedCurrencySymbol()
{
    return Localization::Instance().Language() == ::Language::CHS ? "￥" : "$";
}

std::string PlayerCharacter::ConvertCurrenyTypeToIconName(CurrencyType currency)
{
    switch (currency) {
    case CurrencyType::Diamond:
    case CurrencyType::CNY:
        return "ICON_zuanshi";
    case CurrencyType::Ticket:
        return "ICON_duihuan";
    default:
        return "ICON_qian";
    }
}

std::string PlayerCharacter::ConvertWingmanStageIcon(int32_t stage)
{
    // Stages outside 1 to 10 share the last icon: 0, 11 or a negative stage give
    // ICON_shengji_duanwei_10.
    if (stage < 1 || stage > 10) stage = 10;
    return "ICON_shengji_duanwei_" + std::to_string(stage);
}

std::string PlayerCharacter::ConverPaymentString(const IPaymentConvert* payment,
                                                 const std::optional<std::string>& format, int32_t iconSize,
                                                 float ratio)
{
    if (!payment) return {};
    // Only a missing format selects the localized text; a format that is present but empty is used
    // as it is. The price is scaled before it is shortened, so price 500 with ratio 2 is shortened
    // as 1000.
    const std::string pattern = format ? *format : LocalizedText(TranslationID::SimplePayment_StringFormat);
    const std::string amount =
        BigNumberUtility::ConvertBigNumberToString(BigNumber(payment->GetPrice()) * BigNumber(ratio), 1000, false);
    return Engine::Format::Composite(pattern, ConvertCurrenyTypeToIconName(payment->GetCurrencyType()), iconSize,
                                     amount);
}

std::string PlayerCharacter::ConverRewardString(const IRewardConvert* reward, const std::optional<std::string>& format,
                                                int32_t iconSize, float ratio)
{
    if (!reward || reward->GetItemType() != ItemType::Currency) return {};
    const std::string pattern = format ? *format : LocalizedText(TranslationID::SimpleReward_StringFormat);
    // The lookup gives a pointer to a pointer, and either can be null; in both cases the reward is
    // shown with the gold icon rather than dropped.
    const auto* currency = GameDataSet::Instance().currencyItemDataDictionary.Find(reward->GetItemID());
    const CurrencyType type = currency && *currency ? (*currency)->CurrencyType : CurrencyType::Gold;
    const std::string amount =
        BigNumberUtility::ConvertBigNumberToString(BigNumber(reward->GetAmount()) * BigNumber(ratio), 1000, false);
    return Engine::Format::Composite(pattern, ConvertCurrenyTypeToIconName(type), iconSize, amount);
}

Engine::Color PlayerCharacter::HexToColor(std::string_view hex)
{
    // Reads the two digits starting at the given position. A pair the text is too short for gives
    // 0, so six digits yield alpha 0. Example: 80 is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
    auto byte = [hex](size_t at) -> float {
        if (hex.size() < at + 2) return 0.0f;
        int value = 0;
        for (size_t k = at; k < at + 2; ++k) {
            const char c = hex[k];
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            value = value * 16 + digit;
        }
        return static_cast<float>(value) / 255.0f;
    };
    return Engine::Color(byte(0), byte(2), byte(4), byte(6));
}

} // namespace Corvane::Zandrel
