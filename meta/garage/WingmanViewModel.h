/*
 * Declares the component behind the wingman screen: bound state with getters and setters, animator
 * triggers and commands that bindings can reach, and server replies that come back through private
 * handlers. Requests go out through methods taking an item model. The private part holds the list
 * and a keyed map of the same model type, together with the subscriptions and watches that feed
 * them. Most collaborating types are only forward-declared, so code using their members needs
 * their own headers.
 */
#pragma once
// The wingman screen (binding source "WingmanViewModel", screen state "WingmanMessageBox"): one
// WingmanItemModel per configured wingman (WingmanItems, which the chooser and the home base read),
// selecting, unlocking and upgrading with fragments, equipping and unequipping; the research tab with
// the wingman box, opened on "WingmanBoxMenu" and revealed after 1 s and 1.2 s of real time.
// The screen changes nothing itself: every change is a server request, shown through the pushes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "databinding/BindableComponent.h"
#include "databinding/INotifyCollectionChanged.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"
#include "meta/garage/OpenBoxState.h"

namespace Engine {
class GameObject;
}

namespace Corvane::DataBinding {
class AnimatorTrigger;
class RelayCommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

class WingmanItemModel;
class UAVResearchItemModel;
class WingmanMessage;
class RewardReplyMessage;
class PlayerMessage;
// A declaration is enough here because the class holds these entries only through unique_ptr. The
// full template is needed wherever such a pointer is created or destroyed.
template <class M> class WatchedEntry;

class WingmanViewModel : public Engine::Cloneable<WingmanViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(WingmanViewModel)
    ZANDREL_NESTED_ENUM(UAVOptionState, int32_t, (UAVItem, 0)(UAVResearch, 1))
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    using Trigger = std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>;
    using List = Corvane::DataBinding::ObservableList<std::shared_ptr<WingmanItemModel>>;
    static constexpr const char* BindName = "WingmanViewModel";
    static constexpr const char* WingmanState = "WingmanMessageBox";
    // The trailing underscore keeps this constant apart from the BoxState() getter, since one
    // class can't have a data member and a method of the same name.
    static constexpr const char* BoxState_ = "WingmanBoxMenu";

    WingmanViewModel();
    // Written by hand because the unique_ptr members can't be copied, so the compiler could not
    // supply a copy constructor. A new field reaches a clone only if the definition copies it.
    WingmanViewModel(const WingmanViewModel& other);
    // Must be defined where WatchedEntry is a complete type, because destroying the unique_ptr
    // members deletes those entries.
    ~WingmanViewModel() override;

    static Engine::Ref<WingmanViewModel> Instance();

    // Scene setting: the screen's panel, whose wingman entries are named by wingman id
    // ("WingmanMessageBox/Items/List/W1/UnlockCommand").
    Engine::Ref<Engine::GameObject> wingmanPanel;

    void OpenWingmanPanel();
    void OpenWingmanBoxPanel(GachaboxType gachaboxType);
    void OnEnterWingmanMenu();
    void RefreshEquipedState();
    void SelectWingman(const std::shared_ptr<WingmanItemModel>& model);
    void UnlockWingman(const std::shared_ptr<WingmanItemModel>& model);
    void UpgradeWingman(const std::shared_ptr<WingmanItemModel>& model);
    void EquipWingman(const std::shared_ptr<WingmanItemModel>& model);
    void ExitBoxRewardDetail();

    const std::shared_ptr<List>& WingmanItems() const { return wingmanItems; }
    // Returned by value, unlike BoxRewardModel(), because the class has no field for the current
    // selection to refer to.
    std::shared_ptr<WingmanItemModel> CurSelectWingman() const;
    const std::string& NpcMessage() const { return npcMessage; }
    void SetNpcMessage(const std::string& value);
    OpenBoxState BoxState() const { return boxState; }
    void SetBoxState(OpenBoxState value);
    GachaboxType OpenGachaboxType() const { return openGachaboxType; }
    void SetOpenGachaboxType(GachaboxType value);
    bool OnOpeningBoxAnim() const { return onOpeningBoxAnim; }
    void SetOnOpeningBoxAnim(bool value);
    bool ShowBoxModel() const { return showBoxModel; }
    void SetShowBoxModel(bool value);
    bool ShowBoxReward() const { return showBoxReward; }
    void SetShowBoxReward(bool value);
    // The reference points at the member itself, so it follows later changes. Copy the shared_ptr
    // to keep hold of one particular model.
    const std::shared_ptr<WingmanItemModel>& BoxRewardModel() const { return boxRewardModel; }
    int32_t FocusToNewUnlockItemIndex() const { return focusIndex; }
    void SetFocusToNewUnlockItemIndex(int32_t value);
    UAVOptionState CurUAVOptionState() const { return optionState; }
    void SetCurUAVOptionState(UAVOptionState value);
    // Bound as "UAVResearchItemModel".
    const std::shared_ptr<UAVResearchItemModel>& ResearchItemModel() const { return research; }
    // Taken by value so that a caller can move its pointer in without another reference count
    // change.
    void SetResearchItemModel(std::shared_ptr<UAVResearchItemModel> value);

    // The trigger and command getters hand out references to members, which are valid only as long
    // as this component lives.
    const Trigger& ChangeDescriptinTrigger() const { return changeDescriptionTrigger; }
    const Trigger& PreOpenTrigger() const { return preOpenTrigger; }
    const Trigger& OpenBoxTrigger() const { return openBoxTrigger; }
    const Trigger& WingmanLevelUpFxTrigger() const { return levelUpFxTrigger; }
    const Trigger& WingmanUnlockFxTrigger() const { return unlockFxTrigger; }

    const Command& SelectWingmanBoxInfoCommand() const { return selectBoxInfoCommand; }
    const Command& OpenBoxCommand() const { return openBoxCommand; }
    const Command& ExitCommand() const { return exitCommand; }
    const Command& ExitBoxRewardDetailCommand() const { return exitRewardCommand; }
    const Command& OpenHomeUAVUpLevelCommand() const { return openHomeUpLevelCommand; }
    const Command& SwitchUAVItemOpCommand() const { return switchItemCommand; }
    const Command& SwitchUAVResearchOpCommand() const { return switchResearchCommand; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildLists();
    void BuildCommands();
    void Watch(const std::shared_ptr<WingmanMessage>& message);
    void OnWingmanAdded(const std::string& id, const std::shared_ptr<WingmanMessage>& message);
    void OnBuyReply(InventoryResult result, ItemType type, const std::string& itemID);
    void OnBoxReply(InventoryResult result, const std::shared_ptr<RewardReplyMessage>& reply);
    std::string EquipedWingman() const;

    std::shared_ptr<List> wingmanItems;
    std::map<std::string, std::shared_ptr<WingmanItemModel>> wingmanDic;
    // Each entry sits behind its own unique_ptr, so its address stays the same when the vector
    // grows and moves its elements.
    std::vector<std::unique_ptr<WatchedEntry<WingmanMessage>>> watches;
    // Shared ownership keeps this model alive even if the list and the map drop it in the
    // meantime.
    std::shared_ptr<WingmanItemModel> upgradeModel;
    std::shared_ptr<WingmanItemModel> boxRewardModel;
    std::shared_ptr<UAVResearchItemModel> research;
    std::string npcMessage;
    OpenBoxState boxState = OpenBoxState::Idle;
    GachaboxType openGachaboxType = GachaboxType::Normal;
    // These three flags are stored beside boxState rather than worked out from it, so code that
    // changes one has to consider the others.
    bool onOpeningBoxAnim = false;
    bool showBoxModel = false;
    bool showBoxReward = false;
    // Starts at -1, which is no list position, while 0 would already mean the first item.
    int32_t focusIndex = -1;
    UAVOptionState optionState = UAVOptionState::UAVItem;
    Trigger changeDescriptionTrigger, preOpenTrigger, openBoxTrigger, levelUpFxTrigger, unlockFxTrigger;
    Command selectBoxInfoCommand, openBoxCommand, exitCommand, exitRewardCommand, openHomeUpLevelCommand,
        switchItemCommand, switchResearchCommand;
    Engine::Subscription buyReply, upgradeReply, selectedReply, boxReply;
    Corvane::DataBinding::CollectionChangedHandler wingmanAdded;
    // A plain pointer that does not keep the collection alive. It starts as null, so it has to be
    // tested before use.
    Corvane::DataBinding::INotifyCollectionChanged* wingmanSource = nullptr;
    std::unique_ptr<WatchedEntry<PlayerMessage>> playerWatch;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
