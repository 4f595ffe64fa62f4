/*
 * Shows one reward, given as a type, an ID and an amount, as an icon, name, description and count,
 * whichever item table it comes from. SetRewardItemInfo stores the three inputs and runs the table
 * lookup; a language change runs the same lookup again from the stored values, which is why they
 * are kept beside the results. Entries built from a bare icon and count skip the lookup. The count
 * also feeds a text copy, and can be replaced by the workshop's output. DoFly starts the flight to
 * a counter by raising an event, by default for bound views to react to.
 */
#include "client/models/RewardItemModel.h"

#include "client/mirrors/BagManager.h"
#include "core/numbers/BigNumberUtility.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/ICommand.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"

#include <cmath>
#include <limits>

ZANDREL_REFLECT(Corvane::Zandrel::RewardItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::RewardItemModel;
    prop("ItemType", &M::ItemType);
    prop("ItemID", &M::ItemID, &M::SetItemID);
    prop("Name", &M::Name, &M::SetName);
    prop("IconName", &M::IconName, &M::SetIconName);
    prop("Desc", &M::Desc, &M::SetDesc);
    prop("CollectCount", &M::CollectCount, &M::SetCollectCount);
    prop("IsScaleAnimate", &M::IsScaleAnimate, &M::SetIsScaleAnimate);
    prop("FlyEvent", &M::FlyEvent, &M::SetFlyEvent);
    prop("FlyDone", &M::FlyDone, &M::SetFlyDone);
    prop("Count", &M::Count, &M::SetCount);
    prop("TargetType", &M::GetTargetType, &M::SetTargetType);
    prop("FlyFinishCommand", &M::FlyFinishCommand, &M::SetFlyFinishCommand);
    prop("AllCount", &M::AllCount);
    prop("RewardString", &M::RewardString);
    prop("FlyTargetType", &M::FlyTargetType);
}

namespace Corvane::Zandrel {

namespace {

std::string Localised(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or(std::string());
}

// amount x the record's Amount, held to the 32-bit range rather than wrapping round.
int32_t CurrencyCount(int32_t amount, int32_t perUnit)
{
    // The product is taken in 64 bits, where two 32-bit factors cannot overflow: 50000 x 50000 is
    // 2500000000 and comes back as 2147483647.
    const int64_t product = static_cast<int64_t>(amount) * perUnit;
    if (product > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (product < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}

// A float product as a count: the integer part, held to the 32-bit range (NaN counts 0).
int32_t WholeCount(float value)
{
    // Must come first: NaN fails both comparisons below and would reach the cast, whose result is
    // then undefined.
    if (std::isnan(value)) return 0;
    // As a float this constant rounds up to 2147483648, so the test catches each value that no
    // longer fits; the next smaller float is 2147483520. The cast below then drops the fraction
    // toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace

// The other constructors delegate here, so each entry has its trigger, its fly event and its
// language subscription before any value is set.
RewardItemModel::RewardItemModel()
    : isScaleAnimate(std::make_shared<DataBinding::AnimatorTrigger>()), flyEvent(std::make_shared<::BooleanEvent>())
{
    SubscribeLanguage();
}

RewardItemModel::RewardItemModel(const Reward& reward) : RewardItemModel()
{
    SetRewardItemInfo(reward.ItemType, reward.ItemID, reward.Amount);
}

// Leaves localizationData alone, as there is no table record to read a translated name from.
RewardItemModel::RewardItemModel(const std::string& icon, int32_t countValue) : RewardItemModel()
{
    SetIconName(icon);
    SetCount(countValue);
}

RewardItemModel::RewardItemModel(const std::string& id, const std::string& icon, int32_t countValue) : RewardItemModel()
{
    itemID = id;
    SetIconName(icon);
    SetCount(countValue);
}

RewardItemModel::~RewardItemModel() = default;

void RewardItemModel::SubscribeLanguage()
{
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { OnLanguageChanged(); });
}

// Repeats the lookup with the stored inputs, which rewrites the icon and count along with the
// translated texts. A count set by other means since then gives way to the one derived from
// amount.
void RewardItemModel::OnLanguageChanged()
{
    if (localizationData) SetRewardItemBaseInfo(itemType, itemID, amount);
}

// The inputs are stored before the lookup because it can end early: with an unknown ID they are
// still there for the next language change.
void RewardItemModel::SetRewardItemInfo(Corvane::Zandrel::ItemType type, const std::string& id, int32_t amountValue)
{
    itemType = type;
    itemID = id;
    amount = amountValue;
    localizationData = true;
    SetRewardItemBaseInfo(type, id, amountValue);
}

// Finds the record in the table that belongs to the type and applies it. If there is no record it
// returns before changing anything, so earlier values stay. The fly target is written for gold,
// diamonds, tickets and reputation; the other cases leave it as it was.
void RewardItemModel::SetRewardItemBaseInfo(Corvane::Zandrel::ItemType type, const std::string& id, int32_t amountValue)
{
    const GameDataSet& data = GameDataSet::Instance();
    // Icon, name, description (when the record has one) and count, in that order.
    auto apply = [this](const std::string& icon, const std::string& text, const std::string* description,
                        int32_t countValue) {
        SetIconName(icon);
        SetName(text);
        // Null means the type has no description, and the present one is kept; an empty string
        // would overwrite it.
        if (description) SetDesc(*description);
        SetCount(countValue);
    };
    switch (type) {
    case ItemType::Currency: {
        const auto record = data.GetCurrencyItemData(id);
        if (!record) return;
        const std::string description = Localised(record->Description);
        // A currency record stands for a bundle, so the count is a product: an amount of 3 with a
        // record Amount of 100 shows 300. The other types show the amount itself.
        apply(record->IconName, Localised(record->Name), &description, CurrencyCount(amountValue, record->Amount));
        if (record->CurrencyType == CurrencyType::Gold)
            SetTargetType(TargetType::Gold);
        else if (record->CurrencyType == CurrencyType::Diamond)
            SetTargetType(TargetType::Diamond);
        else if (record->CurrencyType == CurrencyType::Ticket)
            SetTargetType(TargetType::Ticket);
        return;
    }
    // Has its own case so that it does not reach the default branch and log a warning; there is
    // nothing to look up.
    case ItemType::Advertisement:
        return;
    case ItemType::PowerupItem: {
        const auto record = data.GetPowerupItemData(id);
        // The one lookup here that logs a missing record; the other types return silently.
        if (!record) {
            Engine::Debug::LogError("PowerupItemData is null. PowerupItemData = " + id);
            return;
        }
        const std::string description = Localised(record->Descript);
        apply(record->IconName, Localised(record->ItemName), &description, amountValue);
        return;
    }
    case ItemType::Character: {
        const auto record = data.GetCharacterItemData(id);
        if (!record) return;
        const std::string description = Localised(record->Description);
        apply(record->IconName, Localised(record->Name), &description, amountValue);
        return;
    }
    case ItemType::Weapon: {
        const auto record = data.GetWeaponItemData(id);
        if (!record) return;
        const std::string description = Localised(record->Description);
        apply(record->IconName, Localised(record->Name), &description, amountValue);
        return;
    }
    case ItemType::Decorate: {
        const auto record = data.GetDecorateItemData(id);
        if (!record) return;
        // No description is passed for this type, so Desc keeps its value.
        apply(record->IconName, Localised(record->Name), nullptr, amountValue);
        return;
    }
    case ItemType::SpecialItem: {
        const auto record = data.GetSpecialItemData(id);
        if (!record) return;
        const std::string description = Localised(record->Description);
        apply(record->IconName, Localised(record->Name), &description, amountValue);
        return;
    }
    case ItemType::Package: {
        const auto record = data.GetPackageItemData(id);
        if (!record) return;
        // Name and description are used as the record holds them, without a localisation lookup,
        // so a language change does not alter them.
        apply(record->IconName, record->Name, &record->Description, amountValue);
        return;
    }
    case ItemType::Wingman: {
        const auto record = data.GetWingmanData(id);
        if (!record) return;
        const std::string description = Localised(record->Description);
        apply(record->IconName, Localised(record->ItemName), &description, amountValue);
        return;
    }
    case ItemType::Fragment: {
        const auto record = data.GetFragmentItemData(id);
        if (!record) return;
        const std::string description = Localised(record->Description);
        apply(record->IconName, Localised(record->Name), &description, amountValue);
        return;
    }
    case ItemType::ValuableItem: {
        const auto record = data.GetValuableItemData(id);
        if (!record) return;
        const std::string description = Localised(record->Description);
        apply(record->IconName, Localised(record->Name), &description, amountValue);
        return;
    }
    case ItemType::Reputation: {
        // Reputation has no record: the counter's own name and icon, and it flies to its counter.
        apply("Icon_Reputation", Localization::Instance().Get(TranslationID::GarageMenu_Score).value_or(""), nullptr,
              amountValue);
        SetTargetType(TargetType::Reputation);
        return;
    }
    default:
        Engine::Debug::LogWarning("Invalid ItemType.");
        return;
    }
}

// With checkTargetType set, an entry without a target does not fly; with false the event is raised
// whatever the target. The event can be null, since SetFlyEvent accepts any pointer.
void RewardItemModel::DoFly(bool checkTargetType)
{
    if (checkTargetType && targetType == TargetType::None) return;
    if (flyEvent) flyEvent->Raise(true);
}

// Treats the stored amount as minutes of workshop production and shows what the workshop yields in
// that time at its current level. The amount must therefore have been set through
// SetRewardItemInfo beforehand.
void RewardItemModel::RefreshUseWorkshopRewardCount()
{
    itemID = "Gold_One";
    const GameDataSet& data = GameDataSet::Instance();
    const int32_t level = BagManager::Instance().GetHomeBuildLevel(HomeBuildType::Workshop);
    const auto levelData = data.GetHomeWorkshopLevelData(level);
    const auto& workshop = data.homeWorkshopData;
    // Without the workshop's rows, or with a production period that is not positive, there is no
    // output to count: the entry shows none rather than a quotient of nothing.
    if (!levelData || !workshop || workshop->RewardMinute <= 0) {
        Engine::Debug::LogWarning("Workshop reward count: no workshop output at level " + std::to_string(level));
        SetCount(0);
    } else {
        const int32_t rewardAmount = levelData->RewardAmount.ToInt32();
        // Divides as floats to keep the fraction: a reward of 100 per 8 minutes is 12.5 a minute,
        // so 20 minutes give 250, where integer division would give 240. The check above
        // guarantees a divisor of at least 1.
        const float perMinute = static_cast<float>(rewardAmount) / static_cast<float>(workshop->RewardMinute);
        SetCount(WholeCount(perMinute * static_cast<float>(amount)));
    }
    // itemID was assigned directly, without an announcement, and computed values such as
    // FlyTargetType depend on it, so everything is announced.
    NotifyAllPropertiesChanged();
}

void RewardItemModel::SetIsScaleAnimate(std::shared_ptr<DataBinding::AnimatorTrigger> value)
{
    SetProperty(isScaleAnimate, std::move(value), "IsScaleAnimate");
}

void RewardItemModel::SetFlyEvent(std::shared_ptr<::BooleanEvent> value)
{
    SetProperty(flyEvent, std::move(value), "FlyEvent");
}

void RewardItemModel::SetCount(int32_t value)
{
    // CollectCount is the count as text and follows it when SetProperty reports a change. Setting
    // the same count again leaves a separately set text in place.
    if (SetProperty(count, value, "Count")) SetCollectCount(std::to_string(value));
}

void RewardItemModel::SetFlyFinishCommand(std::shared_ptr<DataBinding::ICommand> value)
{
    SetProperty(flyFinishCommand, std::move(value), "FlyFinishCommand");
}

std::string RewardItemModel::AllCount() const
{
    return BigNumberUtility::ConvertBigNumberToString(BigNumber(count), 1000, false);
}

std::string RewardItemModel::RewardString() const
{
    // The pattern receives the icon name as {0}, the number 90 as {1} and the count as {2}. If the
    // text is missing, the pattern is empty and so is the result.
    const std::string pattern =
        Localization::Instance().Get(static_cast<int32_t>(TranslationID::SimpleReward_StringFormat)).value_or("");
    return Engine::Format::Composite(pattern, iconName, 90, count);
}

// Works the target out from the type and ID on each read, independently of the stored targetType
// that DoFly checks. Special items have one just in the energy category, currencies for diamonds
// and gold; the rest give None.
RewardItemModel::TargetType RewardItemModel::FlyTargetType() const
{
    const GameDataSet& data = GameDataSet::Instance();
    if (itemType == ItemType::SpecialItem) {
        // Find returns a pointer to the table's entry, null for an unknown ID, and the entry may
        // itself be null, so both are tested before the record is read.
        const auto* record = data.specialItemDataDictionary.Find(itemID);
        return record && *record && (*record)->ItemCategory == SpecialItemData::Category::Energy ? TargetType::Energy
                                                                                                 : TargetType::None;
    }
    if (itemType == ItemType::Currency) {
        const auto* record = data.currencyItemDataDictionary.Find(itemID);
        if (!record || !*record) return TargetType::None;
        if ((*record)->CurrencyType == CurrencyType::Diamond) return TargetType::Diamond;
        if ((*record)->CurrencyType == CurrencyType::Gold) return TargetType::Gold;
    }
    return TargetType::None;
}

} // namespace Corvane::Zandrel
