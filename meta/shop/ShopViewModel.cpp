/*
 * Fills the gift, diamond and gold shelves from the shop table when the screen starts, and borrows
 * the ticket shelf from the state mirror. A click on an entry opens the confirmation box, its yes
 * action runs the entry's buy command, BuyShopItem hands the purchase to the bag mirror, and the
 * reply event ends in OnReplyBuyShopItem. Changes of the player and payment messages are passed on
 * as property notifications, so the bindings read the values again. Start must load the shelves
 * before it attaches commands, and OnDestroy takes back what Start registered.
 */
#include "meta/shop/ShopViewModel.h"

#include <cmath>
#include <limits>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/ShopAdsItemModel.h"
#include "client/models/ShopItemModels.h"
#include "core/util/TimeUtility.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "databinding/views/ICollectionView.h"
#include "engine/Component.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/Reward.h"
#include "gamedata/model/ShopMessages.h"
#include "gamedata/tables/AdvertisementContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/PackageItemContainer.h"
#include "gamedata/tables/ShopItemContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MenuBoxes.h"
#include "meta/menu/PlayerViewModel.h"
#include "meta/shop/EntryNames.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

// The names here are the strings the notifications below raise, such as "RemainTimeString" from
// Update. Rename both sides together, or a bound widget no longer hears of the change.
ZANDREL_REFLECT(Corvane::Zandrel::ShopViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::ShopViewModel;
    prop("InShopPanel", &C::InShopPanel);
    prop("FocusToShopItemIndex", &C::FocusToShopItemIndex, &C::SetFocusToShopItemIndex);
    prop("GiftItemList", &C::GiftItemList, &C::SetGiftItemList);
    prop("GiftItemCollectionView", &C::GiftItemCollectionView, &C::SetGiftItemCollectionView);
    prop("TicketItemList", &C::TicketItemList);
    prop("DiamondItemList", &C::DiamondItemList, &C::SetDiamondItemList);
    prop("GoldItemList", &C::GoldItemList, &C::SetGoldItemList);
    prop("TicketCount", &C::TicketCount);
    prop("ShopTicketCountString", &C::ShopTicketCountString);
    prop("NextRefreshTicketItemTime", &C::NextRefreshTicketItemTime);
    prop("RemainTimeSpan", &C::RemainTimeSpan);
    prop("RemainTimeString", &C::RemainTimeString);
    prop("OpenShopCommand", &C::OpenShopCommand);
    prop("CloseCommand", &C::CloseCommand);
    setting("verticalLayoutGroup", &C::verticalLayoutGroup);
    setting("shopPanel", &C::shopPanel);
}

namespace Corvane::Zandrel {

namespace {

using Corvane::DataBinding::RelayCommand;

// Does nothing when no toast controller exists, and shows an empty text when the id has no
// translation.
void Toast(int32_t id)
{
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(id).value_or(""));
}

// Empty when the registry is missing, so callers test the result before they use it.
Engine::Ref<PlayerViewModel> Player()
{
    const auto registry = InstanceManager::Instance();
    return registry ? registry->playerViewModel : Engine::Ref<PlayerViewModel>();
}

// A null command is skipped, because an entry may not have been given its command yet.
void Run(const std::shared_ptr<DataBinding::ICommand>& command)
{
    if (command) command->Execute();
}

// A granted amount as a reward count (saturated to the 32-bit range).
int32_t CountOf(double amount)
{
    // The fraction is cut toward zero, so 1200.9 counts as 1200.
    const double whole = std::trunc(amount);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here
    // and gives 0.
    if (!(whole > std::numeric_limits<int32_t>::min())) return 0;
    // This must come before the cast: converting a double outside the int32_t range is undefined.
    // A grant of 3000000000 becomes 2147483647.
    if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

const std::shared_ptr<PaymentStateMessage>& PaymentState()
{
    // The function returns a reference, so the case without a player needs an empty pointer that
    // outlives the call.
    static const std::shared_ptr<PaymentStateMessage> none;
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    return player ? player->PaymentState() : none;
}

// The mirror keeps its ticket list for the life of the process; subscribing changes nothing in it.
GameStateManager::List<ShopTicketItemModel>& MirrorTickets()
{
    return const_cast<GameStateManager::List<ShopTicketItemModel>&>(GameStateManager::Instance().ShopTicketItemModels());
}

// Copies the pointers out of an observable list, so a loop over the result is not disturbed when a
// notification changes the list meanwhile.
template <class T> std::vector<std::shared_ptr<T>> Items(const DataBinding::ObservableList<std::shared_ptr<T>>& list)
{
    std::vector<std::shared_ptr<T>> items;
    for (int32_t i = 0; i < list.Count(); ++i) items.push_back(list[static_cast<size_t>(i)]);
    return items;
}

} // namespace

// The three shelves exist from construction on, so LoadData can add to them without a null test.
// The timer's false makes it count game time.
ShopViewModel::ShopViewModel()
    : refreshStateTimer(refreshStateTimeInterval, false), giftItemList(std::make_shared<List<GamePackageItemModel>>()),
      diamondItemList(std::make_shared<List<ShopCurrencyItemModel>>()),
      goldItemList(std::make_shared<List<ShopItemModel>>())
{
}

// A copy takes over just the two scene references. It gets empty shelves of its own, since with
// shared lists the copy's LoadData would append a second set of entries to the original's shelves.
// Commands, subscriptions and watches are left for the copy's own Start.
ShopViewModel::ShopViewModel(const ShopViewModel& other)
    : Cloneable(other), verticalLayoutGroup(other.verticalLayoutGroup), shopPanel(other.shopPanel),
      refreshStateTimer(refreshStateTimeInterval, false), giftItemList(std::make_shared<List<GamePackageItemModel>>()),
      diamondItemList(std::make_shared<List<ShopCurrencyItemModel>>()),
      goldItemList(std::make_shared<List<ShopItemModel>>())
{
}

ShopViewModel::~ShopViewModel() = default;

// ---- lifecycle ----

void ShopViewModel::Start()
{
    // The commands hold this screen by plain pointer and do not keep it alive.
    openShopCommand = std::make_shared<RelayCommand>([this] { OpenShop(); });
    closeCommand = std::make_shared<RelayCommand>([this] { CloseShop(); });
    // Order matters: InitItemBuyCommand walks the lists that LoadData fills, and the source is
    // published last, so the first binding already finds entries with their commands.
    LoadData();
    InitItemBuyCommand();
    BindUtility::AddSource(*this, BindingName);
    sourceAdded = true;
    if (const auto& player = PlayerCharacter::Instance().PlayerMsg())
        playerWatch.Set(player, [this](std::string_view name) {
            // An empty name stands for "anything may have changed", so it is handled like a match.
            // The same convention holds in OnPaymentChanged.
            if (name.empty() || name == "Ticket") NotifyPropertyChanged("ShopTicketCountString");
            // A new payment state replaces the one followed.
            if (name.empty() || name == "PaymentState")
                paymentWatch.Set(PaymentState(), [this](std::string_view n) { OnPaymentChanged(n); });
        });
    // Follows the payment state present now; the player watch above moves this watch when the
    // player gets another one. PaymentState() may be empty here.
    paymentWatch.Set(PaymentState(), [this](std::string_view name) { OnPaymentChanged(name); });
    buyReply = ClientService::Instance().ReplyBuyShopItemEvent.Subscribe(
        [this](InventoryResult result, const std::string&, const std::string&) { OnReplyBuyShopItem(result); });
    // The handler is kept in a member because OnDestroy has to hand the same one back to remove
    // it.
    ticketsChanged = DataBinding::CollectionChangedHandler(
        [this](DataBinding::INotifyCollectionChanged*, const DataBinding::NotifyCollectionChangedEventArgs&) {
            AttachTicketCommands();
        });
    // The mirror's list outlives this screen, so this registration has to be undone in OnDestroy;
    // otherwise the list would call into a destroyed object.
    MirrorTickets().AddCollectionChanged(ticketsChanged);
    ticketsWatched = true;
}

// Also works when Start never ran: the two flags make sure that the list handler and the binding
// source are removed only if they had been added.
void ShopViewModel::OnDestroy()
{
    if (ticketsWatched) MirrorTickets().RemoveCollectionChanged(ticketsChanged);
    ticketsWatched = false;
    playerWatch.Reset();
    paymentWatch.Reset();
    buyReply.Reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void ShopViewModel::Update()
{
    // Outside the shop the timer stands still and no countdown is announced.
    if (!InShopPanel()) return;
    refreshStateTimer.Update();
    if (!refreshStateTimer.Exceed(refreshStateTimeInterval)) return;
    NotifyPropertyChanged("RemainTimeString");
    // Starts the next interval; without it the condition above would hold in each following frame
    // and announce the text every time.
    refreshStateTimer.Reset();
}

void ShopViewModel::LateUpdate()
{
    // Repeated each frame after the updates, so entries that the lists created since the last pass
    // are named as well.
    NameEntries();
}

// ---- shelves ----

void ShopViewModel::LoadData()
{
    // This appends and never clears, so a second call would put every entry on its shelf twice.
    // Start calls it once.
    const GameDataSet& data = GameDataSet::Instance();
    for (const auto& [id, row] : data.shopItemDataDictionary) {
        if (!row || row->Type != ShopType::NormalShop) continue;
        const std::string& ref = row->ItemRef.ItemID();
        switch (row->Category) {
        case ItemType::Currency: {
            auto currency = data.GetCurrencyItemData(ref);
            // Inside the switch this continue belongs to the for loop: a row whose currency is
            // unknown is passed over.
            if (!currency) continue;
            // Currency rows are sorted by their shelf; one with a shelf other than Gold or Diamond
            // is not listed.
            if (row->ShopShelf == ShopShelf::Gold)
                goldItemList->Add(std::make_shared<ShopCurrencyItemModel>(id, row, std::move(currency)));
            else if (row->ShopShelf == ShopShelf::Diamond)
                diamondItemList->Add(std::make_shared<ShopCurrencyItemModel>(id, row, std::move(currency)));
            break;
        }
        case ItemType::Advertisement:
            // Advertisement rows land on the gold shelf whatever shelf the row names. The list
            // holds the base type, which is why InitItemBuyCommand has to cast its entries.
            if (auto ad = data.GetAdvertisementItemData(ref))
                goldItemList->Add(std::make_shared<ShopAdsCurrencyItemModel>(id, row, std::move(ad)));
            break;
        case ItemType::Package:
            // Packages likewise go to the gift shelf without a look at the row's shelf.
            if (auto package = data.GetPackageItemData(ref))
                giftItemList->Add(std::make_shared<GamePackageItemModel>(id, row, std::move(package)));
            break;
        default:
            break;
        }
    }
}

void ShopViewModel::InitItemBuyCommand()
{
    for (const auto& gift : Items(*giftItemList)) {
        // The commands are stored in the entry itself, so a strong capture would form a cycle and
        // the entry would never be freed. Each command locks the pointer again when it runs and
        // does nothing if the entry is gone.
        std::weak_ptr<GamePackageItemModel> weak = gift;
        // Gift, diamond and gold entries pass the key 0; ticket entries pass their own type
        // instead.
        gift->SetBuyCommand(std::make_shared<RelayCommand>([this, weak] { BuyShopItem(weak.lock(), 0); }));
        gift->SetClickCommand(std::make_shared<RelayCommand>([this, weak] {
            const auto entry = weak.lock();
            if (!entry) return;
            // The yes action looks up the buy command when it is pressed, not when the box opens,
            // so a command replaced in between is the one that runs.
            OnClickShopItem([weak] { if (auto e = weak.lock()) Run(e->BuyCommand()); }, [this] { CloseEnsurePanel(); },
                            Items(*entry->RewardList()));
        }));
    }
    AttachTicketCommands();
    for (const auto& diamond : Items(*diamondItemList)) {
        std::weak_ptr<ShopCurrencyItemModel> weak = diamond;
        diamond->SetBuyCommand(std::make_shared<RelayCommand>([this, weak] { BuyShopItem(weak.lock(), 0); }));
        diamond->SetClickCommand(std::make_shared<RelayCommand>([this, weak] {
            const auto entry = weak.lock();
            if (!entry) return;
            // The grant is shown as one reward of the unit item with the amount as its count: an
            // entry granting 1200 gives the id "Diamond_One" with count 1200.
            OnClickShopItem([weak] { if (auto e = weak.lock()) Run(e->BuyCommand()); }, [this] { CloseEnsurePanel(); },
                            ItemType::Currency, "Diamond_One", CountOf(entry->AllAmountValue()));
        }));
    }
    for (const auto& gold : Items(*goldItemList)) {
        std::weak_ptr<ShopItemModel> weak = gold;
        gold->SetBuyCommand(std::make_shared<RelayCommand>([this, weak] { BuyShopItem(weak.lock(), 0); }));
        // Only currency and rewarded-video entries open the box.
        if (!std::dynamic_pointer_cast<ShopCurrencyItemModel>(gold) && !std::dynamic_pointer_cast<ShopAdsCurrencyItemModel>(gold))
            continue;
        gold->SetClickCommand(std::make_shared<RelayCommand>([this, weak] {
            const auto entry = weak.lock();
            if (!entry) return;
            // The amount comes from whichever of the two types the entry has. The filter above
            // lets no other type get here, so 0 is just a starting value.
            double granted = 0;
            if (const auto currency = std::dynamic_pointer_cast<ShopCurrencyItemModel>(entry))
                granted = currency->AllAmountValue();
            else if (const auto ad = std::dynamic_pointer_cast<ShopAdsCurrencyItemModel>(entry))
                granted = ad->AllAmountValue();
            OnClickShopItem([weak] { if (auto e = weak.lock()) Run(e->BuyCommand()); }, [this] { CloseEnsurePanel(); },
                            ItemType::Currency, "Gold_One", CountOf(granted));
        }));
    }
}

// Runs at start and again on each change of the mirror's list. It sets both commands on every
// entry anew, so repeated calls are harmless to entries that already had them.
void ShopViewModel::AttachTicketCommands()
{
    for (const auto& ticket : Items(GameStateManager::Instance().ShopTicketItemModels())) {
        if (!ticket) continue;
        std::weak_ptr<ShopTicketItemModel> weak = ticket;
        ticket->SetBuyCommand(std::make_shared<RelayCommand>([this, weak] {
            // The ticket's type travels as the purchase key, in place of the 0 used by the other
            // shelves.
            if (auto entry = weak.lock()) BuyShopItem(entry, static_cast<int32_t>(entry->TicketShopItemType()));
        }));
        ticket->SetClickCommand(std::make_shared<RelayCommand>([this, weak] {
            const auto entry = weak.lock();
            if (!entry) return;
            Action yes = [weak] { if (auto e = weak.lock()) Run(e->BuyCommand()); };
            Action no = [this] { CloseEnsurePanel(); };
            // Currency tickets are shown by reward id and count; any other ticket hands its reward
            // model to the box as it is.
            if (const auto currency = std::dynamic_pointer_cast<ShopTicketCurrencyItemModel>(entry)) {
                const auto& model = currency->GetRewardItemModel();
                // Without a reward model the type falls back to Currency, which fits this branch.
                OnClickShopItem(std::move(yes), std::move(no), model ? model->ItemType() : ItemType::Currency,
                                currency->RewardID(), currency->RewardCount());
            } else {
                OnClickShopItem(std::move(yes), std::move(no),
                                std::vector<std::shared_ptr<RewardItemModel>>{entry->GetRewardItemModel()});
            }
        }));
    }
}

void ShopViewModel::NameEntries()
{
    NameEntriesByItem(shopPanel, [](const Engine::Value& source) -> std::optional<std::string> {
        const auto entry = std::dynamic_pointer_cast<ShopItemModel>(source.AsObject());
        // Sources that are not shop entries yield no name.
        if (!entry) return std::nullopt;
        return entry->ShopItemID();
    });
}

// ---- properties ----

bool ShopViewModel::InShopPanel() const
{
    // False as well when no main menu exists, which also stops the countdown in Update.
    const auto menu = MainMenuViewModel::Instance();
    return menu && menu->CurMainMenuPanelState() == MainMenuViewModel::MainMenuPanelState::ShopPanel;
}

void ShopViewModel::SetFocusToShopItemIndex(int32_t value)
{
    SetProperty(focusToShopItemIndex, value, "FocusToShopItemIndex");
}

// Swaps the list and announces it, but attaches no commands: those went to the entries held when
// Start ran. The value must not be null, because OnPaymentChanged reads the list without a test.
void ShopViewModel::SetGiftItemList(std::shared_ptr<List<GamePackageItemModel>> value)
{
    SetProperty(giftItemList, std::move(value), "GiftItemList");
}

void ShopViewModel::SetDiamondItemList(std::shared_ptr<List<ShopCurrencyItemModel>> value)
{
    SetProperty(diamondItemList, std::move(value), "DiamondItemList");
}

void ShopViewModel::SetGoldItemList(std::shared_ptr<List<ShopItemModel>> value)
{
    SetProperty(goldItemList, std::move(value), "GoldItemList");
}

void ShopViewModel::SetGiftItemCollectionView(std::shared_ptr<DataBinding::ICollectionView> view)
{
    // The view being let go loses the sort and filter, so it no longer hides packages for whoever
    // uses it next.
    if (giftItemCollectionView) {
        giftItemCollectionView->SetSort(nullptr);
        giftItemCollectionView->SetFilter(nullptr);
    }
    giftItemCollectionView = std::move(view);
    if (giftItemCollectionView) {
        giftItemCollectionView->SetSort(nullptr);
        // A package that is owned and cannot be bought again is hidden; an owned but repeatable
        // one stays. Items of another type are hidden too.
        giftItemCollectionView->SetFilter([](const Engine::Value& item) {
            const auto gift = std::dynamic_pointer_cast<GamePackageItemModel>(item.AsObject());
            return gift && (gift->IsRepeatBuy() || !gift->IsOwnPackage());
        });
    }
    RefreshGiftItemCollectionView();
}

void ShopViewModel::RefreshGiftItemCollectionView()
{
    if (giftItemCollectionView) giftItemCollectionView->Refresh();
    // The layout pass runs as a coroutine, so it is started only while the object is active in the
    // scene.
    if (gameObject().activeInHierarchy()) StartCoroutine(ReEnableVerticalLayoutGroup());
}

Engine::Routine ShopViewModel::ReEnableVerticalLayoutGroup()
{
    // Switches the layout off in one frame and on in the next, which makes it arrange the entries
    // anew after the filter changed. The reference is tested after each wait because the group may
    // have been destroyed meanwhile.
    co_yield nullptr;
    if (verticalLayoutGroup) verticalLayoutGroup->SetEnabled(false);
    co_yield nullptr;
    if (verticalLayoutGroup) verticalLayoutGroup->SetEnabled(true);
}

// Uses the aliasing constructor with an empty owner: the pointer is valid but its use count is 0,
// so a weak_ptr made from it is expired at once.
std::shared_ptr<ShopViewModel::List<ShopTicketItemModel>> ShopViewModel::TicketItemList() const
{
    // The mirror's own list, lent without ownership.
    return std::shared_ptr<List<ShopTicketItemModel>>(std::shared_ptr<List<ShopTicketItemModel>>(), &MirrorTickets());
}

int64_t ShopViewModel::TicketCount() const { return PlayerCharacter::Instance().Ticket(); }

std::string ShopViewModel::ShopTicketCountString() const
{
    // The transparent colour applies to the icon's quad alone and ends before the count. With 12
    // tickets the visible part reads " x12".
    return Engine::Format::Composite("<color=\"#00000000\"><quad name={0} size=40 /></color> x{1}", "ICON_duihuan",
                                     TicketCount());
}

Engine::DateTime ShopViewModel::NextRefreshTicketItemTime() const
{
    const auto& payment = PaymentState();
    // Without a payment state this is a default DateTime, so the remaining time derived from it
    // means nothing until the state arrives.
    return payment ? payment->NextRefreshTicketItemTime() : Engine::DateTime();
}

Engine::TimeSpan ShopViewModel::RemainTimeSpan() const
{
    // Computed from the clock on each read, so nothing has to be stored; Update merely tells the
    // bindings to read again.
    return NextRefreshTicketItemTime() - TimeUtility::Now();
}

std::string ShopViewModel::RemainTimeString() const
{
    // Three hours, five minutes and nine seconds read "03:05:09". The backslashes mark the colons
    // as literal characters.
    return RemainTimeSpan().ToString("hh\\:mm\\:ss");
}

// ---- purchases ----

void ShopViewModel::BuyShopItem(const std::shared_ptr<ShopItemModel>& item, int32_t key)
{
    // Without an inventory message nothing is sent either, so no reply will follow in that case.
    if (!item || !BagManager::Instance().InventoryMsg()) return;
    BagManager::Instance().BuyShopItem(item, key);
}

void ShopViewModel::OnClickShopItem(Action yes, Action no, const std::vector<Reward>& rewards)
{
    if (auto ensure = EnsureViewModel::Instance())
        ensure->OpenPanel(std::move(yes), std::move(no), std::nullopt, EnsureButtonType::CancelAndEnsure, rewards);
}

void ShopViewModel::OnClickShopItem(Action yes, Action no, const std::vector<std::shared_ptr<RewardItemModel>>& rewards)
{
    if (auto ensure = EnsureViewModel::Instance())
        ensure->OpenPanel(std::move(yes), std::move(no), std::nullopt, EnsureButtonType::CancelAndEnsure, rewards);
}

void ShopViewModel::OnClickShopItem(Action yes, Action no, ItemType type, const std::string& itemID, int32_t count)
{
    // Wraps the single grant in a list and goes through the reward overload, so the box is opened
    // in one way for it.
    OnClickShopItem(std::move(yes), std::move(no), std::vector<Reward>{Reward(type, itemID, count)});
}

void ShopViewModel::CloseEnsurePanel()
{
    if (auto ensure = EnsureViewModel::Instance()) ensure->ClosePanel(false);
}

void ShopViewModel::FlyAndCloseEnsurePanel()
{
    if (auto ensure = EnsureViewModel::Instance()) ensure->ClosePanel(true);
}

void ShopViewModel::OnReplyBuyShopItem(InventoryResult result)
{
    // Done before the result is looked at, so a refused purchase also gives the menu back to the
    // player.
    if (auto registry = InstanceManager::Instance(); registry && registry->mainMenu) registry->mainMenu->StopMaskTask();
    const auto player = Player();
    // Success closes the box. The shortages leave it open under the toast, and results not named
    // here change nothing beyond the lifted mask.
    switch (result) {
    case InventoryResult::Success:
        FlyAndCloseEnsurePanel();
        break;
    case InventoryResult::NotEnoughCurrency:
        Toast(TranslationID::Store_NotEnoughCurrency);
        // A general currency shortage leads to the gold offer; only the diamond case leads to
        // diamonds, and a ticket shortage has no offer.
        if (player) Run(player->AddGoldCommand());
        break;
    case InventoryResult::NotEnoughDiamond:
        Toast(TranslationID::Store_NotEnoughDiamond);
        if (player) Run(player->AddDiamondCommand());
        break;
    case InventoryResult::NotEnoughGold:
        Toast(TranslationID::Store_NotEnoughGold);
        if (player) Run(player->AddGoldCommand());
        break;
    case InventoryResult::NotEnoughTicket:
        Toast(TranslationID::Store_NotEnoughTicket);
        break;
    default:
        break;
    }
}

void ShopViewModel::OnPaymentChanged(std::string_view name)
{
    // Ownership feeds the gift filter, so the view is refreshed along with the entries'
    // notifications.
    if (name.empty() || name == "PackageFlag")
        for (const auto& gift : Items(*giftItemList)) {
            gift->PubNotifyPropertyChanged("IsOwnPackage");
            RefreshGiftItemCollectionView();
        }
    // The flag decides whether a ticket offer is sold out, and the entries hold no notification of
    // their own for it, so it is raised here.
    if (name.empty() || name == "TicketItemFlag")
        for (const auto& ticket : Items(GameStateManager::Instance().ShopTicketItemModels()))
            if (ticket) ticket->PubNotifyPropertyChanged("SoldOut");
}

// ---- the top bar's entry ----

void ShopViewModel::OpenShop()
{
    const auto player = Player();
    // Only a player model that says no blocks the shop; without a model it opens.
    if (player && !player->CanOpenShopPanel()) return;
    auto screens = ScreenManagerEx::Instance();
    // Tested before the menu is touched, so the menu cannot switch to the shop panel without the
    // shop screen being pushed.
    if (!screens) return;
    if (auto menu = MainMenuViewModel::Instance()) {
        // Read before the next line overwrites it; CloseShop returns to this panel.
        panelBeforeShop = menu->CurMainMenuPanelState();
        menu->SetCurMainMenuPanelState(MainMenuViewModel::MainMenuPanelState::ShopPanel);
    }
    // Gives the countdown a full first interval. The text itself is announced at once below, since
    // it may have gone stale while the shop was closed.
    refreshStateTimer.Reset();
    screens->PushState(ScreenPanelsContainer::ShopMessageBox);
    NotifyPropertyChanged("RemainTimeString");
}

void ShopViewModel::CloseShop()
{
    auto screens = ScreenManagerEx::Instance();
    const auto state = screens ? screens->CurrentState() : nullptr;
    // Pops only when the shop is the top state; otherwise the call would remove some other screen
    // lying above it.
    if (!state || state->name != ScreenPanelsContainer::ShopMessageBox) return;
    screens->PopState();
    if (auto menu = MainMenuViewModel::Instance()) menu->SetCurMainMenuPanelState(panelBeforeShop);
}

} // namespace Corvane::Zandrel
