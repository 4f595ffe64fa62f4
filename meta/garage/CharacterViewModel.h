#pragma once
// The car page of the garage (binding source "CharacterViewModel"): the carousel of every car of the
// table, the selected car (CurSelectCharacter) with its ability rows, and the requests to put a car
// into use, level it up, break it through its cap and unlock it with fragments. Results arrive as
// replies after the pushes: toasts, the add-currency offers and the effect triggers.
//
//   carousel page change  -> the page car's SelectCommand (ChooseShowCharacter)
//   "GarageMessageBox"    -> OnEnterGarageMenu / OnExitGarageMenu (pages to a new or the used car)
//
// A selection index outside the list leaves no selected car; the commands then send nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class RelayCommand;
} // namespace Corvane::DataBinding
namespace Engine {
class HorizontalScrollSnap;
}

namespace Corvane::Zandrel {

class CharacterItemModel;
class CharacterShowAbilityItemModel;
class ChangeableValueItemModel;
class WeaponItem;
template <class M> class WatchedEntry;

class CharacterViewModel : public Engine::Cloneable<CharacterViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(CharacterViewModel)
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    using Trigger = std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>;
    template <class T> using List = Corvane::DataBinding::ObservableList<std::shared_ptr<T>>;
    static constexpr const char* BindName = "CharacterViewModel";
    static constexpr int32_t AbilityRowCount = 6;
    static const std::array<std::string, AbilityRowCount> AbilityKeys;
    static const std::array<std::string, AbilityRowCount> BaseValueKeys;

    CharacterViewModel();
    CharacterViewModel(const CharacterViewModel& other);
    ~CharacterViewModel() override;

    static Engine::Ref<CharacterViewModel> Instance();

    // Shows the car at index: the old one stops being chosen, the new one is, everyone is told.
    void ChooseShowCharacter(int32_t index);
    void OnEnterGarageMenu();
    void OnExitGarageMenu();
    void SelectedCharacterItemModelChangeEnd() { NotifyAllPropertiesChanged(); }
    void PlayCharacterLevelUpFx();
    void SnapToSelectCharacter();
    void UpdateShowAbilityValue();

    // ---- state ----
    int32_t SelectedItemIndex() const { return selectedItemIndex; }
    void SetSelectedItemIndex(int32_t value);
    const Engine::Ref<Engine::HorizontalScrollSnap>& ScrollSnap() const { return scrollSnap; }
    void SetScrollSnap(Engine::Ref<Engine::HorizontalScrollSnap> value);
    const std::shared_ptr<List<CharacterItemModel>>& CharacterItemList() const { return characterItemList; }
    bool IsShowLeftSwitch() const { return isShowLeftSwitch; }
    void SetIsShowLeftSwitch(bool value);
    bool IsShowRightSwitch() const { return isShowRightSwitch; }
    void SetIsShowRightSwitch(bool value);
    bool ShowCarDescription() const { return showCarDescription; }
    void SetShowCarDescription(bool value);
    const std::shared_ptr<List<ChangeableValueItemModel>>& CharacterShowAbilityList() const { return abilityRows; }
    const Trigger& ShowUpgrageDamageTrigger() const { return damageTrigger; }
    const Trigger& ShowUpgradeScoreTrigger() const { return scoreTrigger; }
    const Trigger& ShowUpgradeDefenceTrigger() const { return defenceTrigger; }
    const Trigger& LevelUpFxTrigger() const { return levelUpFxTrigger; }
    const Trigger& BreakFxTrigger() const { return breakFxTrigger; }
    std::string NewUnlockCarID;
    Engine::Event<> OnChangeSelectCharacterAction;

    // ---- the selected car ----
    std::shared_ptr<CharacterItemModel> CurSelectCharacter() const;
    bool CurSelectIsOwnItem() const;
    bool CurSelectCanUnlock() const;
    bool NeedBreakThrough() const;
    bool CurSelectIsEquip() const;
    bool CanBreakThrough() const;
    std::string RoleName() const;
    std::string IconName() const;
    std::string UnlockEnemyCarIcon() const;
    bool CanPayment() const { return false; }
    std::string PaymentFormat() const { return {}; }
    float AllUnlockCarEnergy() const;
    std::string AllUnlockCarEnergyString() const;
    const CharacterShowAbilityItemModel* CurrentAbilityModel() const { return currentAbility.get(); }

    const Command& OpenCarDescCommand() const { return openCarDescCommand; }
    const Command& EquipCurCarCommand() const { return equipCurCarCommand; }
    const Command& OpenBreakThroughCommand() const { return openBreakThroughCommand; }
    const Command& CloseBreakThroughCommand() const { return closeBreakThroughCommand; }
    const Command& BreakThroughCurCarCommand() const { return breakThroughCurCarCommand; }
    const Command& UpLevelCurCarCommand() const { return upLevelCurCarCommand; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Names the carousel's pages after their cars (the collection makes them as copies of one page).
    void NamePages();
    void BuildCommands();
    void BuildAbilityModels();
    void DelaySnapTo(int32_t index);
    void RefreshSwitches();
    void OnWeaponLevel(const std::string& weaponID);
    void OnAbilityChanged(CharacterShowAbilityItemModel* model);
    void OnUpgradeReply(InventoryResult result, ItemType type, const std::string& itemID);
    void OnBreakThroughReply(InventoryResult result, const std::string& itemID);
    void OnBuyReply(InventoryResult result, ItemType type, const std::string& itemID);
    void OnSelectedReply(SelectionResult result, ItemType type, const std::string& itemID);
    void WireScene();
    void UnwireScene();
    // The selected car's id; empty (nothing is sent) without a selected car.
    std::string SelectedID() const;

    int32_t selectedItemIndex = 0;
    Engine::Ref<Engine::HorizontalScrollSnap> scrollSnap;
    std::shared_ptr<List<CharacterItemModel>> characterItemList;
    bool isShowLeftSwitch = false, isShowRightSwitch = false, showCarDescription = false;
    std::shared_ptr<List<ChangeableValueItemModel>> abilityRows;
    Trigger damageTrigger, scoreTrigger, defenceTrigger, levelUpFxTrigger, breakFxTrigger;
    std::map<std::string, std::shared_ptr<CharacterShowAbilityItemModel>> abilityModels;
    std::shared_ptr<CharacterShowAbilityItemModel> currentAbility;
    std::vector<std::unique_ptr<WatchedEntry<WeaponItem>>> weaponWatches;
    Command openCarDescCommand, equipCurCarCommand, openBreakThroughCommand, closeBreakThroughCommand,
        breakThroughCurCarCommand, upLevelCurCarCommand;
    Engine::Subscription buyReply, selectedReply, upgradeReply, breakReply, languageChanged, snapEnd;
    bool sourceAdded = false;
    bool stateWired = false;
    int32_t namedPages = -1;
};

} // namespace Corvane::Zandrel
