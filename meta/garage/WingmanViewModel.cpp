/*
 * Runs the wingman screen: one model per wingman in the game data, the selection among them, and
 * the unlock, upgrade, equip and box requests. Start builds the models and commands first, then
 * hooks up the inventory, the player's currencies, the screen state and the purchase replies that
 * act on them. Requests go out from the models' commands, and results come back either as reply
 * events, which play effects, or as inventory messages, which refresh the models. wingmanItems and
 * wingmanDic share the same model objects, one for display order and one for lookup by id.
 */
#include "meta/garage/WingmanViewModel.h"

#include "meta/garage/ScreenRequests.h"

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/FragmentItemModel.h"
#include "client/models/ResearchItemModels.h"
#include "client/models/WatchedEntry.h"
#include "client/models/WingmanItemModel.h"
#include "core/tasks/WaitForRealSeconds.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/GuideStepConfig.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/Reward.h"
#include "gamedata/model/State.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/WingmanContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "meta/home/HomeViewModel.h"
#include "meta/menu/InstanceManager.h"
#include "meta/shop/EntryNames.h"
#include "meta/tutorial/ITutorialManager.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"

// The strings are binding keys, ChangeDescriptinTrigger included as spelled, and must equal the
// names pushed further down, such as the list in BuildCommands.
ZANDREL_REFLECT(Corvane::Zandrel::WingmanViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::WingmanViewModel;
    prop("WingmanItems", &C::WingmanItems);
    prop("CurSelectWingman", &C::CurSelectWingman);
    prop("NpcMessage", &C::NpcMessage, &C::SetNpcMessage);
    prop("BoxState", &C::BoxState, &C::SetBoxState);
    prop("OpenGachaboxType", &C::OpenGachaboxType, &C::SetOpenGachaboxType);
    prop("OnOpeningBoxAnim", &C::OnOpeningBoxAnim, &C::SetOnOpeningBoxAnim);
    prop("ShowBoxModel", &C::ShowBoxModel, &C::SetShowBoxModel);
    prop("ShowBoxReward", &C::ShowBoxReward, &C::SetShowBoxReward);
    prop("BoxRewardModel", &C::BoxRewardModel);
    prop("FocusToNewUnlockItemIndex", &C::FocusToNewUnlockItemIndex, &C::SetFocusToNewUnlockItemIndex);
    prop("CurUAVOptionState", &C::CurUAVOptionState, &C::SetCurUAVOptionState);
    prop("UAVResearchItemModel", &C::ResearchItemModel, &C::SetResearchItemModel);
    prop("ChangeDescriptinTrigger", &C::ChangeDescriptinTrigger);
    prop("PreOpenTrigger", &C::PreOpenTrigger);
    prop("OpenBoxTrigger", &C::OpenBoxTrigger);
    prop("WingmanLevelUpFxTrigger", &C::WingmanLevelUpFxTrigger);
    prop("WingmanUnlockFxTrigger", &C::WingmanUnlockFxTrigger);
    prop("SelectWingmanBoxInfoCommand", &C::SelectWingmanBoxInfoCommand);
    prop("OpenBoxCommand", &C::OpenBoxCommand);
    prop("ExitCommand", &C::ExitCommand);
    prop("ExitBoxRewardDetailCommand", &C::ExitBoxRewardDetailCommand);
    prop("OpenHomeUAVUpLevelCommand", &C::OpenHomeUAVUpLevelCommand);
    prop("SwitchUAVItemOpCommand", &C::SwitchUAVItemOpCommand);
    prop("SwitchUAVResearchOpCommand", &C::SwitchUAVResearchOpCommand);
    setting("wingmanPanel", &C::wingmanPanel);
}

namespace Corvane::Zandrel {

namespace {
using Corvane::DataBinding::AnimatorTrigger;
using Corvane::DataBinding::RelayCommand;

std::string Text(int32_t id)
{
    return Localization::Instance().Get(id).value_or("");
}
using ScreenRequests::Server;
using ScreenRequests::Toast;

// Takes the model by value, so it stays alive through both waits even after boxRewardModel has
// been cleared. With 3 fragments the stage index becomes 3 after one second and goes back to 0 a
// second later.
Engine::Routine DelayResetNewUnlockState(std::shared_ptr<WingmanItemModel> model)
{
    co_yield std::make_shared<WaitForRealSeconds>(1.0f);
    model->SetNewUnlockStageIndex(model->CurFragmentCount());
    co_yield std::make_shared<WaitForRealSeconds>(1.0f);
    model->SetNewUnlockStageIndex(0);
}
} // namespace

// All five triggers exist from construction, so the methods below fire them without null checks.
WingmanViewModel::WingmanViewModel()
    : changeDescriptionTrigger(std::make_shared<AnimatorTrigger>()),
      preOpenTrigger(std::make_shared<AnimatorTrigger>()), openBoxTrigger(std::make_shared<AnimatorTrigger>()),
      levelUpFxTrigger(std::make_shared<AnimatorTrigger>()), unlockFxTrigger(std::make_shared<AnimatorTrigger>())
{
}

// A copy is a fresh screen: lists, commands and subscriptions are made when it starts.
WingmanViewModel::WingmanViewModel(const WingmanViewModel& other)
    : Cloneable(other), wingmanPanel(other.wingmanPanel), changeDescriptionTrigger(std::make_shared<AnimatorTrigger>()),
      preOpenTrigger(std::make_shared<AnimatorTrigger>()), openBoxTrigger(std::make_shared<AnimatorTrigger>()),
      levelUpFxTrigger(std::make_shared<AnimatorTrigger>()), unlockFxTrigger(std::make_shared<AnimatorTrigger>())
{
}

WingmanViewModel::~WingmanViewModel() = default;

Engine::Ref<WingmanViewModel> WingmanViewModel::Instance()
{
    return Engine::SceneInstance<WingmanViewModel>::Get();
}

void WingmanViewModel::Start()
{
    // Comes first because the handlers set up below walk wingmanDic and wingmanItems.
    BuildLists();
    BuildCommands();
    auto& wingmen = BagManager::Instance().InventoryMsg()->WingmanItems();
    // Kept in a member because OnDestroy has to pass the same handler to remove it.
    wingmanAdded = DataBinding::CollectionChangedHandler(
        [this](DataBinding::INotifyCollectionChanged*, const DataBinding::NotifyCollectionChangedEventArgs& args) {
            if (args.Action() != DataBinding::NotifyCollectionChangedAction::Add) return;
            // The event's own items are not read. Every model still without a message is looked up
            // in the inventory instead, so models that already have one are passed over and their
            // messages are not watched twice.
            for (const auto& [id, model] : wingmanDic)
                if (!model->NestMessage())
                    if (const auto* message = BagManager::Instance().InventoryMsg()->WingmanItems().Find(id))
                        OnWingmanAdded(id, *message);
        });
    wingmen.AddCollectionChanged(wingmanAdded);
    // Remembers which collection the handler was added to, for the comparison in OnDestroy.
    wingmanSource = &wingmen;
    if (const auto& player = PlayerCharacter::Instance().PlayerMsg()) {
        playerWatch = std::make_unique<WatchedEntry<PlayerMessage>>();
        playerWatch->Set(player, [this](std::string_view name) {
            // Only these two balances affect whether an upgrade can be paid, so other player
            // changes cause no work.
            if (name != "Gold" && name != "Diamond") return;
            for (const auto& model : *wingmanItems) {
                model->RefreshProperty("CanUpgrade");
                model->RefreshRedPoint();
            }
        });
    }
    if (auto screens = ScreenManagerEx::Instance())
        screens->RegisterStateEvent(WingmanState, ScreenManagerEx::Action(this, &WingmanViewModel::OnEnterWingmanMenu),
                                    ScreenManagerEx::Action());
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
    // Stays subscribed until OnDestroy, unlike the upgrade, equip and box replies, which are
    // subscribed per request and dropped on arrival.
    buyReply = ClientService::Instance().ReplyBuyItemEvent.Subscribe(
        [this](InventoryResult r, ItemType t, const std::string& id) { OnBuyReply(r, t, id); });
}

void WingmanViewModel::OnDestroy()
{
    buyReply.Reset();
    upgradeReply.Reset();
    selectedReply.Reset();
    boxReply.Reset();
    // Both kinds of watch call back into this object and its models, so they end here.
    watches.clear();
    playerWatch.reset();
    // The handler is removed only if the current inventory still holds the very collection it was
    // added to. If the inventory message has gone or been replaced, the stored pointer may no
    // longer be valid, so it is compared but not followed.
    if (wingmanSource && BagManager::Instance().InventoryMsg() &&
        &BagManager::Instance().InventoryMsg()->WingmanItems() == wingmanSource)
        wingmanSource->RemoveCollectionChanged(wingmanAdded);
    wingmanSource = nullptr;
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void WingmanViewModel::BuildLists()
{
    const auto& data = GameDataSet::Instance();
    // Takes the first box whose config is a UAVGachaboxConfig of type UAVResearchA; without one
    // the research model stays as it was.
    for (const auto& [type, box] : data.wingmanGacahboxDictionary) {
        const auto config = box ? std::dynamic_pointer_cast<const UAVGachaboxConfig>(box->SharedConfig()) : nullptr;
        if (!config || config->Type != GachaboxType::UAVResearchA) continue;
        auto model = std::make_shared<UAVResearchItemModel>(config);
        // Copied out so the command captures a plain value and not the model that owns it.
        const GachaboxType boxType = model->BoxType();
        model->SetBuyCommand(std::make_shared<RelayCommand>([this, boxType] { OpenWingmanBoxPanel(boxType); }));
        SetResearchItemModel(std::move(model));
        break;
    }
    wingmanItems = std::make_shared<List>();
    // Emptied together with the new list, so the two hold the same set of models.
    wingmanDic.clear();
    const auto& inventory = BagManager::Instance().InventoryMsg();
    for (const auto& [id, record] : data.wingmanDictionary) {
        if (!record) continue;
        const WingmanData& row = *record;
        auto model = std::make_shared<WingmanItemModel>(record, data.GetWingmanUpgradeData(row.ItemID));
        // Only wingmen found in the inventory get a message now; the others wait for the
        // collection handler to call OnWingmanAdded.
        if (inventory)
            if (const auto* message = inventory->WingmanItems().Find(row.ItemID)) {
                model->SetMessage(*message);
                Watch(*message);
            }
        // Each model owns the commands made below, so they hold it weakly; a strong capture would
        // be a cycle. If the model is gone, lock gives null and the called methods return at once.
        std::weak_ptr<WingmanItemModel> weak = model;
        model->SetShowInfoCommand(std::make_shared<RelayCommand>([weak] {
            if (auto m = weak.lock()) m->SetDescDetailOpening(true);
        }));
        model->SetSelectCommand(std::make_shared<RelayCommand>([this, weak] { SelectWingman(weak.lock()); }));
        model->SetUnlockCommand(std::make_shared<RelayCommand>([this, weak] { UnlockWingman(weak.lock()); }));
        model->SetUpgradeCommand(std::make_shared<RelayCommand>([this, weak] { UpgradeWingman(weak.lock()); }));
        model->SetEquipCommand(std::make_shared<RelayCommand>([this, weak] { EquipWingman(weak.lock()); }));
        // Starts one below the real count: 3 fragments give 2, and none gives -1.
        model->SetCountProcessShow(model->CurFragmentCount() - 1);
        wingmanDic[row.ItemID] = model;
        wingmanItems->Add(model);
    }
    NotifyPropertyChanged("WingmanItems");
    // Needs the finished list, since it marks the equipped model by walking it.
    RefreshEquipedState();
}

void WingmanViewModel::BuildCommands()
{
    selectBoxInfoCommand =
        std::make_shared<RelayCommand>([this] { SetNpcMessage(Text(TranslationID::WingmanBoxIntro)); });
    openBoxCommand = std::make_shared<RelayCommand>([this] {
        auto* server = Server();
        if (!server) return;
        // The subscription is in place before the request leaves, so a reply delivered during the
        // call is not missed.
        boxReply = ClientService::Instance().ReplyOpenWingmanBoxEvent.Subscribe(
            [this](InventoryResult r, const std::shared_ptr<RewardReplyMessage>& m) { OnBoxReply(r, m); });
        server->OpenWingmanBox(openGachaboxType);
        SetBoxState(OpenBoxState::Idle);
    });
    exitCommand = std::make_shared<RelayCommand>([] {
        if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
    });
    // Goes through a method because leaving the reward also has to work out the focus and clear
    // the rewarded model.
    exitRewardCommand = std::make_shared<RelayCommand>([this] { ExitBoxRewardDetail(); });
    openHomeUpLevelCommand = std::make_shared<RelayCommand>([] {
        const auto registry = InstanceManager::Instance();
        if (!registry || !registry->homeViewModel) return;
        // Chosen before the panel is shown, so that it opens on the UAV research building.
        registry->homeViewModel->SetCurChooseBuild(HomeBuildType::UAVResearch);
        registry->homeViewModel->SwitchUpLevelPanel(true);
    });
    switchItemCommand = std::make_shared<RelayCommand>([this] { SetCurUAVOptionState(UAVOptionState::UAVItem); });
    switchResearchCommand =
        std::make_shared<RelayCommand>([this] { SetCurUAVOptionState(UAVOptionState::UAVResearch); });
    // The commands were assigned to their fields without a push, so bindings are told about each
    // one by name.
    for (const char* name :
         {"SelectWingmanBoxInfoCommand", "OpenBoxCommand", "ExitCommand", "ExitBoxRewardDetailCommand",
          "OpenHomeUAVUpLevelCommand", "SwitchUAVItemOpCommand", "SwitchUAVResearchOpCommand"})
        NotifyPropertyChanged(name);
}

void WingmanViewModel::Watch(const std::shared_ptr<WingmanMessage>& message)
{
    auto watch = std::make_unique<WatchedEntry<WingmanMessage>>();
    // The id is copied into the callback, so the callback itself holds no reference to the message
    // it watches; a message without an id gives an empty string, which is then looked up like any
    // other.
    const std::string id = message->ItemID().value_or("");
    watch->Set(message, [this, id](std::string_view name) {
        // Level and lock status are the message fields the model has to follow; other changes are
        // ignored.
        if (name != "Level" && name != "LockStatus") return;
        if (const auto it = wingmanDic.find(id); it != wingmanDic.end()) it->second->RefreshProperty({});
    });
    // The vector owns the watch. Without this the watch would end when the method returns and the
    // changes would go unseen.
    watches.push_back(std::move(watch));
}

// An id with no row in the game data has no model and is ignored. Otherwise the model takes the
// message and a watch on it begins, just as BuildLists does for wingmen already owned.
void WingmanViewModel::OnWingmanAdded(const std::string& id, const std::shared_ptr<WingmanMessage>& message)
{
    const auto it = wingmanDic.find(id);
    if (it == wingmanDic.end() || !message) return;
    it->second->SetMessage(message);
    Watch(message);
}

// Closes every open description on a new press anywhere, whether the left mouse button or a touch
// that began in this frame. A finger merely held down does not count.
void WingmanViewModel::Update()
{
    // The list does not exist until Start has built it.
    if (!wingmanItems) return;
    bool pressed = Engine::Input::GetMouseButtonDown(0);
    for (const auto& touch : Engine::Input::touches()) pressed = pressed || touch.phase == Engine::TouchPhase::Began;
    if (!pressed) return;
    for (const auto& model : *wingmanItems) model->SetDescDetailOpening(false);
}

void WingmanViewModel::LateUpdate()
{
    // Gives each panel entry the id of the wingman it is bound to; a source that is not a
    // WingmanItemModel yields no name.
    NameEntriesByItem(wingmanPanel, [](const Engine::Value& source) -> std::optional<std::string> {
        const auto entry = std::dynamic_pointer_cast<WingmanItemModel>(source.AsObject());
        if (!entry) return std::nullopt;
        return entry->ItemID();
    });
}

// Empty both when no player message exists and when no wingman is equipped, so callers handle the
// two cases alike.
std::string WingmanViewModel::EquipedWingman() const
{
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    return player ? player->EquipedWingman().value_or("") : std::string();
}

// Marks at most the one id the player has equipped. The test for an empty id matters when nothing
// is equipped, as a model with an empty id would otherwise match. The list must exist before this
// is called.
void WingmanViewModel::RefreshEquipedState()
{
    const std::string equiped = EquipedWingman();
    for (const auto& model : *wingmanItems) model->SetIsEquiped(!equiped.empty() && model->ItemID() == equiped);
    NotifyPropertyChanged("CurSelectWingman");
}

// The selection is not stored separately but read from the models' Choose flags, which
// SelectWingman keeps to one at a time. Null before the list is built or before anything has been
// selected.
std::shared_ptr<WingmanItemModel> WingmanViewModel::CurSelectWingman() const
{
    if (!wingmanItems) return nullptr;
    for (const auto& model : *wingmanItems)
        if (model->Choose()) return model;
    return nullptr;
}

void WingmanViewModel::SelectWingman(const std::shared_ptr<WingmanItemModel>& model)
{
    if (!model) return;
    SetNpcMessage(model->Description());
    // The old choice is cleared before the new one is set. In the other order, selecting the
    // current wingman again would switch its own flag off and leave nothing chosen.
    if (const auto current = CurSelectWingman()) current->SetChoose(false);
    model->SetChoose(true);
    NotifyPropertyChanged("CurSelectWingman");
}

void WingmanViewModel::OnEnterWingmanMenu()
{
    if (auto* tutorial = ITutorialManager::Current()) tutorial->AchiveStep(GuideStepConfig::EnterWingmanMenu);
    if (!wingmanItems || wingmanItems->Count() == 0) return;
    // The first wingman is the fallback when none is equipped; if one is, the loop below moves the
    // selection on to it. Both selections run in full, so the message of the first is replaced by
    // that of the equipped one.
    SelectWingman((*wingmanItems)[0]);
    for (const auto& model : *wingmanItems)
        if (model->IsEquiped()) {
            SelectWingman(model);
            break;
        }
}

void WingmanViewModel::OpenWingmanPanel()
{
    if (auto screens = ScreenManagerEx::Instance()) screens->PushState(WingmanState);
}

// Only sends the purchase. The effect comes with OnBuyReply, and the model's message comes through
// the inventory handler set up in Start.
void WingmanViewModel::UnlockWingman(const std::shared_ptr<WingmanItemModel>& model)
{
    if (!model || model->IsUnlock()) return;
    SelectWingman(model);
    if (auto* server = Server()) server->BuyItem(ItemType::Wingman, model->ItemID());
}

void WingmanViewModel::OnBuyReply(InventoryResult result, ItemType type, const std::string& itemID)
{
    // The event reports purchases of every item type, so those of other screens are dropped here,
    // before any toast could be shown.
    if (type != ItemType::Wingman) return;
    if (result != InventoryResult::Success) return ScreenRequests::ShowShortfall(result);
    if (const auto it = wingmanDic.find(itemID); it != wingmanDic.end()) {
        // The model's trigger plays on its own entry, while unlockFxTrigger belongs to the screen.
        it->second->ItemUnlockTrigger()->SetTrigger();
        unlockFxTrigger->SetTrigger();
    }
}

void WingmanViewModel::UpgradeWingman(const std::shared_ptr<WingmanItemModel>& model)
{
    if (!model) return;
    // Selected before the checks, so a refused upgrade still brings up the wingman that was
    // pressed.
    SelectWingman(model);
    // The checks run from lock to level to fragments, and the first failure decides the toast.
    // With a cost of 5 fragments, 4 are refused and 5 go on to the server.
    if (!model->IsUnlock()) return Toast(TranslationID::WingmanItem_Lock);
    if (model->IsMaxLevel()) return Toast(TranslationID::WingmanItem_MaxLevel);
    if (model->CurFragmentCount() < model->UpgradeCostFrag()) return Toast(TranslationID::NotEnoughWingmanFragment);
    auto* server = Server();
    if (!server) return;
    // The reply carries a result but no id, so the model is kept here to know whose level-up
    // animation to play.
    upgradeModel = model;
    upgradeReply = ClientService::Instance().ReplyUpgradeWingmanEvent.Subscribe([this](InventoryResult result) {
        // Ends the subscription on the first reply, successful or not; the next upgrade makes a
        // new one.
        upgradeReply.Reset();
        if (result != InventoryResult::Success || !upgradeModel) return;
        upgradeModel->LevelUpTrigger()->SetTrigger();
        levelUpFxTrigger->SetTrigger();
    });
    server->UpgradeWingman(model->ItemID());
}

// Locked wingmen are ignored without a toast. For the others the reply, not the press, changes the
// equipped marks, so a refused request leaves the display as it was.
void WingmanViewModel::EquipWingman(const std::shared_ptr<WingmanItemModel>& model)
{
    if (!model || !model->IsUnlock()) return;
    SelectWingman(model);
    auto* server = Server();
    if (!server) return;
    // Subscribed ahead of the request so that an immediate reply is heard.
    selectedReply = ClientService::Instance().ReplySelectedItemEvent.Subscribe(
        [this](SelectionResult result, ItemType type, const std::string&) {
            selectedReply.Reset();
            if (result == SelectionResult::Success && type == ItemType::Wingman) RefreshEquipedState();
        });
    // The equipped wingman's button takes it off (an empty id).
    server->SelectedItem(ItemType::Wingman, model->ItemID() == EquipedWingman() ? std::string() : model->ItemID());
}

void WingmanViewModel::OpenWingmanBoxPanel(GachaboxType gachaboxType)
{
    // Set before the price check because it is also the type openBoxCommand sends.
    SetOpenGachaboxType(gachaboxType);
    constexpr uint32_t freeStages = static_cast<uint32_t>(TutorialStorageFlag::WingmanGachaboxOne) |
                                    static_cast<uint32_t>(TutorialStorageFlag::WingmanGachaboxTwo);
    const auto& state = GameStateManager::Instance().StateMsg();
    // Free until both flags are set, since the masked value equals freeStages only then: with just
    // WingmanGachaboxOne set it still differs, and the price check is skipped. Without a tutorial
    // manager or a state message the price counts.
    const bool tutorialFree =
        ITutorialManager::Current() && state && (state->TriggerTutorialState() & freeStages) != freeStages;
    if (!tutorialFree) {
        const auto box = GameDataSet::Instance().GetWingmanGacahbox(gachaboxType);
        const auto config = box ? box->Config() : nullptr;
        // CheckBoxPrice shows its own toast and offer, so a refusal simply returns and the box
        // screen is not pushed. A box without a config has no price to check.
        if (config && !ScreenRequests::CheckBoxPrice(config->Payment)) return;
    }
    if (auto screens = ScreenManagerEx::Instance()) screens->PushState(BoxState_);
    // Puts back what the last reveal left behind, namely both flags true and the state at Opened,
    // so the next box starts closed with its model showing.
    SetOnOpeningBoxAnim(false);
    SetShowBoxReward(false);
    SetShowBoxModel(true);
    SetBoxState(OpenBoxState::Idle);
}

// Ends the one-shot subscription, then uses the first reward only. A failed or empty reply, an
// unknown fragment or a fragment no wingman uses returns early, and the box stays in the phase it
// was in.
void WingmanViewModel::OnBoxReply(InventoryResult result, const std::shared_ptr<RewardReplyMessage>& reply)
{
    boxReply.Reset();
    if (result != InventoryResult::Success || !reply || reply->Rewards.empty()) return;
    const auto& reward = reply->Rewards.front();
    const auto fragment = BagManager::Instance().GetFragmentItemModel(reward.ItemID);
    if (!fragment) return;
    std::shared_ptr<WingmanItemModel> winner;
    // The reward is a fragment item, so the winner is the wingman whose upgrades cost that
    // fragment; models without table data are passed over.
    for (const auto& model : *wingmanItems)
        if (model->NestData() && model->NestData()->UpgradeCostFrag == reward.ItemID) {
            winner = model;
            break;
        }
    if (!winner) return;
    boxRewardModel = winner;
    // Set before the animation starts, so the amount is in place by the time the reward panel
    // shows.
    winner->SetAddFragCount(reward.Amount);
    preOpenTrigger->SetTrigger();
    // First phase after the reply. The routine below moves on to Opening after 1 s and to Opened
    // 1.2 s later.
    SetBoxState(OpenBoxState::ScrollUAV);
    // A Ref lets the routine notice during its waits that the screen has been destroyed.
    StartCoroutine(ScreenRequests::DelayShowRewardDetail(Engine::Ref<WingmanViewModel>(this)));
}

// Leaves the reward panel and points the list at the wingman just won. The focus, the delayed
// stage reset and the clearing of boxRewardModel come before the box closes and the screen pops,
// so the list has its new index by the time it is back in view.
void WingmanViewModel::ExitBoxRewardDetail()
{
    int32_t focus = 0;
    // Applies only while the fragment count is at most a fifth of the maximum level: with a
    // maximum of 20, a count of 4 qualifies and 5 does not. Otherwise the focus stays at 0, the
    // first entry.
    if (boxRewardModel && boxRewardModel->CurFragmentCount() <= boxRewardModel->MaxLevel() / 5) {
        for (int32_t i = 0; i < wingmanItems->Count(); ++i)
            if ((*wingmanItems)[static_cast<size_t>(i)] == boxRewardModel) {
                focus = i;
                break;
            }
        // The routine receives its own shared pointer, so the reset below does not take the model
        // away from it.
        StartCoroutine(DelayResetNewUnlockState(boxRewardModel));
    }
    SetFocusToNewUnlockItemIndex(focus);
    boxRewardModel.reset();
    if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
    if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
}

void WingmanViewModel::SetNpcMessage(const std::string& value)
{
    // The same text is pushed again but does not replay the change animation; a new text does
    // both. Selecting the current wingman again is the usual way to get here.
    if (npcMessage == value) {
        NotifyPropertyChanged("NpcMessage");
        return;
    }
    npcMessage = value;
    NotifyPropertyChanged("NpcMessage");
    changeDescriptionTrigger->SetTrigger();
}

// The shared reveal routine calls this along with SetOnOpeningBoxAnim and SetShowBoxReward, so the
// names must match those of the garage screen.
void WingmanViewModel::SetBoxState(OpenBoxState value)
{
    SetProperty(boxState, value, "BoxState");
}
void WingmanViewModel::SetOpenGachaboxType(GachaboxType value)
{
    SetProperty(openGachaboxType, value, "OpenGachaboxType");
}
void WingmanViewModel::SetOnOpeningBoxAnim(bool value)
{
    SetProperty(onOpeningBoxAnim, value, "OnOpeningBoxAnim");
}
void WingmanViewModel::SetShowBoxModel(bool value)
{
    SetProperty(showBoxModel, value, "ShowBoxModel");
}
void WingmanViewModel::SetShowBoxReward(bool value)
{
    SetProperty(showBoxReward, value, "ShowBoxReward");
}

void WingmanViewModel::SetFocusToNewUnlockItemIndex(int32_t value)
{
    // Assigned and pushed without comparing, so the list is told to focus even when the index is
    // the same as last time, for example 0 twice in a row.
    focusIndex = value;
    NotifyPropertyChanged("FocusToNewUnlockItemIndex");
}

// Set by the two switch commands, one for the wingman items and one for the research page.
void WingmanViewModel::SetCurUAVOptionState(UAVOptionState value)
{
    SetProperty(optionState, value, "CurUAVOptionState");
}

void WingmanViewModel::SetResearchItemModel(std::shared_ptr<UAVResearchItemModel> value)
{
    SetProperty(research, std::move(value), "UAVResearchItemModel");
}

} // namespace Corvane::Zandrel
