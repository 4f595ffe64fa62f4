/*
 * Drives the market building: its orders, its grid of storage cells for valuables and its three
 * panels. State comes from two sides, the market entry attached through SetMessage and the
 * valuables list held by BagManager, and both end in RefreshOrder or RefreshGridAndItems, which
 * rebuild what the views show. Commands only send requests to the server service or switch panel
 * bits; the replies here show toasts or close a panel and do not edit orders or cells. The bits in
 * panelFlag record which panels are open, and Updata drives the countdown while the sell panel is
 * one of them.
 */
#include "client/models/HomeMarketItemModels.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/ScreenHooks.h"
#include "client/models/ValuableItemModel.h"
#include "core/util/TimeUtility.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BooleanEvent.h"
#include "databinding/NotifyCollectionChangedEventArgs.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/ValuableItemContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

// Views find these members by string. The names passed to SetProperty and NotifyPropertyChanged
// further down repeat the strings used here, so rename both together or a bound view stops
// following the value.
ZANDREL_REFLECT(Corvane::Zandrel::HomeMarketItemModel, Corvane::Zandrel::HomeBuildItemModel)
{
    using M = Corvane::Zandrel::HomeMarketItemModel;
    prop("InUpLevelPanel", &M::InUpLevelPanel);
    prop("InSellPanel", &M::InSellPanel);
    prop("InUnlockGridPanel", &M::InUnlockGridPanel);
    prop("HomeMarketOrderItemModels", &M::HomeMarketOrderItemModels);
    prop("HomeMarketItemGridItemModels", &M::HomeMarketItemGridItemModels);
    prop("ValuableItemModels", &M::ValuableItemModels);
    prop("CurSelectvaluableItemModel", &M::CurSelectvaluableItemModel);
    prop("CurValuableItemCount", &M::CurValuableItemCount);
    prop("CurItemCapacity", &M::CurItemCapacity);
    prop("ValuableItemCountString", &M::ValuableItemCountString);
    prop("EmptyPositionString", &M::EmptyPositionString);
    prop("RefreshSecond", &M::RefreshSecond);
    prop("RefreshSecondNext", &M::RefreshSecondNext);
    prop("RemainTimeString", &M::RemainTimeString);
    prop("ConsumeRefreshPaymentString", &M::ConsumeRefreshPaymentString);
    prop("ItemCapacityPaymentString", &M::ItemCapacityPaymentString);
    prop("OpenSellPanelCommand", &M::OpenSellPanelCommand);
    prop("CloseSellPanelCommand", &M::CloseSellPanelCommand);
    prop("OpenUnlockGridPanelCommand", &M::OpenUnlockGridPanelCommand);
    prop("CloseUnlockGridPanelCommand", &M::CloseUnlockGridPanelCommand);
    prop("SellCommand", &M::SellCommand);
    prop("ConsumeRefreshOrderCommand", &M::ConsumeRefreshOrderCommand);
    prop("BuyItemCapacityCommand", &M::BuyItemCapacityCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::HomeMarketItemGridItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HomeMarketItemGridItemModel;
    prop("Index", &M::Index);
    prop("FillValuableItemModel", &M::FillValuableItemModel);
    prop("Fill", &M::Fill);
    prop("Unlock", &M::Unlock);
    prop("FlyEvent", &M::FlyEvent);
    prop("UnlockFxTrigger", &M::UnlockFxTrigger);
    prop("UnlockCommand", &M::UnlockCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::HomeMarketOrderItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HomeMarketOrderItemModel;
    prop("OrderValid", &M::OrderValid);
    prop("ItemID", &M::ItemID);
    prop("ItemName", &M::ItemName);
    prop("IconName", &M::IconName);
    prop("RewardStringFormat", &M::RewardStringFormat);
}

namespace Corvane::Zandrel {

namespace {
using DataBinding::RelayCommand;

// A text ID without an entry gives an empty string, so callers can concatenate or format without
// checking.
std::string LocalText(int32_t id)
{
    return Localization::Instance().Get(id).value_or("");
}

void Toast(int32_t id)
{
    if (auto toasts = ToastController::Instance()) toasts->Show(LocalText(id));
}

// A shortage the server reported: its toast, then the offer of more of that currency.
bool ShowShortage(InventoryResult result)
{
    // Returns true only for the three shortages. Any other result, success included, falls to
    // default and shows nothing, which is why the refresh reply can pass its result here
    // unfiltered.
    switch (result) {
    case InventoryResult::NotEnoughCurrency:
        Toast(TranslationID::Store_NotEnoughCurrency);
        ScreenHooks::Call(&ScreenHooks::addGold);
        return true;
    case InventoryResult::NotEnoughDiamond:
        Toast(TranslationID::Store_NotEnoughDiamond);
        ScreenHooks::Call(&ScreenHooks::addDiamond);
        return true;
    case InventoryResult::NotEnoughGold:
        Toast(TranslationID::Store_NotEnoughGold);
        ScreenHooks::Call(&ScreenHooks::addGold);
        return true;
    default: return false;
    }
}

// The profit ratio of a building kind, as the home screen has it; without a screen, the mirror's.
float ProfitRatio(HomeBuildType kind)
{
    // The screen's answer wins. With neither a screen nor a building model the ratio is 0, not 1,
    // so a reward multiplied by it is scaled to nothing.
    if (const auto ratio = ScreenHooks::Ask(&ScreenHooks::homeBaseProfitRatio, static_cast<int32_t>(kind)))
        return *ratio;
    const auto model = BagManager::Instance().GetHomeBuildItemModel(kind);
    return model ? model->BaseProfitRatio() : 0.0f;
}

std::string Key(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or("");
}

// Gives null when the value holds an object of another type, so callers test the result before
// use.
template <class T> std::shared_ptr<T> As(const Engine::Value& value)
{
    return std::dynamic_pointer_cast<T>(value.AsObject());
}
} // namespace

// ---------------------------------------------------------------- HomeMarketItemGridItemModel

HomeMarketItemGridItemModel::HomeMarketItemGridItemModel(int32_t index, bool unlock,
                                                         HomeBuildItemModel::Command openUnlockPanel)
    : index(index), flyEvent(std::make_shared<::BooleanEvent>()),
      unlockFxTrigger(std::make_shared<DataBinding::AnimatorTrigger>())
{
    SetUnlock(unlock);
    // The lock is read at click time through this->unlock, because the constructor parameter of
    // the same name holds only the starting state. Once the cell is unlocked the command does
    // nothing. The lambda keeps a raw pointer to the cell, so it must not run after the cell is
    // gone.
    UnlockCommand = std::make_shared<RelayCommand>([this, open = std::move(openUnlockPanel)] {
        if (!this->unlock && open) open->Execute();
    });
}

void HomeMarketItemGridItemModel::SetFillValuableItemModel(std::shared_ptr<ValuableItemModel> value)
{
    // Fill changes together with the held item but has no setter of its own, so it is announced
    // here, and only when the item really changed.
    if (SetProperty(fill, std::move(value), "FillValuableItemModel")) NotifyPropertyChanged("Fill");
}

void HomeMarketItemGridItemModel::SetUnlock(bool value)
{
    SetProperty(unlock, value, "Unlock");
}

// ---------------------------------------------------------------- HomeMarketOrderItemModel

HomeMarketOrderItemModel::HomeMarketOrderItemModel(std::shared_ptr<const ValuableItemData> data, bool valid)
    : data(std::move(data)), orderValid(valid)
{
}

std::string HomeMarketOrderItemModel::ItemID() const
{
    return data ? data->ItemID : std::string();
}

std::string HomeMarketOrderItemModel::ItemName() const
{
    // The row's Name is a localisation key rather than display text, so it is looked up here.
    return data ? Key(data->Name) : std::string();
}

std::string HomeMarketOrderItemModel::IconName() const
{
    return data ? data->IconName : std::string();
}

std::string HomeMarketOrderItemModel::RewardStringFormat() const
{
    if (!data) return {};
    // The market and headquarters ratios multiply: 1.2 for the market and 1.5 for the headquarters
    // scale the row's price by 1.8.
    const float ratio = ProfitRatio(HomeBuildType::Market) * ProfitRatio(HomeBuildType::Headquarters);
    return PlayerCharacter::ConverRewardString(&data->Price, std::nullopt, 40, ratio);
}

// ---------------------------------------------------------------- HomeMarketItemModel

HomeMarketItemModel::HomeMarketItemModel(std::shared_ptr<const HomeBuildData> data)
    : HomeBuildItemModel(std::move(data)), orders(std::make_shared<OrderList>()), grids(std::make_shared<GridList>())
{
    // Init fills the grid and subscribes to events, so it has to come after the initialiser list
    // has created the orders and grids lists.
    Init();
}

HomeMarketItemModel::~HomeMarketItemModel()
{
    // The handler captures this model by raw pointer while the list belongs to BagManager, so it
    // must be detached before the model goes away. The flag skips this if the handler was never
    // attached.
    if (watchingValuables) BagManager::Instance().ValuableItemModelList().RemoveCollectionChanged(valuablesChanged);
}

void HomeMarketItemModel::Init()
{
    OpenSellPanelCommand =
        std::make_shared<RelayCommand>([this] { SwitchHomeMarketPanelState(HomeMarketPanelFlag::Sell, true); });
    CloseSellPanelCommand =
        std::make_shared<RelayCommand>([this] { SwitchHomeMarketPanelState(HomeMarketPanelFlag::Sell, false); });
    // Has to be assigned before InitGrid runs: each cell takes its own copy of this pointer, and a
    // cell built earlier would keep a null command and ignore clicks.
    OpenUnlockGridPanelCommand =
        std::make_shared<RelayCommand>([this] { SwitchHomeMarketPanelState(HomeMarketPanelFlag::UnlockGrid, true); });
    CloseUnlockGridPanelCommand = std::make_shared<RelayCommand>(
        [this] { SwitchHomeMarketPanelState(HomeMarketPanelFlag::UnlockGrid, false); });
    // The selection is looked up when the command runs, not when it is built. With nothing
    // selected no request is sent.
    SellCommand = std::make_shared<RelayCommand>([this] {
        if (const auto selected = CurSelectvaluableItemModel())
            ClientService::Instance().ServerService().ClaimHomeMarketSellItem(selected->InstanceID());
    });
    ConsumeRefreshOrderCommand =
        std::make_shared<RelayCommand>([] { ClientService::Instance().ServerService().ClaimRefreshHomeMarketOrder(); });
    BuyItemCapacityCommand = std::make_shared<RelayCommand>(
        [] { ClientService::Instance().ServerService().BuyItem(ItemType::HomeMarketGrid, ""); });
    InitGrid();

    // The handler is kept as a member because the destructor has to pass the same one to
    // RemoveCollectionChanged.
    valuablesChanged = DataBinding::CollectionChangedHandler(
        [this](DataBinding::INotifyCollectionChanged*, const DataBinding::NotifyCollectionChangedEventArgs& args) {
            ValuableItemsChanged(args);
        });
    BagManager::Instance().ValuableItemModelList().AddCollectionChanged(valuablesChanged);
    watchingValuables = true;

    auto& client = ClientService::Instance();
    sellReply = client.ReplyClaimHomeMarketSellItemEvent.Subscribe(
        [](InventoryResult result, int64_t, const RewardList&) {
            // Only a missing order is reported to the player. A sold item leaves its cell through
            // ValuableItemsChanged, when the valuables list reports the removal.
            if (result == InventoryResult::NoMarketOrder) Toast(TranslationID::HomeMarket_NoMarketOrder);
        });
    refreshReply =
        client.ReplyClaimRefreshHomeMarketOrderEvent.Subscribe([](InventoryResult result) { ShowShortage(result); });
    SubscribeBuyItemReply();
}

void HomeMarketItemModel::SubscribeBuyItemReply()
{
    // Makes repeated calls harmless: a live subscription is kept, so one reply is not handled
    // twice. After Release has reset it, calling this again subscribes anew.
    if (buyReply) return;
    buyReply = ClientService::Instance().ReplyBuyItemEvent.Subscribe(
        [this](InventoryResult result, ItemType itemType, const std::string&) {
            // The event carries replies for purchases of other item types too, and those must
            // neither close this panel nor show a shortage here.
            if (itemType != ItemType::HomeMarketGrid) return;
            // Success only closes the panel. The new cell unlocks when the entry reports a changed
            // CurItemCapacity.
            if (result == InventoryResult::Success)
                CloseUnlockGridPanelCommand->Execute();
            else
                ShowShortage(result);
        });
}

void HomeMarketItemModel::Release()
{
    // Drops only the purchase reply. The sell and refresh replies and the valuables handler stay
    // attached, so the model keeps following the list after the screen is gone.
    buyReply.Reset();
}

void HomeMarketItemModel::InitGrid()
{
    // Builds one cell for each position the market can ever have, all locked; RefreshGridAndItems
    // later unlocks those the player owns. Without market data the sum is 0 and the grid stays
    // empty.
    grids->Clear();
    const auto* market = MarketData();
    const int32_t sum = market ? market->ItemCapacitySum : 0;
    for (int32_t i = 0; i < sum; ++i)
        grids->Add(std::make_shared<HomeMarketItemGridItemModel>(i, false, OpenUnlockGridPanelCommand));
}

void HomeMarketItemModel::SetMessage(std::shared_ptr<DeltaMessage> message)
{
    // The base goes first because both refreshes read the entry through MarketMessage, which
    // returns what the base has just attached.
    HomeBuildItemModel::SetMessage(std::move(message));
    RefreshOrder();
    RefreshGridAndItems();
}

void HomeMarketItemModel::NestMessage_PropertyChanged(std::string_view propertyName)
{
    HomeBuildItemModel::NestMessage_PropertyChanged(propertyName);
    // The two branches split the work: a level or order change rebuilds the orders, while a
    // capacity change touches the cells and the two texts that contain the capacity.
    if (propertyName == "Level" || propertyName == "HomeMarketOrders") {
        RefreshOrder();
    } else if (propertyName == "CurItemCapacity") {
        UnlockNewItemPlayFx();
        RefreshGridAndItems();
        NotifyPropertyChanged("ValuableItemCountString");
        NotifyPropertyChanged("EmptyPositionString");
    }
}

void HomeMarketItemModel::OnOpenUplevelPanel()
{
    HomeBuildItemModel::OnOpenUplevelPanel();
    // A false result means the bit already had the requested state, so the panel was opened twice
    // without a close in between.
    if (!SwitchHomeMarketPanelState(HomeMarketPanelFlag::UpLevel, true)) Engine::Debug::LogWarning("Panel State Error");
}

void HomeMarketItemModel::OnCloseUplevelPanel()
{
    HomeBuildItemModel::OnCloseUplevelPanel();
    if (!SwitchHomeMarketPanelState(HomeMarketPanelFlag::UpLevel, false))
        Engine::Debug::LogWarning("Panel State Error");
}

// Opens or closes one panel and returns false, without notifying anyone, if it is already in that
// state. Panels are independent bits, so several can be open at once.
bool HomeMarketItemModel::SwitchHomeMarketPanelState(HomeMarketPanelFlag flag, bool isSet)
{
    const auto bits = static_cast<uint32_t>(flag);
    const bool allSet = (panelFlag & bits) == bits;
    if (isSet == allSet) return false;
    // The check above guarantees that the state differs, so flipping a single-bit flag sets or
    // clears exactly that panel. If the flag were 4 and panelFlag 1, opening gives 5 and closing
    // gives 1 again.
    panelFlag ^= bits;
    switch (flag) {
    case HomeMarketPanelFlag::UnlockGrid: NotifyPropertyChanged("InUnlockGridPanel"); break;
    case HomeMarketPanelFlag::Sell:
        NotifyPropertyChanged("InSellPanel");
        if (isSet) {
            if (auto boxes = MessageBoxManager::Instance())
                boxes->Open(ScreenPanelsContainer::MarketSellMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
            // The cells are refilled on opening so that the panel starts from the current
            // valuables list.
            RefreshGridAndItems();
            GameStateManager::Instance().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstEnterMarket);
        } else {
            // The bit is already cleared at this point. If closing the box leads to
            // OnSellBoxClosed, its InSellPanel check ends it early and the closing hooks do not
            // run twice.
            if (auto boxes = MessageBoxManager::Instance())
                boxes->Close(ScreenPanelsContainer::MarketSellMessageBox, true);
            ScreenHooks::Call(&ScreenHooks::homeMarketSellClosed);
        }
        break;
    case HomeMarketPanelFlag::UpLevel: NotifyPropertyChanged("InUpLevelPanel"); break;
    default: break;
    }
    // The market stays the chosen building while any of its panels is open; None is sent only when
    // the last one closes.
    ScreenHooks::Call(&ScreenHooks::homeChooseBuild,
                      static_cast<int32_t>(panelFlag != 0 ? HomeBuildType::Market : HomeBuildType::None));
    return true;
}

// Brings the model in line when the sell box has been closed from its own side. It repeats the
// closing steps of SwitchHomeMarketPanelState except for closing the box.
void HomeMarketItemModel::OnSellBoxClosed()
{
    if (!InSellPanel()) return;
    panelFlag &= ~static_cast<uint32_t>(HomeMarketPanelFlag::Sell);
    NotifyPropertyChanged("InSellPanel");
    ScreenHooks::Call(&ScreenHooks::homeMarketSellClosed);
    ScreenHooks::Call(&ScreenHooks::homeChooseBuild,
                      static_cast<int32_t>(panelFlag != 0 ? HomeBuildType::Market : HomeBuildType::None));
}

void HomeMarketItemModel::ClearPanelFlags()
{
    // Resets all panels at once and only notifies the views: no message box is closed and no
    // screen hook is called.
    if (panelFlag == 0) return;
    panelFlag = 0;
    NotifyPropertyChanged("InUpLevelPanel");
    NotifyPropertyChanged("InSellPanel");
    NotifyPropertyChanged("InUnlockGridPanel");
}

void HomeMarketItemModel::Updata()
{
    if (!InSellPanel()) return;
    // Adds up frame time only while the sell panel is open. RemainTimeString is computed on each
    // read, so this notification is what makes a bound countdown move. The timer restarts from 0,
    // dropping any overshoot: with an interval of 1 second and frames of 0.4, it fires at 1.2 and
    // the next wait is again a full interval.
    refreshStateTimer += Engine::Time::deltaTime();
    if (refreshStateTimer < refreshStateTimeInterval) return;
    NotifyPropertyChanged("RemainTimeString");
    refreshStateTimer = 0.0f;
}

void HomeMarketItemModel::RefreshOrder()
{
    // Clearing comes before the entry check, so a market without an entry or without orders ends
    // up with an empty list rather than the previous rows.
    orders->Clear();
    if (const auto message = MarketMessage(); message && message->HomeMarketOrders()) {
        const auto& record = *message->HomeMarketOrders();
        const auto& data = GameDataSet::Instance();
        for (size_t i = 0; i < record.orders.size(); ++i) {
            // Bit i of the flag tells whether order i is valid: a flag of 5 (binary 101) marks
            // orders 0 and 2. The i < 32 test must come first, since shifting a 32-bit value by 32
            // or more is undefined; orders from index 32 on count as invalid.
            const bool valid = i < 32 && (record.orderValidFlag & (1u << i)) != 0;
            orders->Add(std::make_shared<HomeMarketOrderItemModel>(data.GetValuableItemData(record.orders[i]), valid));
        }
    }
    // Runs after the rebuild, and also when there are no orders, so that each valuable
    // re-evaluates its sell state against the finished list.
    for (const auto& valuable : BagManager::Instance().ValuableItemModelList())
        if (valuable) valuable->RefreshCanSell();
}

void HomeMarketItemModel::RefreshGridAndItems()
{
    // Without an entry the capacity is unknown, so the cells are left as they are.
    if (!MarketMessage()) return;
    const int32_t capacity = CurItemCapacity();
    // Unlocks the first cells up to the capacity, bounded by the grid size. It only unlocks; no
    // step here locks a cell again.
    for (int32_t i = 0; i < grids->Count() && i < capacity; ++i) (*grids)[i]->SetUnlock(true);
    // All cells are emptied first so that Fill in the loop below means "taken during this pass".
    // Valuables then go into the first free unlocked cell in list order: with 3 unlocked cells and
    // 4 valuables, cells 0 to 2 hold the first three and the fourth gets none.
    for (const auto& grid : *grids) grid->SetFillValuableItemModel(nullptr);
    for (const auto& valuable : BagManager::Instance().ValuableItemModelList()) {
        for (const auto& grid : *grids) {
            if (grid->Unlock() && !grid->Fill()) {
                grid->SetFillValuableItemModel(valuable);
                break;
            }
        }
    }
}

void HomeMarketItemModel::UnlockNewItemPlayFx()
{
    const int32_t capacity = CurItemCapacity();
    // The capacity is a count, so the newest cell sits one below it: a capacity of 5 triggers the
    // effect on index 4. The bounds check covers a capacity of 0 and one larger than the grid.
    if (capacity > 0 && capacity <= grids->Count()) (*grids)[capacity - 1]->UnlockFxTrigger()->SetTrigger();
}

void HomeMarketItemModel::ValuableItemsChanged(const DataBinding::NotifyCollectionChangedEventArgs& args)
{
    // A removal empties only the matching cell, so the other items keep their places until the
    // next full refill. An addition refills the whole grid. Any other action just updates the two
    // count texts.
    if (args.Action() == DataBinding::NotifyCollectionChangedAction::Remove && args.OldItems()) {
        for (const auto& item : *args.OldItems()) {
            const auto removed = As<ValuableItemModel>(item);
            if (!removed) continue;
            for (const auto& grid : *grids) {
                if (grid->Fill() && grid->FillValuableItemModel()->InstanceID() == removed->InstanceID()) {
                    // Raised before the cell is emptied, so listeners can still read the item that
                    // is leaving.
                    grid->FlyEvent()->Raise(true);
                    grid->SetFillValuableItemModel(nullptr);
                }
            }
        }
    } else if (args.Action() == DataBinding::NotifyCollectionChangedAction::Add) {
        RefreshGridAndItems();
    }
    NotifyPropertyChanged("ValuableItemCountString");
    NotifyPropertyChanged("EmptyPositionString");
}

std::shared_ptr<HomeMarketMessage> HomeMarketItemModel::MarketMessage() const
{
    // Null until the entry arrives, and also if the attached entry is of another building kind.
    // Every reader in this class checks for that.
    return std::dynamic_pointer_cast<HomeMarketMessage>(NestMessage());
}

const HomeMarketData* HomeMarketItemModel::MarketData() const
{
    // The pointer is borrowed from the base's shared data, so use it while the model is alive and
    // do not delete it.
    return dynamic_cast<const HomeMarketData*>(NestOtherData().get());
}

std::shared_ptr<const HomeMarketLevelData> HomeMarketItemModel::MarketLevelData() const
{
    return std::dynamic_pointer_cast<const HomeMarketLevelData>(NestLevelData());
}

std::shared_ptr<const HomeMarketLevelData> HomeMarketItemModel::NextMarketLevelData() const
{
    // At the last level there is no next row, so the current one stands in and the "next" values
    // equal the current ones instead of dropping to 0.
    if (auto next = std::dynamic_pointer_cast<const HomeMarketLevelData>(NextNestLevelData())) return next;
    return MarketLevelData();
}

std::shared_ptr<HomeMarketItemModel::ValuableList> HomeMarketItemModel::ValuableItemModels() const
{
    // The mirror's list lives as long as the mirror; the view holds it without owning it.
    return std::shared_ptr<ValuableList>(std::shared_ptr<ValuableList>(), &BagManager::Instance().ValuableItemModelList());
}

std::shared_ptr<ValuableItemModel> HomeMarketItemModel::CurSelectvaluableItemModel() const
{
    // The selection is stored on the valuables themselves, not in this model; if several are
    // selected, the first in list order wins.
    for (const auto& valuable : BagManager::Instance().ValuableItemModelList())
        if (valuable && valuable->Select()) return valuable;
    return nullptr;
}

int32_t HomeMarketItemModel::CurValuableItemCount() const
{
    return BagManager::Instance().ValuableItemModelList().Count();
}

int32_t HomeMarketItemModel::CurItemCapacity() const
{
    const auto message = MarketMessage();
    return message ? message->CurItemCapacity() : 0;
}

std::string HomeMarketItemModel::ValuableItemCountString() const
{
    return Engine::Format::Composite("{0}/{1}", CurValuableItemCount(), CurItemCapacity());
}

std::string HomeMarketItemModel::EmptyPositionString() const
{
    // The localised text is the pattern: {0} receives the number of valuables and {1} the
    // capacity.
    return Engine::Format::Composite(LocalText(TranslationID::HomeMarkrt_EmptyPositionDetail), CurValuableItemCount(),
                                     CurItemCapacity());
}

int32_t HomeMarketItemModel::RefreshSecond() const
{
    const auto row = MarketLevelData();
    return row ? row->RefreshSecond : 0;
}

int32_t HomeMarketItemModel::RefreshSecondNext() const
{
    const auto row = NextMarketLevelData();
    return row ? row->RefreshSecond : 0;
}

std::vector<ValuableItemType> HomeMarketItemModel::UnlockValuableItems() const
{
    const auto row = MarketLevelData();
    return row ? row->UnlockValuableItems : std::vector<ValuableItemType>{};
}

std::vector<ValuableItemType> HomeMarketItemModel::UnlockValuableItemsNext() const
{
    const auto row = NextMarketLevelData();
    return row ? row->UnlockValuableItems : std::vector<ValuableItemType>{};
}

Engine::DateTime HomeMarketItemModel::NextRefreshOrderTime() const
{
    const auto message = MarketMessage();
    return message ? message->NextRefreshOrderTime() : Engine::DateTime();
}

Engine::TimeSpan HomeMarketItemModel::RemainTimeSpan() const
{
    // Not clamped: once the refresh time has passed, the span is negative until the entry brings a
    // new time.
    return NextRefreshOrderTime() - TimeUtility::Now();
}

std::string HomeMarketItemModel::RemainTimeString() const
{
    // The backslashes make the colons literal in the time pattern, so 5025 seconds left reads as
    // 01:23:45.
    return LocalText(TranslationID::Resettime) + ":" + RemainTimeSpan().ToString("hh\\:mm\\:ss");
}

std::string HomeMarketItemModel::ConsumeRefreshPaymentString() const
{
    const auto* market = MarketData();
    // The factor 1.0 leaves the price unscaled; building profit ratios apply to order rewards, not
    // to what the player pays.
    return market ? PlayerCharacter::ConverPaymentString(&market->RefreshPayment, std::nullopt, 30, 1.0f)
                  : std::string();
}

std::string HomeMarketItemModel::ItemCapacityPaymentString() const
{
    const auto* market = MarketData();
    return market ? PlayerCharacter::ConverPaymentString(&market->ItemCapacityPayment, std::nullopt, 35, 1.0f)
                  : std::string();
}

bool HomeMarketItemModel::HasOrderFor(const std::string& itemID) const
{
    // Compares item IDs alone, so an order counts here whatever its OrderValid says.
    for (const auto& order : *orders)
        if (order && order->ItemID() == itemID) return true;
    return false;
}

} // namespace Corvane::Zandrel
