/*
 * Gathers the name strings used to open panels and message boxes, plus one shared argument object
 * for boxes that need no data. ScreenManagerEx finds a panel by the exact name of its object, so a
 * constant used there must match it letter for letter, case included; otherwise GetPanel returns
 * an empty Ref and OpenPanel only logs an error. Renaming an object therefore means changing its
 * string here as well.
 */
#pragma once
// The names of the panels and message boxes that screens open.
#include "ui/shell/MessageBoxManager.h"

#include <memory>

class ScreenPanelsContainer {
public:
    // These are plain character pointers: comparing two with == compares addresses, so compare
    // through std::string or std::string_view when the text matters.
    static constexpr const char* ToastMessageBox = "ToastMessageBox";
    static constexpr const char* BattleRewardPanel = "BattleRewardPanel";
    static constexpr const char* BossMessageBox = "BossMessageBox";
    static constexpr const char* DailyRewardMessageBox = "DailyRewardMessageBox";
    // The text differs from the constant's name here and in the next line: RankMessageBox is
    // "RankPanel" and LocalRankMessageBox is "LocalRankPanel". Searching for the constant's name
    // as text will not find the object.
    static constexpr const char* RankMessageBox = "RankPanel";
    static constexpr const char* LocalRankMessageBox = "LocalRankPanel";
    static constexpr const char* MasterDefense = "MasterDefense";
    static constexpr const char* MasterDefenseMapPanel = "MasterDefenseMapPanel";
    static constexpr const char* LuckSpinMenu = "LuckSpinMenu";
    static constexpr const char* SettingMessageBox = "SettingMessageBox";
    static constexpr const char* MaskMessageBox = "MaskMessageBox";
    static constexpr const char* MissionMessageBox = "MissionMessageBox";
    static constexpr const char* CollectRewardMessageBox = "CollectRewardMessageBox";
    static constexpr const char* UnlockMessageBox = "UnlockMessageBox";
    static constexpr const char* UnlockSimpleItemMessageBox = "UnlockSimpleItemMessageBox";
    // Spelt with a small b in "box", unlike its neighbours; the text has to stay in step with the
    // object's name.
    static constexpr const char* PlayerInfoMessagebox = "PlayerInfoMessagebox";
    static constexpr const char* PlayerLevelUpMessageBox = "PlayerLevelUpMessageBox";
    static constexpr const char* BattleWinBossRewardMessageBox = "BattleWinBossRewardMessageBox";
    static constexpr const char* NPCTalkMessageBox = "NPCTalkMessageBox";
    static constexpr const char* HeartNotEnoughMessageBox = "HeartNotEnoughMessageBox";
    static constexpr const char* ExitGameMessageBox = "ExitGameMessageBox";
    static constexpr const char* AdShopMessageBox = "AdShopMessageBox";
    static constexpr const char* MasterDefenseHintMessageBox = "MasterDefenseHintMessageBox";
    static constexpr const char* OpenEffectMessageBox = "OpenEffectMessageBox";
    static constexpr const char* ReviveMenu = "ReviveMenu";
    static constexpr const char* StartGamePropMessageBox = "StartGamePropMessageBox";
    static constexpr const char* ChooseChallengeKingMessageBox = "ChooseChallengeKingMessageBox";
    static constexpr const char* BattleWinKingMessageBox = "BattleWinKingMessageBox";
    static constexpr const char* AdRewardMessageBox = "AdRewardMessageBox";
    static constexpr const char* GarageMessageBox = "GarageMessageBox";
    static constexpr const char* WingmanMessageBox = "WingmanMessageBox";
    static constexpr const char* HomeMessageBox = "HomeMessageBox";
    static constexpr const char* DefGarageMessageBox = "DefGarageMessageBox";
    static constexpr const char* ShopMessageBox = "ShopMessageBox";
    static constexpr const char* WingmanBoxMenu = "WingmanBoxMenu";
    static constexpr const char* CarBoxMenu = "CarBoxMenu";
    static constexpr const char* StoryMessageBox = "StoryMessageBox";
    static constexpr const char* SettlementMenu = "SettlementMenu";
    static constexpr const char* LevelMapMenu = "LevelMapMenu";
    static constexpr const char* HomeBuildUpLevelMessageBox = "HomeBuildUpLevelMessageBox";
    static constexpr const char* BreakThroughMessageBox = "BreakThroughMessageBox";
    static constexpr const char* DispatchMessageBox = "DispatchMessageBox";
    static constexpr const char* ChooseItemMessageBox = "ChooseItemMessageBox";
    static constexpr const char* DailyAndWeeklyMissionMessageBox = "DailyAndWeeklyMissionMessageBox";
    static constexpr const char* MarketSellMessageBox = "MarketSellMessageBox";
    static constexpr const char* EndLessMessageBox = "EndLessMessageBox";
    static constexpr const char* EnsureMessageBox = "EnsureMessageBox";

    // One shared empty set of message-box arguments, created on first use.
    static const std::shared_ptr<MessageBoxManager::MessageBoxArgs>& DummyMsgBoxArgs()
    {
        // The const covers the pointer, not the object behind it, so a field written through one
        // caller's copy shows up for all others. Treat it as read-only and create a separate
        // MessageBoxArgs when a box needs its own values. Initialisation of a local static runs
        // once, even with several threads.
        static const auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
        return args;
    }
};
