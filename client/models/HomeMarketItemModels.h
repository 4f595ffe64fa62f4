#pragma once
// The home market: HomeMarketItemModel (the market building with its sell orders, its storage
// slots and its three panels), HomeMarketItemGridItemModel (one storage slot) and
// HomeMarketOrderItemModel (one sell order). The market model belongs to the inventory mirror and
// lives for the whole run; the valuables it lays out are the mirror's ValuableItemModelList.
//
// The panels are bits of CurHomeMarketPanelFlag (UpLevel 1, Sell 2, UnlockGrid 4). Opening an open
// panel or closing a closed one is refused. The sell box may also be closed from outside (the back
// key, another box, a scene change): OnSellBoxClosed clears its bit, and a new home screen clears
// every bit (ClearPanelFlags), so the box can always be opened again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/models/HomeBuildItemModels.h"
#include "databinding/INotifyCollectionChanged.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/TimeSpan.h"

namespace Corvane::Zandrel {

struct HomeMarketData;
struct HomeMarketLevelData;
struct ValuableItemData;
class ValuableItemModel;

enum class HomeMarketPanelFlag : uint32_t { None = 0, UpLevel = 1, Sell = 2, UnlockGrid = 4 };

class HomeMarketItemModel;

// One storage slot of the market: locked until bought, then holding at most one valuable.
class HomeMarketItemGridItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeMarketItemGridItemModel)
    HomeMarketItemGridItemModel(int32_t index, bool unlock, HomeBuildItemModel::Command openUnlockPanel);

    int32_t Index() const { return index; }
    const std::shared_ptr<ValuableItemModel>& FillValuableItemModel() const { return fill; }
    void SetFillValuableItemModel(std::shared_ptr<ValuableItemModel> value);
    bool Fill() const { return fill != nullptr; }
    bool Unlock() const { return unlock; }
    void SetUnlock(bool value);
    // Raised with true when the slot's valuable is sold (its coins fly).
    const std::shared_ptr<::BooleanEvent>& FlyEvent() const { return flyEvent; }
    // Fired when the slot is unlocked.
    const std::shared_ptr<DataBinding::AnimatorTrigger>& UnlockFxTrigger() const { return unlockFxTrigger; }
    // On a locked slot: opens the market's unlock panel; nothing on an unlocked one.
    HomeBuildItemModel::Command UnlockCommand;

private:
    int32_t index;
    std::shared_ptr<ValuableItemModel> fill;
    bool unlock = false;
    std::shared_ptr<::BooleanEvent> flyEvent;
    std::shared_ptr<DataBinding::AnimatorTrigger> unlockFxTrigger;
};

// One sell order: the valuable it asks for and what selling it gives.
class HomeMarketOrderItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeMarketOrderItemModel)
    // The row may be null (an id the valuable table lacks): the texts stay empty.
    HomeMarketOrderItemModel(std::shared_ptr<const ValuableItemData> data, bool valid);

    bool OrderValid() const { return orderValid; }
    std::string ItemID() const;
    std::string ItemName() const;
    std::string IconName() const;
    // The price of one valuable scaled by the market's and the headquarters' profit ratios.
    std::string RewardStringFormat() const;
    const std::shared_ptr<const ValuableItemData>& NestData() const { return data; }

private:
    std::shared_ptr<const ValuableItemData> data;
    bool orderValid;
};

class HomeMarketItemModel : public HomeBuildItemModel {
public:
    ZANDREL_OBJECT(HomeMarketItemModel)
    using OrderList = DataBinding::ObservableList<std::shared_ptr<HomeMarketOrderItemModel>>;
    using GridList = DataBinding::ObservableList<std::shared_ptr<HomeMarketItemGridItemModel>>;
    using ValuableList = DataBinding::ObservableList<std::shared_ptr<ValuableItemModel>>;
    static constexpr float refreshStateTimeInterval = 1.0f;

    // Builds the slots and the commands and follows the valuables and the market's server answers.
    explicit HomeMarketItemModel(std::shared_ptr<const HomeBuildData> data);
    ~HomeMarketItemModel() override;

    void SetMessage(std::shared_ptr<DeltaMessage> message) override;
    // Drops the slot-purchase answers (the home screen is going away).
    void Release() override;
    // Takes the slot-purchase answers again (a home screen was made); a no-op while subscribed.
    void SubscribeBuyItemReply();
    // Every frame while the market is the chosen building on the home panel: the countdown text
    // once a second while the sell box is open.
    void Updata();

    // The panel bits.
    uint32_t CurHomeMarketPanelFlag() const { return panelFlag; }
    bool SwitchHomeMarketPanelState(HomeMarketPanelFlag flag, bool isSet);
    // The sell box was closed, by the market or from outside: clears its bit when still set.
    void OnSellBoxClosed();
    // Clears every bit without touching the boxes (a new home screen starts with none open).
    void ClearPanelFlags();
    bool InUpLevelPanel() const { return (panelFlag & 1u) != 0; }
    bool InSellPanel() const { return (panelFlag & 2u) != 0; }
    bool InUnlockGridPanel() const { return (panelFlag & 4u) != 0; }

    std::shared_ptr<HomeMarketMessage> MarketMessage() const;
    const HomeMarketData* MarketData() const;
    std::shared_ptr<const HomeMarketLevelData> MarketLevelData() const;
    std::shared_ptr<const HomeMarketLevelData> NextMarketLevelData() const;

    const std::shared_ptr<OrderList>& HomeMarketOrderItemModels() const { return orders; }
    const std::shared_ptr<GridList>& HomeMarketItemGridItemModels() const { return grids; }
    std::shared_ptr<ValuableList> ValuableItemModels() const;
    std::shared_ptr<ValuableItemModel> CurSelectvaluableItemModel() const;
    int32_t CurValuableItemCount() const;
    int32_t CurItemCapacity() const;
    std::string ValuableItemCountString() const;
    std::string EmptyPositionString() const;
    int32_t RefreshSecond() const;
    int32_t RefreshSecondNext() const;
    std::vector<ValuableItemType> UnlockValuableItems() const;
    std::vector<ValuableItemType> UnlockValuableItemsNext() const;
    Engine::DateTime NextRefreshOrderTime() const;
    Engine::TimeSpan RemainTimeSpan() const;
    std::string RemainTimeString() const;
    std::string ConsumeRefreshPaymentString() const;
    std::string ItemCapacityPaymentString() const;
    // Whether an order (valid or not) names the item id.
    bool HasOrderFor(const std::string& itemID) const;

    Command OpenSellPanelCommand;
    Command CloseSellPanelCommand;
    Command OpenUnlockGridPanelCommand;
    Command CloseUnlockGridPanelCommand;
    Command SellCommand;
    Command ConsumeRefreshOrderCommand;
    Command BuyItemCapacityCommand;

    void RefreshOrder();
    void RefreshGridAndItems();

protected:
    void NestMessage_PropertyChanged(std::string_view propertyName) override;
    void OnOpenUplevelPanel() override;
    void OnCloseUplevelPanel() override;

private:
    void Init();
    void InitGrid();
    void UnlockNewItemPlayFx();
    void ValuableItemsChanged(const DataBinding::NotifyCollectionChangedEventArgs& args);

    float refreshStateTimer = 0.0f;
    uint32_t panelFlag = 0;
    std::shared_ptr<OrderList> orders;
    std::shared_ptr<GridList> grids;
    DataBinding::CollectionChangedHandler valuablesChanged;
    bool watchingValuables = false;
    Engine::Subscription sellReply;
    Engine::Subscription refreshReply;
    Engine::Subscription buyReply;
};

} // namespace Corvane::Zandrel
