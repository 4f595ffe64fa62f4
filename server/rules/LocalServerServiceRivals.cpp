// Level rivals and the master reward: each chapter the player does not hold shows a generated rival
// that is renewed at the start of play once its config's time has passed; the chapter the player
// holds (the first with AttackByPlayer) completes its master reward after the master's waiting time,
// announced by a local notification at the end of play. Every draw comes from the server's generator;
// a chapter whose master or config row is missing is skipped with a warning.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/log/ILogger.h"
#include "core/tasks/TimeService.h"
#include "core/util/TimeUtility.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/Range.h"
#include "gamedata/model/Reward.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "platform/ILocalNotificationService.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/RuleMath.h"

namespace Corvane::Zandrel {

namespace {

// The master row of a chapter, or null.
std::shared_ptr<const LevelMasterData> MasterOf(int32_t levelID)
{
    // Two lookups: the chapter's row names the master, and the master table gives its row. Callers
    // must handle null, which comes back when either row is missing.
    const auto& data = GameDataSet::Instance();
    const auto level = data.GetLevelData(levelID);
    return level ? data.GetLevelMasterData(level->LevelMasterID) : nullptr;
}

// The chapter the player holds, or null.
std::shared_ptr<LevelState> OccupiedChapter(const State& state)
{
    // Returns the state's own shared entry, so what a caller sets on it changes the state document
    // directly.
    for (const auto& [id, level] : state.LevelStates())
        if (level && level->AttackByPlayer()) return level;
    return nullptr;
}

// Uniform from MinValue to MaxValue, both included, from the server's generator.
int32_t DrawRange(LocalServerService& server, const Range& range)
{
    // Ordering the two ends first lets a range written backwards work too: 7 to 3 draws from 3 to
    // 7.
    const int32_t low = std::min(range.MinValue, range.MaxValue);
    const int32_t high = std::max(range.MinValue, range.MaxValue);
    // Next excludes its upper bound, hence the added one. At the largest int32 value the addition
    // would overflow, so the bound is passed as it is.
    return server.Next(low, high == std::numeric_limits<int32_t>::max() ? high : high + 1);
}

// Text IDs that BegainMasterRewardNoticeboard looks up in Localization. A missing text is shown as
// an empty string.
constexpr int32_t MasterNoticeTitle = 141;
constexpr int32_t MasterNoticeContent = 140;

} // namespace

// Gives 0 to 99, to be compared with a percentage by "less than". A probability of 30 is met by
// the rolls 0 to 29, 0 is never met, and 100 always is.
int32_t LocalServerService::GetRandomProbability()
{
    return Next(0, 100);
}

// An empty name list gives an empty string and uses no draw from the generator.
std::string LocalServerService::GetRandomName()
{
    const auto& names = GameDataSet::Instance().nameDataList;
    if (names.empty()) return {};
    return names[static_cast<size_t>(Next(0, static_cast<int32_t>(names.size())))];
}

std::string LocalServerService::GetRandomHeadIcon()
{
    const auto& icons = GameDataSet::Instance().headNameList;
    if (icons.empty()) return {};
    return icons[static_cast<size_t>(Next(0, static_cast<int32_t>(icons.size())))];
}

// Renews the generated rival of chapters the player does not hold, once the rival is older than
// its config's duration. The changes are made in the state in memory; this method neither saves
// nor pushes them.
void LocalServerService::CheckLevelAIPlayer()
{
    const auto& data = GameDataSet::Instance();
    const Engine::DateTime now = TimeUtility::Now();
    for (const auto& [levelID, level] : state->LevelStates()) {
        if (!level || level->AttackByPlayer()) continue;
        const auto master = MasterOf(levelID);
        if (!master) {
            Logger().Warn("CheckLevelAIPlayer: chapter {0} has no master row", levelID);
            continue;
        }
        // A chapter keeps the config it was given before. One is drawn from the master's list only
        // while the chapter has no stored ID, and the drawn ID is stored on renewal, so a chapter
        // that is not yet due draws again at the next check.
        std::shared_ptr<const MasterUpdateConfig> config;
        const std::string durationID = level->AiDurationID().value_or("");
        if (!durationID.empty()) {
            config = data.GetMasterUpdateConfig(durationID);
        } else if (!master->UpdateConfig.empty()) {
            const auto& ids = master->UpdateConfig;
            config = data.GetMasterUpdateConfig(ids[static_cast<size_t>(Next(0, static_cast<int32_t>(ids.size())))]);
        }
        if (!config) {
            Logger().Warn("CheckLevelAIPlayer: chapter {0} has no renewal config", levelID);
            continue;
        }
        const Engine::TimeSpan elapsed = now - level->LastAIDate();
        // The time must be exceeded: at exactly the duration the old rival stays.
        if (elapsed <= config->Duration) continue;

        level->SetAiDurationID(config->ItemID);
        level->SetAiHeadIcon(GetRandomHeadIcon());
        level->SetAiName(GetRandomName());
        // Upper limit, in seconds, for how far the new rival's date is set back. With a duration
        // of 100 seconds, 150 elapsed seconds give a limit of 150 and a draw from 0 to 149; 250
        // elapsed seconds give a limit of 100 and a draw from 0 to 99.
        const double limit = elapsed.TotalSeconds() < 2 * config->Duration.TotalSeconds()
                                 ? elapsed.TotalSeconds()
                                 : config->Duration.TotalSeconds();
        // Capped at the largest int32 value before the cast, because converting a larger double to
        // int32_t is undefined. A very long absence can reach that size.
        const int32_t back = Next(0, static_cast<int32_t>(std::min(limit, 2147483647.0)));
        level->SetLastAIDate(now - Engine::TimeSpan::FromSeconds(back));
        level->SetAiLevel(DrawRange(*this, master->AIPlayerLevelRange));
        level->SetCenterLauncherLevel(DrawRange(*this, master->AICenterLauncherLevelRange));
        level->SetLeftLauncherLevel(DrawRange(*this, master->AILeftLauncherLevelRange));
        level->SetRightLauncherLevel(DrawRange(*this, master->AIRightLauncherLevelRange));
        level->SetTopLancherLevel(DrawRange(*this, master->AITopLauncherLevelRange));
        level->SetArmorLevel(DrawRange(*this, master->AIArmorLevelRange));
    }
}

// Picks up the master reward's waiting time again at the start of play, since a timer does not
// outlive the process but the last claim time is in the state. Without a held chapter, or with the
// reward already completed, there is nothing to do.
void LocalServerService::BeginGameCheckMasterRewardTask()
{
    const auto level = OccupiedChapter(*state);
    if (!level || level->ClaimState() == MissionState::Completed) return;
    const auto master = MasterOf(level->LevelID());
    if (!master) {
        Logger().Warn("BeginGameCheckMasterRewardTask: chapter {0} has no master row", level->LevelID());
        return;
    }
    const Engine::TimeSpan waited = TimeUtility::Now() - level->LastClaimTime();
    // With a duration of 8 hours and the last claim 5 hours ago, a timer for the remaining 3 hours
    // is started. After 8 hours or more the reward is completed at once, with no timer.
    if (waited >= master->Duration)
        level->SetClaimState(MissionState::Completed);
    else
        DoStartMasterRewardTask(master->Duration - waited);
}

// A single slot is enough, because OccupiedChapter yields at most one chapter at a time.
void LocalServerService::DoStartMasterRewardTask(Engine::TimeSpan delayTime)
{
    // A new start replaces the pending timer.
    StopTask(masterRewardTask);
    ScheduleTask(
        masterRewardTask, [this] { MasterRewardTaskCallback(); }, delayTime);
}

void LocalServerService::MasterRewardTaskCallback()
{
    Logger().Debug("MasterRewardTaskCallback called.");
    // The timer has fired, so its handle is dropped before anything else can return early.
    masterRewardTask.reset();
    // The chapter is looked up now rather than remembered from the start of the timer, since the
    // player may have lost it in between. With no held chapter nothing is completed or saved.
    const auto level = OccupiedChapter(*state);
    if (!level) return;
    level->SetClaimState(MissionState::Completed);
    SaveThenPush({Doc::State});
}

// Starts a full waiting time for the given chapter and replaces any pending timer.
void LocalServerService::StartMasterRewardTask(LevelState& levelState)
{
    // This stamp is what BeginGameCheckMasterRewardTask and the notification measure from. It is
    // set before the master lookup, so it also moves when the row is missing and no timer starts.
    levelState.SetLastClaimTime(TimeUtility::Now());
    const auto master = MasterOf(levelState.LevelID());
    if (!master) {
        Logger().Warn("StartMasterRewardTask: chapter {0} has no master row", levelState.LevelID());
        return;
    }
    DoStartMasterRewardTask(master->Duration);
}

// Plans the notification for the moment the waiting time ends. A reward that is no longer UnStart
// needs no announcement.
void LocalServerService::BegainMasterRewardNoticeboard()
{
    const auto level = OccupiedChapter(*state);
    if (!level || level->ClaimState() != MissionState::UnStart) return;
    const auto master = MasterOf(level->LevelID());
    if (!master) {
        Logger().Warn("BegainMasterRewardNoticeboard: chapter {0} has no master row", level->LevelID());
        return;
    }
    // Time left until the reward is due. With a claim at 10:00, a duration of 2 hours and the
    // clock at 11:30, it is 30 minutes, or 1800 seconds.
    const Engine::TimeSpan left = level->LastClaimTime() + master->Duration - TimeUtility::Now();
    // Whole seconds, with the fraction cut off: 90.7 becomes 90. Less than one second left, or a
    // due time already past, shows nothing.
    const int64_t seconds = left.Ticks() / Engine::TimeSpan::TicksPerSecond;
    if (seconds < 1) return;
    const auto& texts = Localization::Instance();
    ILocalNotificationService::Current().ShowNotification(masterRewardNoticeboardID, options.applicationName,
                                                          texts.Get(MasterNoticeTitle).value_or(""),
                                                          texts.Get(MasterNoticeContent).value_or(""), seconds, false);
}

void LocalServerService::CancleMasterRewardNoticeboard()
{
    // Uses the same ID as ShowNotification above, which is how the pending notification is found.
    ILocalNotificationService::Current().CancelNotification(masterRewardNoticeboardID);
}

// A protection is used up before a robbery is counted. With a count of 2, the first two calls
// bring it to 0 and the third raises the robbed count.
void LocalServerService::FinishRobOtherLevelMaster(LevelState& levelState)
{
    if (levelState.ProtectCount() > 0)
        levelState.SetProtectCount(levelState.ProtectCount() - 1);
    else
        levelState.SetRobbedCount(levelState.RobbedCount() + 1);
}

// Plays one rival attack on a chapter and returns true when the player loses it. A missing master
// row or a failed attack returns false and leaves both strings as they were passed in.
bool LocalServerService::SimulateAttackPlayer(LevelState& levelState, std::string& aiName, std::string& aiHeadIcon)
{
    // A protection blocks the attack without a roll and is used up by it. The attacker still gets
    // a name and an icon, so the blocked attack can be shown.
    if (levelState.ProtectCount() > 0) {
        levelState.SetProtectCount(levelState.ProtectCount() - 1);
        aiName = GetRandomName();
        aiHeadIcon = GetRandomHeadIcon();
        return false;
    }
    const auto master = MasterOf(levelState.LevelID());
    if (!master) {
        Logger().Warn("SimulateAttackPlayer: chapter {0} has no master row", levelState.LevelID());
        return false;
    }
    // The roll decides whether the attack fails: with a value of 70, the rolls 0 to 69 keep the
    // chapter and 70 to 99 lose it.
    if (GetRandomProbability() < master->AIAttackFailProbability) return false;

    // The rival takes the chapter back.
    const Engine::DateTime now = TimeUtility::Now();
    // From here OccupiedChapter no longer finds this chapter, and CheckLevelAIPlayer treats it as
    // one with a rival. The counts and the claim state are cleared so that the next time the
    // player holds it starts from zero.
    levelState.SetAttackByPlayer(false);
    levelState.SetStartTime(now);
    levelState.SetRobbedCount(0);
    levelState.SetProtectCount(0);
    levelState.SetClaimCount(0);
    levelState.SetClaimState(MissionState::UnStart);
    levelState.SetAiHeadIcon(GetRandomHeadIcon());
    levelState.SetAiName(GetRandomName());
    levelState.SetAiLevel(DrawRange(*this, master->AIPlayerLevelRange));
    // The new rival counts as arriving now, so CheckLevelAIPlayer leaves it in place until its
    // config's full duration has passed.
    levelState.SetLastAIDate(now);
    const auto& ids = master->UpdateConfig;
    // With an empty list the chapter keeps the config ID it had.
    if (!ids.empty()) levelState.SetAiDurationID(ids[static_cast<size_t>(Next(0, static_cast<int32_t>(ids.size())))]);
    aiName = levelState.AiName().value_or("");
    return true;
}

// Gives the player the first item of the master's rob rewards, multiplied by a drawn factor, and
// appends it to the list. A missing master or an empty reward list adds nothing.
void LocalServerService::DecideRobReward(const LevelData& chapter, std::vector<Reward>& rewards)
{
    const auto master = GameDataSet::Instance().GetLevelMasterData(chapter.LevelMasterID);
    if (!master || master->RobRewardItems.empty()) return;
    // A copy, so that scaling the amount does not change the shared table row.
    Reward reward = master->RobRewardItems.front();
    // Multiplied in 64 bits, so that two large int32 values do not overflow before the result is
    // brought back to 32 bits. An amount of 100 with a drawn factor of 3 gives 300.
    reward.Amount = RuleMath::Saturate32(int64_t{reward.Amount} * DrawRange(*this, master->RobbedRewardFactor));
    if (reward.Amount <= 0) return;
    AddItem(reward.ItemType, reward.ItemID, reward.Amount, GainedAssetType::None, 1);
    rewards.push_back(reward);
}

// Plays one robbery of the player's currencies and returns true when it happens. A protection is
// used up first and blocks it without a roll; otherwise a roll below the master's protect
// probability blocks it. Blocked calls take nothing and add nothing to the list.
bool LocalServerService::SimulateRobPlayer(LevelState& levelState, std::vector<Reward>& robbedRewards)
{
    if (levelState.ProtectCount() > 0) {
        levelState.SetProtectCount(levelState.ProtectCount() - 1);
        return false;
    }
    const auto master = MasterOf(levelState.LevelID());
    if (!master) {
        Logger().Warn("SimulateRobPlayer: chapter {0} has no master row", levelState.LevelID());
        return false;
    }
    if (GetRandomProbability() < master->ProtectProbability) return false;

    const auto& data = GameDataSet::Instance();
    for (const Reward& reward : master->RobRewardItems) {
        // Of the master's rewards, this takes only currencies; other items are passed over.
        if (reward.ItemType != ItemType::Currency) continue;
        const auto row = data.GetCurrencyItemData(reward.ItemID);
        if (!row) {
            Logger().Warn("SimulateRobPlayer: unknown currency {0}", reward.ItemID);
            continue;
        }
        Reward robbed = reward;
        robbed.Amount = RuleMath::Saturate32(int64_t{reward.Amount} * DrawRange(*this, master->RobbedRewardFactor));
        // A negative amount counts as zero, because subtracting it would give the player money.
        const int64_t taken = std::max<int64_t>(robbed.Amount, 0);
        if (row->CurrencyType == CurrencyType::Gold)
            player->SetGold(std::max<int64_t>(player->Gold() - taken, 0));
        else if (row->CurrencyType == CurrencyType::Diamond)
            player->SetDiamond(std::max<int64_t>(player->Diamond() - taken, 0));
        robbedRewards.push_back(std::move(robbed));
    }
    levelState.SetRobbedCount(levelState.RobbedCount() + 1);
    return true;
}

// Draws the day's number of attacks and robberies from the held chapter's master row. Without a
// held chapter or a master row the earlier amounts stay in the state, and nothing is saved here in
// any case.
void LocalServerService::DailyResetAIStatus()
{
    const auto level = OccupiedChapter(*state);
    if (!level) return;
    const auto master = MasterOf(level->LevelID());
    if (!master) {
        Logger().Warn("DailyResetAIStatus: chapter {0} has no master row", level->LevelID());
        return;
    }
    state->SetAIAttackAmount(DrawRange(*this, master->AIAttackProbability));
    state->SetAIRobbedAmount(DrawRange(*this, master->AIRobbedProbability));
}

} // namespace Corvane::Zandrel
