#pragma once
// WingmanItemModel: one wingman (drone) of the wingman table as its list entry shows it: the
// configuration row, its upgrade row and, once the inventory holds it, the wingman's entry. Fragment
// counts come from the bag's fragment item named by the row's UpgradeCostFrag, which pays for the
// unlock and every upgrade. The owning screen fills the commands and the screen flags.
#include <cstdint>
#include <memory>
#include <string>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "engine/Event.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

struct WingmanData;
struct WingmanUpgradeData;
class WingmanMessage;
class FragmentItem;
class FragmentItemModel;

class WingmanItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(WingmanItemModel)
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;
    using Command = std::shared_ptr<DataBinding::ICommand>;

    WingmanItemModel();
    WingmanItemModel(std::shared_ptr<const WingmanData> data, std::shared_ptr<const WingmanUpgradeData> upgrade);
    ~WingmanItemModel() override;

    // Attaches the wingman's inventory entry, announces everything, then follows the Amount of the
    // fragment entry that pays for it. A null entry is ignored.
    void SetMessage(std::shared_ptr<WingmanMessage> message);
    // Announces one property, or all of them for an empty name.
    void RefreshProperty(std::string_view propertyName);
    // Lists the wingman under the upgrade red dot while CanUpgrade holds, removes it otherwise.
    void RefreshRedPoint();

    const std::shared_ptr<const WingmanData>& NestData() const { return data; }
    const std::shared_ptr<const WingmanUpgradeData>& NestUpgradeData() const { return upgrade; }
    const std::shared_ptr<WingmanMessage>& NestMessage() const { return message.Get(); }
    std::shared_ptr<FragmentItemModel> CostFragmentItemModel() const;
    std::shared_ptr<FragmentItem> CostFragmentItem() const;
    int64_t CurFragmentCount() const;

    std::string ItemID() const;
    std::string ItemName() const;
    std::string Description() const;
    std::string UpgradeDesc() const;
    std::string IconName() const;
    std::string AssetName() const;
    std::string UnlockDesFormatString() const;
    ItemLockStatus LockStatus() const;
    bool IsUnlock() const;
    bool IsNew() const;
    int32_t Level() const;
    std::string LevelString() const;
    std::string NameLevelString() const;
    int32_t MaxLevel() const;
    bool IsMaxLevel() const;
    int32_t UnlockCostFrag() const;
    bool CanUnlock() const;
    float UnlockProgress() const;
    std::string UnlockProgressString() const;
    int32_t UpgradeCostFrag() const;
    bool CanUpgrade() const;
    float UpgradeProgress() const;
    std::string UpgradeProgressString() const;
    int64_t CountProcess() const { return CurFragmentCount() - 1; }
    int32_t LevelProcess() const { return Level() - 1; }
    int32_t LevelUpIndex() const { return (Level() - 1) / 5; }
    std::string AttackName() const;
    std::string SpeedName() const;
    int32_t CurrentAttack() const;
    int32_t CurrentSpeed() const;
    int32_t NextAttack() const;
    int32_t NextSpeed() const;
    float AttackProgress() const;
    float SpeedProgress() const;
    std::string AttackToNextLevelString() const;
    std::string SpeedToNextLevelString() const;

    // ---- set by the screen ----
    int32_t AddFragCount() const { return addFragCount; }
    void SetAddFragCount(int32_t value);
    bool IsEquiped() const { return isEquiped; }
    void SetIsEquiped(bool value);
    bool Choose() const { return choose; }
    void SetChoose(bool value);
    int64_t CountProcessShow() const { return countProcessShow; }
    void SetCountProcessShow(int64_t value);
    int64_t NewUnlockStageIndex() const { return newUnlockStageIndex; }
    void SetNewUnlockStageIndex(int64_t value);
    bool DescDetailOpening() const { return descDetailOpening; }
    // Fires the open or the close trigger when the stored value changes.
    void SetDescDetailOpening(bool value);
    const Trigger& LevelUpTrigger() const { return levelUpTrigger; }
    void SetLevelUpTrigger(Trigger value);
    const Trigger& ItemUnlockTrigger() const { return itemUnlockTrigger; }
    void SetItemUnlockTrigger(Trigger value);
    const Trigger& DescDetailOpenTrigger() const { return descDetailOpenTrigger; }
    void SetDescDetailOpenTrigger(Trigger value);
    const Trigger& DescDetailCloseTrigger() const { return descDetailCloseTrigger; }
    void SetDescDetailCloseTrigger(Trigger value);

    const Command& ShowInfoCommand() const { return showInfoCommand; }
    const Command& SelectCommand() const { return selectCommand; }
    const Command& UnlockCommand() const { return unlockCommand; }
    const Command& UpgradeCommand() const { return upgradeCommand; }
    const Command& EquipCommand() const { return equipCommand; }
    void SetShowInfoCommand(Command value) { showInfoCommand = std::move(value); }
    void SetSelectCommand(Command value) { selectCommand = std::move(value); }
    void SetUnlockCommand(Command value) { unlockCommand = std::move(value); }
    void SetUpgradeCommand(Command value) { upgradeCommand = std::move(value); }
    void SetEquipCommand(Command value) { equipCommand = std::move(value); }

private:
    void OnFragmentChanged(std::string_view name);

    std::shared_ptr<const WingmanData> data;
    std::shared_ptr<const WingmanUpgradeData> upgrade;
    WatchedEntry<WingmanMessage> message;
    WatchedEntry<FragmentItem> fragment;
    int32_t addFragCount = 0;
    bool isEquiped = false;
    bool choose = false;
    int64_t countProcessShow = 0;
    int64_t newUnlockStageIndex = 0;
    bool descDetailOpening = false;
    Trigger levelUpTrigger, itemUnlockTrigger, descDetailCloseTrigger, descDetailOpenTrigger;
    Command showInfoCommand, selectCommand, unlockCommand, upgradeCommand, equipCommand;
    Engine::Subscription languageChanged;
};

} // namespace Corvane::Zandrel
