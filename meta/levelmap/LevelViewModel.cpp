/*
 * Keeps the level map's state and turns player actions on it into server requests. Start builds
 * the commands, loads the levels from GameStateManager, subscribes to the server replies and
 * publishes the object as a binding source; OnDestroy undoes the registrations. Selection runs
 * through ReplaceLevelModel and OnSelectSubLevel, which maintain the selected level and sub-level
 * apart from the "cur" pair set while loading. Starting a level or filling an offline slot only
 * sends a request, and the matching reply handler then loads the scene or refreshes the views. A
 * small second view model at the end just publishes itself as a binding source.
 */
#include "meta/levelmap/LevelViewModel.h"

#include <algorithm>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/LevelItemModels.h"
#include "client/models/LevelOffLineItemModels.h"
#include "client/models/RewardItemModel.h"
#include "client/models/RewardItemModelWrapper.h"
#include "client/startup/GameGlobalManager.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/BooleanEvent.h"
#include "databinding/RelayCommand.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneInstance.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/ScrollRect.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/text/Localization.h"
#include "gamedata/text/TranslationID.h"
#include "level/flow/LevelLoaderManager.h"
#include "meta/levelmap/ChooseItemViewModel.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MainMenuViewModel.h"
#include "meta/menu/PlayerViewModel.h"
#include "platform/sdk/ParduneMobile.h"
#include "server/clientservice/ClientService.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"

// The strings here are the names that bindings use, and the same strings are passed to SetProperty
// and NotifyPropertyChanged further down, so a rename has to be made in both places. Entries with
// a second member pointer also register a setter; those with one can only be read.
ZANDREL_REFLECT(Corvane::Zandrel::LevelViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::LevelViewModel;
    prop("LevelItems", &C::LevelItems);
    prop("CurLevelModel", &C::CurLevelModel, &C::SetCurLevelModel);
    prop("SelectLevelModel", &C::SelectLevelModel, &C::SetSelectLevelModel);
    prop("SelectLevelItemIndex", &C::SelectLevelItemIndex, &C::SetSelectLevelItemIndex);
    prop("CurSubLevelModel", &C::CurSubLevelModel, &C::SetCurSubLevelModel);
    prop("SelectSubLevelModel", &C::SelectSubLevelModel, &C::SetSelectSubLevelModel);
    prop("CurChooseOffLineSelectLevelModel", &C::CurChooseOffLineSelectLevelModel,
         &C::SetCurChooseOffLineSelectLevelModel);
    prop("CurSubLevelRewardModel", &C::CurSubLevelRewardModel);
    prop("EnergyFlyTrigger", &C::EnergyFlyTrigger);
    prop("ShowingDialogue", &C::ShowingDialogue, &C::SetShowingDialogue);
    prop("ShowBossDialogueTrigger", &C::ShowBossDialogueTrigger);
    prop("RollingToCenterTrigger", &C::RollingToCenterTrigger);
    prop("RefreshBestScoreTrigger", &C::RefreshBestScoreTrigger);
    prop("ShowBestScoreTrigger", &C::ShowBestScoreTrigger);
    prop("HideBestScoreTrigger", &C::HideBestScoreTrigger);
    prop("BestScoreLevelFormat", &C::BestScoreLevelFormat);
    prop("OffLineCarsPlay", &C::OffLineCarsPlay, &C::SetOffLineCarsPlay);
    prop("EndlessScoreRewardItemModels", &C::EndlessScoreRewardItemModels);
    prop("EndlessSpendHeart", &C::EndlessSpendHeart);
    prop("EndlessRemainTimeFormat", &C::EndlessRemainTimeFormat);
    prop("EndlessMaxScore", &C::EndlessMaxScore);
    prop("IsRankUp", &C::IsRankUp);
    prop("UnlockLevelName", &C::UnlockLevelName);
    prop("BossTextName", &C::BossTextName);
    prop("BossEffectColor", &C::BossEffectColor);
    prop("BossSlogan", &C::BossSlogan);
    prop("BossScore", &C::BossScore);
    prop("MasterIsSelf", &C::MasterIsSelf);
    prop("MasterDuration", &C::MasterDuration);
    prop("ShowingMainMenuAnim", &C::ShowingMainMenuAnim, &C::SetShowingMainMenuAnim);
    prop("ScrollSnap", &C::ScrollSnap, &C::SetScrollSnap);
    prop("BattledWinBossRewards", &C::BattledWinBossRewards);
    prop("StartGameCommand", &C::StartGameCommand);
    prop("ClickBossCommand", &C::ClickBossCommand);
    prop("OpenEndlessPanelCommand", &C::OpenEndlessPanelCommand);
    prop("CloseEndlessPanelCommand", &C::CloseEndlessPanelCommand);
    prop("StartEndlessGameCommand", &C::StartEndlessGameCommand);
    prop("CloseMapCommand", &C::CloseMapCommand);
    setting("storePageUrl", &C::storePageUrl);
    method("OnShareFB", &C::OnShareFB);
    method("ShowRefreshBestScore", &C::ShowRefreshBestScore);
    method("DelayCloseBossRewardPanel", &C::DelayCloseBossRewardPanel);
}
ZANDREL_REFLECT(Corvane::Zandrel::LevelMapViewModel, Corvane::DataBinding::BindableComponent) {}

namespace Corvane::Zandrel {

namespace {
using DataBinding::AnimatorTrigger;
using DataBinding::RelayCommand;

constexpr const char* LevelMapState = "LevelMapMenu";
constexpr const char* BossBox = "BossMessageBox";
constexpr const char* EndlessBox = "EndLessMessageBox";
constexpr const char* HeadPanel = "HeadPanel";
// This string goes unchanged to PlaySingleAudio, so its spelling is part of the lookup and must
// change only together with the audio entry.
constexpr const char* EngineSound = "Engien";
// Fallback used by SceneOfStart whenever the level tables do not lead to a named scene, and for
// starts that are not of the normal type.
constexpr const char* DefaultScene = "GameScene";

// A missing translation gives an empty string rather than an error, so callers can concatenate or
// show the result without a check.
std::string LocalText(int32_t id)
{
    return Localization::Instance().Get(id).value_or("");
}

void Toast(const std::string& text)
{
    if (auto toasts = ToastController::Instance()) toasts->Show(text);
}

// Runs the player view model's own add-heart command, and does nothing if the registry, the view
// model or the command is not there yet.
void RunAddHeart()
{
    const auto registry = InstanceManager::Instance();
    if (!registry || !registry->playerViewModel) return;
    if (const auto& command = registry->playerViewModel->AddHeartCommand()) command->Execute();
}

// Gives null while no server service is attached. Callers test the pointer and drop the request in
// that case, so no reply handler will run for it.
IServerService* Server()
{
    auto& client = ClientService::Instance();
    return client.HasServerService() ? &client.ServerService() : nullptr;
}

void PlayEngineSound()
{
    if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio(EngineSound, false);
}

// A missing level and a level without a state message both count as locked. Callers rely on this:
// once Locked returns false, the pointer is known to be non-null and is dereferenced without
// another check.
bool Locked(const std::shared_ptr<LevelItemModel>& level)
{
    return !level || !level->LevelStateMsg() || level->UnlockState() == LevelUnlockState::Lock;
}

int32_t LevelIdOf(const std::shared_ptr<LevelItemModel>& level)
{
    return level ? level->LevelID() : 0;
}
} // namespace

// Lists and triggers are created here so that they are non-null even before Start. The commands
// are not: they stay unset until BuildCommands runs.
LevelViewModel::LevelViewModel()
    : levelItems(std::make_shared<List<LevelItemModel>>()), energyFlyTrigger(std::make_shared<::BooleanEvent>()),
      showBossDialogueTrigger(std::make_shared<AnimatorTrigger>()),
      rollingToCenterTrigger(std::make_shared<AnimatorTrigger>()),
      refreshBestScoreTrigger(std::make_shared<AnimatorTrigger>()),
      showBestScoreTrigger(std::make_shared<AnimatorTrigger>()), hideBestScoreTrigger(std::make_shared<AnimatorTrigger>()),
      endlessScoreRewardItemModels(std::make_shared<List<EndlessScoreRewardItemModel>>()),
      battledWinBossRewards(std::make_shared<List<RewardItemModel>>())
{
}

// Delegating to the default constructor gives the copy its own lists and triggers. Just the two
// configured values are carried over; loaded levels, selection and subscriptions are not shared
// with the source.
LevelViewModel::LevelViewModel(const LevelViewModel& other) : LevelViewModel()
{
    scrollSnap = other.scrollSnap;
    storePageUrl = other.storePageUrl;
}

LevelViewModel::~LevelViewModel() = default;

Engine::Ref<LevelViewModel> LevelViewModel::Instance()
{
    return Engine::SceneInstance<LevelViewModel>::Get();
}

void LevelViewModel::Start()
{
    BuildCommands();
    selectSubLevelModel = std::make_shared<SubLevelItemModel>();
    // The wrapper must exist before LoadLevelList, because loading selects a level, and
    // OnSelectSubLevel then calls ReplaceSource on it without a null check.
    curSubLevelRewardModel = std::make_shared<RewardItemModelWrapper>();
    // LoadLevelList appends and never clears, so it needs a fresh list; the command indexes handed
    // out in WireLevel also count from this empty start.
    levelItems = std::make_shared<List<LevelItemModel>>();
    battledWinBossRewards = std::make_shared<List<RewardItemModel>>();
    LoadLevelList();
    for (const auto& [order, row] : GameDataSet::Instance().endlessRewardDataDic)
        if (row)
            endlessScoreRewardItemModels->Add(
                std::make_shared<EndlessScoreRewardItemModel>(row->Order, row->Score, row->Reward));

    auto& client = ClientService::Instance();
    // The reply handlers capture a raw this pointer, so the subscription objects must be reset
    // before the view model goes away, which OnDestroy does.
    startReply = client.ReplyStartStoryLevelEvent.Subscribe(
        [this](LevelResult r, StartLevelType t, int32_t id) { OnStartReply(r, t, id); });
    gridReply = client.ReplyChangeLevelOffLineGridItemEvent.Subscribe(
        [this](InventoryResult r, int32_t level, int32_t index, const std::string& id) {
            OnOffLineGridReply(r, level, index, id);
        });
    endlessReply = client.ReplyClaimEndlessScoreRewardEvent.Subscribe(
        [this](InventoryResult r, int32_t order, const RewardList&) { OnEndlessRewardReply(r, order); });
    if (auto screens = ScreenManagerEx::Instance()) {
        screens->RegisterStateEvent(LevelMapState, ScreenManagerEx::Action(this, &LevelViewModel::OnEnterLevelMap),
                                    ScreenManagerEx::Action(this, &LevelViewModel::OnExitLevelMap));
        // Records that the screen manager was present and the callbacks were registered, so that
        // OnDestroy unregisters only what was really added.
        stateWired = true;
    }
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
    // Announces all properties at once, since the object became a binding source only after the
    // levels had been loaded and selected.
    NotifyAllPropertiesChanged();
}

// Consumes the scroll request left by ShowLevelMap. Resetting it first makes the scroll happen
// once per request; entering the map again with nothing pending leaves the page where it is.
void LevelViewModel::OnEnterLevelMap()
{
    if (!pendingScrollPage) return;
    const int32_t page = *pendingScrollPage;
    pendingScrollPage.reset();
    mapScrollRoutine = StartCoroutine(DelayFrameGoToScreen(page));
}

void LevelViewModel::OnDestroy()
{
    // The level models come from GameStateManager and are not owned here, so the callbacks are
    // cleared on the models themselves instead of relying on the list being destroyed.
    if (levelItems)
        for (const auto& level : *levelItems) level->ClearCallBack();
    if (stateWired)
        if (auto screens = ScreenManagerEx::Instance())
            screens->UnregisterStateEvent(LevelMapState, ScreenManagerEx::Action(this, &LevelViewModel::OnEnterLevelMap),
                                          ScreenManagerEx::Action(this, &LevelViewModel::OnExitLevelMap));
    stateWired = false;
    startReply.Reset();
    gridReply.Reset();
    endlessReply.Reset();
    snapEnd.Reset();
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

void LevelViewModel::Update()
{
    // The flag is recomputed from the four routines on every update, so no routine has to clear it
    // when it ends or is cut short.
    SetShowingMainMenuAnim(mapScrollRoutine.IsRunning() || subLevelNodeRoutine.IsRunning() ||
                           unlockRoutine.IsRunning() || menuAnimRoutine.IsRunning());
    // The pages and their sub-level entries are named after their ids, once the views exist.
    if (!scrollSnap || !levelItems) return;
    const auto scroll = scrollSnap->gameObject().GetComponent<Engine::ScrollRect>();
    if (!scroll || !scroll->content) return;
    auto& pages = *scroll->content;
    // Compares before writing, so a node that already has its name is left alone although this
    // runs on every update.
    const auto rename = [](Engine::Transform& node, const std::string& name) {
        if (node.gameObject().name() != name) node.gameObject().SetName(name);
    };
    // Stops at the shorter of the two counts, because the number of pages and the number of levels
    // can differ while the views are still being created. Page 0 takes the id of the first level,
    // page 1 that of the second, and so on.
    for (int32_t i = 0; i < pages.childCount() && i < levelItems->Count(); ++i) {
        const auto& level = (*levelItems)[i];
        auto& page = pages.GetChild(i);
        rename(page, std::to_string(level->LevelID()));
        const auto subs = page.Find("SubLevels");
        if (!subs) continue;
        for (int32_t s = 0; s < subs->childCount() && s < level->SubLevelModelList().Count(); ++s)
            rename(subs->GetChild(s), std::to_string(level->SubLevelModelList()[s]->LevelID()));
    }
}

// Commands that work on the selection capture this; those that only open or close a screen or box
// capture nothing and look up the manager at each click, doing nothing if it is absent.
void LevelViewModel::BuildCommands()
{
    startGameCommand = std::make_shared<RelayCommand>([this] { StartStoryLevel(); });
    clickBossCommand = std::make_shared<RelayCommand>([this] { ClickBoss(); });
    openEndlessPanelCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->Open(EndlessBox, ScreenPanelsContainer::DummyMsgBoxArgs());
    });
    closeEndlessPanelCommand = std::make_shared<RelayCommand>([] {
        if (auto boxes = MessageBoxManager::Instance()) boxes->Close(EndlessBox, true);
    });
    startEndlessGameCommand = std::make_shared<RelayCommand>([this] { StartEndlessLevel(); });
    closeMapCommand = std::make_shared<RelayCommand>([] {
        if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
    });
}

// ---------------------------------------------------------------- loading

void LevelViewModel::LoadLevelList()
{
    bool newUnlock = false;
    bool newlyFinished = false;
    levelPendingShowQueue = {};
    for (const auto& level : GameStateManager::Instance().LevelNodeList()) {
        if (!level) continue;
        const auto& levelState = level->LevelStateMsg();
        const LevelUnlockState now = level->UnlockState();
        // Compares the state last shown with the state now. A level shown as Lock that is now
        // Unlock or Finish counts as newly unlocked; one already shown as Unlock does not.
        const bool isNewUnlock = level->UnlockStateOnShow() == LevelUnlockState::Lock && now != LevelUnlockState::Lock;
        if (isNewUnlock) newUnlock = true;
        // A finished level whose boss reward has not been claimed. It can be queued for this
        // reason alone, without being newly unlocked.
        const bool isNewBattledBoss = now == LevelUnlockState::Finish && levelState && !levelState->ClaimedBossReward();
        if (isNewUnlock || isNewBattledBoss) levelPendingShowQueue.push({level, isNewUnlock, isNewBattledBoss});

        // Must come before Add: WireLevel takes the current list count as the index this level is
        // about to receive.
        WireLevel(level);
        levelItems->Add(level);
        // The flag has to be read inside this loop, because SelectCurrentLevel leads to
        // ReplaceLevelModel, which rewrites IsCurLevel on the models it selects. If several levels
        // carry the flag, the last one wins.
        if (level->IsCurLevel()) SetCurLevelModel(level);
        if (WireSubLevels(level)) newlyFinished = true;
        // Switched on by the first level with a positive offline ratio; later levels with a ratio
        // of zero do not switch it off again.
        if (!offLineCarsPlay && level->OfflineRewardRatio() > 0.0f) SetOffLineCarsPlay(true);
    }
    NotifyPropertyChanged("LevelItems");
    SelectCurrentLevel();
    ShowLevelMap();
    SetBestScoreLevelFormat(MakeBestScoreLevelFormat(newUnlock, newlyFinished));
}

void LevelViewModel::WireLevel(const std::shared_ptr<LevelItemModel>& level)
{
    Engine::Ref<LevelViewModel> self(this);
    // The command is stored in the level itself, so capturing a shared pointer would make the
    // level keep itself alive. The weak pointer avoids that cycle, and OpenChooseOffLineCar
    // accepts the null it gives once the level is gone.
    std::weak_ptr<LevelItemModel> weak = level;
    // Position in levelItems, not in the source list, which may hold null entries. For a source of
    // A, null, B the indexes are A 0 and B 1, which is what SetSelectLevelItemIndex expects.
    const int32_t index = levelItems->Count();
    level->SelectCommand = std::make_shared<RelayCommand>([self, index] {
        if (!self) return;
        // The level is selected before the menu's story command runs, so that whatever the command
        // opens already finds the right selection.
        self->SetSelectLevelItemIndex(index);
        if (const auto menu = MainMenuViewModel::Instance())
            if (const auto& story = menu->StoryCommand()) story->Execute();
    });
    level->BackConmand = std::make_shared<RelayCommand>([] {
        if (auto screens = ScreenManagerEx::Instance()) screens->PopState();
    });
    level->OpenChooseOffLineCarCommand = std::make_shared<RelayCommand>([self, weak] {
        if (self) self->OpenChooseOffLineCar(weak.lock());
    });

    const auto& stateMsg = GameStateManager::Instance().StateMsg();
    auto& grids = level->LevelOffLineGrids();
    // The level object, and with it this list, belongs to the game state and may have been wired
    // before; without the clear, a second load would append the same slots again.
    grids.Clear();
    for (const auto& row : GameDataSet::Instance().GetLevelOffLineGridsData(level->LevelID())) {
        if (!row) continue;
        // Stays null when no state is stored for this row's item id. The slot is still created, so
        // the list has one entry for each non-null table row.
        std::shared_ptr<LevelOffLineGridState> gridState;
        if (stateMsg)
            if (const auto* found = stateMsg->LevelOffLineGridStates().Find(row->itemID)) gridState = *found;
        auto grid = std::make_shared<LevelOffLineGridItemModel>(row, gridState);
        grid->ClickCommand = level->OpenChooseOffLineCarCommand;
        grids.Add(std::move(grid));
    }
}

// Connects each sub-level to this view model and reports whether one of them was finished since it
// was last shown.
bool LevelViewModel::WireSubLevels(const std::shared_ptr<LevelItemModel>& level)
{
    Engine::Ref<LevelViewModel> self(this);
    bool newlyFinished = false;
    for (const auto& sub : level->SubLevelModelList()) {
        sub->SetIsSelected(false);
        std::weak_ptr<SubLevelItemModel> weakSub = sub;
        sub->SelectCommand = std::make_shared<RelayCommand>([self, weakSub] {
            if (self) self->OnSelectSubLevel(weakSub.lock());
        });
        // This comparison must come before SetUnlockStateOnShow below, which overwrites the shown
        // state with the present one. Because of that overwrite, the next load does not report the
        // same finish again.
        if (sub->UnlockStateOnShow() != LevelUnlockState::Finish && sub->UnlockState() == LevelUnlockState::Finish)
            newlyFinished = true;
        sub->SetUnlockStateOnShow(sub->UnlockState());
    }
    return newlyFinished;
}

void LevelViewModel::SelectCurrentLevel()
{
    // When no level carried the current flag, the last one in the list takes the role.
    if (!curLevelModel && levelItems->Count() > 0) SetCurLevelModel((*levelItems)[levelItems->Count() - 1]);
    // With the item index at 0 the first level is selected; with any other index the current level
    // is.
    if (levelItems->Count() > 0) ReplaceLevelModel(selectLevelItemIndex != 0 ? curLevelModel : (*levelItems)[0]);

    std::shared_ptr<SubLevelItemModel> open;
    if (curLevelModel) {
        for (const auto& sub : curLevelModel->SubLevelModelList())
            if (sub->UnlockState() == LevelUnlockState::Unlock) open = sub;
        if (!open && curLevelModel->SubLevelModelList().Count() > 0)
            open = curLevelModel->SubLevelModelList()[curLevelModel->SubLevelModelList().Count() - 1];
    }
    SetCurSubLevelModel(open);
}

void LevelViewModel::ShowLevelMap()
{
    if (!levelPendingShowQueue.empty()) {
        menuAnimRoutine = StartCoroutine(WaitMapAnimation());
    } else {
        // The pages exist once the map is shown: a hidden map scrolls when its state is entered.
        pendingScrollPage = curLevelModel ? curLevelModel->LevelID() - 1 : -1;
        if (scrollSnap && scrollSnap->gameObject().activeInHierarchy()) OnEnterLevelMap();
    }
}

// Builds the "level-order" text as it stood before the latest progress; RefreshBestScoreRoutine
// later replaces it with the present values. A new unlock takes precedence over a newly finished
// sub-level.
std::string LevelViewModel::MakeBestScoreLevelFormat(bool newUnlock, bool newlyFinished) const
{
    const int32_t current = LevelIdOf(curLevelModel);
    if (newUnlock) {
        const int32_t first = levelItems->Count() > 0 ? LevelIdOf((*levelItems)[0]) : 0;
        const int32_t last = levelItems->Count() > 0 ? LevelIdOf((*levelItems)[levelItems->Count() - 1]) : 0;
        // Steps back to the level before the current one, held within the list's ids. With ids 1
        // to 6, current level 3 gives 2, and current level 1 gives 1 because 0 is below the range.
        // Taking min and max of the two ends keeps the lower bound from exceeding the upper one,
        // which std::clamp requires.
        const int32_t level = std::clamp(current - 1, std::min(first, last + 1), std::max(first, last + 1));
        int32_t order = 0;
        const auto& byLevel = GameStateManager::Instance().LevelSubItemsDic();
        // Takes the last sub-level stored for that level. If level 2 ends with order 5 and level 3
        // has just been unlocked, the text is "2-5".
        if (const auto it = byLevel.find(level); it != byLevel.end() && !it->second.empty())
            order = it->second.rbegin()->second ? it->second.rbegin()->second->SubLevelOrder() : 0;
        return Engine::Format::Composite("{0}-{1}", level, order);
    }
    const int32_t order = curSubLevelModel ? curSubLevelModel->SubLevelOrder() : 0;
    // A sub-level finished since the last showing moves the current one ahead, so the text goes
    // one step back: level 3 at order 4 reads "3-3" instead of "3-4".
    return Engine::Format::Composite("{0}-{1}", current, newlyFinished ? order - 1 : order);
}

// ---------------------------------------------------------------- selection

void LevelViewModel::ReplaceLevelModel(const std::shared_ptr<LevelItemModel>& model)
{
    if (!model) return;
    if (selectLevelModel == model) return;
    if (selectLevelModel) selectLevelModel->SetIsCurLevel(false);
    SetSelectLevelModel(model);
    // A dialogue still open belongs to the level being left, so it is switched off and its trigger
    // fired before the new level's details are set.
    if (showingDialogue) {
        SetShowingDialogue(false);
        showBossDialogueTrigger->SetTrigger();
    }
    const auto& subs = model->SubLevelModelList();
    int32_t kept = 0;
    // Searches from the end for the furthest sub-level that is not locked. OnSelectSubLevel
    // refuses when the level itself is locked, in which case the earlier sub-level selection
    // remains; StartStoryLevel therefore checks the level as well as the sub-level.
    for (int32_t i = subs.Count() - 1; i >= 0; --i)
        if (subs[i]->UnlockState() != LevelUnlockState::Lock) {
            OnSelectSubLevel(subs[i]);
            kept = i;
            break;
        }
    const int32_t count = subs.Count();
    int32_t remain = 0;
    if (model->UnlockState() == LevelUnlockState::Finish) remain = 0;
    else if (Locked(model)) remain = count - 1;
    else remain = count - 1 - kept;
    model->SetRemainLevelToBoss(remain);
    model->SetShowRemainLevelDesc(remain > 0);
    model->SetIsCurLevel(true);
}

// Returns true if the model is selected afterwards, including when it already was. Null, a locked
// sub-level or a sub-level of a locked level is refused without changing the selection.
bool LevelViewModel::OnSelectSubLevel(const std::shared_ptr<SubLevelItemModel>& model)
{
    if (!model) return false;
    if (model == selectSubLevelModel) return true;
    const auto level = model->RequireLevelModel();
    if (Locked(level) || model->UnlockState() == LevelUnlockState::Lock) return false;
    // The old model must be deselected before the next line replaces the only pointer to it held
    // here.
    if (selectSubLevelModel && selectSubLevelModel->IsSelected()) selectSubLevelModel->SetIsSelected(false);
    SetSelectSubLevelModel(model);
    model->SetIsSelected(true);
    // The wrapper object stays the same and only its source is swapped, so views bound to
    // CurSubLevelRewardModel keep a valid object.
    curSubLevelRewardModel->ReplaceSource(model->LevelRewardModel());
    return true;
}

// Reached from a level's select command and from the end of a page swipe. An index outside the
// list is stored but selects nothing, and repeating the stored index does nothing.
void LevelViewModel::SetSelectLevelItemIndex(int32_t value)
{
    if (value == selectLevelItemIndex) return;
    selectLevelItemIndex = value;
    if (value >= 0 && value < levelItems->Count()) ReplaceLevelModel((*levelItems)[value]);
}

// Looks up by level id and then by sub-level order, and gives null if either is unknown.
std::shared_ptr<SubLevelItemModel> LevelViewModel::GetSubLevelNodeModel(int32_t levelID, int32_t subLevelOrder) const
{
    const auto& byLevel = GameStateManager::Instance().LevelSubItemsDic();
    const auto level = byLevel.find(levelID);
    if (level == byLevel.end()) return nullptr;
    const auto sub = level->second.find(subLevelOrder);
    return sub == level->second.end() ? nullptr : sub->second;
}

// Chooses the sub-level order a page should scroll to. The selected level uses its selected
// sub-level; other levels use the first when locked, the last when finished, and otherwise the
// first whose UnlockedStage is set. An unknown level or one without sub-levels gives 0.
int32_t LevelViewModel::GetMapScrollSubLevelOrder(int32_t levelID) const
{
    if (selectLevelModel && levelID == selectLevelModel->LevelID())
        return selectSubLevelModel ? selectSubLevelModel->SubLevelOrder() : 0;
    const auto& levels = GameStateManager::Instance().LevelNodeDic();
    const auto found = levels.find(levelID);
    if (found == levels.end() || !found->second) return 0;
    const auto& subs = found->second->SubLevelModelList();
    if (subs.Count() == 0) return 0;
    const auto& first = subs[0];
    const auto& last = subs[subs.Count() - 1];
    if (Locked(found->second)) return first->SubLevelOrder();
    if (found->second->UnlockState() == LevelUnlockState::Finish) return last->SubLevelOrder();
    for (const auto& sub : subs)
        if (sub->UnlockedStage()) return sub->SubLevelOrder();
    return last->SubLevelOrder();
}

// ---------------------------------------------------------------- starting

void LevelViewModel::StartStoryLevel()
{
    if (Locked(selectLevelModel) || !selectSubLevelModel || selectSubLevelModel->UnlockState() == LevelUnlockState::Lock) {
        Toast(LocalText(TranslationID::LevelResult_LockedLevel));
        return;
    }
    const auto& player = PlayerCharacter::Instance().PlayerMsg();
    // A missing player message or heart record counts as zero hearts, so only a sub-level that
    // costs nothing would pass the test below.
    const int32_t hearts = player && player->PlayerHeart() ? player->PlayerHeart()->Amount() : 0;
    if (hearts < selectSubLevelModel->HeartCost()) {
        const std::string text = LocalText(TranslationID::HeartResult_NotEnoughHeart);
        RunAddHeart();
        Toast(text);
        return;
    }
    energyFlyTrigger->Raise(true);
    if (auto registry = InstanceManager::Instance())
        registry->SetInputBlockState(InstanceManager::IgnoreTouchType::StartGameHeartFly);
    StartCoroutine(DelayStartStoryLevel());
}

Engine::Routine LevelViewModel::DelayStartStoryLevel()
{
    co_yield Engine::WaitForSecondsRealtime{0.2f};
    PlayEngineSound();
    if (auto registry = InstanceManager::Instance())
        registry->RemoveInputBlockState(InstanceManager::IgnoreTouchType::StartGameHeartFly);
    // The selection is read here, after the wait, and not when the button was pressed, hence the
    // second null check.
    if (auto* server = Server(); server && selectSubLevelModel)
        server->StartStoryLevel(selectSubLevelModel->LevelID(), StartLevelType::Normal);
}

// Endless play has no level of its own, so the request carries id 0 and the type tells the two
// apart. Nothing is sent once the remaining time has run out.
void LevelViewModel::StartEndlessLevel()
{
    if (PlayerCharacter::Instance().EndlessRemainTime() <= 0) return;
    PlayEngineSound();
    if (auto* server = Server()) server->StartStoryLevel(0, StartLevelType::Endless);
}

// Follows the tables from the level to its first normal chunk pool, to that pool's first model
// group and to the group's scene. A gap at any step, or an empty scene name, ends in the default
// scene, so the result always names one.
std::string LevelViewModel::SceneOfStart(StartLevelType type, int32_t levelID)
{
    if (type != StartLevelType::Normal) return DefaultScene;
    const auto& data = GameDataSet::Instance();
    const auto chunk = data.GetLevelChunkData(levelID);
    if (!chunk || chunk->NomalChunkPools.empty()) return DefaultScene;
    const auto pool = data.GetChunkPoolData(chunk->NomalChunkPools.front());
    if (!pool || pool->ModelGroups.empty()) return DefaultScene;
    const auto group = data.GetChunkGroupData(pool->ModelGroups.front());
    if (!group || group->GameScene.empty()) return DefaultScene;
    return group->GameScene;
}

void LevelViewModel::OnStartReply(LevelResult result, StartLevelType type, int32_t levelID)
{
    switch (result) {
    case LevelResult::Success: {
        const std::string scene = SceneOfStart(type, levelID);
        // The level info is stored before loading begins, and it carries the same scene string
        // that is passed to LoadScene.
        if (auto global = GameGlobalManager::Instance())
            global->SetGlobalLevelInfo({levelID, type, 0, scene});
        LevelLoaderManager::LoadScene(scene);
        Engine::Resources::UnloadUnusedAssets();
        break;
    }
    case LevelResult::LockedLevel: Toast(LocalText(TranslationID::LevelResult_LockedLevel)); break;
    case LevelResult::NotEnoughHeart:
        Toast(LocalText(TranslationID::HeartResult_NotEnoughHeart));
        RunAddHeart();
        break;
    case LevelResult::LevelTicketNotEnough: Toast(LocalText(TranslationID::LevelResult_LevelTicketNotEnough)); break;
    // Results not named above end here with no message to the player.
    default: break;
    }
}

// ---------------------------------------------------------------- boss and endless

void LevelViewModel::ClickBoss()
{
    // A level without its boss row has no boss box to show.
    if (Locked(selectLevelModel) || !selectLevelModel->BossData()) return;
    if (auto boxes = MessageBoxManager::Instance()) boxes->Open(BossBox, ScreenPanelsContainer::DummyMsgBoxArgs());
    if (auto screens = ScreenManagerEx::Instance()) screens->OpenPanel(HeadPanel);
}

// Selects the level with this id and opens its boss box. Unlike ClickBoss it does not test the
// lock; BossSlogan and BossScore supply a locked text for that case. A level without boss data is
// still selected, and an unknown id does nothing.
void LevelViewModel::ShowBossInfo(int32_t levelID)
{
    for (const auto& level : *levelItems)
        if (level->LevelID() == levelID) {
            ReplaceLevelModel(level);
            if (!level->BossData()) return;
            if (auto boxes = MessageBoxManager::Instance()) boxes->Open(BossBox, ScreenPanelsContainer::DummyMsgBoxArgs());
            return;
        }
}

void LevelViewModel::OnEndlessRewardReply(InventoryResult result, int32_t order)
{
    if (result != InventoryResult::Success) return;
    for (const auto& entry : *endlessScoreRewardItemModels)
        if (entry->Order() == order) {
            // The entry is told to announce RewardState again so that its view rereads it; no
            // reward value is stored here.
            entry->PubNotifyPropertyChanged("RewardState");
            return;
        }
}

// ---------------------------------------------------------------- offline slots

void LevelViewModel::OpenChooseOffLineCar(const std::shared_ptr<LevelItemModel>& level)
{
    const auto registry = InstanceManager::Instance();
    const auto chooser = registry ? registry->chooseItemViewModel : Engine::Ref<ChooseItemViewModel>();
    if (!level || !chooser || !level->NestLevelData()) return;
    chooser->BuildEntries();
    const auto& stateMsg = GameStateManager::Instance().StateMsg();
    const auto& cars = BagManager::Instance().CharacterItemDic();
    // One slot per grid row of the level, holding the car now working there.
    std::vector<int32_t> slots;
    std::vector<std::shared_ptr<DataBinding::BindableObject>> occupants;
    for (const auto& row : GameDataSet::Instance().GetLevelOffLineGridsData(level->LevelID())) {
        if (!row) continue;
        // Slots are numbered over the non-null rows only, exactly as WireLevel fills
        // LevelOffLineGrids. For rows A, null, B the slots are 0 and 1, and slot 1 means B in both
        // places. OnSlotChanged relies on this match.
        slots.push_back(static_cast<int32_t>(slots.size()));
        std::shared_ptr<DataBinding::BindableObject> occupant;
        if (stateMsg)
            if (const auto* grid = stateMsg->LevelOffLineGridStates().Find(row->itemID); grid && *grid) {
                const auto id = (*grid)->FillItemID().value_or("");
                // An empty id means nobody fills the slot, and an id not found in the bag is
                // treated the same way.
                if (const auto car = cars.find(id); !id.empty() && car != cars.end()) occupant = car->second;
            }
        // A null is pushed for an empty slot as well, which keeps this list the same length as
        // slots and aligned with it.
        occupants.push_back(std::move(occupant));
    }
    const auto range = level->NestLevelData()->LevelOffLineItemRange;
    // The filter holds its own copy of the range, so it does not depend on the level data or this
    // function's locals when the chooser runs it later.
    chooser->RefreshChooseItemsFilter(ChooItemEnum::Character, [range](const ChooseItemModel& entry) {
        const auto car = std::dynamic_pointer_cast<CharacterItemModel>(entry.BindObject());
        if (!car || std::find(range.begin(), range.end(), car->ItemID()) == range.end()) return false;
        // Offers only cars the player owns that are neither selected nor dispatched; entries that
        // are not cars or lie outside the level's range were already rejected above.
        return car->NestCharacterItemMsg() && car->IsOwnItem() && !car->Select() && !car->Dispatch();
    });
    chooser->RefreshPutItems(slots, occupants);
    std::weak_ptr<LevelItemModel> weak = level;
    Engine::Ref<LevelViewModel> self(this);
    // The chooser is shared through the registry and may outlive both this object and the level,
    // so the callback holds a tested handle and a weak pointer.
    chooser->SetCallBack(
        [self, weak](int32_t slot, ChooseItemModel& entry, bool put) {
            if (self) self->OnSlotChanged(weak.lock(), slot, entry, put);
        },
        [] {}, [] {});
    SetCurChooseOffLineSelectLevelModel(level);
    if (auto boxes = MessageBoxManager::Instance())
        boxes->Open(ChooseItemViewModel::MessageBoxName, ScreenPanelsContainer::DummyMsgBoxArgs());
    GameStateManager::Instance().TrySetGameStorageFlagState(NewUserTutorialAnalyticsFlag::TFirstEnterChooseOffLineCar);
}

// Translates a change in the chooser into a server request. The slot is checked against the
// level's grids, and the views are refreshed only when OnOffLineGridReply receives the result.
void LevelViewModel::OnSlotChanged(const std::shared_ptr<LevelItemModel>& level, int32_t slot, ChooseItemModel& entry,
                                   bool put)
{
    if (!level) return;
    const auto& grids = level->LevelOffLineGrids();
    if (slot < 0 || slot >= grids.Count()) return;
    // Stays empty when a car is taken out, so a removal is sent as the same request with an empty
    // car id.
    std::string carID;
    if (put) {
        const auto car = std::dynamic_pointer_cast<CharacterItemModel>(entry.BindObject());
        if (!car) return;
        carID = car->ItemID();
    }
    if (auto* server = Server()) server->ChangeLevelOffLineGridItem(level->LevelID(), grids[slot]->ItemID(), carID);
}

void LevelViewModel::OnOffLineGridReply(InventoryResult result, int32_t levelID, int32_t, const std::string&)
{
    if (result != InventoryResult::Success) return;
    bool known = false;
    for (const auto& level : *levelItems)
        if (level->LevelID() == levelID) {
            known = true;
            // Values derived from the slots have no setter to announce them, so the level is asked
            // to notify them by name.
            level->PubNotifyPropertyChanged("OfflineRewardRatioPercentFormat");
            level->PubNotifyPropertyChanged("OffLineCarsPlay");
            SetOffLineCarsPlay(level->OfflineRewardRatio() > 0.0f);
        }
    // A reply for a level that is not in the list leaves the chooser as it is.
    if (!known) return;
    if (const auto registry = InstanceManager::Instance(); registry && registry->chooseItemViewModel)
        registry->chooseItemViewModel->RefreshChooseCarItemCollectionView();
}

// ---------------------------------------------------------------- routines

Engine::Routine LevelViewModel::DelayFrameGoToScreen(int32_t page)
{
    while (true) {
        if (scrollSnap && scrollSnap->gameObject().activeInHierarchy() && scrollSnap->pageCount() >= levelItems->Count()) {
            scrollSnap->GoToScreen(page);
            co_return;
        }
        co_yield nullptr;
    }
}

// ---------------------------------------------------------------- scene-bound operations

void LevelViewModel::OnShareFB()
{
    ParduneMobile::_ShareText(LocalText(TranslationID::ShareToFBText) + storePageUrl + Engine::Application::identifier());
}

void LevelViewModel::ShowRefreshBestScore() { StartCoroutine(RefreshBestScoreRoutine()); }

// Swaps the score text while it is hidden: hide, wait half a second, set the present level and
// order, show. A text of "2-5" made by MakeBestScoreLevelFormat becomes "3-1" here once level 3 is
// current.
Engine::Routine LevelViewModel::RefreshBestScoreRoutine()
{
    co_yield Engine::WaitForSecondsRealtime{0.5f};
    hideBestScoreTrigger->SetTrigger();
    co_yield Engine::WaitForSecondsRealtime{0.5f};
    refreshBestScoreTrigger->SetTrigger();
    const int32_t level = curLevelModel ? curLevelModel->LevelID() : 0;
    const int32_t order = curSubLevelModel ? curSubLevelModel->SubLevelOrder() : 0;
    SetBestScoreLevelFormat(std::to_string(level) + "-" + std::to_string(order));
    showBestScoreTrigger->SetTrigger();
}

void LevelViewModel::DelayCloseBossRewardPanel() { StartCoroutine(CloseBossRewardPanelRoutine()); }

Engine::Routine LevelViewModel::CloseBossRewardPanelRoutine()
{
    co_yield Engine::WaitForSecondsRealtime{1.0f};
    // Closes whichever box is current when the second has passed, not a box remembered at the time
    // of the call.
    if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
}

Engine::Routine LevelViewModel::WaitMapAnimation()
{
    if (auto registry = InstanceManager::Instance()) {
        registry->SetInputBlockState(InstanceManager::IgnoreTouchType::MainMenuAnimation);
        registry->RemoveInputBlockState(InstanceManager::IgnoreTouchType::MainMenuAnimation);
    }
    co_yield nullptr;
}

// ---------------------------------------------------------------- properties

void LevelViewModel::SetCurLevelModel(std::shared_ptr<LevelItemModel> value)
{
    SetProperty(curLevelModel, std::move(value), "CurLevelModel");
}
void LevelViewModel::SetSelectLevelModel(std::shared_ptr<LevelItemModel> value)
{
    SetProperty(selectLevelModel, std::move(value), "SelectLevelModel");
}
void LevelViewModel::SetCurSubLevelModel(std::shared_ptr<SubLevelItemModel> value)
{
    SetProperty(curSubLevelModel, std::move(value), "CurSubLevelModel");
}
void LevelViewModel::SetSelectSubLevelModel(std::shared_ptr<SubLevelItemModel> value)
{
    SetProperty(selectSubLevelModel, std::move(value), "SelectSubLevelModel");
}
void LevelViewModel::SetCurChooseOffLineSelectLevelModel(std::shared_ptr<LevelItemModel> value)
{
    SetProperty(curChooseOffLineLevel, std::move(value), "CurChooseOffLineSelectLevelModel");
}
void LevelViewModel::SetShowingDialogue(bool value) { SetProperty(showingDialogue, value, "ShowingDialogue"); }
void LevelViewModel::SetBestScoreLevelFormat(std::string value)
{
    SetProperty(bestScoreLevelFormat, std::move(value), "BestScoreLevelFormat");
}
void LevelViewModel::SetOffLineCarsPlay(bool value) { SetProperty(offLineCarsPlay, value, "OffLineCarsPlay"); }
void LevelViewModel::SetShowingMainMenuAnim(bool value) { showingMainMenuAnim = value; }

// Moves the page subscription to the new scroller. The old one is reset first, so a replaced
// scroller can no longer change the selection, and passing null just disconnects.
void LevelViewModel::SetScrollSnap(Engine::Ref<Engine::HorizontalScrollSnap> value)
{
    scrollSnap = std::move(value);
    snapEnd.Reset();
    if (!scrollSnap) return;
    snapEnd = scrollSnap->OnSelectionChangeEndEvent.Subscribe([this](int32_t page) {
        // The page number is used directly as an index into levelItems, so pages and levels must
        // be in the same order.
        SetSelectLevelItemIndex(page);
        // Properties such as BossTextName, BossScore and MasterDuration are computed from the
        // selected level and have no setter of their own, so all are announced after a page
        // change.
        NotifyAllPropertiesChanged();
    });
}

int32_t LevelViewModel::EndlessSpendHeart() const
{
    const auto& endless = GameDataSet::Instance().endlessPlayData;
    return endless ? endless->SpendHeart : 0;
}
std::string LevelViewModel::EndlessRemainTimeFormat() const { return PlayerCharacter::Instance().EndlessRemainTimeFormat(); }
int32_t LevelViewModel::EndlessMaxScore() const { return PlayerCharacter::Instance().EndlessMaxScore(); }

// Gives 0 unless the selected level is in the Unlock state; locked and finished levels never show
// a rank-up.
int32_t LevelViewModel::IsRankUp() const
{
    return selectLevelModel && selectLevelModel->UnlockState() == LevelUnlockState::Unlock ? selectLevelModel->IsRankUp()
                                                                                          : 0;
}

std::string LevelViewModel::UnlockLevelName() const
{
    // Empty when there is no current level or when it is the last one.
    if (!curLevelModel || curLevelModel->IsLastLevel()) return {};
    return Engine::Format::Composite(LocalText(TranslationID::LevelMap_UnlockedLevel), curLevelModel->LevelName());
}

std::string LevelViewModel::BossTextName() const { return selectLevelModel ? selectLevelModel->BossName() : std::string(); }

Engine::Color LevelViewModel::BossEffectColor() const
{
    // White is returned when no level is selected or it has no boss data.
    if (!selectLevelModel || !selectLevelModel->BossData()) return Engine::Color(1, 1, 1, 1);
    return PlayerCharacter::HexToColor(selectLevelModel->BossData()->EffectColor);
}

std::string LevelViewModel::BossSlogan() const
{
    if (Locked(selectLevelModel)) return LocalText(TranslationID::LevelItem_Lock_Score);
    return selectLevelModel->BossSlogan();
}

std::string LevelViewModel::BossScore() const
{
    // Covers the null case too, so the score below is read only from an existing, unlocked level.
    if (Locked(selectLevelModel)) return LocalText(TranslationID::LevelItem_Lock_Score);
    return std::to_string(selectLevelModel->BossScore());
}

bool LevelViewModel::MasterIsSelf() const { return selectLevelModel && selectLevelModel->MasterIsSelf(); }

std::string LevelViewModel::MasterDuration() const
{
    const auto master = selectLevelModel ? selectLevelModel->MasterData() : nullptr;
    // A level without a master shows a duration of zero hours.
    return Engine::Format::Composite("{0}H", master ? master->Duration.TotalHours() : 0.0);
}

// ---------------------------------------------------------------- map view source

void LevelMapViewModel::Start()
{
    BindUtility::AddSource(*this, BindName);
    sourceAdded = true;
}

void LevelMapViewModel::OnDestroy()
{
    // Only a source that Start actually added is removed, so being destroyed before Start has no
    // effect on the bindings.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
}

} // namespace Corvane::Zandrel
