/*
 * Joins a decoration's table record, the player's inventory entry for it and the car it belongs
 * to, and offers the result to bound views. The record is fixed at construction, while the entry
 * and the car are attached later through their setters, so the getters have to give an answer at
 * every stage in between. Pushes on the entry arrive in OnMessageChanged, which translates the
 * message's property names into the names bound here. The red dot depends on entry and car
 * together and is recomputed from both by RefreshRedPoint.
 */
#include "client/models/DecorateItemModel.h"

#include "client/mirrors/PlayerCharacter.h"
#include "client/models/CharacterItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/ICommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/DecorateDataContainer.h"
#include "gamedata/text/Localization.h"
#include "ui/shell/RedPointManager.h"

ZANDREL_REFLECT(Corvane::Zandrel::DecorateItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::DecorateItemModel;
    prop("ItemID", &M::ItemID);
    prop("ItemIcon", &M::ItemIcon);
    prop("FrameName", &M::FrameName);
    prop("ItemName", &M::ItemName);
    prop("AssetName", &M::AssetName);
    prop("Category", &M::Category);
    prop("SpecialCharacter", &M::SpecialCharacter);
    prop("UnlockType", &M::UnlockType);
    prop("LockState", &M::LockState);
    prop("IsOwnItem", &M::IsOwnItem);
    prop("IsNewFlag", &M::IsNewFlag);
    prop("IsEquiped", &M::IsEquiped);
    prop("UnlockPaymentString", &M::UnlockPaymentString);
    prop("IsSelect", &M::IsSelect, &M::SetIsSelect);
    prop("IsPlayUnlockFx", &M::IsPlayUnlockFx, &M::SetIsPlayUnlockFx);
    prop("IsPlayUnlock", &M::IsPlayUnlock, &M::SetIsPlayUnlock);
    prop("SelectCommand", &M::SelectCommand);
    prop("EquipCommand", &M::EquipCommand);
    prop("BuyCommand", &M::BuyCommand);
}

namespace Corvane::Zandrel {

DecorateItemModel::DecorateItemModel(std::shared_ptr<const DecorateItemData> data)
    : data(std::move(data)), isPlayUnlockFx(std::make_shared<DataBinding::AnimatorTrigger>()),
      isPlayUnlock(std::make_shared<DataBinding::AnimatorTrigger>())
{
    // ItemName is looked up in the current language at each read, so announcing the change is
    // enough.
    languageChanged = Localization::Instance().LanguageChanged.Subscribe([this] { NotifyAllPropertiesChanged(); });
}

DecorateItemModel::~DecorateItemModel() = default;

void DecorateItemModel::SetDecorateItemMsg(std::shared_ptr<DecorateItem> message)
{
    if (!message) return;
    // The entry is attached before the notification below, because LockState, IsOwnItem and
    // IsNewFlag read it when the views ask again. The red dot is not touched here; it is
    // recomputed on an IsNew push or by a direct call.
    itemMsg.Set(std::move(message), [this](std::string_view name) { OnMessageChanged(name); });
    NotifyAllPropertiesChanged();
}

void DecorateItemModel::OnMessageChanged(std::string_view name)
{
    // LockState and IsOwnItem both derive from LockStatus, so one push has to announce both names.
    if (name == "LockStatus") {
        NotifyPropertyChanged("LockState");
        NotifyPropertyChanged("IsOwnItem");
        // SetIsPlayUnlock can store null, hence the check.
        if (isPlayUnlock) isPlayUnlock->SetTrigger();
    } else if (name == "IsNew") {
        NotifyPropertyChanged("IsNewFlag");
        RefreshRedPoint();
    }
}

void DecorateItemModel::RefreshRedPoint()
{
    // Anything other than a decal counts under the colour node, including a model without a
    // record, whose Category reads as Color.
    const auto node =
        Category() == DecorateCategory::Decal ? BaseNodeType::NewCharacterDecal : BaseNodeType::NewCharacterColor;
    // The red dots hold items by identity only; the alias owns nothing.
    const std::shared_ptr<const void> self(std::shared_ptr<const void>(), this);
    // The car may not be attached yet, so it is tested before it is asked for ownership. The other
    // branch is just as necessary: it takes the dot away once the decoration is no longer new.
    if (IsNewFlag() && requireCharacterModel && requireCharacterModel->IsOwnItem()) RedPointUtility::AddItem(node, self);
    else RedPointUtility::RemoveItem(node, self);
}

void DecorateItemModel::SetRequireCharacterModel(std::shared_ptr<CharacterItemModel> value)
{
    SetProperty(requireCharacterModel, std::move(value), "RequireCharacterModel");
}

const std::string& DecorateItemModel::ItemID() const
{
    // The method returns a reference, so the empty result needs an object that outlives the call;
    // a temporary would dangle.
    static const std::string none;
    return data ? data->ItemID() : none;
}

std::string DecorateItemModel::ItemIcon() const { return data ? data->IconName : std::string(); }
std::string DecorateItemModel::FrameName() const { return data ? data->FrameName : std::string(); }

std::string DecorateItemModel::ItemName() const
{
    return data ? Localization::Instance().Get(std::string_view(data->Name)).value_or("") : std::string();
}

const std::string& DecorateItemModel::AssetName() const
{
    static const std::string none;
    return data ? data->AssetName : none;
}

DecorateCategory DecorateItemModel::Category() const { return data ? data->Category : DecorateCategory::Color; }
std::string DecorateItemModel::SpecialCharacter() const { return data ? data->SpecialCharacter : std::string(); }

UnlockType DecorateItemModel::UnlockType() const
{
    return data ? data->UnlockType : Corvane::Zandrel::UnlockType::None;
}

// Without an inventory entry the state reads as Lock, so a decoration is not owned until its entry
// has been attached and says Unlock.
ItemLockStatus DecorateItemModel::LockState() const { return itemMsg ? itemMsg->LockStatus() : ItemLockStatus::Lock; }
bool DecorateItemModel::IsOwnItem() const { return LockState() == ItemLockStatus::Unlock; }
bool DecorateItemModel::IsNewFlag() const { return itemMsg && itemMsg->IsNew(); }

bool DecorateItemModel::IsEquiped() const
{
    // No car means not equipped; the worn ID is then never read.
    return requireCharacterModel && requireCharacterModel->DecorateColorID() == ItemID();
}

// Points into the record this model holds. The caller does not own it and must not keep it longer
// than the record lives; null means there is no record.
const Payment* DecorateItemModel::UnlockPayment() const { return data ? &data->CurrencyUnlockConsume : nullptr; }

std::string DecorateItemModel::UnlockPaymentString() const
{
    return data ? PlayerCharacter::ConverPaymentString(&data->CurrencyUnlockConsume, std::nullopt, 40, 1.0f)
                : std::string();
}

void DecorateItemModel::SetIsSelect(bool value) { SetProperty(isSelect, value, "IsSelect"); }
void DecorateItemModel::SetIsPlayUnlockFx(Trigger value) { SetProperty(isPlayUnlockFx, std::move(value), "IsPlayUnlockFx"); }
void DecorateItemModel::SetIsPlayUnlock(Trigger value) { SetProperty(isPlayUnlock, std::move(value), "IsPlayUnlock"); }
void DecorateItemModel::SetSelectCommand(Command value) { SetProperty(selectCommand, std::move(value), "SelectCommand"); }
void DecorateItemModel::SetEquipCommand(Command value) { SetProperty(equipCommand, std::move(value), "EquipCommand"); }
void DecorateItemModel::SetBuyCommand(Command value) { SetProperty(buyCommand, std::move(value), "BuyCommand"); }

} // namespace Corvane::Zandrel
