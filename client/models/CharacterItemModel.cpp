/*
 * Joins a car's fixed table rows with its live item and fragment entries and offers the result as
 * bindable values and texts. The constructor finds the level and break-through rows; the two
 * message setters attach the live entries, whose changes OnItemChanged and OnFragChanged turn into
 * announcements, star lists and screen hooks. The numbers are computed on each read, with
 * next-level and next-break variants that fall back to the current value at the limit.
 * CharacterShowAbilityItemModel separately adds up a car's fixed abilities and those of its
 * weapons, and recounts when a weapon's level changes.
 */
#include "client/models/CharacterItemModel.h"

#include <cmath>
#include <limits>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/ScreenHooks.h"
#include "client/models/WeaponItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "server/clientservice/ClientService.h"

ZANDREL_REFLECT(Corvane::Zandrel::CharacterStarItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::CharacterStarItemModel;
    prop("OwnerCarID", &M::OwnerCarID);
    prop("Number", &M::Number);
    prop("Small", &M::Small);
}

ZANDREL_REFLECT(Corvane::Zandrel::CharacterShowAbilityItemModel, Corvane::DataBinding::BindableObject) {}

ZANDREL_REFLECT(Corvane::Zandrel::CharacterItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::CharacterItemModel;
    prop("ItemID", &M::ItemID);
    prop("Name", &M::Name);
    prop("ItemIcon", &M::IconName);
    prop("IconName", &M::IconName);
    prop("CarImageName", &M::CarImageName);
    prop("AssetName", &M::AssetName);
    prop("Quality", &M::Quality);
    prop("FrameIcon", &M::FrameIcon);
    prop("PutFrameIcon", &M::PutFrameIcon);
    prop("UnlockEnemyCarIcon", &M::UnlockEnemyCarIcon);
    prop("IsNew", &M::IsNew);
    prop("DecorateColorID", &M::DecorateColorID);
    prop("Dispatch", &M::Dispatch);
    prop("IsOwnItem", &M::IsOwnItem);
    prop("Select", &M::Select);
    prop("CanPayment", &M::CanPayment);
    prop("PaymentFormat", &M::PaymentFormat);
    prop("CharacterFragID", &M::CharacterFragID);
    prop("FragCount", &M::FragCount);
    prop("FragAmount", &M::FragAmount);
    prop("UnlockFragNeed", &M::UnlockFragNeed);
    prop("CanUnlock", &M::CanUnlock);
    prop("UnlockFragProgress", &M::UnlockFragProgress);
    prop("UnlockFragProgressString", &M::UnlockFragProgressString);
    prop("CurLevel", &M::CurLevel);
    prop("Level", &M::Level);
    prop("MaxLevel", &M::MaxLevel);
    prop("IsMaxLevl", &M::IsMaxLevl);
    prop("CurBreakThroughTime", &M::CurBreakThroughTime);
    prop("MaxBreakThroughTime", &M::MaxBreakThroughTime);
    prop("IsMaxBreakThrough", &M::IsMaxBreakThrough);
    prop("BreakMaxLevel", &M::BreakMaxLevel);
    prop("NextBreakMaxLevel", &M::NextBreakMaxLevel);
    prop("NeedBreakThrough", &M::NeedBreakThrough);
    prop("CanUpgrade", &M::CanUpgrade);
    prop("UpLevelConsumeFormat", &M::UpLevelConsumeFormat);
    prop("BreakThroughFragNeed", &M::BreakThroughFragNeed);
    prop("BreakThroughFragProgress", &M::BreakThroughFragProgress);
    prop("BreakThroughFragString", &M::BreakThroughFragString);
    prop("BreakThroughCurrencyNeedString", &M::BreakThroughCurrencyNeedString);
    prop("CanBreakThrough", &M::CanBreakThrough);
    prop("CurLevelFormat", &M::CurLevelFormat);
    prop("CurLevelNextBreakProgress", &M::CurLevelNextBreakProgress);
    prop("CurLevelNextBreakProgressString", &M::CurLevelNextBreakProgressString);
    prop("LevelNameString", &M::LevelNameString);
    prop("NameLevelString", &M::NameLevelString);
    prop("LevelAtk", &M::LevelAtk);
    prop("LevelLife", &M::LevelLife);
    prop("NextLevelAtk", &M::NextLevelAtk);
    prop("NextLevelLife", &M::NextLevelLife);
    prop("BreakThroughAtk", &M::BreakThroughAtk);
    prop("BreakThroughLife", &M::BreakThroughLife);
    prop("NextBreakThroughAtk", &M::NextBreakThroughAtk);
    prop("NextBreakThroughLife", &M::NextBreakThroughLife);
    prop("CarEnergy", &M::CarEnergy);
    prop("NextBreakCarEnergy", &M::NextBreakCarEnergy);
    prop("LevelOffLine", &M::LevelOffLine);
    prop("NextLevelOffLine", &M::NextLevelOffLine);
    prop("BreakThroughOffLine", &M::BreakThroughOffLine);
    prop("NextBreakThroughOffLine", &M::NextBreakThroughOffLine);
    prop("BattlePoint", &M::BattlePoint);
    prop("NextLevelBattlePoint", &M::NextLevelBattlePoint);
    prop("NextBreakBattlePoint", &M::NextBreakBattlePoint);
    prop("LevelOffLineString", &M::LevelOffLineString);
    prop("BattlePointToNextLevelString", &M::BattlePointToNextLevelString);
    prop("CarEnergyToNextLevelString", &M::CarEnergyToNextLevelString);
    prop("CarEnergyToNextBreakString", &M::CarEnergyToNextBreakString);
    prop("AtkToNextLevelString", &M::AtkToNextLevelString);
    prop("LifeToNextLevelString", &M::LifeToNextLevelString);
    prop("OffLineToNextLevelString", &M::OffLineToNextLevelString);
    prop("OffLineToNextBreakString", &M::OffLineToNextBreakString);
    prop("BreakMaxLevelString", &M::BreakMaxLevelString);
    prop("NextBreakMaxLevelString", &M::NextBreakMaxLevelString);
    prop("BattlePointBreakString", &M::BattlePointBreakString);
    prop("BattlePointNextBreakString", &M::BattlePointNextBreakString);
    prop("CarEnergyBreakString", &M::CarEnergyBreakString);
    prop("CarEnergyNextBreakString", &M::CarEnergyNextBreakString);
    prop("AtkBreakString", &M::AtkBreakString);
    prop("AtkNextBreakString", &M::AtkNextBreakString);
    prop("LifeBreakString", &M::LifeBreakString);
    prop("LifeNextBreakString", &M::LifeNextBreakString);
    prop("Choose", &M::Choose, &M::SetChoose);
    prop("AddFragCount", &M::AddFragCount, &M::SetAddFragCount);
    prop("LevelUpTrigger", &M::LevelUpTrigger);
    prop("UnlockFxTrigger", &M::UnlockFxTrigger);
    prop("LevelUpFxTrigger", &M::LevelUpFxTrigger);
    prop("CharacterStarItemModels", &M::CharacterStarItemModels);
    prop("CharacterBreakCurStarItemModels", &M::CharacterBreakCurStarItemModels);
    prop("CharacterStarBreakNextItemModels", &M::CharacterStarBreakNextItemModels);
    prop("SelectCommand", &M::SelectCommand);
    prop("UnlockCarCommand", &M::UnlockCarCommand);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::AnimatorTrigger;
using DataBinding::RelayCommand;

constexpr const char* Arrow = "BG_jiantou";

// Cuts toward zero and never overflows: casting NaN or a double outside the int32_t range is
// undefined, so NaN gives 0 and the rest stop at the range ends. 158.9 gives 158.
int32_t Truncate32(double value)
{
    if (!(value == value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// a / b, 1 when b is 0 (a table without the divisor).
float Fraction(double a, double b)
{
    // The result is not limited to 1: 30 fragments of 20 needed give 1.5.
    return b == 0.0 ? 1.0f : static_cast<float>(a / b);
}

std::string PriceText(const IPaymentConvert* payment, int32_t iconSize)
{
    if (!payment) return {};
    return PlayerCharacter::ConverPaymentString(payment, std::nullopt, iconSize, 1.0f);
}

// The getters return references, so the empty text needs an object that outlives the call; a
// temporary would leave a dangling reference.
const std::string& Empty()
{
    static const std::string none;
    return none;
}
} // namespace

// The star lists and triggers exist from the start, so bindings can hold on to them before a
// message arrives. A null record is accepted and skips the table lookup; the getters then give
// empty texts, zeros and Normal quality.
CharacterItemModel::CharacterItemModel(std::shared_ptr<const CharacterItemData> record)
    : data(std::move(record)), smallStars(std::make_shared<StarList>()), curStars(std::make_shared<StarList>()),
      nextStars(std::make_shared<StarList>()), levelUpTrigger(std::make_shared<AnimatorTrigger>()),
      unlockFxTrigger(std::make_shared<AnimatorTrigger>()), levelUpFxTrigger(std::make_shared<AnimatorTrigger>())
{
    if (data) {
        const auto& table = GameDataSet::Instance();
        if (const auto* row = table.characterLevelDataDictionary.Find(data->ItemID())) levelData = *row;
        if (const auto* row = table.characterBreakThroughDataDictionary.Find(data->ItemID())) breakData = *row;
        if (!levelData || !breakData)
            Engine::Debug::LogWarning("Car " + data->ItemID() + " has no " + (!levelData ? "level" : "break-through") +
                                 " row: its prices read empty and its values 0");
    }
    // Names and display texts are looked up on each read, so a language change needs no stored
    // text to be refreshed, just a fresh read of everything.
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

CharacterItemModel::~CharacterItemModel() = default;

// Binds the car's item entry, ignoring null. Later changes reach OnItemChanged through the
// callback, and the bound views are told to read everything again. The star lists are not rebuilt
// here, so for the right star count the item entry has to be bound before
// SetCharacterItemFragModelMsg is called.
void CharacterItemModel::SetCharacterItemModelMsg(std::shared_ptr<CharacterItem> message)
{
    if (!message) return;
    itemMsg.Set(std::move(message), [this](std::string_view name) { OnItemChanged(name); });
    // Selecting comes first, so pressing unlock on a car with too few fragments still selects it.
    // The command only sends the purchase; ownership changes when the item entry's LockStatus
    // does. It holds a plain this, so it must not be run after the model is gone.
    unlockCarCommand = std::make_shared<RelayCommand>([this] {
        if (selectCommand) selectCommand->Execute();
        if (!CanUnlock()) return;
        auto& client = ClientService::Instance();
        if (client.HasServerService()) client.ServerService().BuyItem(ItemType::Character, ItemID());
    });
    NotifyAllPropertiesChanged();
}

// Binds the fragment entry, ignoring null, and then acts as if its amount had just changed, so
// views pick up the count. The star lists are rebuilt here as well, from the item entry bound at
// that moment.
void CharacterItemModel::SetCharacterItemFragModelMsg(std::shared_ptr<FragmentItem> message)
{
    if (!message) return;
    fragMsg.Set(std::move(message), [this](std::string_view name) { OnFragChanged(name); });
    OnFragChanged("Amount");
    RefreshBreakThroughStar();
}

// Which texts depend on the count differs by ownership: an owned car spends fragments on
// break-through, a locked one on unlocking. An empty name stands for a change of the whole entry
// and is treated as an amount change.
void CharacterItemModel::OnFragChanged(std::string_view name)
{
    if (!name.empty() && name != "Amount") return;
    if (IsOwnItem()) {
        NotifyPropertyChanged("FragCount");
        NotifyPropertyChanged("BreakThroughFragString");
    } else {
        NotifyPropertyChanged("UnlockFragProgress");
        NotifyPropertyChanged("UnlockFragProgressString");
    }
}

// Level and BreakThroughTime feed so many computed values that everything is announced instead of
// a list of names; both also call the screen hook, since either can decide whether a break-through
// is possible.
void CharacterItemModel::OnItemChanged(std::string_view name)
{
    if (name.empty()) {
        NotifyAllPropertiesChanged();
        return;
    }
    if (name == "LockStatus") {
        NotifyPropertyChanged("IsOwnItem");
        unlockFxTrigger->SetTrigger();
    } else if (name == "Level") {
        NotifyAllPropertiesChanged();
        ScreenHooks::Call(&ScreenHooks::carCanBreakThroughChanged);
    } else if (name == "BreakThroughTime") {
        NotifyAllPropertiesChanged();
        // The stars are list objects, not computed on read, so they have to be rebuilt by hand
        // when the step count moves.
        RefreshBreakThroughStar();
        ScreenHooks::Call(&ScreenHooks::carCanBreakThroughChanged);
    } else if (name == "Dispatch") {
        NotifyPropertyChanged("Dispatch");
    }
}

// Fills three lists: stars with the small flag and without it for the current step, and stars
// without it for the next. With 2 of 5 break-throughs they get 2, 2 and 3 entries; at 5 of 5 the
// next list also gets 5. The list objects are kept and only their content is replaced, so views
// bound to them stay connected.
void CharacterItemModel::RefreshBreakThroughStar()
{
    const int32_t count = std::max(0, CurBreakThroughTime());
    const int32_t next = IsMaxBreakThrough() ? count : count + 1;
    auto fill = [this](StarList& list, int32_t n, bool small) {
        list.Clear();
        for (int32_t i = 0; i < n; ++i) list.Add(std::make_shared<CharacterStarItemModel>(ItemID(), i, small));
    };
    fill(*smallStars, count, true);
    fill(*curStars, count, false);
    fill(*nextStars, next, false);
}

// ---- identity ----

const std::string& CharacterItemModel::ItemID() const { return data ? data->ItemID() : Empty(); }
std::string CharacterItemModel::Name() const
{
    return data ? Localization::Instance().Get(std::string_view(data->Name)).value_or(std::string()) : std::string();
}
const std::string& CharacterItemModel::IconName() const { return data ? data->IconName : Empty(); }
const std::string& CharacterItemModel::CarImageName() const { return data ? data->CarImageName : Empty(); }
const std::string& CharacterItemModel::AssetName() const { return data ? data->AssetName : Empty(); }
CharacterQualityStatus CharacterItemModel::Quality() const
{
    return data ? data->Quality : CharacterQualityStatus::Normal;
}
std::string CharacterItemModel::FrameIcon() const
{
    const auto quality = GameDataSet::Instance().GetCharacterItemQualityData(Quality());
    return quality ? quality->Frame : std::string();
}
std::string CharacterItemModel::PutFrameIcon() const
{
    const auto quality = GameDataSet::Instance().GetCharacterItemQualityData(Quality());
    return quality ? quality->PutFrame : std::string();
}
const std::string& CharacterItemModel::UnlockEnemyCarIcon() const { return data ? data->UnlockEnemyCarIcon : Empty(); }
bool CharacterItemModel::IsNew() const { return itemMsg && itemMsg->IsNewFlag(); }
std::string CharacterItemModel::DecorateColorID() const
{
    return itemMsg && itemMsg->Color() ? *itemMsg->Color() : std::string();
}
bool CharacterItemModel::Dispatch() const { return itemMsg && itemMsg->Dispatch(); }

// All three are needed: an entry is bound, it carries an item id, and it is unlocked. An entry
// without an id does not count as owned, whatever its LockStatus.
bool CharacterItemModel::IsOwnItem() const
{
    const auto& m = itemMsg.Get();
    return m && m->ItemID() && !m->ItemID()->empty() && m->LockStatus() == ItemLockStatus::Unlock;
}

// Compares object identity, not ids: a second model of the same car is not selected, even while
// this car is in use.
bool CharacterItemModel::Select() const
{
    const auto current = BagManager::Instance().CurrentCharacterItem();
    return current.get() == this;
}

// ---- fragments ----

const std::string& CharacterItemModel::CharacterFragID() const { return data ? data->FragID : Empty(); }
// The bound entry is preferred; before one is bound the count comes from the bag by fragment id.
int64_t CharacterItemModel::FragCount() const
{
    if (fragMsg) return fragMsg->Amount();
    return data ? BagManager::Instance().GetFragmentItemModelAmount(data->FragID) : 0;
}
int32_t CharacterItemModel::UnlockFragNeed() const { return data ? data->UnlockCostFrag : 0; }
// The exact amount is enough: with 20 needed, 20 fragments unlock and 19 do not.
bool CharacterItemModel::CanUnlock() const { return !IsOwnItem() && FragCount() >= UnlockFragNeed(); }
float CharacterItemModel::UnlockFragProgress() const
{
    return Fraction(static_cast<double>(FragCount()), UnlockFragNeed());
}
std::string CharacterItemModel::UnlockFragProgressString() const
{
    return Engine::Format::Composite("{0}/{1}", FragCount(), UnlockFragNeed());
}

// ---- level and break-through ----

int32_t CharacterItemModel::CurLevel() const { return itemMsg ? itemMsg->Level() : 0; }
int32_t CharacterItemModel::MaxLevel() const { return data ? data->MaxLevel : 0; }
// Without a record MaxLevel is 0, so the car counts as being at its top level and no next-level
// value is looked up.
bool CharacterItemModel::IsMaxLevl() const { return CurLevel() >= MaxLevel(); }
int32_t CharacterItemModel::CurBreakThroughTime() const { return itemMsg ? itemMsg->BreakThroughTime() : 0; }
int32_t CharacterItemModel::MaxBreakThroughTime() const { return breakData ? breakData->MaxBreakThroughTime : 0; }
bool CharacterItemModel::IsMaxBreakThrough() const { return CurBreakThroughTime() >= MaxBreakThroughTime(); }

// Copies a table step into the model's own struct. The values are listed by position, so the order
// has to follow the declaration of StepValues.
CharacterItemModel::StepValues CharacterItemModel::StepAt(int32_t count) const
{
    if (!breakData) return {};
    const auto step = breakData->GetBreakThroughAttributes(count);
    return {step.maxLevel, step.atk, step.life, step.offLine, step.energy};
}
CharacterItemModel::StepValues CharacterItemModel::CurBreakThroughAttributeData() const
{
    return StepAt(CurBreakThroughTime());
}
// At the last step the current values are returned again, so comparisons show no change and no
// step past the end is read.
CharacterItemModel::StepValues CharacterItemModel::NextBreakThroughAttributeData() const
{
    return IsMaxBreakThrough() ? CurBreakThroughAttributeData() : StepAt(CurBreakThroughTime() + 1);
}
int32_t CharacterItemModel::BreakMaxLevel() const { return CurBreakThroughAttributeData().maxLevel; }
int32_t CharacterItemModel::NextBreakMaxLevel() const { return NextBreakThroughAttributeData().maxLevel; }
bool CharacterItemModel::NeedBreakThrough() const { return CurLevel() >= BreakMaxLevel(); }
// Two limits apply: at level 20 with a step limit of 20 this is false even if MaxLevel is 60,
// until a break-through raises the limit. The price is not checked here.
bool CharacterItemModel::CanUpgrade() const { return IsOwnItem() && !IsMaxLevl() && CurLevel() < BreakMaxLevel(); }

std::shared_ptr<const BigNumberPayment> CharacterItemModel::UpGradeCurrencyNeed() const
{
    if (!levelData) return nullptr;
    return levelData->UpgradeCostCurrencyColumn.GetValue(CurLevel());
}
// The shared pointer returned by UpGradeCurrencyNeed lives until the end of the whole expression,
// so the raw pointer stays valid inside PriceText.
std::string CharacterItemModel::UpLevelConsumeFormat() const { return PriceText(UpGradeCurrencyNeed().get(), 65); }
int32_t CharacterItemModel::BreakThroughFragNeed() const
{
    return breakData ? breakData->GetBreakThroughNeedFrag(CurBreakThroughTime()) : 0;
}
float CharacterItemModel::BreakThroughFragProgress() const
{
    return Fraction(static_cast<double>(FragCount()), BreakThroughFragNeed());
}
std::string CharacterItemModel::BreakThroughFragString() const
{
    return Engine::Format::Composite("{0}/{1}", FragCount(), BreakThroughFragNeed());
}
const BigNumberPayment* CharacterItemModel::BreakThroughCurrencyNeed() const
{
    return breakData ? breakData->GetBreakThroughNeedPayment(CurBreakThroughTime()) : nullptr;
}
std::string CharacterItemModel::BreakThroughCurrencyNeedString() const
{
    return PriceText(BreakThroughCurrencyNeed(), 50);
}
bool CharacterItemModel::CanBreakThrough() const
{
    const auto* price = BreakThroughCurrencyNeed();
    if (!price) return false; // no step to pay for
    const int64_t whole = price->GetPrice();
    // CheckCurrencyEnough takes 32 bits. A plain cast of 3000000000 would give -1294967296, which
    // a balance of 0 already covers; clamped it is 2147483647.
    const int32_t amount = static_cast<int32_t>(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(),
                                                                     std::numeric_limits<int32_t>::max()));
    return PlayerCharacter::Instance().CheckCurrencyEnough(price->GetCurrencyType(), amount) &&
           CurLevel() >= BreakMaxLevel() && FragCount() > BreakThroughFragNeed();
}
std::string CharacterItemModel::CurLevelFormat() const { return Engine::Format::Composite("Lv{0}", CurLevel()); }
// Counted from level 0, not from the previous step's limit: level 15 with a limit of 20 gives
// 0.75.
float CharacterItemModel::CurLevelNextBreakProgress() const { return Fraction(CurLevel(), BreakMaxLevel()); }
std::string CharacterItemModel::CurLevelNextBreakProgressString() const
{
    return Engine::Format::Composite("Lv{0}/{1}", CurLevel(), BreakMaxLevel());
}
std::string CharacterItemModel::LevelNameString() const { return CurLevelFormat() + Name(); }
std::string CharacterItemModel::NameLevelString() const { return Name() + CurLevelFormat(); }

// ---- attributes ----

int32_t CharacterItemModel::LevelAtk() const
{
    return levelData ? Truncate32(levelData->CharacterATKColumn.GetValue(CurLevel()).ToDouble()) : 0;
}
int32_t CharacterItemModel::LevelLife() const
{
    return levelData ? Truncate32(levelData->CharacterLifeColumn.GetValue(CurLevel()).ToDouble()) : 0;
}
int32_t CharacterItemModel::NextLevelAtk() const
{
    // At the top level there is no next row to read, so the current value is returned and the
    // display shows no gain.
    if (IsMaxLevl() || !levelData) return LevelAtk();
    return Truncate32(levelData->CharacterATKColumn.GetValue(CurLevel() + 1).ToDouble());
}
int32_t CharacterItemModel::NextLevelLife() const
{
    if (IsMaxLevl() || !levelData) return LevelLife();
    return Truncate32(levelData->CharacterLifeColumn.GetValue(CurLevel() + 1).ToDouble());
}
int32_t CharacterItemModel::BreakThroughAtk() const { return CurBreakThroughAttributeData().atk; }
int32_t CharacterItemModel::BreakThroughLife() const { return CurBreakThroughAttributeData().life; }
int32_t CharacterItemModel::NextBreakThroughAtk() const { return NextBreakThroughAttributeData().atk; }
int32_t CharacterItemModel::NextBreakThroughLife() const { return NextBreakThroughAttributeData().life; }
float CharacterItemModel::CarEnergy() const { return CurBreakThroughAttributeData().energy; }
float CharacterItemModel::NextBreakCarEnergy() const { return NextBreakThroughAttributeData().energy; }
float CharacterItemModel::LevelOffLine() const
{
    return levelData ? levelData->CharacterOffLineRatioColumn.GetValue(CurLevel()) : 0.0f;
}
float CharacterItemModel::NextLevelOffLine() const
{
    if (IsMaxLevl() || !levelData) return LevelOffLine();
    return levelData->CharacterOffLineRatioColumn.GetValue(CurLevel() + 1);
}
float CharacterItemModel::BreakThroughOffLine() const { return CurBreakThroughAttributeData().offLine; }
float CharacterItemModel::NextBreakThroughOffLine() const { return NextBreakThroughAttributeData().offLine; }

// The square root of attack times life to the power 0.3, divided by 1.5 and cut. Attack 900 and
// life 1000 give 30 * 7.94 / 1.5 = 158.9, so 158. A negative input gives 0, as the root or the
// power would be NaN.
int32_t CharacterItemModel::BattlePointOf(int64_t atk, int64_t life)
{
    const double a = static_cast<double>(atk), l = static_cast<double>(life);
    if (a < 0.0 || l < 0.0) return 0;
    return Truncate32(std::sqrt(a) * std::pow(l, 0.3) / 1.5);
}
// The sums are formed in int64_t because two int32_t values can overflow when added.
int32_t CharacterItemModel::BattlePoint() const
{
    return BattlePointOf(int64_t{LevelAtk()} + BreakThroughAtk(), int64_t{LevelLife()} + BreakThroughLife());
}
// Only the level part moves on and the break-through part stays; NextBreakBattlePoint does the
// reverse.
int32_t CharacterItemModel::NextLevelBattlePoint() const
{
    return BattlePointOf(int64_t{NextLevelAtk()} + BreakThroughAtk(), int64_t{NextLevelLife()} + BreakThroughLife());
}
int32_t CharacterItemModel::NextBreakBattlePoint() const
{
    return BattlePointOf(int64_t{LevelAtk()} + NextBreakThroughAtk(), int64_t{LevelLife()} + NextBreakThroughLife());
}
std::string CharacterItemModel::Percent(float value) { return Engine::Format::Number(value, "P0"); }
// The two parts are added before formatting, so rounding happens once: 0.104 and 0.104 are
// formatted as 0.208, not as two rounded percentages.
std::string CharacterItemModel::LevelOffLineString() const { return Percent(LevelOffLine() + BreakThroughOffLine()); }

// ---- display texts ----

std::string CharacterItemModel::Text(int32_t id) const { return Localization::Instance().Get(id).value_or(""); }

// Saves writing the enum name and the cast. It expands to a call of Text, so it works only inside
// members of CharacterItemModel, and it is undefined again after the last use.
#define ZANDREL_TEXT(id) Text(static_cast<int32_t>(TranslationID::id))

// The ToNextLevel and ToNextBreak texts pass a value before, the arrow image name and a value
// after, so their translations have to use the placeholders {0}, {1} and {2} with those meanings.
std::string CharacterItemModel::BattlePointToNextLevelString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpLevel_CarBattlrPoint), BattlePoint(), Arrow,
                                     NextLevelBattlePoint());
}
// Energy comes from the break-through step alone, so a level-up leaves it unchanged and both sides
// of the arrow are equal.
std::string CharacterItemModel::CarEnergyToNextLevelString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpLevel_CarEnergy), Percent(CarEnergy()), Arrow,
                                     Percent(CarEnergy()));
}
std::string CharacterItemModel::CarEnergyToNextBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpLevel_CarEnergy), Percent(CarEnergy()), Arrow,
                                     Percent(NextBreakCarEnergy()));
}
// The break-through share is in both sums, so the two sides differ by the level gain alone.
std::string CharacterItemModel::AtkToNextLevelString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpLevel_CarAtk), int64_t{LevelAtk()} + BreakThroughAtk(),
                                     Arrow, int64_t{NextLevelAtk()} + BreakThroughAtk());
}
std::string CharacterItemModel::LifeToNextLevelString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpLevel_CarLife),
                                     int64_t{LevelLife()} + BreakThroughLife(), Arrow,
                                     int64_t{NextLevelLife()} + BreakThroughLife());
}
std::string CharacterItemModel::OffLineToNextLevelString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpLevel_CarOffLine),
                                     Percent(LevelOffLine() + BreakThroughOffLine()), Arrow,
                                     Percent(NextLevelOffLine() + BreakThroughOffLine()));
}
std::string CharacterItemModel::OffLineToNextBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpLevel_CarOffLine),
                                     Percent(LevelOffLine() + BreakThroughOffLine()), Arrow,
                                     Percent(LevelOffLine() + NextBreakThroughOffLine()));
}
// From here on the break texts come in pairs that share one translation: one call fills in the
// current value, its Next partner the value after the step.
std::string CharacterItemModel::BreakMaxLevelString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarMaxLevel), BreakMaxLevel());
}
std::string CharacterItemModel::NextBreakMaxLevelString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarMaxLevel), NextBreakMaxLevel());
}
std::string CharacterItemModel::BattlePointBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarBattlrPoint), BattlePoint());
}
std::string CharacterItemModel::BattlePointNextBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarBattlrPoint), NextBreakBattlePoint());
}
std::string CharacterItemModel::CarEnergyBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarEnergy), Percent(CarEnergy()));
}
std::string CharacterItemModel::CarEnergyNextBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarEnergy), Percent(NextBreakCarEnergy()));
}
std::string CharacterItemModel::AtkBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarAtk), int64_t{LevelAtk()} + BreakThroughAtk());
}
std::string CharacterItemModel::AtkNextBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarAtk),
                                     int64_t{LevelAtk()} + NextBreakThroughAtk());
}
std::string CharacterItemModel::LifeBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarLife),
                                     int64_t{LevelLife()} + BreakThroughLife());
}
std::string CharacterItemModel::LifeNextBreakString() const
{
    return Engine::Format::Composite(ZANDREL_TEXT(GarageCarUpBreak_CarLife),
                                     int64_t{LevelLife()} + NextBreakThroughLife());
}

// Builds one line from any number of prices followed by the fragment cost. Null prices are
// skipped, and a fragment count of 0 or less adds nothing, so no cost at all gives an empty text.
std::string CharacterItemModel::GetConsumeFormatString(const std::vector<const BigNumberPayment*>& payments,
                                                       int32_t frag) const
{
    std::string out;
    const std::optional<std::string> format = ZANDREL_TEXT(Character_CurrencyConsumeFormat);
    for (const auto* payment : payments)
        if (payment) out += PlayerCharacter::ConverPaymentString(payment, format, 50, 1.0f);
    if (frag > 0) {
        const auto fragment = GameDataSet::Instance().GetFragmentItemData(CharacterFragID());
        out += Engine::Format::Composite(ZANDREL_TEXT(Character_FragMentConsumeFormat),
                                         fragment ? fragment->IconName : std::string(), FragCount(), frag);
    }
    return out;
}

#undef ZANDREL_TEXT

// ---- view state ----

void CharacterItemModel::SetChoose(bool value) { SetProperty(choose, value, "Choose"); }
void CharacterItemModel::SetAddFragCount(int32_t value) { SetProperty(addFragCount, value, "AddFragCount"); }
void CharacterItemModel::SetLevelUpTrigger(Trigger value) { SetProperty(levelUpTrigger, std::move(value), "LevelUpTrigger"); }
// OnItemChanged fires this trigger without a null check, so the new one must not be null.
void CharacterItemModel::SetUnlockFxTrigger(Trigger value)
{
    SetProperty(unlockFxTrigger, std::move(value), "UnlockFxTrigger");
}
void CharacterItemModel::SetLevelUpFxTrigger(Trigger value)
{
    SetProperty(levelUpFxTrigger, std::move(value), "LevelUpFxTrigger");
}

// ---- CharacterShowAbilityItemModel ----

CharacterShowAbilityItemModel::CharacterShowAbilityItemModel(std::shared_ptr<CharacterItemModel> car)
    : owner(std::move(car))
{
}

CharacterShowAbilityItemModel::~CharacterShowAbilityItemModel() = default;

// Adds a weapon to the sum; earlier weapons stay. The callback is shared: the last one passed
// replaces the others and is called for each weapon. Nothing is summed here, so LoadAbilityData
// has to be called once after the weapons are added. A null model changes nothing, not even the
// callback.
void CharacterShowAbilityItemModel::SetWeaponModel(std::shared_ptr<WeaponItemModel> model, Callback callback)
{
    if (!model) return;
    // Held by pointer, so the entry keeps its address when the vector grows.
    auto watch = std::make_unique<WatchedEntry<WeaponItem>>();
    watch->Set(model->NestWeaponItemMsg(), [this](std::string_view name) {
        if (name != "Level") return;
        // AddAbilityValue adds to what is there, so without clearing the old totals would be
        // counted twice. The full recount also covers weapons whose level did not change.
        abilities.clear();
        LoadAbilityData();
        if (onAbilityValueChanged) onAbilityValueChanged(this);
    });
    watches.push_back(std::move(watch));
    requireWeapons.push_back(std::move(model));
    onAbilityValueChanged = std::move(callback);
}

// Adds the car's fixed values and then each weapon's values at its current level. It does not
// clear first, so a second call on filled totals doubles them. A fixed 0.5 and a weapon's 0.2 for
// the same id give 0.7.
void CharacterShowAbilityItemModel::LoadAbilityData()
{
    if (owner && owner->NestCharacterItemData())
        for (const auto& fixed : owner->NestCharacterItemData()->FixedAbilitys)
            AddAbilityValue(fixed.AbilityID, fixed.AbilityValue);
    for (const auto& weapon : requireWeapons)
        for (const auto& row : weapon->NestAbilityUpgradeDatas())
            if (row) AddAbilityValue(row->AbilityAttribute, row->AbilityValues.GetValue(weapon->CurrentLevel()));
}

void CharacterShowAbilityItemModel::AddAbilityValue(const std::string& abilityID, float value)
{
    abilities[abilityID] += value;
}

// Uses find, since operator[] would add an entry for each id asked and cannot be used in a const
// method. An id without a value reads 0.
float CharacterShowAbilityItemModel::GetAbilityValue(const std::string& abilityID) const
{
    const auto it = abilities.find(abilityID);
    return it == abilities.end() ? 0.0f : it->second;
}

// Stops the recounts by dropping the watches, and releases the callback with what it captured. The
// totals already counted stay readable.
void CharacterShowAbilityItemModel::ClearWeaponModel()
{
    watches.clear();
    onAbilityValueChanged = nullptr;
}

} // namespace Corvane::Zandrel
