/*
 * Drives the master map: which level is selected, which one the player holds, and the queue of
 * defense hints shown in the main menu's message box. Start builds the commands, hangs a select
 * command on the shared level models, registers the panel and hint box handlers and then publishes
 * the binding source; OnDestroy takes these back. A fight is sent when the ticket animation
 * reports its landing through SetProtectTicketFlyDown. LevelCanvasController binds the printed
 * node views to the same level models through their metadata, and MasterMapTargetNode asks it
 * where the map should scroll.
 */
#include "meta/levelmap/MasterMapViewModel.h"

#include <algorithm>

#include "client/mirrors/GameStateManager.h"
#include "client/models/LevelItemModels.h"
#include "client/startup/GameGlobalManager.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/CurrencyItemContainer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/text/Localization.h"
#include "meta/levelmap/MapNodeBinding.h"
#include "meta/menu/InstanceManager.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/RedPointManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"

// The strings are the names that bindings look up, and the setters pass the same strings when they
// notify, so a rename has to change both. Entries with one accessor can be read by a binding but
// not written.
ZANDREL_REFLECT(Corvane::Zandrel::MasterMapViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::MasterMapViewModel;
    prop("LevelItems", &C::LevelItems);
    prop("MasterSelectItemModel", &C::MasterSelectItemModel, &C::SetMasterSelectItemModel);
    prop("MyRobbedItemModel", &C::MyRobbedItemModel, &C::SetMyRobbedItemModel);
    prop("BeAttackedModel", &C::BeAttackedModel, &C::SetBeAttackedModel);
    prop("MainMenuHintModel", &C::MainMenuHintModel, &C::SetMainMenuHintModel);
    prop("RobbedByOther", &C::RobbedByOther, &C::SetRobbedByOther);
    prop("HasPendingDefenseHint", &C::HasPendingDefenseHint);
    prop("CurHintDefenseType", &C::CurHintDefenseType, &C::SetCurHintDefenseType);
    prop("RobRewardIconName", &C::RobRewardIconName, &C::SetRobRewardIconName);
    prop("RobRewardCountDesc", &C::RobRewardCountDesc, &C::SetRobRewardCountDesc);
    prop("VirtualProtectSuccessHeadIcon", &C::VirtualProtectSuccessHeadIcon, &C::SetVirtualProtectSuccessHeadIcon);
    prop("VirtualProtectSuccessName", &C::VirtualProtectSuccessName, &C::SetVirtualProtectSuccessName);
    prop("BeRobbedCurrencyIcon", &C::BeRobbedCurrencyIcon, &C::SetBeRobbedCurrencyIcon);
    prop("BeRobbedCurrencyDesc", &C::BeRobbedCurrencyDesc, &C::SetBeRobbedCurrencyDesc);
    prop("RollingTrigger", &C::RollingTrigger, &C::SetRollingTrigger);
    prop("ProtectTicketFlyTrigger", &C::ProtectTicketFlyTrigger, &C::SetProtectTicketFlyTrigger);
    prop("ProtectTicketFlyDown", &C::ProtectTicketFlyDown, &C::SetProtectTicketFlyDown);
    prop("HideEffectTemply", &C::HideEffectTemply);
    prop("ExitCommand", &C::ExitCommand);
    prop("BackCommand", &C::BackCommand);
    prop("ClaimMasterRewardCommand", &C::ClaimMasterRewardCommand);
    prop("MasterDefenseCommand", &C::MasterDefenseCommand);
    prop("MasterMapCommand", &C::MasterMapCommand);
    prop("QuickAttackCommand", &C::QuickAttackCommand);
}
ZANDREL_REFLECT(Corvane::Zandrel::LevelNodeMetadata, Engine::MonoBehaviour)
{
    // Settings point straight at the field, so writing one runs no setter and sends no
    // notification.
    setting("requireID", &Corvane::Zandrel::LevelNodeMetadata::requireID);
}
ZANDREL_REFLECT(Corvane::Zandrel::LevelCanvasController, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::LevelCanvasController;
    setting("canvasPrinter", &C::canvasPrinter);
    setting("enableDebug", &C::enableDebug);
}
ZANDREL_REFLECT(Corvane::Zandrel::MasterMapTargetNode, Engine::MonoBehaviour)
{
    setting("controller", &Corvane::Zandrel::MasterMapTargetNode::controller);
}

// Gives the record the type name that GetJson writes and LoadDictionary accepts. Metadata texts
// already stored in a canvas carry this string, so changing it would leave their nodes unbound.
CORVANE_ALLOWED_TYPE(Corvane::Zandrel::LevelNodeMetadata::Metadata, "Zandrel.LevelNodeMetadata.Metadata");

namespace Corvane::Zandrel {

namespace {
// A key without a text is returned as it is, so a missing translation shows its key and not an
// empty label.
std::string Localised(const std::string& key)
{
    return Localization::Instance().Get(std::string_view(key)).value_or(key);
}
} // namespace

// ---------------------------------------------------------------- view model

MasterMapViewModel::MasterMapViewModel()
    : rollingTrigger(std::make_shared<DataBinding::AnimatorTrigger>()),
      protectTicketFlyTrigger(std::make_shared<::BooleanEvent>())
{
}

// Beyond the base, a copy takes over only clickType. It gets triggers of its own, since shared
// ones would let one screen fire the other's animations; commands and the level list come from the
// copy's own Start.
MasterMapViewModel::MasterMapViewModel(const MasterMapViewModel& other)
    : Engine::Cloneable<MasterMapViewModel, DataBinding::BindableComponent>(other), clickType(other.clickType),
      rollingTrigger(std::make_shared<DataBinding::AnimatorTrigger>()),
      protectTicketFlyTrigger(std::make_shared<::BooleanEvent>())
{
}

MasterMapViewModel::~MasterMapViewModel() = default;

Engine::Ref<MasterMapViewModel> MasterMapViewModel::Instance()
{
    return Engine::SceneInstance<MasterMapViewModel>::Get();
}

// The order matters: commands and level list are assigned without a change notification, so they
// must exist before AddSource makes this object visible to bindings.
void MasterMapViewModel::Start()
{
    defenseHintTypeQueue.clear();
    beRobbedByOtherCurrencys.clear();
    exitCommand = std::make_shared<DataBinding::RelayCommand>([] {
        if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
    });
    backCommand = std::make_shared<DataBinding::RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
    });
    claimMasterRewardCommand = std::make_shared<DataBinding::RelayCommand>([] {});
    masterDefenseCommand = std::make_shared<DataBinding::RelayCommand>([] {
        if (auto screens = ScreenManagerEx::Instance()) screens->PushState(DefenseState);
    });
    masterMapCommand = std::make_shared<DataBinding::RelayCommand>([this] { DoEnterMasterMap(); });
    quickAttackCommand = std::make_shared<DataBinding::RelayCommand>([this] {
        // The hint box closes first, then the flag is set, and the panel is pushed last, because
        // OnEnterPanel reads robbedByOther to choose the level it selects.
        backCommand->Execute();
        SetRobbedByOther(true);
        DoEnterMasterMap();
    });
    LoadData();
    if (auto screens = ScreenManagerEx::Instance()) {
        // The handlers hold a raw pointer to this object. OnDestroy unregisters them with Actions
        // built from the same object and methods, so both places must name the same pairs.
        screens->RegisterStateEvent(MapPanelState, ScreenManagerEx::Action(this, &MasterMapViewModel::OnEnterPanel),
                                    ScreenManagerEx::Action(this, &MasterMapViewModel::OnExitPanel));
        // Remembers that the registration took place; without a screen manager the flag is not set
        // here and OnDestroy has nothing to undo.
        panelWired = true;
    }
    if (auto boxes = MessageBoxManager::Instance()) {
        boxes->RegisterStateEvent(HintMessageBox,
                                  MessageBoxManager::Action(this, &MasterMapViewModel::OnEnterMasterHintMessage),
                                  MessageBoxManager::Action(this, &MasterMapViewModel::OnExitMasterHintMessage));
        hintWired = true;
    }
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void MasterMapViewModel::OnDestroy()
{
    // The level models belong to the game state and live longer than this screen. Their
    // MasterMapCommand captures this object, so it must be cleared here or a later click would
    // call into a destroyed view model.
    if (levelItems)
        for (const auto& level : *levelItems) {
            level->MasterMapCommand = nullptr;
            level->SetIsSelectedOnMap(false);
        }
    if (panelWired)
        if (auto screens = ScreenManagerEx::Instance())
            screens->UnregisterStateEvent(MapPanelState,
                                          ScreenManagerEx::Action(this, &MasterMapViewModel::OnEnterPanel),
                                          ScreenManagerEx::Action(this, &MasterMapViewModel::OnExitPanel));
    panelWired = false;
    // The box outlives this screen only inside the same scene; its handlers must not call a dead one.
    if (hintWired)
        if (auto boxes = MessageBoxManager::Instance())
            boxes->UnregisterStateEvent(HintMessageBox,
                                        MessageBoxManager::Action(this, &MasterMapViewModel::OnEnterMasterHintMessage),
                                        MessageBoxManager::Action(this, &MasterMapViewModel::OnExitMasterHintMessage));
    hintWired = false;
    // Start may not have run before the destruction, so the source is removed only if it was
    // added.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

// Collects the levels of the state mirror in list order, leaving out null entries. TargetPosition
// depends on this order when it looks for the last finished level.
void MasterMapViewModel::LoadData()
{
    levelItems = std::make_shared<DataBinding::ObservableList<Model>>();
    for (const auto& level : GameStateManager::Instance().LevelNodeList()) {
        if (!level) continue;
        // The command is stored inside the level itself. Capturing a shared pointer would make the
        // level own itself and never be freed, so the lambda holds a weak one and does nothing
        // once the level is gone.
        std::weak_ptr<LevelItemModel> weak = level;
        level->MasterMapCommand = std::make_shared<DataBinding::RelayCommand>([this, weak] {
            if (auto model = weak.lock()) OnSelectLevelNode(model);
        });
        levelItems->Add(level);
    }
}

// MasterElapse is announced from here at each timer end, so that labels bound to it read it again
// while the panel is open. Outside the panel the timer does not advance either.
void MasterMapViewModel::Update()
{
    if (!inPanel) return;
    tickTimer.Update();
    if (!tickTimer.IsEnd()) return;
    tickTimer.Reset();
    if (masterSelectItemModel) masterSelectItemModel->PubNotifyPropertyChanged("MasterElapse");
    if (myRobbedItemModel) myRobbedItemModel->PubNotifyPropertyChanged("MasterElapse");
}

// Searches the list in order; an unknown id or a list not yet loaded gives null, which callers
// must expect.
MasterMapViewModel::Model MasterMapViewModel::GetLevelModel(int32_t levelID) const
{
    if (!levelItems) return nullptr;
    for (const auto& level : *levelItems)
        if (level && level->LevelID() == levelID) return level;
    return nullptr;
}

void MasterMapViewModel::OnSelectLevelNode(const Model& model)
{
    // The old selection is cleared before the new one is marked. If the same level is chosen
    // twice, it is switched off and on again and ends selected; the reverse order would leave it
    // unselected. A null model just clears the selection.
    if (masterSelectItemModel) masterSelectItemModel->SetIsSelectedOnMap(false);
    SetMasterSelectItemModel(model);
    if (model) model->SetIsSelectedOnMap(true);
}

// Starts from null so that losing the last held level also clears the property. If several levels
// are held, the first in list order wins.
void MasterMapViewModel::LoadMyRobLevel()
{
    SetMyRobbedItemModel(nullptr);
    if (levelItems)
        for (const auto& level : *levelItems)
            if (level && level->MasterIsSelf()) {
                SetMyRobbedItemModel(level);
                break;
            }
    // Has to follow the search, since the red point is decided from the level found above.
    RefreshClaimRewardRedPoint();
}

void MasterMapViewModel::RefreshClaimRewardRedPoint()
{
    // An aliasing pointer with no owner: it carries the address of this object as the red point's
    // key but does not keep the object alive. Add and remove build the same address, so they refer
    // to the same entry.
    const std::shared_ptr<const void> self(std::shared_ptr<const void>(), this);
    if (myRobbedItemModel && myRobbedItemModel->ClaimState() == MissionState::Completed)
        RedPointUtility::AddItem(BaseNodeType::MasterReward, self);
    else
        RedPointUtility::RemoveItem(BaseNodeType::MasterReward, self);
}

// False for a level the player already holds and also when nothing is selected.
bool MasterMapViewModel::CanAttack() const
{
    return masterSelectItemModel && !masterSelectItemModel->MasterIsSelf();
}

void MasterMapViewModel::DoEnterMasterMap()
{
    if (auto screens = ScreenManagerEx::Instance()) screens->PushState(MapPanelState);
}

// Opens on the level taken by another player when the panel was reached through the quick attack
// and such a level is known, else on the player's own held level. With neither, the selection is
// cleared.
void MasterMapViewModel::OnEnterPanel()
{
    inPanel = true;
    Model target = myRobbedItemModel;
    if (robbedByOther && beAttackedModel) target = beAttackedModel;
    OnSelectLevelNode(target);
    rollingTrigger->SetTrigger();
}

void MasterMapViewModel::OnExitPanel()
{
    inPanel = false;
    // The flag counts for one visit; left set, the next ordinary entry would again open on the
    // attacked level.
    SetRobbedByOther(false);
}

// The id kept from the last start is not used as the dictionary key directly: its table record
// supplies the LevelID, and that finds the model. Null when the manager, the record or the level
// is absent, so callers must check.
MasterMapViewModel::Model MasterMapViewModel::LevelOfLastStart() const
{
    const auto manager = GameGlobalManager::Instance();
    if (!manager) return nullptr;
    const auto record = GameDataSet::Instance().GetSubRequireLevelData(manager->GlobalLevelInfo().curLevelID);
    if (!record) return nullptr;
    const auto& levels = GameStateManager::Instance().LevelNodeDic();
    const auto found = levels.find(record->LevelID);
    return found == levels.end() ? nullptr : found->second;
}

void MasterMapViewModel::ShowRobSuccess()
{
    const auto level = LevelOfLastStart();
    const auto& master = level ? level->MasterData() : nullptr;
    if (!master || master->RobRewardItems.empty()) return;
    const Reward& first = master->RobRewardItems.front();
    // The first reward is multiplied by a random factor: an amount of 50 with a factor of 3 gives
    // 150, shown as the currency name followed by "X150". The result is kept in lastRobAmount even
    // when the reward is no currency and no text is set.
    const int32_t amount = first.Amount * master->RobbedRewardFactor.GetRandomValue();
    lastRobAmount = amount;
    // Only shown: the rob reward is the server's to grant.
    if (first.ItemType != ItemType::Currency) return;
    const auto currency = GameDataSet::Instance().GetCurrencyItemData(first.ItemID);
    if (!currency) return;
    SetRobRewardIconName(currency->IconName);
    SetRobRewardCountDesc(Engine::Format::Composite("{0}X{1}", Localised(currency->Name), amount));
}

// Shows one queued hint per opening of the box. With RobSuccess and BeRobbedByOther queued, the
// first opening takes RobSuccess, the exit handler sees one entry left and reopens, and the second
// opening takes the other; the exit then finds the queue empty and stops.
void MasterMapViewModel::OnEnterMasterHintMessage()
{
    if (defenseHintTypeQueue.empty()) return;
    const DefenseHintType hint = defenseHintTypeQueue.front();
    // Removed before it is shown, because the exit handler takes whatever is left in the queue as
    // a reason to open the box again.
    defenseHintTypeQueue.pop_front();
    SetCurHintDefenseType(hint);
    switch (hint) {
    case DefenseHintType::RobSuccess:
        ShowRobSuccess();
        break;
    case DefenseHintType::AttackSuccess:
        mainMenuHintModel = LevelOfLastStart();
        break;
    case DefenseHintType::AttackedByOther:
        break;
    case DefenseHintType::DefenseSuccess: {
        const auto& data = GameDataSet::Instance();
        // Icon and name are drawn separately from two lists, so they form no fixed pair. The index
        // must stay below the list size, which relies on Range leaving out its upper bound: with 4
        // icons it may be 0 to 3. An empty list keeps the current value.
        if (!data.headNameList.empty())
            SetVirtualProtectSuccessHeadIcon(data.headNameList[static_cast<size_t>(
                Engine::Random::Range(0, static_cast<int32_t>(data.headNameList.size())))]);
        if (!data.nameDataList.empty())
            SetVirtualProtectSuccessName(data.nameDataList[static_cast<size_t>(
                Engine::Random::Range(0, static_cast<int32_t>(data.nameDataList.size())))]);
        break;
    }
    case DefenseHintType::BeRobbedByOther: {
        // Each hint of this kind uses up one entry of the lost currencies, so the two queues have
        // to be filled in the same order.
        if (beRobbedByOtherCurrencys.empty()) break;
        const Reward lost = beRobbedByOtherCurrencys.front();
        // The entry is taken out before its type is checked; a reward that is no currency is thus
        // used up too and cannot shift onto the next hint.
        beRobbedByOtherCurrencys.erase(beRobbedByOtherCurrencys.begin());
        if (lost.ItemType != ItemType::Currency) break;
        const auto currency = GameDataSet::Instance().GetCurrencyItemData(lost.ItemID);
        if (!currency) break;
        SetBeRobbedCurrencyDesc(Engine::Format::Composite("{0}X{1}", Localised(currency->Description), lost.Amount));
        SetBeRobbedCurrencyIcon(currency->IconName);
        break;
    }
    }
}

void MasterMapViewModel::OnExitMasterHintMessage()
{
    if (defenseHintTypeQueue.empty()) return;
    // Reopening is left to a coroutine and not done here, since this handler runs while the box is
    // still being closed.
    reopenRoutine = StartCoroutine(ReopenHintBox());
}

Engine::Routine MasterMapViewModel::ReopenHintBox()
{
    // Yields once, so that Open runs after the exit callback has returned. By then the box manager
    // may be gone, hence the check below.
    co_yield nullptr;
    if (auto boxes = MessageBoxManager::Instance())
        boxes->Open(HintMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs());
}

// ---- property setters ----

void MasterMapViewModel::SetMasterSelectItemModel(Model value)
{
    SetProperty(masterSelectItemModel, std::move(value), "MasterSelectItemModel");
}
void MasterMapViewModel::SetMyRobbedItemModel(Model value)
{
    SetProperty(myRobbedItemModel, std::move(value), "MyRobbedItemModel");
}
void MasterMapViewModel::SetBeAttackedModel(Model value)
{
    SetProperty(beAttackedModel, std::move(value), "BeAttackedModel");
}
void MasterMapViewModel::SetMainMenuHintModel(Model value)
{
    SetProperty(mainMenuHintModel, std::move(value), "MainMenuHintModel");
}
void MasterMapViewModel::SetRobbedByOther(bool value)
{
    SetProperty(robbedByOther, value, "RobbedByOther");
}
void MasterMapViewModel::SetCurHintDefenseType(DefenseHintType value)
{
    // Assigned and announced without comparing. Two hints of the same kind can follow each other,
    // and the box must refresh for the second one although the value is equal.
    curHintDefenseType = value;
    NotifyPropertyChanged("CurHintDefenseType");
}
void MasterMapViewModel::SetRobRewardIconName(std::string v)
{
    SetProperty(robRewardIconName, std::move(v), "RobRewardIconName");
}
void MasterMapViewModel::SetRobRewardCountDesc(std::string v)
{
    SetProperty(robRewardCountDesc, std::move(v), "RobRewardCountDesc");
}
void MasterMapViewModel::SetVirtualProtectSuccessHeadIcon(std::string v)
{
    SetProperty(virtualProtectSuccessHeadIcon, std::move(v), "VirtualProtectSuccessHeadIcon");
}
void MasterMapViewModel::SetVirtualProtectSuccessName(std::string v)
{
    SetProperty(virtualProtectSuccessName, std::move(v), "VirtualProtectSuccessName");
}
void MasterMapViewModel::SetBeRobbedCurrencyIcon(std::string v)
{
    SetProperty(beRobbedCurrencyIcon, std::move(v), "BeRobbedCurrencyIcon");
}
void MasterMapViewModel::SetBeRobbedCurrencyDesc(std::string v)
{
    SetProperty(beRobbedCurrencyDesc, std::move(v), "BeRobbedCurrencyDesc");
}
void MasterMapViewModel::SetRollingTrigger(std::shared_ptr<DataBinding::AnimatorTrigger> value)
{
    SetProperty(rollingTrigger, std::move(value), "RollingTrigger");
}
void MasterMapViewModel::SetProtectTicketFlyTrigger(std::shared_ptr<::BooleanEvent> value)
{
    SetProperty(protectTicketFlyTrigger, std::move(value), "ProtectTicketFlyTrigger");
}

// Written by the view when the ticket has landed, and the point where the fight really starts. It
// acts only on a change from false to true, so the value must return to false before another start
// can be sent.
void MasterMapViewModel::SetProtectTicketFlyDown(bool value)
{
    if (!SetProperty(protectTicketFlyDown, value, "ProtectTicketFlyDown") || !value) return;
    waitFlyTicket = false;
    // The touch block is lifted before the selection is checked; otherwise the early return below
    // would leave the screen without input.
    if (auto registry = InstanceManager::Instance())
        registry->RemoveInputBlockState(InstanceManager::IgnoreTouchType::StartGameHeartFly);
    if (!masterSelectItemModel) {
        Engine::Debug::LogWarning("MasterMapViewModel: a protect start without a selected level");
        return;
    }
    auto& client = ClientService::Instance();
    // Without a server service no start is sent, though the block is already lifted.
    if (client.HasServerService())
        client.ServerService().StartStoryLevel(masterSelectItemModel->MasterLevelID(), clickType);
}

// ---------------------------------------------------------------- canvas

void from_json(const nlohmann::json& j, LevelNodeMetadata::Metadata& m)
{
    // The exception is caught by ReadTyped and ReadPlain, which turn it into a null record. An
    // object without requireID is accepted and reads as 0, while a value that is not a number
    // throws as well.
    if (!j.is_object()) throw std::invalid_argument("node metadata is not an object");
    m.requireID = j.value("requireID", 0);
}

// Writes the type name along with the id, because the canvas reads its dictionary with type names.
std::string LevelNodeMetadata::GetJson() const
{
    return JsonExtension::ToJsonWithTypeName(std::make_shared<Metadata>(Metadata{requireID}));
}

// Copies the two settings but neither the dictionary nor the subscriptions: those capture the
// original controller, and the copy makes its own in Start.
LevelCanvasController::LevelCanvasController(const LevelCanvasController& other)
    : Engine::Cloneable<LevelCanvasController, Engine::MonoBehaviour>(other), canvasPrinter(other.canvasPrinter),
      enableDebug(other.enableDebug)
{
}

void LevelCanvasController::Start()
{
    // Filled before the subscriptions below, because OnObjectCreated looks records up here and
    // does not parse texts itself. Without a printer the dictionary is empty and nothing is
    // subscribed.
    MetadataDictionary = MapNodeBinding::LoadDictionary<LevelNodeMetadata::Metadata>(
        canvasPrinter ? canvasPrinter->data.get() : nullptr, "LevelCanvasController");
    if (!canvasPrinter) return;
    created = canvasPrinter->ObjectCreated.Subscribe([this](const auto& args) { OnObjectCreated(args); });
    destroyed = canvasPrinter->ObjectDestroyed.Subscribe([this](const auto& args) { OnObjectDestroyed(args); });
}

void LevelCanvasController::OnDestroy()
{
    // The subscribed lambdas capture this object, so they must be dropped before it goes.
    created.Reset();
    destroyed.Reset();
}

// Binds a new node view to its level. Nodes without metadata, with a text that did not read, or
// whose view has no data context are left as they are, including their name.
void LevelCanvasController::OnObjectCreated(const CanvasPrinter::ObjectEventArgs& args)
{
    if (!args.node || args.node->metadata.empty()) return;
    const auto found = MetadataDictionary.find(args.node->metadata);
    if (found == MetadataDictionary.end() || !found->second) return;
    if (!args.instance || !args.instance->GetComponent<DataBinding::IDataContext>()) return;
    const auto map = MasterMapViewModel::Instance();
    // Without a master map or with an unknown level id the source is set to null, yet the view is
    // still renamed below.
    MapNodeBinding::SetSource(args.instance, map ? map->GetLevelModel(found->second->requireID) : nullptr);
    // A level's node is named after its level id, so that tests and scripts reach it by path.
    args.instance->SetName(std::to_string(found->second->requireID));
    if (enableDebug) Engine::Debug::Log("LevelCanvasController: bound node " + args.node->metadata);
}

void LevelCanvasController::OnObjectDestroyed(const CanvasPrinter::ObjectEventArgs& args)
{
    // Empties the source so that the view no longer refers to a level model.
    MapNodeBinding::SetSource(args.instance, Engine::Value());
    if (enableDebug) Engine::Debug::Log("LevelCanvasController: a node view was destroyed");
}

// Picks the level to scroll to: the one the player holds, else the last finished one, else the
// first of the list. The result is the anchored position of that level's node, or the origin when
// the canvas has no nodes.
Engine::Vector3 LevelCanvasController::TargetPosition() const
{
    const CanvasData* data = canvasPrinter ? canvasPrinter->data.get() : nullptr;
    if (!data || data->nodeList.empty()) return Engine::Vector3();
    std::shared_ptr<LevelItemModel> target;
    if (const auto map = MasterMapViewModel::Instance()) {
        target = map->MyRobbedItemModel();
        const auto& items = map->LevelItems();
        if (!target && items) {
            // Runs from the back so that the furthest finished level is met first. The index is
            // unsigned, so it is tested before it is lowered: with 3 levels the body sees 2, 1 and
            // 0 and the loop ends without wrapping.
            for (size_t i = items->Count(); i-- > 0;)
                if ((*items)[i] && (*items)[i]->UnlockState() == LevelUnlockState::Finish) {
                    target = (*items)[i];
                    break;
                }
            if (!target && items->Count() > 0) target = (*items)[0];
        }
    }
    if (target)
        for (const auto& node : data->nodeList) {
            if (!node) continue;
            // Reads the node texts directly and so does not depend on Start having filled the
            // dictionary. A text that does not read gives null and the node is passed over.
            const auto record = MapNodeBinding::ReadPlain<LevelNodeMetadata::Metadata>(node->metadata);
            if (record && record->requireID == target->LevelID())
                return Engine::Vector3(node->anchoredPosition.x, node->anchoredPosition.y, 0.0f);
        }
    // Reached without a target or when no node carries its id; the map then goes to the last node
    // of the canvas.
    const auto& last = data->nodeList.back();
    return last ? Engine::Vector3(last->anchoredPosition.x, last->anchoredPosition.y, 0.0f) : Engine::Vector3();
}

Engine::Vector3 MasterMapTargetNode::GetTargetPosition()
{
    // Without a controller the origin is returned, the same answer as for a canvas without nodes.
    return controller ? controller->TargetPosition() : Engine::Vector3();
}

} // namespace Corvane::Zandrel
