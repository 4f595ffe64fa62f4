#pragma once
// PendingPanel: one entry of the main menu's queue of panels shown one after another (in
// ascending panelType).
#include <cstdint>
#include <functional>

struct PendingPanel {
    enum class PendingPanelType : int32_t {
        LevelReward = 1,
        BattledWinBoss = 2,
        LocalRanking = 3,
        FailedOnBoss = 4,
        LevelUp = 5,
        CollectMission = 6,
        DailyReward = 7,
        LuckySpin = 8,
        NewWingman = 9,
        MasterDefense = 10,
        BattleReward = 11,
    };
    PendingPanelType panelType = PendingPanelType::LevelReward;
    std::function<void()> PanelOnOpendCallBack; // run when the panel has opened
};
