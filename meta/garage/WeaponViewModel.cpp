/*
 * Keeps weapon models current for binding and sends their upgrades. Start refreshes all weapons,
 * then follows upgrade replies and the player's gold and diamonds; OnWeaponPropertyChanged fills
 * the list from one car's data. The models belong to the BagManager dictionary, and the list here
 * shares them.
 */
#include "meta/garage/WeaponViewModel.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/WatchedEntry.h"
#include "client/models/WeaponItemModel.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/CharacterDataContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/ToastController.h"

ZANDREL_REFLECT(Corvane::Zandrel::WeaponViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::WeaponViewModel;
    prop("WeaponItemList", &C::WeaponItemList);
}

namespace Corvane::Zandrel {

namespace {
void Toast(int32_t id)
{
    if (auto toasts = ToastController::Instance()) toasts->Show(Localization::Instance().Get(id).value_or(""));
}
} // namespace

WeaponViewModel::WeaponViewModel() : weaponItemList(std::make_shared<List>()) {}
// A copy gets its own empty list, so filling one does not change the other.
WeaponViewModel::WeaponViewModel(const WeaponViewModel& other) : Cloneable(other), weaponItemList(std::make_shared<List>()) {}
WeaponViewModel::~WeaponViewModel() = default;

void WeaponViewModel::Start()
{
    weaponItemList = std::make_shared<List>();
    RefreshRedPoints();
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
    // The handler captures nothing and finds the weapon by id, so it works for weapons outside the
    // current list too.
    upgradeReply = ClientService::Instance().ReplyUpgradeItemLevelEvent.Subscribe(
        [](InventoryResult result, ItemType type, const std::string& id) {
            if (result != InventoryResult::Success || type != ItemType::Weapon) return;
            const auto& weapons = BagManager::Instance().WeaponItemDic();
            if (const auto it = weapons.find(id); it != weapons.end() && it->second)
                it->second->LevelUpAnimateTrigger()->SetTrigger();
        });
    if (const auto& player = PlayerCharacter::Instance().PlayerMsg()) {
        playerWatch = std::make_unique<WatchedEntry<PlayerMessage>>();
        playerWatch->Set(player, [this](std::string_view name) {
            // An empty name is treated as a change to everything, so it refreshes as well.
            if (name.empty() || name == "Gold" || name == "Diamond") RefreshRedPoints();
        });
    }
}

void WeaponViewModel::OnDestroy()
{
    // The watch calls back into this object, so it is dropped here along with the reply
    // subscription.
    upgradeReply.Reset();
    playerWatch.reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void WeaponViewModel::RefreshRedPoints()
{
    for (const auto& [id, weapon] : BagManager::Instance().WeaponItemDic()) {
        if (!weapon) continue;
        weapon->RefreshProperty("CanUpgrade");
        weapon->RefreshUpgradePaymentForamt();
        weapon->RefreshRedPoint();
    }
}

void WeaponViewModel::OnWeaponPropertyChanged(const CharacterItemData& itemData)
{
    // Cleared first, so the list holds one car's weapons in the fixed order armour, master,
    // secondary.
    weaponItemList->Clear();
    AddWeapon(itemData.Armor);
    AddWeapon(itemData.MasterWeapon);
    AddWeapon(itemData.SecondlyWeapon);
}

void WeaponViewModel::AddWeapon(const std::string& id)
{
    const auto& weapons = BagManager::Instance().WeaponItemDic();
    const auto it = weapons.find(id);
    // An empty slot or unknown id is skipped, so the list may hold fewer than three entries.
    if (it == weapons.end() || !it->second) return;
    // The weapon owns the command; a strong capture would form a cycle and never free it.
    std::weak_ptr<WeaponItemModel> weak = it->second;
    it->second->SetUpgradeCommand(
        std::make_shared<Corvane::DataBinding::RelayCommand>([weak] { Upgrade(weak.lock()); }));
    weaponItemList->Add(it->second);
}

void WeaponViewModel::Upgrade(const std::shared_ptr<WeaponItemModel>& weapon)
{
    if (!weapon) return;
    // The level is tested before the price, so a maxed weapon gets its own toast however little
    // the player has. With a cost of 100 gold, 99 is refused and 100 passes; currencies other than
    // gold and diamonds go to the server unchecked.
    if (weapon->IsMaxLevel()) return Toast(TranslationID::Character_MaxLevel);
    const auto& player = PlayerCharacter::Instance();
    if (weapon->UpgradeCurrencyType() == CurrencyType::Gold && player.Gold() < weapon->UpgradeCost())
        return Toast(TranslationID::GoldNotEnough);
    if (weapon->UpgradeCurrencyType() == CurrencyType::Diamond && player.Diamond() < weapon->UpgradeCost())
        return Toast(TranslationID::DiamondNotEnough);
    auto& client = ClientService::Instance();
    if (client.HasServerService()) client.ServerService().UpgradeItemLevel(ItemType::Weapon, weapon->ItemID());
}

} // namespace Corvane::Zandrel
