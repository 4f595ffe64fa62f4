#pragma once
// StartGamePropViewModel (binding source "StartGamePropViewModel"): the start-prop box
// "StartGamePropMessageBox" that a run waits behind. It lists the start power-ups of the table (kind
// GameStartProp, in table order) with the player's stock of each (a detached record at count 0 and
// the row's initial level for one never owned), keeps the entries in step with the inventory's
// added power-up records, and marks or unmarks an entry on a tap: a marked entry shows one less
// than its count. A tap on an entry the player has none of looks for its shop offer (the last shop
// row selling it): with too little of the offer's currency (gold, else diamonds) it offers the
// rewarded-ad shop for the missing amount, or, when that offer cannot be made, shows the "not
// enough" toast (308 gold, 309 diamonds); with enough it does nothing. StartGameCommand closes the
// box and starts the run; when the run first starts, UsePowerUpOnGameStart gathers the marked ids
// into a GameStartPropMessage and, when any is marked, lifts the PauseGame input block. Nothing
// consumes the marked power-ups.
//
// A list is built only when the inventory mirror has its message; without one the list stays empty.
#include "databinding/BindableComponent.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"

#include <memory>
#include <vector>

namespace Corvane::DataBinding {
class ICommand;
}
namespace Corvane::Zandrel {
class InventoryMessage;
class PowerupItemModel;
} // namespace Corvane::Zandrel

class StartGamePropViewModel
    : public Engine::Cloneable<StartGamePropViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(StartGamePropViewModel)
    using Entry = std::shared_ptr<Corvane::Zandrel::PowerupItemModel>;
    using List = Corvane::DataBinding::ObservableList<Entry>;
    static constexpr const char* BindName = "StartGamePropViewModel";

    StartGamePropViewModel();
    StartGamePropViewModel(const StartGamePropViewModel& other);
    ~StartGamePropViewModel() override;

    bool HideStartPropInTutorialLevel() const { return hideStartPropInTutorialLevel; }
    const std::shared_ptr<List>& StartGamePropList() const { return startGamePropList; }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& StartGameCommand() const { return startGameCommand; }

    // A tap on an entry (every entry's SelectItemCommand).
    void OnSelectPowerUpItem(const Entry& model);
    // Closes the current box with its callback.
    void OnExitPropView();
    // Called once per level, on the first entry into the run.
    virtual void UsePowerUpOnGameStart();
    // The marked item ids that the last UsePowerUpOnGameStart gathered.
    const std::vector<std::string>& GatheredPropIDs() const { return gatheredPropIDs; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildList();
    void OnPowerupsChanged(Corvane::DataBinding::INotifyCollectionChanged* sender,
                           const Corvane::DataBinding::NotifyCollectionChangedEventArgs& args);

    bool hideStartPropInTutorialLevel = false;
    std::shared_ptr<List> startGamePropList;
    std::shared_ptr<Corvane::DataBinding::ICommand> startGameCommand;
    std::shared_ptr<Corvane::Zandrel::InventoryMessage> watchedInventory;
    Corvane::DataBinding::CollectionChangedHandler powerupsChanged;
    std::vector<std::string> gatheredPropIDs;
    bool sourceAdded = false;
    Engine::Subscription propsUsed;
};
