#pragma once
// GameSettlementViewModel (binding source "GameSettlementViewModel"): the settlement screen, the
// screen state "SettlementMenu", opened by OpenSettlementPanel when the level-end request succeeds.
// It shows whether the level was failed (never in an endless run; otherwise unless the win flags
// hold BattleWinBoss for a sub-level with a boss, EnoughScore for one without), the final score
// ("{0}/{1}" of total and boss distance in story runs, the total in endless runs) and the item
// rewards by kind: scrap-metal and dispatch-token fragments and valuables, one entry per item
// with the amounts added up; other rewards and amounts of 0 or less are not listed, nor is a
// fragment whose record is missing.
//
// GameAgainCommand sends StartStoryLevel for the current level record and, on Success, loads the
// record's scene (the default level scene when it names none) through the loading scene; too few
// hearts keep the screen with the toast 353. While that request waits the command cannot execute,
// so hearts are never spent twice. BackMainMenuCommand leaves for "MainMenu" through the settings
// box's exit (the level's own without one).
//
// A scene singleton: stored when created, forgotten when disabled.
#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::DataBinding {
class ICommand;
}
namespace Corvane::Zandrel {
class Reward;
class RewardItemModel;
} // namespace Corvane::Zandrel

class GameSettlementViewModel
    : public Engine::Cloneable<GameSettlementViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GameSettlementViewModel)
    using List = Corvane::DataBinding::ObservableList<std::shared_ptr<Corvane::Zandrel::RewardItemModel>>;
    static constexpr const char* BindName = "GameSettlementViewModel";
    static constexpr const char* SettlementMenu = "SettlementMenu";
    // The level scene loaded again when the level record names none.
    static constexpr const char* DefaultLevelScene = "GameScene";

    GameSettlementViewModel();
    GameSettlementViewModel(const GameSettlementViewModel& other);
    ~GameSettlementViewModel() override;

    // The stored live component, else the one in the scene; none logs
    // "Can not find GameSettlementViewModel instance".
    static Engine::Ref<GameSettlementViewModel> Instance();

    // The level-end reply succeeded: fills the screen and opens it.
    void OpenSettlementPanel(int32_t battleWinType, const std::vector<Corvane::Zandrel::Reward>& levelEndRewards);

    bool LevelFail() const { return levelFail; }
    void SetLevelFail(bool value) { SetProperty(levelFail, value, "LevelFail"); }
    const std::shared_ptr<List>& ScrapMetalLevelEndRewards() const { return scrapMetalLevelEndRewards; }
    const std::shared_ptr<List>& ValuableLevelEndRewards() const { return valuableLevelEndRewards; }
    const std::shared_ptr<List>& DispatchLevelEndRewards() const { return dispatchLevelEndRewards; }
    Corvane::Zandrel::StartLevelType CurStartLevelType() const;
    std::string LevelString() const;
    std::string FinalScoreFormat() const;
    std::shared_ptr<Corvane::Zandrel::RewardItemModel> ScrapMetalLevelEndReward() const;
    // A start request waits for its reply.
    bool RequestPending() const { return startReply.Active(); }

    const std::shared_ptr<Corvane::DataBinding::ICommand>& GameAgainCommand() const { return gameAgainCommand; }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& BackMainMenuCommand() const { return backMainMenuCommand; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void GameAgain();
    void OnStartReply(Corvane::Zandrel::LevelResult result);

    bool levelFail = false;
    std::shared_ptr<List> scrapMetalLevelEndRewards;
    std::shared_ptr<List> valuableLevelEndRewards;
    std::shared_ptr<List> dispatchLevelEndRewards;
    std::shared_ptr<Corvane::DataBinding::ICommand> gameAgainCommand;
    std::shared_ptr<Corvane::DataBinding::ICommand> backMainMenuCommand;
    Engine::Subscription startReply;
    bool sourceAdded = false;
};
