/*
 * Presents a wingman's table record, upgrade record and inventory entry as bindable properties:
 * texts, level, fragment costs, combat values and view state. Costs, progress and combat values
 * are computed on each read from Level and from CurFragmentCount, which asks BagManager.
 * SetMessage attaches the inventory entry and begins to follow the fragment entry that pays for
 * this wingman; a change of its amount makes OnFragmentChanged announce the properties that depend
 * on it. Changes of the inventory entry itself are not followed, so RefreshProperty is the way to
 * announce them, and callers run RefreshRedPoint themselves.
 */
#include "client/models/WingmanItemModel.h"

#include "client/mirrors/BagManager.h"
#include "client/models/FragmentItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/ICommand.h"
#include "engine/Format.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/WingmanContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "ui/shell/RedPointManager.h"

ZANDREL_REFLECT(Corvane::Zandrel::WingmanItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::WingmanItemModel;
    prop("ItemID", &M::ItemID);
    prop("ItemName", &M::ItemName);
    prop("Description", &M::Description);
    prop("UpgradeDesc", &M::UpgradeDesc);
    prop("IconName", &M::IconName);
    prop("AssetName", &M::AssetName);
    prop("UnlockDesFormatString", &M::UnlockDesFormatString);
    prop("LockStatus", &M::LockStatus);
    prop("IsUnlock", &M::IsUnlock);
    prop("IsNew", &M::IsNew);
    prop("Level", &M::Level);
    prop("LevelString", &M::LevelString);
    prop("NameLevelString", &M::NameLevelString);
    prop("IsMaxLevel", &M::IsMaxLevel);
    prop("CurFragmentCount", &M::CurFragmentCount);
    prop("UnlockCostFrag", &M::UnlockCostFrag);
    prop("CanUnlock", &M::CanUnlock);
    prop("UnlockProgress", &M::UnlockProgress);
    prop("UnlockProgressString", &M::UnlockProgressString);
    prop("UpgradeCostFrag", &M::UpgradeCostFrag);
    prop("CanUpgrade", &M::CanUpgrade);
    prop("UpgradeProgress", &M::UpgradeProgress);
    prop("UpgradeProgressString", &M::UpgradeProgressString);
    prop("CountProcess", &M::CountProcess);
    prop("LevelProcess", &M::LevelProcess);
    prop("LevelUpIndex", &M::LevelUpIndex);
    prop("AttackName", &M::AttackName);
    prop("SpeedName", &M::SpeedName);
    prop("CurrentAttack", &M::CurrentAttack);
    prop("CurrentSpeed", &M::CurrentSpeed);
    prop("NextAttack", &M::NextAttack);
    prop("NextSpeed", &M::NextSpeed);
    prop("AttackProgress", &M::AttackProgress);
    prop("SpeedProgress", &M::SpeedProgress);
    prop("AttackToNextLevelString", &M::AttackToNextLevelString);
    prop("SpeedToNextLevelString", &M::SpeedToNextLevelString);
    // From here to the triggers each property also registers a setter, so a binding can write it;
    // the ones above are read-only.
    prop("AddFragCount", &M::AddFragCount, &M::SetAddFragCount);
    prop("IsEquiped", &M::IsEquiped, &M::SetIsEquiped);
    prop("Choose", &M::Choose, &M::SetChoose);
    prop("CountProcessShow", &M::CountProcessShow, &M::SetCountProcessShow);
    prop("NewUnlockStageIndex", &M::NewUnlockStageIndex, &M::SetNewUnlockStageIndex);
    prop("DescDetailOpening", &M::DescDetailOpening, &M::SetDescDetailOpening);
    prop("LevelUpTrigger", &M::LevelUpTrigger, &M::SetLevelUpTrigger);
    prop("ItemUnlockTrigger", &M::ItemUnlockTrigger, &M::SetItemUnlockTrigger);
    prop("DescDetailOpenTrigger", &M::DescDetailOpenTrigger, &M::SetDescDetailOpenTrigger);
    prop("DescDetailCloseTrigger", &M::DescDetailCloseTrigger, &M::SetDescDetailCloseTrigger);
    prop("ShowInfoCommand", &M::ShowInfoCommand);
    prop("SelectCommand", &M::SelectCommand);
    prop("UnlockCommand", &M::UnlockCommand);
    prop("UpgradeCommand", &M::UpgradeCommand);
    prop("EquipCommand", &M::EquipCommand);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::AnimatorTrigger;

// Passed as the middle argument of the two next-level texts.
constexpr const char* Arrow = "BG_jiantou";

std::string TextOf(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or("");
}

std::string TextOf(int32_t id)
{
    return Localization::Instance().Get(id).value_or("");
}

float Ratio(int64_t a, int64_t b)
{
    // Divides as double, so 30 of 40 gives 0.75 where integer division would give 0, and large
    // 64-bit counts keep more precision until the final narrowing. The result is not capped: 50 of
    // 40 gives 1.25.
    return static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
}
} // namespace

// A model without records: ItemID is empty, Level is 0 until an entry is attached, and
// AttackProgress is 1.
WingmanItemModel::WingmanItemModel() : WingmanItemModel(nullptr, nullptr) {}

WingmanItemModel::WingmanItemModel(std::shared_ptr<const WingmanData> row,
                                   std::shared_ptr<const WingmanUpgradeData> upgradeRow)
    : data(std::move(row)), upgrade(std::move(upgradeRow)), levelUpTrigger(std::make_shared<AnimatorTrigger>()),
      itemUnlockTrigger(std::make_shared<AnimatorTrigger>()),
      descDetailCloseTrigger(std::make_shared<AnimatorTrigger>()),
      descDetailOpenTrigger(std::make_shared<AnimatorTrigger>())
{
    // Texts are looked up when read, so announcing every property is enough to show them in the
    // new language.
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

WingmanItemModel::~WingmanItemModel() = default;

void WingmanItemModel::SetMessage(std::shared_ptr<WingmanMessage> value)
{
    if (!value) return;
    // The null callback means that later changes of the entry are not announced by this model.
    message.Set(std::move(value), nullptr);
    NotifyAllPropertiesChanged();
    // One follower of the fragment entry, however often an entry is attached.
    fragment.Set(CostFragmentItem(), [this](std::string_view name) { OnFragmentChanged(name); });
}

void WingmanItemModel::OnFragmentChanged(std::string_view name)
{
    // The properties below are computed from the fragment amount when read, so announcing their
    // names is all that is needed. Other changes of the entry, an empty name included, are
    // ignored.
    if (name != "Amount") return;
    for (const char* n :
         {"UnlockProgress", "UnlockProgressString", "UpgradeProgress", "UpgradeProgressString", "CanUnlock", "CanUpgrade"})
        NotifyPropertyChanged(n);
}

void WingmanItemModel::RefreshProperty(std::string_view propertyName)
{
    if (propertyName.empty()) NotifyAllPropertiesChanged();
    else NotifyPropertyChanged(propertyName);
}

void WingmanItemModel::RefreshRedPoint()
{
    // The red dots hold items by identity only; the alias owns nothing.
    const std::shared_ptr<const void> self(std::shared_ptr<const void>(), this);
    // Adding and removing pass the same address, so both calls speak of the same item.
    if (CanUpgrade()) RedPointUtility::AddItem(BaseNodeType::WingmanUpgrade, self);
    else RedPointUtility::RemoveItem(BaseNodeType::WingmanUpgrade, self);
}

std::shared_ptr<FragmentItemModel> WingmanItemModel::CostFragmentItemModel() const
{
    // The model supplies the amount, while CostFragmentItem below supplies the entry whose changes
    // are followed. Both use the same fragment id.
    return data ? BagManager::Instance().GetFragmentItemModel(data->UpgradeCostFrag) : nullptr;
}

std::shared_ptr<FragmentItem> WingmanItemModel::CostFragmentItem() const
{
    if (!data) return nullptr;
    const auto* entry = BagManager::Instance().FragmentItemDic().Find(data->UpgradeCostFrag);
    return entry ? *entry : nullptr;
}

int64_t WingmanItemModel::CurFragmentCount() const
{
    const auto model = CostFragmentItemModel();
    return model ? model->Amount() : 0;
}

std::string WingmanItemModel::ItemID() const { return data ? data->ItemID : std::string(); }
std::string WingmanItemModel::ItemName() const { return data ? TextOf(data->ItemName) : std::string(); }
std::string WingmanItemModel::Description() const { return data ? TextOf(data->Description) : std::string(); }
std::string WingmanItemModel::UpgradeDesc() const { return data ? TextOf(data->UpgradeDesc) : std::string(); }
std::string WingmanItemModel::IconName() const { return data ? data->IconName : std::string(); }
std::string WingmanItemModel::AssetName() const { return data ? data->AssetName : std::string(); }
std::string WingmanItemModel::UnlockDesFormatString() const
{
    return data ? TextOf(data->UnlockDesFormat) : std::string();
}

ItemLockStatus WingmanItemModel::LockStatus() const
{
    return message ? message->LockStatus() : ItemLockStatus::Lock;
}

bool WingmanItemModel::IsUnlock() const { return message && message->LockStatus() == ItemLockStatus::Unlock; }
bool WingmanItemModel::IsNew() const { return message && message->IsNew(); }

int32_t WingmanItemModel::Level() const
{
    // The entry's level wins; before it arrives the record's InitLevel serves, so combat values
    // and costs can already be shown.
    if (message) return message->Level();
    return data ? data->InitLevel : 0;
}

std::string WingmanItemModel::LevelString() const { return Engine::Format::Composite("Lv{0}", Level()); }
std::string WingmanItemModel::NameLevelString() const { return ItemName() + LevelString(); }
int32_t WingmanItemModel::MaxLevel() const { return upgrade ? upgrade->MaxLevel : 0; }

bool WingmanItemModel::IsMaxLevel() const
{
    // Needs an entry as well as an upgrade record: with InitLevel alone the answer is false, even
    // at MaxLevel.
    return message && upgrade && message->Level() >= upgrade->MaxLevel;
}

int32_t WingmanItemModel::UnlockCostFrag() const { return data ? data->UnlockCostFrag : 0; }

bool WingmanItemModel::CanUnlock() const
{
    // An unlocked wingman cannot be unlocked again, whatever its fragments. Otherwise an exact
    // match suffices: 40 fragments for a cost of 40 give true.
    if (IsUnlock()) return false;
    return CurFragmentCount() >= UnlockCostFrag();
}

float WingmanItemModel::UnlockProgress() const { return Ratio(CurFragmentCount(), UnlockCostFrag()); }

std::string WingmanItemModel::UnlockProgressString() const
{
    return Engine::Format::Composite("{0}/{1}", CurFragmentCount(), UnlockCostFrag());
}

int32_t WingmanItemModel::UpgradeCostFrag() const
{
    // Read at the present level, so this is the price of the step that leaves that level.
    return upgrade ? upgrade->UpgradeCostFragColumn.GetValue(Level()) : 0;
}

// The test stops at the maximum level, so no cost is looked up there.
bool WingmanItemModel::CanUpgrade() const { return !IsMaxLevel() && CurFragmentCount() >= UpgradeCostFrag(); }
float WingmanItemModel::UpgradeProgress() const { return Ratio(CurFragmentCount(), UpgradeCostFrag()); }

std::string WingmanItemModel::UpgradeProgressString() const
{
    return Engine::Format::Composite("{0}/{1}", CurFragmentCount(), UpgradeCostFrag());
}

std::string WingmanItemModel::AttackName() const { return upgrade ? TextOf(upgrade->AttackNameKey) : std::string(); }
std::string WingmanItemModel::SpeedName() const { return upgrade ? TextOf(upgrade->SpeedNameKey) : std::string(); }
int32_t WingmanItemModel::CurrentAttack() const { return upgrade ? upgrade->AttackColumn.GetValue(Level()) : 0; }
int32_t WingmanItemModel::CurrentSpeed() const { return upgrade ? upgrade->SpeedColumn.GetValue(Level()) : 0; }

int32_t WingmanItemModel::NextAttack() const
{
    if (!upgrade) return 0;
    // With MaxLevel 10, level 4 reads the value for level 5, while an entry at level 10 reads
    // level 10 again. The column is then not asked for a level past the maximum, and the next
    // value equals the current one.
    return upgrade->AttackColumn.GetValue(IsMaxLevel() ? Level() : Level() + 1);
}

int32_t WingmanItemModel::NextSpeed() const
{
    if (!upgrade) return 0;
    // Must keep the same rule as NextAttack, so that both next values belong to the same level.
    return upgrade->SpeedColumn.GetValue(IsMaxLevel() ? Level() : Level() + 1);
}

float WingmanItemModel::AttackProgress() const
{
    // A missing or non-positive maximum shows full progress and keeps zero out of the division.
    // Otherwise 150 of 600 gives 0.25.
    if (!upgrade || upgrade->AttackMaxValue <= 0) return 1.0f;
    return Ratio(CurrentAttack(), upgrade->AttackMaxValue);
}

float WingmanItemModel::SpeedProgress() const
{
    if (!upgrade || upgrade->SpeedMaxValue <= 0) return 1.0f;
    return Ratio(CurrentSpeed(), upgrade->SpeedMaxValue);
}

std::string WingmanItemModel::AttackToNextLevelString() const
{
    // The translated text places the values: {0} is the present attack, {1} the Arrow name and {2}
    // the next attack. At the maximum level {0} and {2} are equal.
    return Engine::Format::Composite(TextOf(TranslationID::WingmanUpLevel_WingmanAtk), CurrentAttack(), Arrow,
                                     NextAttack());
}

std::string WingmanItemModel::SpeedToNextLevelString() const
{
    return Engine::Format::Composite(TextOf(TranslationID::WingmanUpLevel_WingmanSpeed), CurrentSpeed(), Arrow,
                                     NextSpeed());
}

void WingmanItemModel::SetAddFragCount(int32_t value) { SetProperty(addFragCount, value, "AddFragCount"); }
void WingmanItemModel::SetIsEquiped(bool value) { SetProperty(isEquiped, value, "IsEquiped"); }
void WingmanItemModel::SetChoose(bool value) { SetProperty(choose, value, "Choose"); }
void WingmanItemModel::SetCountProcessShow(int64_t value) { SetProperty(countProcessShow, value, "CountProcessShow"); }

void WingmanItemModel::SetNewUnlockStageIndex(int64_t value)
{
    SetProperty(newUnlockStageIndex, value, "NewUnlockStageIndex");
}

void WingmanItemModel::SetDescDetailOpening(bool value)
{
    // A false result means that the value did not change, so setting the same state twice does not
    // start the animation again.
    if (!SetProperty(descDetailOpening, value, "DescDetailOpening")) return;
    // The trigger is picked at this moment, after the change was announced, so one replaced
    // through its setter counts from the next change. It may be null, since the setters do not
    // refuse null.
    const auto& trigger = value ? descDetailOpenTrigger : descDetailCloseTrigger;
    if (trigger) trigger->SetTrigger();
}

void WingmanItemModel::SetLevelUpTrigger(Trigger value) { SetProperty(levelUpTrigger, std::move(value), "LevelUpTrigger"); }

void WingmanItemModel::SetItemUnlockTrigger(Trigger value)
{
    SetProperty(itemUnlockTrigger, std::move(value), "ItemUnlockTrigger");
}

void WingmanItemModel::SetDescDetailOpenTrigger(Trigger value)
{
    // Replaces the trigger that SetDescDetailOpening fires on opening; with null the state still
    // changes but no animation starts.
    SetProperty(descDetailOpenTrigger, std::move(value), "DescDetailOpenTrigger");
}

void WingmanItemModel::SetDescDetailCloseTrigger(Trigger value)
{
    SetProperty(descDetailCloseTrigger, std::move(value), "DescDetailCloseTrigger");
}

} // namespace Corvane::Zandrel
