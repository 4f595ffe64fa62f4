#pragma once
// ShopViewModel (binding source "ShopViewModel"): the main menu's shop, the screen state
// "ShopMessageBox" on the menu panel ShopPanel. Four shelves: gift packages, the ticket shop (the
// three offers the server draws anew at 05:00 and 17:00, from the state mirror), diamonds and gold
// (currency and rewarded-video entries). Every entry's click opens the confirmation box with what
// it grants; Yes sends the purchase, which masks the menu until the reply. The reply stops the mask
// and either closes the box with the reward fly or shows the shortage toast and the add-currency offer.
//
//   - Entries are named by their shop item id (the ticket shop's by its row), so a path such as
//     "ShopMessageBox/Gold/Items/Shop01_Gold_A/ClickCommand" presses one.
//   - The confirmation box of a currency entry lists the exact amount the purchase grants.
//   - Ticket entries get their commands whenever the mirror's ticket list changes, so offers drawn
//     while the shop is open can be bought.
//   - While the shop is the menu's panel the remaining time to the next draw is announced once a
//     second of game time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/models/WatchedEntry.h"
#include "core/tasks/Timer.h"
#include "databinding/BindableComponent.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/ObservableList.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"
#include "meta/menu/MainMenuViewModel.h"

namespace Engine {
class Behaviour;
class GameObject;
class Transform;
} // namespace Engine

namespace Corvane::DataBinding {
class ICollectionView;
class RelayCommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

class ShopItemModel;
class ShopCurrencyItemModel;
class GamePackageItemModel;
class ShopTicketItemModel;
class RewardItemModel;
class Reward;
class PlayerMessage;
class PaymentStateMessage;

class ShopViewModel : public Engine::Cloneable<ShopViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ShopViewModel)
    template <class T> using List = Corvane::DataBinding::ObservableList<std::shared_ptr<T>>;
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    using Action = std::function<void()>;
    static constexpr const char* BindingName = "ShopViewModel";
    static constexpr float refreshStateTimeInterval = 1.0f;

    ShopViewModel();
    ShopViewModel(const ShopViewModel& other);
    ~ShopViewModel() override;

    // Scene settings: the gift shelf's layout (re-enabled after the shelf's filter changes) and the
    // panel whose entries are named by their shop item id.
    Engine::Ref<Engine::Behaviour> verticalLayoutGroup;
    Engine::Ref<Engine::GameObject> shopPanel;

    bool InShopPanel() const;
    int32_t FocusToShopItemIndex() const { return focusToShopItemIndex; }
    void SetFocusToShopItemIndex(int32_t value);
    const std::shared_ptr<List<GamePackageItemModel>>& GiftItemList() const { return giftItemList; }
    void SetGiftItemList(std::shared_ptr<List<GamePackageItemModel>> value);
    const std::shared_ptr<Corvane::DataBinding::ICollectionView>& GiftItemCollectionView() const
    {
        return giftItemCollectionView;
    }
    // Shows a package unless it is owned and not repeatable; refreshes the shelf.
    void SetGiftItemCollectionView(std::shared_ptr<Corvane::DataBinding::ICollectionView> view);
    std::shared_ptr<List<ShopTicketItemModel>> TicketItemList() const;
    const std::shared_ptr<List<ShopCurrencyItemModel>>& DiamondItemList() const { return diamondItemList; }
    void SetDiamondItemList(std::shared_ptr<List<ShopCurrencyItemModel>> value);
    const std::shared_ptr<List<ShopItemModel>>& GoldItemList() const { return goldItemList; }
    void SetGoldItemList(std::shared_ptr<List<ShopItemModel>> value);
    int64_t TicketCount() const;
    std::string ShopTicketCountString() const;
    Engine::DateTime NextRefreshTicketItemTime() const;
    Engine::TimeSpan RemainTimeSpan() const;
    std::string RemainTimeString() const;

    // Opens the shop from the top bar (the state "ShopMessageBox" on the panel ShopPanel) and
    // closes it back to the panel it came from.
    const Command& OpenShopCommand() const { return openShopCommand; }
    const Command& CloseCommand() const { return closeCommand; }

    // Sends the purchase through the inventory mirror (which masks the menu); nothing for null.
    void BuyShopItem(const std::shared_ptr<ShopItemModel>& item, int32_t key);
    void OnClickShopItem(Action yes, Action no, const std::vector<Reward>& rewards);
    void OnClickShopItem(Action yes, Action no, const std::vector<std::shared_ptr<RewardItemModel>>& rewards);
    void OnClickShopItem(Action yes, Action no, ItemType type, const std::string& itemID, int32_t count);
    void CloseEnsurePanel();
    void FlyAndCloseEnsurePanel();
    void InitCommand() {}
    void RefreshGiftItemCollectionView();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void LoadData();
    void InitItemBuyCommand();
    void AttachTicketCommands();
    void OnReplyBuyShopItem(InventoryResult result);
    void OnPaymentChanged(std::string_view name);
    void OpenShop();
    void CloseShop();
    void NameEntries();
    Engine::Routine ReEnableVerticalLayoutGroup();

    Timer refreshStateTimer;
    int32_t focusToShopItemIndex = -1;
    std::shared_ptr<List<GamePackageItemModel>> giftItemList;
    std::shared_ptr<Corvane::DataBinding::ICollectionView> giftItemCollectionView;
    std::shared_ptr<List<ShopCurrencyItemModel>> diamondItemList;
    std::shared_ptr<List<ShopItemModel>> goldItemList;
    Command openShopCommand, closeCommand;
    MainMenuViewModel::MainMenuPanelState panelBeforeShop = MainMenuViewModel::MainMenuPanelState::HomePanel;
    Engine::Subscription buyReply;
    WatchedEntry<PlayerMessage> playerWatch;
    WatchedEntry<PaymentStateMessage> paymentWatch;
    Corvane::DataBinding::CollectionChangedHandler ticketsChanged;
    bool ticketsWatched = false;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
