#pragma once
// The main menu's small boxes, each a scene component registered as a binding source under its
// class name:
//
//   - EnsureViewModel ("EnsureMessageBox"): the confirmation box over a reward list. Its Yes and No
//     run the caller's actions and leave the box open; the caller closes it (ClosePanel).
//       ensure->OpenPanel([&] { buy(); }, [&] { ensure->ClosePanel(false); }, std::nullopt,
//                         EnsureButtonType::CancelAndEnsure, rewards);
//     Currency rewards counted in minutes of the home workshop's output show as that much gold.
//   - UnlockItemViewModel ("UnlockMessageBox"): announces an unlocked power-up, special item or car;
//     closing it runs the caller's callback once and, for a car, opens the garage.
//   - UnlockSimpleItemViewModel ("UnlockSimpleItemMessageBox"): a title, a name, an icon and a text.
//   - ExitGameViewModel: the back key (Escape released) outside a tutorial step asks the platform
//     provider to leave; a provider that wants the game's own question gets "ExitGameMessageBox".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/Enums.h"

namespace Corvane::DataBinding {
class RelayCommand;
}

namespace Corvane::Zandrel {

class Reward;
class RewardItemModel;

ZANDREL_ENUM(EnsureButtonType, int32_t, (CancelAndEnsure, 0)(ViewAd, 1))

class EnsureViewModel : public Engine::Cloneable<EnsureViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(EnsureViewModel)
    using Action = std::function<void()>;
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    using RewardList = Corvane::DataBinding::ObservableList<std::shared_ptr<RewardItemModel>>;
    static constexpr const char* BindName = "EnsureViewModel";

    EnsureViewModel();
    EnsureViewModel(const EnsureViewModel& other);
    ~EnsureViewModel() override;

    // Scene setting: show workshop-counted currency rewards as gold.
    bool convertUseWorkshopReward = true;

    // The registry's box, else the first one in the loaded scenes; empty when none.
    static Engine::Ref<EnsureViewModel> Instance();

    // The box listing rewards the server granted; its Yes closes it.
    void OpenGrantedRewards(const std::vector<Reward>& rewards);
    // Fills and opens the box. No text (nullopt) shows the default question; an empty text stays empty.
    void OpenPanel(Action yes, Action no, const std::optional<std::string>& text, EnsureButtonType buttonType,
                   const std::vector<std::shared_ptr<RewardItemModel>>& rewards);
    // One entry per reward, in order, then the form above.
    void OpenPanel(Action yes, Action no, const std::optional<std::string>& text, EnsureButtonType buttonType,
                   const std::vector<Reward>& rewards);
    // The rewarded-video offer of the first ad slot of the category; nothing without one.
    void OpenViewAdPanel(AdCategory adCategory);
    // With fly set every listed reward's icon flies to its counter first; then the box closes.
    void ClosePanel(bool fly);

    EnsureButtonType CurButtonType() const { return curButtonType; }
    void SetCurButtonType(EnsureButtonType value);
    const std::string& MessageText() const { return messageText; }
    void SetMessageText(const std::string& value);
    const std::shared_ptr<RewardList>& RewardItemModels() const { return rewardItemModels; }
    void SetRewardItemModels(std::shared_ptr<RewardList> value);
    bool NoActionValid() const { return static_cast<bool>(noAction); }
    bool YesActionValid() const { return static_cast<bool>(yesAction); }
    const Command& NoCommand() const { return noCommand; }
    const Command& YesCommand() const { return yesCommand; }
    const Command& CloseCommand() const { return closeCommand; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildCommands();
    std::shared_ptr<RewardItemModel> Shown(const std::shared_ptr<RewardItemModel>& entry) const;

    Action noAction, yesAction;
    EnsureButtonType curButtonType = EnsureButtonType::CancelAndEnsure;
    std::string messageText;
    std::shared_ptr<RewardList> rewardItemModels;
    Command noCommand, yesCommand, closeCommand;
    bool sourceAdded = false;
};

class UnlockItemViewModel : public Engine::Cloneable<UnlockItemViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(UnlockItemViewModel)
    ZANDREL_NESTED_ENUM(UnlockItemStatus, int32_t,
                        (None, 0)(UnlockPowerStatus, 1)(UnlockSystemStatus, 2)(UnlockCharacterStatus, 3)(IconNameStatus,
                                                                                                         4))
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    static constexpr const char* BindingName = "UnlockItemViewModel";

    UnlockItemViewModel();
    UnlockItemViewModel(const UnlockItemViewModel& other);
    ~UnlockItemViewModel() override;

    static Engine::Ref<UnlockItemViewModel> Instance();

    // Announces the entry; a null entry does nothing. The callback (replacing an earlier one) runs
    // once when the box is closed.
    void OpenRewardItemModel(std::shared_ptr<RewardItemModel> itemModel, std::function<void()> closePanelCallBack);

    const std::shared_ptr<RewardItemModel>& RewardModel() const { return rewardModel; }
    UnlockItemStatus ItemCollectStatus() const { return itemCollectStatus; }
    void SetItemCollectStatus(UnlockItemStatus value);
    const std::string& ItemName() const { return itemName; }
    void SetItemName(const std::string& value);
    const std::string& ItemIcon() const { return itemIcon; }
    void SetItemIcon(const std::string& value);
    const std::string& ItemDesc() const { return itemDesc; }
    void SetItemDesc(const std::string& value);
    const std::string& UnlockEnemyCarIcon() const { return unlockEnemyCarIcon; }
    void SetUnlockEnemyCarIcon(const std::string& value);
    const Command& CloseCommand() const { return closeCommand; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClose();

    std::shared_ptr<RewardItemModel> rewardModel;
    std::function<void()> closePanelCallBack;
    UnlockItemStatus itemCollectStatus = UnlockItemStatus::None;
    std::string itemName, itemIcon, itemDesc, unlockEnemyCarIcon;
    Command closeCommand;
    bool sourceAdded = false;
};

class UnlockSimpleItemViewModel
    : public Engine::Cloneable<UnlockSimpleItemViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(UnlockSimpleItemViewModel)
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    static constexpr const char* BindName = "UnlockSimpleItemViewModel";

    UnlockSimpleItemViewModel();
    UnlockSimpleItemViewModel(const UnlockSimpleItemViewModel& other);
    ~UnlockSimpleItemViewModel() override;

    // The name and the description are localisation keys (shown as given when unknown).
    void OpenSimpleItemModel(const std::string& titleName, const std::string& itemNameKey, const std::string& iconName,
                             const std::string& itemDescKey, std::function<void()> closePanelCallBack);

    const std::string& TitleName() const { return titleName; }
    void SetTitleName(const std::string& value);
    const std::string& ItemName() const { return itemName; }
    void SetItemName(const std::string& value);
    const std::string& ItemIcon() const { return itemIcon; }
    void SetItemIcon(const std::string& value);
    const std::string& ItemDesc() const { return itemDesc; }
    void SetItemDesc(const std::string& value);
    const Command& CloseCommand() const { return closeCommand; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::function<void()> closePanelCallBack;
    std::string titleName, itemName, itemIcon, itemDesc;
    Command closeCommand;
    bool sourceAdded = false;
};

class ExitGameViewModel : public Engine::Cloneable<ExitGameViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ExitGameViewModel)
    static constexpr const char* BindName = "ExitGameViewModel";

    ExitGameViewModel() = default;
    ExitGameViewModel(const ExitGameViewModel& other) : Cloneable(other) {}
    ~ExitGameViewModel() override;

    // The provider's answers: leave now, or show the game's own question.
    void OnGameExit(bool isExit);
    void OnShowGameExit();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Subscription gameExit;
    Engine::Subscription showGameExit;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
