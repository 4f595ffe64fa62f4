#pragma once
// GameSettlementViewModel: the settlement screen. What the level end uses so far: opening the
// screen with the run's win bits and level-end rewards, which stay readable for the screen.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/model/Reward.h"

#include <cstdint>
#include <vector>

class GameSettlementViewModel : public Engine::Cloneable<GameSettlementViewModel, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GameSettlementViewModel)
    // The stored live component, else the one in the scene; none logs
    // "Can not find GameSettlementViewModel instance".
    static Engine::Ref<GameSettlementViewModel> Instance();
    GameSettlementViewModel() = default;
    GameSettlementViewModel(const GameSettlementViewModel&) : GameSettlementViewModel() {}

    // Keeps the arguments and pushes the screen state "SettlementMenu".
    void OpenSettlementPanel(int32_t battleWinType, const std::vector<Corvane::Zandrel::Reward>& levelEndRewards);
    int32_t BattleWinType() const { return battleWinType_; }
    const std::vector<Corvane::Zandrel::Reward>& LevelEndRewards() const { return levelEndRewards_; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int32_t battleWinType_ = 0;
    std::vector<Corvane::Zandrel::Reward> levelEndRewards_;
};
