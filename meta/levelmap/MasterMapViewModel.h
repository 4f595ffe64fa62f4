#pragma once
// The master map (binding source "MasterMapViewModel"): every story level's master on a scrollable
// canvas ("MasterDefenseMapPanel"), the defence view ("MasterDefense") and the defence hints shown
// one after another in "MasterDefenseHintMessageBox".
//
//   selecting   a level's MasterMapCommand selects it (the previous one loses IsSelectedOnMap).
//   entering    the map selects BeAttackedModel (else the own master level) when opened from the
//               quick-attack button, else the own master level.
//   protect     ProtectTicketFlyDown set to true clears the heart-fly touch block and starts the
//               selected level's last stage as a master start (OnlyMaster); the level map answers
//               the reply like every level start.
//   hints       each opening of the box shows the next queued hint; closing it with hints left
//               opens it again a frame later. A rob hint only shows the reward it drew: granting
//               it belongs to the server.
//
// LevelCanvasController binds the map's node views to the level models their metadata names;
// MasterMapTargetNode centres the map on the own master level, else the last finished level, else
// the first.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/tasks/Timer.h"
#include "core/util/JsonExtension.h"
#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/Reward.h"
#include "ui/widgets/CanvasPrinter.h"
#include "ui/widgets/NodeMetadata.h"
#include "ui/widgets/UIScrollRectAssist.h"

class BooleanEvent;
namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding

namespace Corvane::Zandrel {

class LevelItemModel;

class MasterMapViewModel : public Engine::Cloneable<MasterMapViewModel, DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(MasterMapViewModel)
    static constexpr const char* BindName = "MasterMapViewModel";
    static constexpr const char* MapPanelState = "MasterDefenseMapPanel";
    static constexpr const char* DefenseState = "MasterDefense";
    static constexpr const char* HintMessageBox = "MasterDefenseHintMessageBox";
    ZANDREL_NESTED_ENUM(DefenseHintType, int32_t,
                        (RobSuccess, 0)(AttackSuccess, 1)(AttackedByOther, 2)(DefenseSuccess, 3)(BeRobbedByOther, 4))
    using Command = std::shared_ptr<DataBinding::ICommand>;
    using Model = std::shared_ptr<LevelItemModel>;

    MasterMapViewModel();
    MasterMapViewModel(const MasterMapViewModel& other);
    ~MasterMapViewModel() override;

    static Engine::Ref<MasterMapViewModel> Instance();

    // ---- operations ----
    Model GetLevelModel(int32_t levelID) const;
    void OnSelectLevelNode(const Model& model);
    void LoadMyRobLevel();
    void RefreshClaimRewardRedPoint();
    bool CanAttack() const;
    bool CanRob() const { return CanAttack(); }
    // Queues a hint for the box; the next opening shows it.
    void EnqueueDefenseHint(DefenseHintType type) { defenseHintTypeQueue.push_back(type); }
    // Queues a lost reward for the next BeRobbedByOther hint.
    void AddBeRobbedByOtherCurrency(const Reward& reward) { beRobbedByOtherCurrencys.push_back(reward); }

    // ---- properties ----
    const std::shared_ptr<DataBinding::ObservableList<Model>>& LevelItems() const { return levelItems; }
    const Model& MasterSelectItemModel() const { return masterSelectItemModel; }
    void SetMasterSelectItemModel(Model value);
    const Model& MyRobbedItemModel() const { return myRobbedItemModel; }
    void SetMyRobbedItemModel(Model value);
    const Model& BeAttackedModel() const { return beAttackedModel; }
    void SetBeAttackedModel(Model value);
    const Model& MainMenuHintModel() const { return mainMenuHintModel; }
    void SetMainMenuHintModel(Model value);
    bool RobbedByOther() const { return robbedByOther; }
    void SetRobbedByOther(bool value);
    bool HasPendingDefenseHint() const { return !defenseHintTypeQueue.empty(); }
    DefenseHintType CurHintDefenseType() const { return curHintDefenseType; }
    void SetCurHintDefenseType(DefenseHintType value);
    const std::string& RobRewardIconName() const { return robRewardIconName; }
    void SetRobRewardIconName(std::string value);
    const std::string& RobRewardCountDesc() const { return robRewardCountDesc; }
    void SetRobRewardCountDesc(std::string value);
    const std::string& VirtualProtectSuccessHeadIcon() const { return virtualProtectSuccessHeadIcon; }
    void SetVirtualProtectSuccessHeadIcon(std::string value);
    const std::string& VirtualProtectSuccessName() const { return virtualProtectSuccessName; }
    void SetVirtualProtectSuccessName(std::string value);
    const std::string& BeRobbedCurrencyIcon() const { return beRobbedCurrencyIcon; }
    void SetBeRobbedCurrencyIcon(std::string value);
    const std::string& BeRobbedCurrencyDesc() const { return beRobbedCurrencyDesc; }
    void SetBeRobbedCurrencyDesc(std::string value);
    const std::shared_ptr<DataBinding::AnimatorTrigger>& RollingTrigger() const { return rollingTrigger; }
    void SetRollingTrigger(std::shared_ptr<DataBinding::AnimatorTrigger> value);
    const std::shared_ptr<::BooleanEvent>& ProtectTicketFlyTrigger() const { return protectTicketFlyTrigger; }
    void SetProtectTicketFlyTrigger(std::shared_ptr<::BooleanEvent> value);
    bool ProtectTicketFlyDown() const { return protectTicketFlyDown; }
    void SetProtectTicketFlyDown(bool value);
    bool HideEffectTemply() const { return false; }
    // The rewarded amount the last rob hint drew (0 before any).
    int32_t LastRobAmount() const { return lastRobAmount; }

    const Command& ExitCommand() const { return exitCommand; }
    const Command& BackCommand() const { return backCommand; }
    const Command& ClaimMasterRewardCommand() const { return claimMasterRewardCommand; }
    const Command& MasterDefenseCommand() const { return masterDefenseCommand; }
    const Command& MasterMapCommand() const { return masterMapCommand; }
    const Command& QuickAttackCommand() const { return quickAttackCommand; }

    // The start type a protect-ticket start sends.
    StartLevelType clickType = StartLevelType::OnlyMaster;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadData();
    void DoEnterMasterMap();
    void OnEnterPanel();
    void OnExitPanel();
    void OnEnterMasterHintMessage();
    void OnExitMasterHintMessage();
    void ShowRobSuccess();
    Model LevelOfLastStart() const;
    Engine::Routine ReopenHintBox();

    Timer tickTimer{1.0f, false};
    bool inPanel = false;
    bool waitFlyTicket = false;
    std::deque<DefenseHintType> defenseHintTypeQueue;
    std::vector<Reward> beRobbedByOtherCurrencys;
    std::shared_ptr<DataBinding::ObservableList<Model>> levelItems;
    Model masterSelectItemModel, myRobbedItemModel, beAttackedModel, mainMenuHintModel;
    bool robbedByOther = false;
    DefenseHintType curHintDefenseType = DefenseHintType::RobSuccess;
    std::string robRewardIconName, robRewardCountDesc, virtualProtectSuccessHeadIcon, virtualProtectSuccessName,
        beRobbedCurrencyIcon, beRobbedCurrencyDesc;
    std::shared_ptr<DataBinding::AnimatorTrigger> rollingTrigger;
    std::shared_ptr<::BooleanEvent> protectTicketFlyTrigger;
    bool protectTicketFlyDown = false;
    int32_t lastRobAmount = 0;
    Command exitCommand, backCommand, claimMasterRewardCommand, masterDefenseCommand, masterMapCommand,
        quickAttackCommand;
    Engine::Coroutine reopenRoutine;
    bool sourceAdded = false;
    bool panelWired = false;
    bool hintWired = false;
};

class LevelNodeMetadata : public Engine::Cloneable<LevelNodeMetadata, Engine::MonoBehaviour>, public INodeMetadata {
public:
    ZANDREL_OBJECT(LevelNodeMetadata)
    // The text a node keeps: {"requireID": <level id>}.
    struct Metadata {
        int32_t requireID = 0;
        friend void to_json(nlohmann::json& j, const Metadata& m) { j = nlohmann::json{{"requireID", m.requireID}}; }
        friend void from_json(const nlohmann::json& j, Metadata& m);
    };

    int32_t requireID = 0;
    std::string GetJson() const override;
};

class LevelCanvasController : public Engine::Cloneable<LevelCanvasController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LevelCanvasController)
    LevelCanvasController() = default;
    LevelCanvasController(const LevelCanvasController& other);

    Engine::Ref<CanvasPrinter> canvasPrinter;
    bool enableDebug = false;
    std::map<std::string, std::shared_ptr<LevelNodeMetadata::Metadata>> MetadataDictionary;

    Engine::Vector3 TargetPosition() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnObjectCreated(const CanvasPrinter::ObjectEventArgs& args);
    void OnObjectDestroyed(const CanvasPrinter::ObjectEventArgs& args);

    Engine::Subscription created, destroyed;
};

class MasterMapTargetNode : public Engine::Cloneable<MasterMapTargetNode, Engine::MonoBehaviour>,
                            public IUIScrollRectAssistTarget {
public:
    ZANDREL_OBJECT(MasterMapTargetNode)
    Engine::Ref<LevelCanvasController> controller;
    Engine::Vector3 GetTargetPosition() override;
};

} // namespace Corvane::Zandrel

CORVANE_JSON_POLYMORPHIC(Corvane::Zandrel::LevelNodeMetadata::Metadata);
