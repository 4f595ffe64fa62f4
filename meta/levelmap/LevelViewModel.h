#pragma once
// The level map "LevelMapMenu" (binding source "LevelViewModel"): the levels of the state mirror as
// pages ("LevelPages"), the selected level and sub-level, the start of a story or endless run, the
// boss box, the endless box with its score rewards and each level's offline car slots (through the
// item chooser). LevelMapViewModel is the map view's second, empty binding source.
//
//   StartGameCommand   checks the selection and the hearts (toast 354 / toast 353 + the add-heart
//                      offer), blocks touch for 0.2 s of real time, then sends StartStoryLevel.
//   start reply        Success: the level record, LevelLoaderManager::LoadScene(scene of the
//                      sub-level's chunk row, else "GameScene"), unused assets released;
//                      failures: the toasts of the reply table.
//
// The screen answers every start reply while it exists (the master map's too). Each visit of the
// main menu builds a new screen over the same level item models.
#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/math/Color.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

class BooleanEvent;
namespace Corvane::DataBinding {
class AnimatorTrigger;
class ICommand;
} // namespace Corvane::DataBinding
namespace Engine {
class HorizontalScrollSnap;
}

namespace Corvane::Zandrel {

class LevelItemModel;
class SubLevelItemModel;
class RewardItemModel;
class RewardItemModelWrapper;
class EndlessScoreRewardItemModel;
class ChooseItemModel;

class LevelViewModel : public Engine::Cloneable<LevelViewModel, DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(LevelViewModel)
    static constexpr const char* BindName = "LevelViewModel";
    using Command = std::shared_ptr<DataBinding::ICommand>;
    using Trigger = std::shared_ptr<DataBinding::AnimatorTrigger>;
    template <class T> using List = DataBinding::ObservableList<std::shared_ptr<T>>;

    struct LevelPendingShow {
        std::shared_ptr<LevelItemModel> levelModel;
        bool isNewUnlock = false;
        bool isNewBattledBoss = false;
    };

    LevelViewModel();
    LevelViewModel(const LevelViewModel& other);
    ~LevelViewModel() override;

    static Engine::Ref<LevelViewModel> Instance();

    // ---- operations ----
    void ReplaceLevelModel(const std::shared_ptr<LevelItemModel>& model);
    bool OnSelectSubLevel(const std::shared_ptr<SubLevelItemModel>& model);
    std::shared_ptr<SubLevelItemModel> GetSubLevelNodeModel(int32_t levelID, int32_t subLevelOrder) const;
    int32_t GetMapScrollSubLevelOrder(int32_t levelID) const;
    void ShowBossInfo(int32_t levelID);
    // Opens the offline car chooser for the level.
    void OpenChooseOffLineCar(const std::shared_ptr<LevelItemModel>& level);
    // The scene of a started level: the chunk row's model group scene for Normal, else "GameScene".
    static std::string SceneOfStart(StartLevelType type, int32_t levelID);

    // ---- properties ----
    const std::shared_ptr<List<LevelItemModel>>& LevelItems() const { return levelItems; }
    const std::shared_ptr<LevelItemModel>& CurLevelModel() const { return curLevelModel; }
    void SetCurLevelModel(std::shared_ptr<LevelItemModel> value);
    const std::shared_ptr<LevelItemModel>& SelectLevelModel() const { return selectLevelModel; }
    void SetSelectLevelModel(std::shared_ptr<LevelItemModel> value);
    int32_t SelectLevelItemIndex() const { return selectLevelItemIndex; }
    void SetSelectLevelItemIndex(int32_t value);
    const std::shared_ptr<SubLevelItemModel>& CurSubLevelModel() const { return curSubLevelModel; }
    void SetCurSubLevelModel(std::shared_ptr<SubLevelItemModel> value);
    const std::shared_ptr<SubLevelItemModel>& SelectSubLevelModel() const { return selectSubLevelModel; }
    void SetSelectSubLevelModel(std::shared_ptr<SubLevelItemModel> value);
    const std::shared_ptr<LevelItemModel>& CurChooseOffLineSelectLevelModel() const { return curChooseOffLineLevel; }
    void SetCurChooseOffLineSelectLevelModel(std::shared_ptr<LevelItemModel> value);
    const std::shared_ptr<RewardItemModelWrapper>& CurSubLevelRewardModel() const { return curSubLevelRewardModel; }
    const std::shared_ptr<::BooleanEvent>& EnergyFlyTrigger() const { return energyFlyTrigger; }
    bool ShowingDialogue() const { return showingDialogue; }
    void SetShowingDialogue(bool value);
    const Trigger& ShowBossDialogueTrigger() const { return showBossDialogueTrigger; }
    const Trigger& RollingToCenterTrigger() const { return rollingToCenterTrigger; }
    const Trigger& RefreshBestScoreTrigger() const { return refreshBestScoreTrigger; }
    const Trigger& ShowBestScoreTrigger() const { return showBestScoreTrigger; }
    const Trigger& HideBestScoreTrigger() const { return hideBestScoreTrigger; }
    const std::string& BestScoreLevelFormat() const { return bestScoreLevelFormat; }
    void SetBestScoreLevelFormat(std::string value);
    bool OffLineCarsPlay() const { return offLineCarsPlay; }
    void SetOffLineCarsPlay(bool value);
    const std::shared_ptr<List<EndlessScoreRewardItemModel>>& EndlessScoreRewardItemModels() const
    {
        return endlessScoreRewardItemModels;
    }
    int32_t EndlessSpendHeart() const;
    std::string EndlessRemainTimeFormat() const;
    int32_t EndlessMaxScore() const;
    int32_t IsRankUp() const;
    std::string UnlockLevelName() const;
    std::string BossTextName() const;
    Engine::Color BossEffectColor() const;
    std::string BossSlogan() const;
    std::string BossScore() const;
    bool MasterIsSelf() const;
    std::string MasterDuration() const;
    bool ShowingMainMenuAnim() const { return showingMainMenuAnim; }
    void SetShowingMainMenuAnim(bool value);
    const Engine::Ref<Engine::HorizontalScrollSnap>& ScrollSnap() const { return scrollSnap; }
    void SetScrollSnap(Engine::Ref<Engine::HorizontalScrollSnap> value);
    const std::shared_ptr<List<RewardItemModel>>& BattledWinBossRewards() const { return battledWinBossRewards; }
    // The levels that became open or finished since their state arrived (rebuilt at every load).
    const std::queue<LevelPendingShow>& PendingShowQueue() const { return levelPendingShowQueue; }

    const Command& StartGameCommand() const { return startGameCommand; }
    const Command& ClickBossCommand() const { return clickBossCommand; }
    const Command& OpenEndlessPanelCommand() const { return openEndlessPanelCommand; }
    const Command& CloseEndlessPanelCommand() const { return closeEndlessPanelCommand; }
    const Command& StartEndlessGameCommand() const { return startEndlessGameCommand; }
    const Command& CloseMapCommand() const { return closeMapCommand; }

    // Reached by the scene's own bindings and animation events.
    // Shares the share text followed by the store page of this application.
    void OnShareFB();
    // Hides the best-score label, refreshes it with the current level and stage, and shows it again.
    void ShowRefreshBestScore();
    // Closes the open message box (with its callback) after a second of real time.
    void DelayCloseBossRewardPanel();

    // The store page link without the application's identifier, which ends it.
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=";

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildCommands();
    void LoadLevelList();
    // The steps of LoadLevelList: a level's commands and offline grids, its sub-levels' commands
    // (true when one was finished since the map last showed), the current level and sub-level,
    // and the map's opening (the pending animations, else the scroll to the current page).
    void WireLevel(const std::shared_ptr<LevelItemModel>& level);
    bool WireSubLevels(const std::shared_ptr<LevelItemModel>& level);
    void SelectCurrentLevel();
    void ShowLevelMap();
    void OnEnterLevelMap();
    void OnExitLevelMap() {}
    void StartStoryLevel();
    void StartEndlessLevel();
    void ClickBoss();
    void OnStartReply(LevelResult result, StartLevelType type, int32_t levelID);
    void OnOffLineGridReply(InventoryResult result, int32_t levelID, int32_t index, const std::string& itemID);
    void OnEndlessRewardReply(InventoryResult result, int32_t order);
    void OnSlotChanged(const std::shared_ptr<LevelItemModel>& level, int32_t slot, ChooseItemModel& entry, bool put);
    std::string MakeBestScoreLevelFormat(bool newUnlock, bool newlyFinished) const;
    Engine::Routine DelayStartStoryLevel();
    Engine::Routine DelayFrameGoToScreen(int32_t page);
    Engine::Routine WaitMapAnimation();
    Engine::Routine RefreshBestScoreRoutine();
    Engine::Routine CloseBossRewardPanelRoutine();

    std::shared_ptr<List<LevelItemModel>> levelItems;
    std::shared_ptr<LevelItemModel> curLevelModel, selectLevelModel, curChooseOffLineLevel;
    std::shared_ptr<SubLevelItemModel> curSubLevelModel, selectSubLevelModel;
    std::shared_ptr<RewardItemModelWrapper> curSubLevelRewardModel;
    std::shared_ptr<::BooleanEvent> energyFlyTrigger;
    bool showingDialogue = false;
    Trigger showBossDialogueTrigger, rollingToCenterTrigger, refreshBestScoreTrigger, showBestScoreTrigger,
        hideBestScoreTrigger;
    std::string bestScoreLevelFormat;
    bool offLineCarsPlay = false;
    std::shared_ptr<List<EndlessScoreRewardItemModel>> endlessScoreRewardItemModels;
    std::shared_ptr<List<RewardItemModel>> battledWinBossRewards;
    std::queue<LevelPendingShow> levelPendingShowQueue;
    Engine::Coroutine mapScrollRoutine, subLevelNodeRoutine, unlockRoutine, menuAnimRoutine;
    bool showingMainMenuAnim = false;
    int32_t selectLevelItemIndex = 0;
    Engine::Ref<Engine::HorizontalScrollSnap> scrollSnap;
    Command startGameCommand, clickBossCommand, openEndlessPanelCommand, closeEndlessPanelCommand,
        startEndlessGameCommand, closeMapCommand;
    Engine::Subscription startReply, gridReply, endlessReply, snapEnd;
    bool sourceAdded = false;
    bool stateWired = false;
    std::optional<int32_t> pendingScrollPage;
};

// The map view's own binding source "LevelMapViewModel" (no members).
class LevelMapViewModel : public Engine::Cloneable<LevelMapViewModel, DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(LevelMapViewModel)
    static constexpr const char* BindName = "LevelMapViewModel";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
