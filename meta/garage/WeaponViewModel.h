#pragma once
// The weapon list of one car (binding source "WeaponViewModel"). Nothing opens it yet, so its list
// stays empty; it keeps every weapon's price and red dot current as the player's gold and diamonds
// change, and plays a weapon's level-up animation when its upgrade succeeds.
#include <memory>
#include <string>

#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

namespace Corvane::Zandrel {

struct CharacterItemData;
class WeaponItemModel;
class PlayerMessage;
template <class M> class WatchedEntry;

class WeaponViewModel : public Engine::Cloneable<WeaponViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(WeaponViewModel)
    using List = Corvane::DataBinding::ObservableList<std::shared_ptr<WeaponItemModel>>;
    static constexpr const char* BindName = "WeaponViewModel";

    WeaponViewModel();
    WeaponViewModel(const WeaponViewModel& other);
    ~WeaponViewModel() override;

    const std::shared_ptr<List>& WeaponItemList() const { return weaponItemList; }
    // Shows a car's armour, main and secondary weapon, each with its upgrade command.
    void OnWeaponPropertyChanged(const CharacterItemData& itemData);
    // Every weapon's CanUpgrade, price and red dot again.
    void RefreshRedPoints();
    // The upgrade command's checks (toasts 290, 308, 309), then the request.
    static void Upgrade(const std::shared_ptr<WeaponItemModel>& weapon);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void AddWeapon(const std::string& id);

    std::shared_ptr<List> weaponItemList;
    Engine::Subscription upgradeReply;
    std::unique_ptr<WatchedEntry<PlayerMessage>> playerWatch;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
