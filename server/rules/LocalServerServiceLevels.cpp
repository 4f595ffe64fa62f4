// Story and endless levels: the start (hearts, unlock checks, the free first games of the tutorial),
// the end with the result the level scene reports (missions, best scores, collected items, the next
// sub-level and chapter), the sub-level reward, the revive, the daily sign-in and the endless score
// rewards. The running start is held in memory only (startedStoryLevelID, startLevelType).
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log/ILogger.h"
#include "core/util/TimeUtility.h"
#include "engine/Time.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/State.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/GameDataSet.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/ServerAnalyticsRecords.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/ITutorialDirector.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/NewUserTutorialAnalyticsFlag.h"
#include "server/rules/RuleMath.h"

namespace Corvane::Zandrel {

namespace {

// Masks of this enum are tested against TriggerTutorialState, while masks of the overload below
// are tested and set in the GameStorageFlagState word. Both come out as plain uint32_t, so the
// compiler won't catch a mask used on the wrong word.
constexpr uint32_t Bit(TutorialStorageFlag flag)
{
    return static_cast<uint32_t>(flag);
}
constexpr uint32_t Bit(NewUserTutorialAnalyticsFlag flag)
{
    return static_cast<uint32_t>(flag);
}

// A normal start costs hearts once all three bits are set, so test it as (flags & mask) == mask; a
// plain non-zero test would already charge after the first game.
constexpr uint32_t FirstGamesDone = Bit(TutorialStorageFlag::FirstGame) |
                                    Bit(TutorialStorageFlag::HomeCarAnimAndSecondGame) |
                                    Bit(TutorialStorageFlag::ThirdGame);

// How many dispatch fragments of one kind the runs of a day may bring.
constexpr int32_t DailyDispatchInGameAllowance = 10;

// Takes the first row of the category in the dictionary's own order and skips null rows. The
// pointer still belongs to the data set, so callers must not delete it, and they must test for
// nullptr when the category has no row.
const FragmentItemData* FirstFragmentOf(FragmentCatgory category)
{
    for (const auto& [id, row] : GameDataSet::Instance().fragmentItemDataDictionary)
        if (row && row->Catgory == category) return row.get();
    return nullptr;
}

// Used in two ways: as a test, where either bit makes a win, and as a value in
// ApplyTutorialLevelEnd, where it sets both bits at once.
constexpr int32_t WinBits =
    static_cast<int32_t>(BattleWinType::BattleWinBoss) | static_cast<int32_t>(BattleWinType::EnoughScore);

// The start types a screen sends: the level map's story and endless starts, the master map's run.
bool IsKnownStartType(StartLevelType type)
{
    // None is refused too, because it is the value that marks "no run under way" in
    // startLevelType.
    return type == StartLevelType::Normal || type == StartLevelType::Endless || type == StartLevelType::OnlyMaster;
}

// Whether a run can bring this item home: the road's fragment pickups (scrap metal, dispatch tokens),
// the sub-level's own fragment, and valuable items (which the market's list then decides).
bool LevelCanDrop(const LevelCollectItemMessage& item, const SubLevelData& row)
{
    if (item.ItemType == ItemType::ValuableItem) return true;
    if (item.ItemType != ItemType::Fragment) return false;
    // The sub-level's own fragment passes by its ID alone, whatever its category, so this test has
    // to come before the category lookup.
    if (item.itemID == row.LevelFragDropRatio.FragID) return true;
    const auto fragment = GameDataSet::Instance().GetFragmentItemData(item.itemID);
    return fragment &&
           (fragment->Catgory == FragmentCatgory::ScrapMetal || fragment->Catgory == FragmentCatgory::DispatchToken);
}

std::string ItemText(ItemType type, const std::string& itemID, int32_t count)
{
    return Engine::EnumToString(type) + " " + itemID + " x" + std::to_string(count);
}

// Sets the first of the milestones not yet reached (one per call, none once all are set).
void SetNextTutorialMilestone(LocalServerService& server, std::initializer_list<uint32_t> milestones)
{
    // The order of the list is the order of the milestones. With the first bit set and the other
    // two clear, a call sets the second and leaves the third for a later call.
    const uint32_t flags = server.GetState()->GameStorageFlagState();
    for (const uint32_t bit : milestones) {
        if (flags & bit) continue;
        server.SetGameStorageFlagState(flags | bit);
        return;
    }
}

} // namespace

// ---------------------------------------------------------------- start

void LocalServerService::StartStoryLevel(int32_t levelID, StartLevelType type)
{
    // Every path sends one reply event and returns. All checks come before the hearts are spent
    // and the run fields are written, so a refused start costs nothing and leaves a run already
    // held as it was.
    auto& data = GameDataSet::Instance();
    if (!IsKnownStartType(type)) {
        Logger().Warn("StartStoryLevel refused: unknown start type {0}", static_cast<int32_t>(type));
        Client().RaiseReplyStartStoryLevelEvent(LevelResult::InvalidLevelID, type, levelID);
        return;
    }
    // An endless start uses levelID just to echo it in the reply and does not touch
    // startedStoryLevelID. EndStoryLevel therefore has to branch on the start type before it reads
    // that ID.
    if (type == StartLevelType::Endless) {
        const auto& ranking = player->PlayerEndlessRankingState();
        const auto endless = data.endlessPlayData;
        // Without the endless table the run costs no hearts, but the remaining number of runs is
        // still checked.
        const int32_t spend = endless ? endless->SpendHeart : 0;
        if (ranking->RemainTime() <= 0) {
            Client().RaiseReplyStartStoryLevelEvent(LevelResult::NotEnoughEndlessTime, type, levelID);
            return;
        }
        if (!CanAffordHeart(spend)) {
            Client().RaiseReplyStartStoryLevelEvent(LevelResult::NotEnoughHeart, type, levelID);
            return;
        }
        DoUseHeart(spend);
        // RemainTime counts runs, not seconds: each successful endless start takes one away.
        ranking->SetRemainTime(ranking->RemainTime() - 1);
        startLevelType = StartLevelType::Endless;
        // EndlessScoreCap measures the length of the run from this moment, so it must be set anew
        // on each start.
        startedLevelRealtime = Engine::Time::realtimeSinceStartupAsDouble();
        // The revive state belongs to one run. Without this reset the next run would begin at the
        // raised price and with its free revive already used.
        paidRevives = 0;
        reviveGranted = false;
        reviveAdSeen = false;
        SaveThenPush({Doc::Player});
        const int32_t daily = endless ? endless->DailyTime : 0;
        // The difference is the number of this run within the day, taken after the count went
        // down: with DailyTime 3 and 3 runs left, the first start leaves 2 and records 3 - 2 = 1.
        SendAnalyticsRecord(EndLessGameStart{TimeUtility::Now(), daily - ranking->RemainTime()});
        Client().RaiseReplyStartStoryLevelEvent(LevelResult::Success, type, levelID);
        return;
    }

    // levelID names a sub-level, and the chapter is found from it. The chapter's state is keyed by
    // chapter->LevelID and the sub-level's state by levelID; the two IDs must not be swapped.
    const auto chapter = data.GetSubRequireLevelData(levelID);
    const auto row = data.GetSubLevelData(levelID);
    if (!chapter || !row) {
        Client().RaiseReplyStartStoryLevelEvent(LevelResult::InvalidLevelID, type, levelID);
        return;
    }
    const auto chapterState = state->GetLevelState(chapter->LevelID);
    const auto subState = state->GetSubLevelState(levelID);
    if (!chapterState || !subState) {
        Logger().Error("LevelState is null");
        Client().RaiseReplyStartStoryLevelEvent(LevelResult::InvalidLevelID, type, levelID);
        return;
    }
    // Lock is the one state that refuses, so a finished sub-level can be played again.
    if (subState->UnlockState() == LevelUnlockState::Lock) {
        Client().RaiseReplyStartStoryLevelEvent(LevelResult::LockedLevel, type, levelID);
        return;
    }
    // Checked for master runs alone, as the helper logs a warning for each refusal. A master run
    // that passes skips the block below and so pays no hearts.
    if (type == StartLevelType::OnlyMaster && !CanStartMasterRun(*chapter, *chapterState, levelID)) {
        Client().RaiseReplyStartStoryLevelEvent(LevelResult::InvalidLevelID, type, levelID);
        return;
    }
    if (type == StartLevelType::Normal) {
        // Without a tutorial director each normal start is paid. With one, starts stay free until
        // all three first games are done: two bits of three still leave the masked value unequal
        // to FirstGamesDone.
        const bool paid =
            !ITutorialDirector::Exists() || (state->TriggerTutorialState() & FirstGamesDone) == FirstGamesDone;
        if (paid) {
            if (!CanAffordHeart(row->HeartCost)) {
                Client().RaiseReplyStartStoryLevelEvent(LevelResult::NotEnoughHeart, StartLevelType::Normal, levelID);
                return;
            }
            DoUseHeart(row->HeartCost);
        }
        PostKPIEvent(KPIType::StartNormalLevel, 1);
        IAnalyticsService::Current().StartLevel(std::to_string(levelID));
    }
    // EndStoryLevel finds the run through these two fields, so they are set together and after the
    // last check. A start made while another run is held replaces that run.
    startedStoryLevelID = levelID;
    startLevelType = type;
    startedLevelRealtime = Engine::Time::realtimeSinceStartupAsDouble();
    paidRevives = 0;
    reviveGranted = false;
    reviveAdSeen = false;
    SaveThenPush({Doc::Player});
    // Counts normal and master starts alike; endless starts have returned before this point. After
    // three starts all bits are set and further calls change nothing.
    SetNextTutorialMilestone(*this, {Bit(NewUserTutorialAnalyticsFlag::TFirstEnterLevel),
                                     Bit(NewUserTutorialAnalyticsFlag::TSecondEnterLevel),
                                     Bit(NewUserTutorialAnalyticsFlag::TThirdEnterLevel)});
    Client().RaiseReplyStartStoryLevelEvent(LevelResult::Success, type, levelID);
}

// Logs the reason for a refusal and leaves the reply to the caller. The checks run from the map's
// shape to the chapter's owner to the master's table row, and the empty test must come first
// because back() on an empty list is undefined.
bool LocalServerService::CanStartMasterRun(const LevelData& chapter, const LevelState& chapterState,
                                           int32_t levelID) const
{
    // The master map starts a chapter's last sub-level against the rival that holds the chapter.
    if (chapter.SubLevels.empty() || chapter.SubLevels.back() != levelID) {
        Logger().Warn("StartStoryLevel refused: {0} is not the master sub-level of chapter {1}", levelID,
                      chapter.LevelID);
        return false;
    }
    if (chapterState.AttackByPlayer()) {
        Logger().Warn("StartStoryLevel refused: the player holds chapter {0}", chapter.LevelID);
        return false;
    }
    if (!GameDataSet::Instance().GetLevelMasterData(chapter.LevelMasterID)) {
        Logger().Warn("StartStoryLevel refused: chapter {0} has no master", chapter.LevelID);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- end

std::map<KPIType, int32_t> LocalServerService::VerifyStoryLevelEndMessage(const LevelEndMessage& message)
{
    // Keeps the KPI types that have a config row and raises negative values to zero: a known type
    // with -5 becomes 0, and a type without a row is left out whatever its value.
    std::map<KPIType, int32_t> verified;
    for (const auto& [type, value] : message.valueDictionary)
        if (GameDataSet::Instance().GetKPIConfig(type)) verified[type] = std::max(value, 0);
    return verified;
}

// Works in a fixed order: refuse, clamp, count KPIs and best scores, apply the tutorial's result,
// grant items, settle unlocks, clear the run, save, reply. Later steps read the message as the
// earlier ones left it, so moving a step changes what is counted or granted.
void LocalServerService::EndStoryLevel(const std::shared_ptr<LevelEndMessage>& given)
{
    auto reply = std::make_shared<LevelEndReplyMessage>();
    reply->startLevelType = startLevelType;
    RewardList rewards;
    // Works on a copy, so the clamps and tutorial replacements below don't reach the caller's
    // message. A null message is treated as an empty one.
    LevelEndMessage message = given ? *given : LevelEndMessage{};

    if (startLevelType == StartLevelType::Endless) {
        EndEndlessRun(message, reply);
        return;
    }
    // A second end for the same story run is answered here, because the first successful one set
    // the type back to None.
    if (startLevelType == StartLevelType::None) {
        Client().RaiseReplyEndStoryLevelEvent(LevelResult::NotStarted, StartLevelType::None, reply, rewards);
        return;
    }

    auto& data = GameDataSet::Instance();
    const auto chapter = data.GetSubRequireLevelData(startedStoryLevelID);
    const auto row = data.GetSubLevelData(startedStoryLevelID);
    const auto chapterState = chapter ? state->GetLevelState(chapter->LevelID) : nullptr;
    const auto subState = state->GetSubLevelState(startedStoryLevelID);
    if (!chapter || !row || !chapterState || !subState) {
        // Logged when the tables know the level but its saved state is missing, which sets that
        // case apart from an unknown ID; both get the same reply. The run fields are not cleared
        // by this refusal or the next one.
        if (chapter && row) Logger().Error("LevelState is null");
        Client().RaiseReplyEndStoryLevelEvent(LevelResult::InvalidLevelID, startLevelType, reply, rewards);
        return;
    }

    // A score below zero is no run's score: the end is refused before anything is counted.
    if (message.score < 0) {
        Logger().Warn("EndStoryLevel refused: score {0} of level {1}", message.score, startedStoryLevelID);
        Client().RaiseReplyEndStoryLevelEvent(LevelResult::InvalidCount, startLevelType, reply, rewards);
        return;
    }
    const bool masterRun = startLevelType == StartLevelType::OnlyMaster;
    // Must run before the best scores and the grant, which take the score and item counts from the
    // message without a bound from the sub-level row.
    ClampLevelEnd(message, *row);
    PostLevelEndKPIs(message);
    // The same score feeds three records: the chapter's, the sub-level's and the player's. Each
    // keeps its higher value, so a weaker run lowers none of them.
    chapterState->SetBestScore(std::max(chapterState->BestScore(), message.score));
    subState->SetBestScore(std::max(subState->BestScore(), message.score));
    player->SetBestScore(std::max(player->BestScore(), message.score));

    const std::vector<ValuableItemType> marketItems = MarketValuableItems();
    const bool normal = startLevelType == StartLevelType::Normal;
    const bool tutorial = ITutorialDirector::Exists();
    const bool firstGame = !(state->TriggerTutorialState() & Bit(TutorialStorageFlag::FirstGame));
    // Comes after the clamp, so the items the tutorial puts in are not filtered by what the
    // sub-level can drop, and before the grant and the settling, which act on the changed items
    // and win bits.
    if (normal && tutorial) ApplyTutorialLevelEnd(message, marketItems);
    GrantLevelCollectItems(message, *row, marketItems, rewards);

    reply->battleWinType = message.battleWinType;
    chapterState->SetBattledFlag(true);
    // Unlocking and the win or fail analytics belong to normal runs. A master run replays a
    // chapter's last sub-level, and its win leads to the rob reward below instead.
    if (normal) SettleStoryLevelResult(message, *chapter, *row, *chapterState, *subState);

    if (masterRun && (message.battleWinType & WinBits) != 0) DecideRobReward(*chapter, rewards);

    // Depends on the FirstGame bit, not on the start type or the result, so a lost run or a master
    // run refreshes the market order too while that bit is clear.
    if (tutorial && firstGame) {
        StopRefreshHomeMarketOrder();
        RefreshHomeMarketOrder();
        CreatMarketRefreshOrderTask();
    }

    // Cleared after the settling, since UnlockNewLevelState still reads startedStoryLevelID. The
    // final reply takes the type from reply->startLevelType, which was filled in before this
    // reset.
    startedStoryLevelID = 0;
    startLevelType = StartLevelType::None;
    // Both battle counts rise for wins and losses alike; the boss count in SettleStoryLevelResult
    // is the one that needs a win.
    const auto& battle = player->BattleState();
    battle->SetBattleCount(battle->BattleCount() + 1);
    subState->SetBattledCount(subState->BattledCount() + 1);
    SaveThenPush({Doc::Player, Doc::Inventory, Doc::State});
    SetNextTutorialMilestone(*this, {Bit(NewUserTutorialAnalyticsFlag::TFirstFinishLevel),
                                     Bit(NewUserTutorialAnalyticsFlag::TSecondFinishLevel),
                                     Bit(NewUserTutorialAnalyticsFlag::TThirdFinishLevel)});
    Client().RaiseReplyEndStoryLevelEvent(LevelResult::Success, reply->startLevelType, reply, rewards);
}

// Bounds an endless score by the time the run has lasted. With 2 points per unit, a run of 60
// seconds may report up to 60 * 2 = 120 times the speed bound and the margin.
int32_t LocalServerService::EndlessScoreCap() const
{
    const auto endless = GameDataSet::Instance().endlessPlayData;
    // At least 1, so a missing table or a zero in it doesn't turn the cap into 0 for every run.
    const double perUnit = std::max(endless ? endless->EndlessMoveScorePerUnit : 0, 1);
    const double seconds = std::max(0.0, Engine::Time::realtimeSinceStartupAsDouble() - startedLevelRealtime);
    const double cap = seconds * perUnit * EndlessScoreSpeedBound * EndlessScoreMargin;
    // Compared while still a double: casting a value beyond the int range would be undefined, so a
    // long run gets the limit without reaching the cast.
    return cap >= EndlessScoreLimit ? EndlessScoreLimit : static_cast<int32_t>(cap);
}

// Changes the message in place and gathers each correction, so one end gives at most one warning
// line. With a ChallengeScore of 5000 a reported 7200 becomes 5000; a negative ChallengeScore
// counts as 0.
void LocalServerService::ClampLevelEnd(LevelEndMessage& message, const SubLevelData& row) const
{
    std::vector<std::string> clamped;
    const int32_t cap = std::max(row.ChallengeScore, 0);
    if (message.score > cap) {
        clamped.push_back("score " + std::to_string(message.score) + " -> " + std::to_string(cap));
        message.score = cap;
    }
    // Totals are kept per type and ID, so an item split over several entries shares one cap. With
    // a cap of M, entries of M - 1 and 3 become M - 1 and 1.
    std::map<std::pair<ItemType, std::string>, int32_t> counted;
    std::vector<LevelCollectItemMessage> kept;
    for (auto& item : message.levelCollectItems) {
        if (!LevelCanDrop(item, row)) {
            clamped.push_back(ItemText(item.ItemType, item.itemID, item.count) + " dropped");
            continue;
        }
        int32_t& total = counted[{item.ItemType, item.itemID}];
        const int32_t room = MaxLevelCollectCount - total;
        if (item.count > room) {
            clamped.push_back(ItemText(item.ItemType, item.itemID, item.count) + " -> " + std::to_string(room));
            item.count = room;
        }
        // A negative count adds nothing to the total; otherwise it would make room for more of the
        // same item. The entry itself keeps its negative count, which GrantLevelCollectItems later
        // turns into 0.
        total += std::max(item.count, 0);
        kept.push_back(std::move(item));
    }
    message.levelCollectItems = std::move(kept);
    if (clamped.empty()) return;
    std::string text;
    for (const auto& part : clamped) text += (text.empty() ? "" : "; ") + part;
    Logger().Warn("Level end of {0} clamped: {1}", row.LevelID, text);
}

// The score is the one part of the message used here: collected items, KPI values and win bits are
// not read, and the reply carries an empty reward list. Score rewards are claimed separately
// through ClaimEndlessScoreReward.
void LocalServerService::EndEndlessRun(const LevelEndMessage& message,
                                       const std::shared_ptr<LevelEndReplyMessage>& reply)
{
    // The best score of the day: a lower run keeps it, so a reward reached stays claimable until the
    // daily reset.
    int32_t score = message.score;
    const int32_t cap = EndlessScoreCap();
    if (score > cap) {
        Logger().Warn("Endless end clamped: score {0} -> {1}", score, cap);
        score = cap;
    }
    const auto& ranking = player->PlayerEndlessRankingState();
    ranking->SetMaxScore(std::max(ranking->MaxScore(), score));
    SaveThenPush({Doc::Player});
    Client().RaiseReplyEndStoryLevelEvent(LevelResult::Success, StartLevelType::Endless, reply, RewardList{});
}

// Replaces the message's values with the verified ones, then posts each under its own type and
// again under its related type. A value of 30 whose config names a related type is posted twice,
// as 30 each time.
void LocalServerService::PostLevelEndKPIs(LevelEndMessage& message)
{
    auto& data = GameDataSet::Instance();
    message.valueDictionary = VerifyStoryLevelEndMessage(message);
    for (const auto& [type, value] : message.valueDictionary) {
        PostKPIEvent(type, value);
        const auto config = data.GetKPIConfig(type);
        if (config && config->RelatedType != KPIType::None) PostKPIEvent(config->RelatedType, value);
    }
}

// The first market in the map decides which valuable items runs may bring. The list is empty when
// there is no market, its entry is null or its level has no row.
std::vector<ValuableItemType> LocalServerService::MarketValuableItems() const
{
    const auto& markets = inventory->HomeMarketItems();
    if (markets.empty() || !markets.begin()->second) return {};
    const auto level = GameDataSet::Instance().GetHomeMarketLevelData(markets.begin()->second->Level());
    return level ? level->UnlockValuableItems : std::vector<ValuableItemType>{};
}

// Gives an empty string when the list is empty or the drawn type has no row, so callers test for
// that before using the ID.
std::string LocalServerService::RandomMarketItem(const std::vector<ValuableItemType>& marketItems)
{
    if (marketItems.empty()) return {};
    // The index relies on the upper bound being left out: a list of 3 needs 0, 1 or 2.
    const auto type = marketItems[static_cast<size_t>(Next(0, static_cast<int32_t>(marketItems.size())))];
    const auto item = GameDataSet::Instance().GetValuableItemData(type);
    return item ? item->ItemID : std::string{};
}

// Scripts the result of the first three games. The bits are tested in order, so the earliest game
// not yet done decides; once all three are set the message stays as it was. The bits are read
// here, not set.
void LocalServerService::ApplyTutorialLevelEnd(LevelEndMessage& message,
                                               const std::vector<ValuableItemType>& marketItems)
{
    // Both win bits are set so that the forced win also clears the sub-level in
    // SettleStoryLevelResult, which asks for the boss bit or the score bit depending on the row.
    constexpr int32_t tutorialWin = WinBits;
    const uint32_t tutorialState = state->TriggerTutorialState();
    if (!(tutorialState & Bit(TutorialStorageFlag::FirstGame))) {
        message.battleWinType = tutorialWin;
        message.levelCollectItems.clear();
        if (const auto* scrap = FirstFragmentOf(FragmentCatgory::ScrapMetal))
            message.levelCollectItems.push_back({scrap->ItemID(), ItemType::Fragment, 100});
        const std::string valuable = RandomMarketItem(marketItems);
        if (!valuable.empty()) message.levelCollectItems.push_back({valuable, ItemType::ValuableItem, 1});
    } else if (!(tutorialState & Bit(TutorialStorageFlag::HomeCarAnimAndSecondGame))) {
        // The second game forces the win but keeps the items the player collected, unlike the
        // first and third, which replace them.
        message.battleWinType = tutorialWin;
    } else if (!(tutorialState & Bit(TutorialStorageFlag::ThirdGame))) {
        message.battleWinType = tutorialWin;
        message.levelCollectItems.clear();
        if (const auto* token = FirstFragmentOf(FragmentCatgory::DispatchToken))
            message.levelCollectItems.push_back({token->ItemID(), ItemType::Fragment, 1});
    }
}

// Adds what the message still holds to the player and lists the same counts in rewards. Corrected
// IDs and counts must be final before both calls at the end of the loop, or the reply would differ
// from what was granted.
void LocalServerService::GrantLevelCollectItems(LevelEndMessage& message, const SubLevelData& row,
                                                const std::vector<ValuableItemType>& marketItems, RewardList& rewards)
{
    auto& data = GameDataSet::Instance();
    const std::shared_ptr<FragCreatDailyMessage> dispatches[] = {player->DailyDispatchOne(), player->DailyDispatchTwo(),
                                                                 player->DailyDispatchThree()};
    // The cap of each item counts again after the replacements: made-up ids turned into one market
    // item share its cap.
    std::map<std::pair<ItemType, std::string>, int32_t> counted;
    for (auto& item : message.levelCollectItems) {
        // A negative count becomes 0, so an entry can't take items away. Entries with 0 are still
        // passed on and listed.
        int32_t count = std::max(item.count, 0);
        if (item.ItemType == ItemType::ValuableItem) {
            const auto known = data.GetValuableItemData(item.itemID);
            const bool allowed = known && std::find(marketItems.begin(), marketItems.end(), known->ValuableItemType) !=
                                              marketItems.end();
            // An unknown item, or one the market has not unlocked, is swapped for a random item
            // from the market's list. The swap comes before the cap lookup so that the total is
            // counted under the new ID.
            if (!allowed) {
                const std::string replacement = RandomMarketItem(marketItems);
                if (!replacement.empty()) item.itemID = replacement;
            }
            int32_t& total = counted[{item.ItemType, item.itemID}];
            count = std::min(count, std::max(MaxLevelCollectCount - total, 0));
            total += count;
        } else if (item.ItemType == ItemType::Fragment) {
            // The drop ratio scales the count before the daily allowance is applied, so the
            // allowance is used up by what is granted and not by what was picked up. A ratio of
            // 0.5 turns 6 into 3.
            if (row.LevelFragDropRatio.FragID == item.itemID)
                count = std::max(RuleMath::Truncate32(row.LevelFragDropRatio.Ratio * static_cast<float>(count)), 0);
            for (const auto& dispatch : dispatches) {
                if (!dispatch || dispatch->itemType != item.ItemType || dispatch->itemID != item.itemID) continue;
                // With 8 already brought today and 5 in this run, min(5, 10 - 8) grants 2 and the
                // day's count becomes 10; the next run gets 0. The outer max keeps the result at 0
                // if the stored count is ever above the allowance.
                count = std::max(std::min(count, DailyDispatchInGameAllowance - dispatch->inGameTodayCount), 0);
                dispatch->inGameTodayCount += count;
                break;
            }
        }
        AddItem(item.ItemType, item.itemID, count, GainedAssetType::None, 1);
        rewards.emplace_back(item.ItemType, item.itemID, count);
    }
}

// Separates a win from a clear. Either win bit reports a finished level to analytics, but a
// sub-level with a master is cleared by the boss bit alone and one without by the score bit alone.
// With a master, enough score is a win that unlocks nothing.
void LocalServerService::SettleStoryLevelResult(const LevelEndMessage& message, const LevelData& chapter,
                                                const SubLevelData& row, LevelState& chapterState,
                                                SubLevelState& subState)
{
    const bool won = (message.battleWinType & WinBits) != 0;
    const std::string level = std::to_string(chapter.LevelID);
    const std::string score = std::to_string(message.score);
    if (won)
        IAnalyticsService::Current().FinishLevel(level, score);
    else
        IAnalyticsService::Current().FailLevel(level, score);

    bool cleared = false;
    if (row.HasMaster) {
        if (message.battleWinType & static_cast<int32_t>(BattleWinType::BattleWinBoss)) {
            // Counted for each boss win, replays of a finished sub-level included.
            subState.SetBattledBossCount(subState.BattledBossCount() + 1);
            cleared = true;
        }
    } else {
        cleared = (message.battleWinType & static_cast<int32_t>(BattleWinType::EnoughScore)) != 0;
    }
    // Acts on the first clear only. Without the state check a replay would set a claimed reward
    // back to CanClaim and let it be taken again.
    if (cleared && subState.UnlockState() != LevelUnlockState::Finish) {
        subState.SetUnlockState(LevelUnlockState::Finish);
        subState.SetLevelRewardState(RewardState::CanClaim);
        UnlockNewLevelState(chapter, chapterState);
    }
}

// ---------------------------------------------------------------- unlocking

void LocalServerService::UnlockNewLevelState(const LevelData& chapter, LevelState& chapterState)
{
    // Finds the finished sub-level through startedStoryLevelID, so it must run before that field
    // is cleared. In a chapter with sub-levels 101, 102 and 103, clearing 102 unlocks 103, while
    // clearing 103 finishes the chapter and opens the next one with its first sub-level.
    const auto& subLevels = chapter.SubLevels;
    int32_t next = 0;
    if (!subLevels.empty() && subLevels.back() == startedStoryLevelID) {
        chapterState.SetUnlockState(LevelUnlockState::Finish);
        // Chapters follow each other by ID, so the IDs in the table must have no gaps. When the
        // next ID has no row, the chapter is still marked finished and nothing more is unlocked.
        const int32_t nextChapterID = chapter.LevelID + 1;
        const auto nextChapter = GameDataSet::Instance().GetLevelData(nextChapterID);
        if (!nextChapter) return;
        auto nextState = state->GetLevelState(nextChapterID);
        if (!nextState) {
            nextState = std::make_shared<LevelState>();
            nextState->SetLevelID(nextChapterID);
            // The map is copied, extended and set back as a whole. The entry shares its object
            // with nextState, so the changes below apply to it as well.
            auto states = state->LevelStates();
            states[nextChapterID] = nextState;
            state->SetLevelStates(std::move(states));
        }
        nextState->SetUnlockState(LevelUnlockState::Unlock);
        nextState->SetStartTime(TimeUtility::Now());
        if (nextChapter->SubLevels.empty()) return;
        next = nextChapter->SubLevels.front();
    } else {
        const auto last = std::find(subLevels.rbegin(), subLevels.rend(), startedStoryLevelID);
        if (subLevels.empty()) return;
        // The base() of a reverse iterator points one element past the one found: a hit on 102 in
        // 101, 102, 103 yields 103. It can't be the end here, because the branch above takes the
        // case where the last element matches. A sub-level not in the list falls back to the
        // first.
        next = last == subLevels.rend() ? subLevels.front() : *(last.base());
    }
    UnlockSubLevelState(next);
}

// Creates the state when the sub-level is reached for the first time. An existing one keeps its
// scores and counts, as nothing but its unlock state is written.
void LocalServerService::UnlockSubLevelState(int32_t subLevelID)
{
    auto subState = state->GetSubLevelState(subLevelID);
    if (!subState) {
        subState = std::make_shared<SubLevelState>();
        subState->SetLevelID(subLevelID);
        auto states = state->SubLevelStates();
        states[subLevelID] = subState;
        state->SetSubLevelStates(std::move(states));
    }
    subState->SetUnlockState(LevelUnlockState::Unlock);
}

// levelID is a chapter's ID here, not a sub-level's. A chapter without a state is ignored, and no
// save is made in this method.
void LocalServerService::RefreshLevelFailedOnBossTutorialFlag(int32_t levelID)
{
    if (const auto chapterState = state->GetLevelState(levelID)) chapterState->SetFailedBossTutorialFlag(true);
}

// ---------------------------------------------------------------- rewards

void LocalServerService::ClaimSubLevelReward(int32_t levelID)
{
    auto reply = std::make_shared<RewardReplyMessage>();
    const auto row = GameDataSet::Instance().GetSubLevelData(levelID);
    const auto subState = state->GetSubLevelState(levelID);
    ClaimRewardResult result = ClaimRewardResult::Success;
    // The order decides the answer: an unknown ID comes first, then a sub-level not finished, then
    // a reward already taken. A finished sub-level passes with any reward state other than
    // Claimed.
    if (!row)
        result = ClaimRewardResult::InvalidID;
    else if (!subState || subState->UnlockState() != LevelUnlockState::Finish)
        result = ClaimRewardResult::UnfulfilledCondition;
    else if (subState->LevelRewardState() == RewardState::Claimed)
        result = ClaimRewardResult::AlreadyClaimed;
    if (result != ClaimRewardResult::Success) {
        Client().RaiseReplyClaimSubLevelRewardEvent(result, reply);
        return;
    }
    // Marked before the item is added and saved together with it, so a repeated claim finds
    // Claimed and gets nothing.
    subState->SetLevelRewardState(RewardState::Claimed);
    AddItem(row->LevelReward.GetItemRef(), row->LevelReward.Amount, GainedAssetType::SubLevelReward, 1);
    SaveThenPush({Doc::Player, Doc::State, Doc::Inventory});
    reply->Rewards.push_back(row->LevelReward);
    Client().RaiseReplyClaimSubLevelRewardEvent(ClaimRewardResult::Success, reply);
}

int32_t LocalServerService::NextRevivePrice() const
{
    // 2 ^ (paid revives + 2): 4, 8, 16 ...; a price past the int range stays at its largest value.
    const int32_t exponent = paidRevives + 2;
    // Exponent 30 gives the last exact price, 1073741824. Exponent 31 would leave the int32_t
    // range, so from 29 paid revives on the largest value is used.
    return exponent >= 31 ? INT32_MAX : (int32_t{1} << exponent);
}

void LocalServerService::ReviveOnGame(int32_t costDiamond)
{
    // The server prices the revive itself: only during a run, free (0) once per run while no revive
    // was granted in it and only after the revive video it showed, else the next paid price.
    const bool running = startLevelType != StartLevelType::None;
    // A price of 0 that fails these terms is always refused below, since the lowest paid price is
    // 4. After one paid revive the next must be offered at exactly 8; another 4 is turned down.
    const bool free = costDiamond == 0 && reviveAdSeen && !reviveGranted;
    if (!running || (!free && costDiamond != NextRevivePrice())) {
        Logger().Warn("ReviveOnGame refused: price {0}, {1}", costDiamond,
                      running ? "the next revive costs " + std::to_string(NextRevivePrice()) + " diamonds"
                              : std::string("no run under way"));
        Client().RaiseReplyReviveOnGameEvent(ReviveResult::Fail);
        return;
    }
    if (!free) {
        // Too few diamonds ends the call before any revive field changes, so the price stays the
        // same and a video already seen still counts.
        if (!CanAfford(CurrencyType::Diamond, costDiamond)) {
            Client().RaiseReplyReviveOnGameEvent(ReviveResult::NotEnoughDiamond);
            return;
        }
        Spend(CurrencyType::Diamond, costDiamond, SpendAssetType::Revive);
        // Raised after the spending, because NextRevivePrice is worked out from it and the next
        // price doubles. Only the paid path saves, as a free revive changes nothing but fields
        // held in memory.
        ++paidRevives;
        SaveThenPush({Doc::Player});
    }
    // Set for paid revives too: paying once uses up the free revive for the rest of the run.
    reviveAdSeen = false;
    reviveGranted = true;
    Client().RaiseReplyReviveOnGameEvent(ReviveResult::Success);
}

void LocalServerService::ClaimDailyReward(bool)
{
    auto reply = std::make_shared<RewardReplyMessage>();
    const auto now = TimeUtility::Now();
    const auto last = player->LastSignTime();
    // A last sign-in later than the current time also counts as claimed, so turning the clock back
    // doesn't give a second reward.
    if (TimeUtility::IsSameDay(last, now) || last > now) {
        Client().RaiseReplyClaimDailyRewardEvent(DailyRewardResult::AlreadyClaimed, reply);
        return;
    }
    // The row is looked up before the day is counted: a day without a row changes nothing.
    const auto row = GameDataSet::Instance().GetDailyRewardData(player->SignDays() + 1, player->RoundCount());
    if (!row) {
        Client().RaiseReplyClaimDailyRewardEvent(DailyRewardResult::SignBroken, reply);
        return;
    }
    // Moves on to the day whose row was just looked up: with 4 days signed, the row of day 5 is
    // granted and the count becomes 5.
    player->SetSignDays(player->SignDays() + 1);
    player->SetLastSignTime(now);
    for (const auto& reward : row->Rewards) {
        // The reply and the grant both take the converted reward, so the player is shown what was
        // added and not the raw table entry.
        const Reward converted = ConvertReward(reward.ItemID, reward.ItemType, reward.Amount);
        reply->Rewards.push_back(converted);
        AddItem(converted.GetItemRef(), converted.Amount, GainedAssetType::DailyReward, 1);
    }
    SaveThenPush({Doc::Player, Doc::State, Doc::Inventory});
    Client().RaiseReplyClaimDailyRewardEvent(DailyRewardResult::Success, reply);
}

void LocalServerService::ClaimEndlessScoreReward(int32_t order)
{
    RewardList rewards;
    const auto row = GameDataSet::Instance().GetEndlessRewardData(order);
    if (!row) {
        Client().RaiseReplyClaimEndlessScoreRewardEvent(InventoryResult::InvalidItemID, order, rewards);
        return;
    }
    const auto& ranking = player->PlayerEndlessRankingState();
    // Each order is one bit of the claim flag: order 5 uses the mask 32. The remainder keeps the
    // shift below 32, where a larger one would be undefined, so the orders in the table must lie
    // within one span of 32 for each to have its own bit.
    const uint32_t bit = uint32_t{1} << (static_cast<uint32_t>(order) % 32);
    // Compares the best score since the last reset, not the score of the latest run, so several
    // rewards can be claimed one after another from a single good run.
    if (ranking->MaxScore() < row->Score || (ranking->RewardClaimFlag() & bit)) {
        Client().RaiseReplyClaimEndlessScoreRewardEvent(InventoryResult::Fail, order, rewards);
        return;
    }
    ranking->SetRewardClaimFlag(ranking->RewardClaimFlag() | bit);
    rewards.push_back(row->Reward);
    AddItems(rewards, GainedAssetType::None, 1);
    SaveThenPush({Doc::Player});
    SendAnalyticsRecord(EndLessRewardGet{TimeUtility::Now(), row->Score});
    Client().RaiseReplyClaimEndlessScoreRewardEvent(InventoryResult::Success, order, rewards);
}

// The three values must be reset together: clearing the claim bits while keeping the best score
// would let the same rewards be claimed again without a new run. Without the endless table no runs
// are given, and StartStoryLevel then refuses endless starts. The caller has to save, as this
// method does not.
void LocalServerService::ResetEndlessRankingState()
{
    const auto endless = GameDataSet::Instance().endlessPlayData;
    const auto& ranking = player->PlayerEndlessRankingState();
    ranking->SetRemainTime(endless ? endless->DailyTime : 0);
    ranking->SetMaxScore(0);
    ranking->SetRewardClaimFlag(0);
}

void LocalServerService::ClaimPlayerLevelReward() {}

} // namespace Corvane::Zandrel
