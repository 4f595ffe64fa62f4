/*
 * Builds the list of start power-ups once in Start, then keeps it in step with the inventory and
 * with the player's taps. Each entry pairs a table row with a stock record and carries a command
 * that leads back to OnSelectPowerUpItem, which either toggles the mark or turns to the shop
 * offer. The marks live in the entries until the StartPropsUsed event makes UsePowerUpOnGameStart
 * collect their ids. The inventory message and the handler registered on it are kept as members,
 * because OnDestroy needs the same pair to detach.
 */
#include "level/screens/StartGamePropViewModel.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/PowerupItemModel.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/input/InputControl.h"
#include "level/screens/MenuScreenHooks.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ToastController.h"

#include <type_traits>

ZANDREL_REFLECT(StartGamePropViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = StartGamePropViewModel;
    prop("HideStartPropInTutorialLevel", &C::HideStartPropInTutorialLevel);
    prop("StartGamePropList", &C::StartGamePropList);
    prop("StartGameCommand", &C::StartGameCommand);
    method("UsePowerUpOnGameStart", &C::UsePowerUpOnGameStart);
}

using namespace Corvane::Zandrel;
using Corvane::DataBinding::RelayCommand;

namespace {

void Toast(int32_t id)
{
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(id).value_or(""));
}

// The shop row that sells the power-up; the last one in the table's order when several do.
std::shared_ptr<const ShopItemData> ShopOffer(const std::string& itemID)
{
    std::shared_ptr<const ShopItemData> offer;
    for (const auto& [id, row] : GameDataSet::Instance().shopItemDataDictionary)
        if (row && row->ItemRef.ItemType() == ItemType::PowerupItem && row->ItemRef.ItemID() == itemID) offer = row;
    return offer;
}

// The ad offer for the missing amount, else the toast.
void OfferCurrency(AdCategory category, int64_t missing, int32_t toast)
{
    // A missing ad screen and an offer that cannot be made end the same way, in the toast.
    auto* offer = FindAdShopOffer();
    if (offer && offer->PopAdShopView(category, missing)) return;
    Toast(toast);
}

} // namespace

// The list object is created here and later only cleared and filled, so the pointer handed out by
// StartGamePropList stays valid for a bound view.
StartGamePropViewModel::StartGamePropViewModel() : startGamePropList(std::make_shared<List>()) {}

// A clone gets its own empty list instead of sharing the source's entries, whose commands point at
// the source; its own Start fills it.
StartGamePropViewModel::StartGamePropViewModel(const StartGamePropViewModel& other)
    : Cloneable(other), startGamePropList(std::make_shared<List>())
{
}

StartGamePropViewModel::~StartGamePropViewModel() = default;

void StartGamePropViewModel::Start()
{
    hideStartPropInTutorialLevel = true;
    // Runs before the binding source is added, so a view that binds finds the entries in place.
    BuildList();
    startGameCommand = std::make_shared<RelayCommand>([] {
        // Both managers are looked up at the tap, and a missing one skips only its own step.
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
        if (auto level = LevelController::Instance()) level->StartGame();
    });
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
    propsUsed = LevelContext::Current().events.StartPropsUsed.Subscribe([this] { UsePowerUpOnGameStart(); });
    if (const auto& inventory = BagManager::Instance().InventoryMsg()) {
        // Held as a member so that OnDestroy removes the handler from this very message, even if
        // BagManager holds another one by then.
        watchedInventory = inventory;
        powerupsChanged =
            Corvane::DataBinding::CollectionChangedHandler(this, &StartGamePropViewModel::OnPowerupsChanged);
        watchedInventory->PowerupItemDataDic().AddCollectionChanged(powerupsChanged);
    }
}

void StartGamePropViewModel::OnDestroy()
{
    propsUsed.Reset();
    for (int32_t i = 0; i < startGamePropList->Count(); ++i)
        if (const auto& entry = (*startGamePropList)[static_cast<size_t>(i)]) entry->UnRegisterCalled();
    if (watchedInventory) watchedInventory->PowerupItemDataDic().RemoveCollectionChanged(powerupsChanged);
    watchedInventory = nullptr;
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void StartGamePropViewModel::BuildList()
{
    startGamePropList->Clear();
    const auto& inventory = BagManager::Instance().InventoryMsg();
    if (!inventory) return;
    for (const auto& [id, data] : GameDataSet::Instance().powerupItemDataDictionary) {
        if (!data || data->PowerUpType != PowerUpType::GameStartProp) continue;
        std::shared_ptr<PowerupItem> message;
        // A record that is present but null counts as not owned and takes the detached path below.
        if (const auto* owned = inventory->PowerupItemDataDic().Find(data->ItemID()); owned && *owned) message = *owned;
        if (!message) {
            // Shown at count 0; never added to the inventory.
            message = std::make_shared<PowerupItem>();
            message->SetItemID(data->ItemID());
            message->SetLevel(data->InitItemLevel);
            message->SetCount(0);
        }
        auto entry = std::make_shared<PowerupItemModel>(data, message);
        // The entry owns its command, so capturing the entry strongly would form a cycle that
        // keeps it alive; the weak pointer avoids that.
        std::weak_ptr<PowerupItemModel> weak = entry;
        entry->SetSelectItemCommand(std::make_shared<RelayCommand>([this, weak] {
            if (auto model = weak.lock()) OnSelectPowerUpItem(model);
        }));
        entry->SetShowCount(entry->Count());
        entry->SetIsSelected(message->Selected());
        startGamePropList->Add(entry);
        // A mark carried by the record takes one off the number shown: a count of 3 appears as 2.
        if (entry->IsSelected()) entry->SetShowCount(entry->Count() - 1);
    }
}

void StartGamePropViewModel::OnPowerupsChanged(Corvane::DataBinding::INotifyCollectionChanged*,
                                               const Corvane::DataBinding::NotifyCollectionChangedEventArgs& args)
{
    using Action = Corvane::DataBinding::NotifyCollectionChangedAction;
    // Only additions matter here; other changes to the dictionary leave the entries' records as
    // they are.
    if (args.Action() != Action::Add || !args.NewItems() || !watchedInventory) return;
    using Pair = std::remove_reference_t<decltype(watchedInventory->PowerupItemDataDic())>::Pair;
    for (const auto& boxed : *args.NewItems()) {
        const auto pair = boxed.To<Pair>();
        if (!pair || !pair->second) continue;
        for (int32_t i = 0; i < startGamePropList->Count(); ++i) {
            const auto& entry = (*startGamePropList)[static_cast<size_t>(i)];
            // Gives the entry the inventory's own record in place of the one it held, which for a
            // newly gained item is the detached record from BuildList.
            if (entry && entry->ItemID() == pair->first) entry->SetMessage(pair->second);
        }
    }
}

void StartGamePropViewModel::OnSelectPowerUpItem(const Entry& model)
{
    if (!model) return;
    if (model->Count() >= 1) {
        model->SetIsSelected(!model->IsSelected());
        // With a count of 3, the first tap marks the entry and shows 2, the second unmarks it and
        // shows 3. The count itself is not changed here.
        model->SetShowCount(model->IsSelected() ? model->Count() - 1 : model->Count());
        return;
    }
    const auto offer = ShopOffer(model->ItemID());
    // An item that no shop row sells has no price to compare, so the tap ends without a message.
    if (!offer) return;
    const int64_t price = offer->IntPrice();
    const auto& player = PlayerCharacter::Instance();
    if (offer->Currency == CurrencyType::Gold) {
        // At a price of 500 and 320 gold the offer is for the missing 180; exactly 500 gold is
        // enough and nothing happens.
        if (player.Gold() < price)
            OfferCurrency(AdCategory::FreeGold, price - player.Gold(), TranslationID::GoldNotEnough);
        return;
    }
    // Reached for any currency other than gold, so such a price is measured against diamonds.
    if (player.Diamond() < price)
        OfferCurrency(AdCategory::FreeDiamond, price - player.Diamond(), TranslationID::DiamondNotEnough);
}

void StartGamePropViewModel::OnExitPropView()
{
    if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
}

void StartGamePropViewModel::UsePowerUpOnGameStart()
{
    GameStartPropMessage message;
    for (int32_t i = 0; i < startGamePropList->Count(); ++i)
        if (const auto& entry = (*startGamePropList)[static_cast<size_t>(i)]; entry && entry->IsSelected())
            message.propIDList.push_back(entry->ItemID());
    // Stored before the empty check, so a start with nothing marked also clears the ids of an
    // earlier call.
    gatheredPropIDs = message.propIDList;
    if (message.propIDList.empty()) return;
    if (auto input = InputControl::Instance()) input->RemoveInputBlockState(InputBlock::PauseGame);
}
