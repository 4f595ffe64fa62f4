// The level end: the run's result sent to the server with EndStoryLevel (scores, currencies, a copy
// of the collected items and of the KPI values, the win bits), the reply that opens the settlement
// screen, and the values the settlement views show: the three score parts and a total that counts
// up on real time as each part flies in.
#include "level/hud/GameMenuViewModel.h"

#include "client/startup/GameGlobalManager.h"
#include "core/tasks/WaitForRealSeconds.h"
#include "databinding/BooleanEvent.h"
#include "engine/Log.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelLoaderManager.h"
#include "level/hud/GameGUIInstance.h"
#include "level/hud/InGameMissionViewModel.h"
#include "level/input/TutorialStepDirector.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/screens/GameSettlementViewModel.h"
#include "level/screens/MenuScreenHooks.h"
#include "server/clientservice/ClientService.h"
#include "ui/audio/GameAudioManager.h"

#include <algorithm>

using namespace Corvane::Zandrel;

namespace {
// Real seconds of one count-up step, of the settlement detail pause and before the ad offer.
constexpr float CountUpDuration = 0.5f;
constexpr float SettlementDetailDelay = 1.2f;
constexpr float AdRewardDelay = 1.0f;
} // namespace

// The order matters, as the message takes its values at once: the boss share is set before
// TotalScore is read, and the finished run is posted before the KPI values are copied. Moved below
// the message, either would come too late for it.
void GameMenuViewModel::SettlementGame()
{
    auto global = GameGlobalManager::Instance();
    const auto& data = GameDataSet::Instance();
    // An endless run ended in its boss battle scores the share of the boss's HP it took.
    if (global && global->GlobalLevelInfo().curStartLevelType == StartLevelType::Endless && levelController &&
        levelController->InBossBattleState()) {
        auto spawner = AISpawnerManager::Instance();
        const auto& boss = spawner ? spawner->bossCar : Engine::Ref<EnemyCar>();
        // A missing boss or attribute model counts as full HP and earns nothing. With a ratio of
        // 0.25 and a base score of 2000 the run gains 0.75 * 2000 = 1500; the clamp keeps a ratio
        // above 1 from taking score away.
        const float h = boss && boss->attributeModel ? std::clamp(boss->attributeModel->HPRatio(), 0.0f, 1.0f) : 1.0f;
        const auto endless = CurEndlessBossData();
        const auto record = endless ? data.GetLevelBossData(endless->BossDataID) : nullptr;
        if (record)
            SetBeatEndlessBossScore(beatEndlessBossScore +
                                    (1.0f - h) * static_cast<float>(record->EndlessLevelBossBaseScore));
    }
    // Posted for a lost run as well as a won one, since no win bit is tested here.
    InGameKPIManager::Instance().AddKPIData(1, KPIType::ComplateGameCount);

    auto message = std::make_shared<LevelEndMessage>();
    message->battleWinType = battleWinType;
    // Copies: later posts and the server's own changes reach neither side.
    if (auto gui = GameGUIInstance::Instance(); gui && gui->inGameMissionViewModel)
        message->valueDictionary = gui->inGameMissionViewModel->kpiValueDic;
    // The cast drops the fraction: 1234.9 is sent as 1234.
    message->score = static_cast<int32_t>(TotalScore());
    message->collectRuble = collectRuble;
    message->collectDiamond = collectDiamond;
    message->collectExprience = collectedExp;
    message->levelCollectItems = collectItems;

    if (global) {
        // This is a copy, so the changed flag reaches the global state only through
        // SetGlobalLevelInfo.
        auto info = global->GlobalLevelInfo();
        info.battleWinFlag = battleWinType;
        global->SetGlobalLevelInfo(info);
    }
    auto& client = ClientService::Instance();
    client.ServerService().EndStoryLevel(message);
    // Requests are answered no earlier than the next frame.
    levelEndReply = client.ReplyEndStoryLevelEvent.Subscribe(
        [this](LevelResult result, StartLevelType type, const std::shared_ptr<LevelEndReplyMessage>& reply,
               const std::vector<Reward>& rewards) { Instance_ReplyEndStoryLevelEvent(result, type, reply, rewards); });
}

void GameMenuViewModel::Instance_ReplyEndStoryLevelEvent(LevelResult result, StartLevelType startLevelType,
                                                         const std::shared_ptr<LevelEndReplyMessage>& reply,
                                                         const std::vector<Reward>& rewards)
{
    // Dropped first so that each return below leaves no subscription behind and a later level-end
    // reply is not handled here again.
    levelEndReply.Reset();
    if (result != LevelResult::Success) {
        // The server kept nothing of this run; without a settlement the player would be stuck.
        Engine::Debug::LogWarning(
            "The level end was refused (" + Engine::EnumToString(result) + "): back to the main menu", this);
        LevelLoaderManager::LoadScene("MainMenu");
        return;
    }
    // The server's win bits go before the local ones, which stand in only when a success comes
    // without a reply. The settlement screen and the tutorial check below both use this value.
    const int32_t win = reply ? reply->battleWinType : battleWinType;
    if (auto settlement = GameSettlementViewModel::Instance()) settlement->OpenSettlementPanel(win, rewards);
    if (startLevelType != StartLevelType::Normal) return;
    auto* director = FindTutorialStepDirector();
    if (!director) return;
    // The loaded record is preferred, with a lookup by id when there is none; if both are missing,
    // the tutorial step stays open.
    const auto sub = subLevelData ? subLevelData : GameDataSet::Instance().GetSubLevelData(curSubLevelID);
    if (!sub) return;
    // A sub-level with a master needs the boss bit, so reaching the score alone does not complete
    // the step there; without a master the score bit decides. Other bits in win make no
    // difference.
    const auto bit = static_cast<int32_t>(sub->HasMaster ? BattleWinType::BattleWinBoss : BattleWinType::EnoughScore);
    if ((win & bit) != 0) director->AchiveStep(GuideStepConfig::EndStoryLevelSuccess);
}

void GameMenuViewModel::OnEnterSettlementMenu()
{
    SetRewardScoreInShow(static_cast<int32_t>(dropCollectionScore));
    SetDamageScoreInShow(static_cast<int32_t>(totalDamageScore));
    // Distance takes the remainder, so the three parts add up to the shown total despite the
    // dropped fractions. With a total of 300, drops of 100.7 and damage of 50.6, the parts are
    // 100, 50 and 150. It has to come last because it reads the other two, and totalScoreInShow
    // must be set before this method runs.
    SetDistanceScoreInShow(totalScoreInShow - rewardScoreInShow - damageScoreInShow);
    if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio("Checkout", false);
    StartCoroutine(StartSettlementDetailAnim());
}

Engine::Routine GameMenuViewModel::StartSettlementDetailAnim()
{
    co_yield std::make_shared<WaitForRealSeconds>(SettlementDetailDelay);
}

Engine::Routine GameMenuViewModel::DelayOpenADRewardMessage()
{
    co_yield std::make_shared<WaitForRealSeconds>(AdRewardDelay);
    // Looked up after the wait, because the HUD may be gone by then; in that case no offer is
    // shown.
    auto gui = GameGUIInstance::Instance();
    if (auto* message = gui ? gui->AdRewardMessage() : nullptr) message->ShowAdRewardMessage();
}

void GameMenuViewModel::ChangeCollectExp(int32_t targetValue)
{
    // Two tweens running at once would both write the same number, so the old one ends first. The
    // new one starts from the value on show: stopped at 60 on the way to 100, with a new target of
    // 250, it counts from 60 to 250 in half a second.
    totalScoreChangeableTween.Kill();
    totalScoreChangeableTween =
        Engine::Tween::To(static_cast<float>(totalScoreChangeableExp), static_cast<float>(targetValue), CountUpDuration,
                          [this](float v) { SetTotalScoreChangeableExp(static_cast<int32_t>(v)); })
            .SetIgnoreTimeScale()
            .SetOwner(*this);
}

void GameMenuViewModel::SetFlyDistanceScoreEnd(bool value)
{
    // SetProperty returns false for an unchanged value, so setting true twice adds the part once.
    // Going back to false adds nothing but arms the flag again, and the next true would add the
    // part a second time.
    if (!SetProperty(flyDistanceScoreEnd, value, "FlyDistanceScoreEnd") || !value) return;
    if (!(moveDistanceScore > 0.0f)) return;
    // The sum is kept in the target and not taken from the number on show, which may still be
    // counting. Parts of 150 and 50 landing close together therefore still end at 200.
    totalScoreChangeableTargetValue += distanceScoreInShow;
    ChangeCollectExp(totalScoreChangeableTargetValue);
}

void GameMenuViewModel::SetFlyDamageScoreEnd(bool value)
{
    // The same guard as for the distance part. Each part only adds to the shared target, so the
    // parts may land in any order.
    if (!SetProperty(flyDamageScoreEnd, value, "FlyDamageScoreEnd") || !value) return;
    if (!(totalDamageScore > 0.0f)) return;
    totalScoreChangeableTargetValue += damageScoreInShow;
    ChangeCollectExp(totalScoreChangeableTargetValue);
}

void GameMenuViewModel::SetFlyRewardScoreEnd(bool value)
{
    if (!SetProperty(flyRewardScoreEnd, value, "FlyRewardScoreEnd") || !value) return;
    // The test reads the raw score but the sum takes the truncated one: 0.4 passes, adds 0 and
    // only restarts the count towards the same target.
    if (!(dropCollectionScore > 0.0f)) return;
    totalScoreChangeableTargetValue += rewardScoreInShow;
    ChangeCollectExp(totalScoreChangeableTargetValue);
}
