/*
 * Shows the collectable power-ups the player owns and sends their upgrades to the server.
 * BuildList joins the game data with the inventory into item models, and it runs again whenever
 * the watched inventory collection changes. Changes of gold or diamonds only refresh the existing
 * models. Selection and upgrade both go through curPowerupItem, which a rebuild carries over by
 * item ID because the models themselves are replaced. Models must be released before the list is
 * cleared or the screen is destroyed, since they hold registrations and red points.
 */
#include "meta/shop/PowerupViewModel.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/PowerupItemModel.h"
#include "client/models/WatchedEntry.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "databinding/views/ICollectionView.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MainMenuScreens.h"
#include "meta/menu/PlayerViewModel.h"
#include "meta/shop/EntryNames.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ToastController.h"

ZANDREL_REFLECT(Corvane::Zandrel::PowerupViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::PowerupViewModel;
    prop("PowerupItemList", &C::PowerupItemList);
    prop("PowerupCollectionView", &C::PowerupCollectionView, &C::SetPowerupCollectionView);
    prop("Desc", &C::Desc, &C::SetDesc);
    prop("ChangeDescriptinTrigger", &C::ChangeDescriptinTrigger);
    prop("OKCommand", &C::OKCommand);
    prop("OpenPowerupCommand", &C::OpenPowerupCommand);
    setting("powerupPanel", &C::powerupPanel);
}

namespace Corvane::Zandrel {

namespace {

using Corvane::DataBinding::RelayCommand;

void Toast(int32_t id)
{
    // A missing translation gives an empty toast rather than none.
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(id).value_or(""));
}

// Whether the player holds `cost` of the currency; a currency the player mirror does not count is
// left to the server.
bool Holds(CurrencyType currency, int64_t cost)
{
    const auto& player = PlayerCharacter::Instance();
    switch (currency) {
    case CurrencyType::Gold: return player.Gold() >= cost;
    // Holding exactly the cost is enough: 100 held covers a cost of 100.
    case CurrencyType::Diamond: return player.Diamond() >= cost;
    default: return true;
    }
}

} // namespace

PowerupViewModel::PowerupViewModel()
    : powerupItemList(std::make_shared<List>()),
      changeDescriptinTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

// A copy gets its own list and trigger, so rebuilding or animating one screen does not touch the
// other.
PowerupViewModel::PowerupViewModel(const PowerupViewModel& other)
    : Cloneable(other), powerupItemList(std::make_shared<List>()),
      changeDescriptinTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

PowerupViewModel::~PowerupViewModel() = default;

void PowerupViewModel::LateUpdate()
{
    // Names the entries under powerupPanel after their item IDs; a source that is not a
    // PowerupItemModel yields no name.
    NameEntriesByItem(powerupPanel, [](const Engine::Value& source) -> std::optional<std::string> {
        const auto entry = std::dynamic_pointer_cast<PowerupItemModel>(source.AsObject());
        if (!entry) return std::nullopt;
        return entry->ItemID();
    });
}

Engine::Ref<PowerupViewModel> PowerupViewModel::Instance()
{
    return Engine::SceneInstance<PowerupViewModel>::Get({.name = "PowerupViewModel"});
}

void PowerupViewModel::Awake()
{
    Engine::SceneInstance<PowerupViewModel>::Register(this);
}

void PowerupViewModel::OnDisable()
{
    Engine::SceneInstance<PowerupViewModel>::Unregister(this);
}

void PowerupViewModel::Start()
{
    okCommand = std::make_shared<RelayCommand>([this] { Close(); });
    openCommand = std::make_shared<RelayCommand>([] {
        if (auto screens = ScreenManagerEx::Instance()) screens->PushState(MainMenuScreens::PowerupMenu);
    });
    BuildList();
    // Walks the list, so it has to follow BuildList.
    RefreshRedPoints();
    if (const auto& inventory = BagManager::Instance().InventoryMsg()) {
        // The inventory is kept as a member so that OnDestroy detaches from the very object
        // attached to here, even if BagManager holds another one by then. The handler is a member
        // too, because removal needs it again.
        watchedInventory = inventory;
        powerupsChanged = Corvane::DataBinding::CollectionChangedHandler(
            [this](Corvane::DataBinding::INotifyCollectionChanged*,
                   const Corvane::DataBinding::NotifyCollectionChangedEventArgs&) { BuildList(); });
        watchedInventory->PowerupItemDataDic().AddCollectionChanged(powerupsChanged);
    }
    if (const auto& player = PlayerCharacter::Instance().PlayerMsg()) {
        playerWatch = std::make_unique<WatchedEntry<PlayerMessage>>();
        playerWatch->Set(player, [this](std::string_view name) {
            // An empty name is treated like a change of everything, so it refreshes as well.
            if (name.empty() || name == "Gold" || name == "Diamond") RefreshRedPoints();
        });
    }
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void PowerupViewModel::OnDestroy()
{
    // Detached first, so no inventory change can start a rebuild while the screen is being torn
    // down.
    if (watchedInventory) watchedInventory->PowerupItemDataDic().RemoveCollectionChanged(powerupsChanged);
    watchedInventory.reset();
    playerWatch.reset();
    upgradeReply.Reset();
    ReleaseModels();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
    Engine::SceneInstance<PowerupViewModel>::Unregister(this);
}

// Undoes what the models registered outside the list. It leaves the list filled, so BuildList
// calls it before Clear; afterwards the models could no longer be reached from here.
void PowerupViewModel::ReleaseModels()
{
    for (int32_t i = 0; i < powerupItemList->Count(); ++i) {
        const auto& model = (*powerupItemList)[static_cast<size_t>(i)];
        if (!model) continue;
        model->UnRegisterCalled();
        model->RemoveRedPoint();
    }
}

// Replaces every model instead of patching the list. A row is shown only if it is a CollectProp
// and the inventory holds a record for it; without an inventory the list ends up empty.
void PowerupViewModel::BuildList()
{
    // Remembered as text, because the current model is about to be replaced by a new object with
    // the same ID.
    const std::string current = curPowerupItem ? curPowerupItem->ItemID() : std::string();
    ReleaseModels();
    powerupItemList->Clear();
    const auto& inventory = BagManager::Instance().InventoryMsg();
    if (!inventory) return;
    auto& owned = inventory->PowerupItemDataDic();
    const GameDataSet& data = GameDataSet::Instance();
    for (const auto& [id, row] : data.powerupItemDataDictionary) {
        if (!row || row->PowerUpType != PowerUpType::CollectProp) continue;
        const auto* record = owned.Find(id);
        if (!record || !*record) continue;
        // The record's own ID picks the game data row; the dictionary key stands in when the
        // record has none.
        auto model = std::make_shared<PowerupItemModel>(
            data.GetPowerupItemData((*record)->ItemID().value_or(id)), *record);
        // The model owns its commands, so a strong pointer captured in them would form a cycle and
        // the model would never be freed. If the model is gone, lock gives null and the handlers
        // return.
        std::weak_ptr<PowerupItemModel> weak = model;
        model->SetPowerUpCommand(std::make_shared<RelayCommand>([this, weak] { UpgradeItem(weak.lock()); }));
        model->SetSelectItemCommand(std::make_shared<RelayCommand>([this, weak] { SelectItem(weak.lock()); }));
        // The current power-up carries over to its new model.
        if (!current.empty() && model->ItemID() == current) {
            curPowerupItem = model;
            model->SetIsSelected(true);
        }
        powerupItemList->Add(std::move(model));
    }
    if (!current.empty() && (!curPowerupItem || curPowerupItem->ItemID() != current)) curPowerupItem.reset();
    // Covers a power-up that has left the inventory: no new model replaced it, so curPowerupItem
    // still points to the old one, whose ID can match but which is not in the new list.
    if (curPowerupItem && powerupItemList->IndexOf(curPowerupItem) < 0) curPowerupItem.reset();
}

// Tells each model that CanUpgrade may have changed, which is how a new gold or diamond balance
// reaches the entries without a rebuild.
void PowerupViewModel::RefreshRedPoints()
{
    for (int32_t i = 0; i < powerupItemList->Count(); ++i) {
        const auto& model = (*powerupItemList)[static_cast<size_t>(i)];
        if (!model) continue;
        model->RefreshPropertyChanged("CanUpgrade");
        model->RefreshRedPoint();
    }
}

void PowerupViewModel::SetPowerupCollectionView(std::shared_ptr<Corvane::DataBinding::ICollectionView> view)
{
    powerupCollectionView = std::move(view);
    // A null view is accepted and simply stored, which lets the binding detach it.
    if (!powerupCollectionView) return;
    powerupCollectionView->SetFilter([](const Engine::Value&) { return true; });
    powerupCollectionView->SetSort(nullptr);
    powerupCollectionView->Refresh();
}

void PowerupViewModel::SetDesc(const std::string& value)
{
    // Choosing the same power-up again leaves the text as it is, so neither the notice nor the
    // animation repeats. An empty text is announced but does not animate.
    if (desc == value) return;
    desc = value;
    NotifyPropertyChanged("Desc");
    if (!desc.empty()) changeDescriptinTrigger->SetTrigger();
}

void PowerupViewModel::SelectItem(const std::shared_ptr<PowerupItemModel>& item)
{
    if (!item) return;
    SetDesc(item->Descript());
    // Deselecting comes before selecting, because both may be the same item. In the other order,
    // tapping the selected entry again would leave it unselected.
    if (curPowerupItem) curPowerupItem->SetIsSelected(false);
    curPowerupItem = item;
    NotifyAllPropertiesChanged();
    item->SetIsSelected(true);
}

void PowerupViewModel::UpgradeItem(const std::shared_ptr<PowerupItemModel>& item)
{
    if (!item) return;
    // A shortfall seen here ends the call silently, before the selection or the description
    // changes.
    if (!Holds(item->Currency(), item->UpgradeCost())) return;
    curPowerupItem = item;
    SetDesc(item->Descript());
    NotifyAllPropertiesChanged();
    auto& client = ClientService::Instance();
    if (!client.HasServerService()) return;
    // Subscribed before the request, so a reply raised during the call is still caught. Assigning
    // replaces any earlier subscription, and the handler resets it after one reply.
    upgradeReply = client.ReplayPowerupItemEvent.Subscribe([this](EPowerupRes result, const std::string&) {
        upgradeReply.Reset();
        if (result == EPowerupRes::Success) {
            // Reads curPowerupItem when the reply arrives instead of capturing the item: an
            // inventory change in between makes BuildList swap in a new model, and that one is on
            // screen. It may also have been cleared by Close or a rebuild, hence the test.
            if (curPowerupItem) {
                curPowerupItem->RefreshPropertyChanged({});
                curPowerupItem->LevelUpTrigger()->SetTrigger();
            }
        } else if (result == EPowerupRes::CurrenyNotEnough) {
            // Reached when the server refuses although Holds let the request through, for instance
            // for a currency Holds does not count. The player is then led on to the command for
            // adding gold.
            Toast(TranslationID::Store_NotEnoughGold);
            if (auto registry = InstanceManager::Instance(); registry && registry->playerViewModel)
                if (const auto& add = registry->playerViewModel->AddGoldCommand()) add->Execute();
        }
    });
    client.ServerService().UpgradePowerupItem(item->ItemID(), 1);
}

void PowerupViewModel::Close()
{
    // The mark is removed before the pointer is dropped, since the model stays in the list and
    // would otherwise keep showing as selected.
    if (curPowerupItem) curPowerupItem->SetIsSelected(false);
    curPowerupItem.reset();
    NotifyAllPropertiesChanged();
    if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
}

} // namespace Corvane::Zandrel
