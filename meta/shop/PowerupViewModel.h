#pragma once
// PowerupViewModel (binding source "PowerupViewModel"): the main menu's power-up panel, the screen
// state "PowerupMenu". It lists the power-ups the player owns that are upgraded level by level, in
// table order, each with its upgrade and select command, shows the description of the current one,
// upgrades through the server and closes by popping its state. The list is built again whenever
// the inventory's power-ups change; the models it replaces let go of their records and red dots.
//
// An upgrade is sent only when the player holds the price in the power-up's own currency; a
// shortage reported by the server toasts Store_NotEnoughGold and offers more gold.
#include <memory>
#include <string>

#include "databinding/BindableComponent.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICollectionView;
class RelayCommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

class PowerupItemModel;
class PlayerMessage;
class InventoryMessage;
template <class M> class WatchedEntry;

class PowerupViewModel : public Engine::Cloneable<PowerupViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(PowerupViewModel)
    using List = Corvane::DataBinding::ObservableList<std::shared_ptr<PowerupItemModel>>;
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    static constexpr const char* BindName = "PowerupViewModel";

    PowerupViewModel();
    PowerupViewModel(const PowerupViewModel& other);
    ~PowerupViewModel() override;

    // The stored screen, else the first one in the loaded scenes; logs "Can not find
    // PowerupViewModel instance" and is empty when there is none.
    static Engine::Ref<PowerupViewModel> Instance();

    // Scene setting: the panel whose entries are named by their power-up id.
    Engine::Ref<Engine::GameObject> powerupPanel;
    // Opens the panel (the state "PowerupMenu") from the home screen's side button.
    const Command& OpenPowerupCommand() const { return openCommand; }

    const std::shared_ptr<List>& PowerupItemList() const { return powerupItemList; }
    // The list's view: every entry shown, in list order.
    void SetPowerupCollectionView(std::shared_ptr<Corvane::DataBinding::ICollectionView> view);
    const std::shared_ptr<Corvane::DataBinding::ICollectionView>& PowerupCollectionView() const
    {
        return powerupCollectionView;
    }
    const std::string& Desc() const { return desc; }
    void SetDesc(const std::string& value);
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& ChangeDescriptinTrigger() const
    {
        return changeDescriptinTrigger;
    }
    const Command& OKCommand() const { return okCommand; }
    const std::shared_ptr<PowerupItemModel>& CurPowerupItem() const { return curPowerupItem; }

    void SelectItem(const std::shared_ptr<PowerupItemModel>& item);
    void UpgradeItem(const std::shared_ptr<PowerupItemModel>& item);
    // The list again from the inventory's power-ups.
    void BuildList();
    // Every entry announces "CanUpgrade" and refreshes its red dot.
    void RefreshRedPoints();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseModels();
    void Close();

    std::shared_ptr<List> powerupItemList;
    std::shared_ptr<Corvane::DataBinding::ICollectionView> powerupCollectionView;
    std::string desc;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> changeDescriptinTrigger;
    Command okCommand;
    Command openCommand;
    std::shared_ptr<PowerupItemModel> curPowerupItem;
    Engine::Subscription upgradeReply;
    std::unique_ptr<WatchedEntry<PlayerMessage>> playerWatch;
    Corvane::DataBinding::CollectionChangedHandler powerupsChanged;
    std::shared_ptr<InventoryMessage> watchedInventory;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
