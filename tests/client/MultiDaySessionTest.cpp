// A scripted player over eight simulated days of a fresh save: every request goes through the client
// service, and the bot decides only from what the client mirrors show (and the configuration tables,
// which every screen reads). The game is quit and started again (a fresh server and host on the same
// save folder) between days, once twice in a day, and one evening plays on across midnight. The
// clock follows the frames, and time moves in large real-time steps, so the run stays short.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/HomeBuildItemModels.h"
#include "client/models/LevelItemModels.h"
#include "client/models/MissionItemModels.h"
#include "client/models/WeaponItemModel.h"
#include "core/net/NetworkCore.h"
#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "gamedata/model/DocumentHash.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Messages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/client/LocalGameStart.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace Corvane::Zandrel;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

constexpr float FrameSeconds = 0.02f;

// What the bot did, and what went wrong.
struct Tally {
    std::map<std::string, int> successes; // by request name
    std::vector<std::string> failures;    // a refused request the mirrors said would succeed
    std::set<std::string> claimedOnce;    // rewards that must never be granted twice
};

// One run of the game over a save folder: starts, play, quits.
class Game {
public:
    Game(std::string folder, uint32_t seed, std::shared_ptr<EncryptionService> encryption)
        : folder(std::move(folder)), seed(seed), encryption(std::move(encryption))
    {
    }

    // A start of the game: a fresh engine, the start scene's time service and server manager, the
    // mirrors, the three document requests, then the start of play.
    void Start()
    {
        Engine::EngineLoop::Reset();
        Engine::Random::InitState(static_cast<int32_t>(seed));
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Application::SetPersistentDataPath(folder);
        ClientService::Instance().SetServerService(nullptr);

        game.Start(
            [this] {
                DatabaseServiceOptions o;
                o.folder = folder;
                o.encryption = encryption;
                o.documents = GameSaveDocuments();
                o.newUserData = [] { return Engine::Resources::LoadText(DatabaseService::NewUserDataTable); };
                return std::make_shared<DatabaseService>(std::move(o));
            },
            seed, FrameSeconds);
    }

    void Quit()
    {
        // The documents as the exit left them: the host's final save has run.
        const auto lastServer = server;
        game.Quit();
        lastHash = DocumentHash::Of(*lastServer->GetPlayer(), *lastServer->GetInventory(), *lastServer->GetState());
        lastPlayer = lastServer->GetPlayer();
        lastInventory = lastServer->GetInventory();
    }

    // Real time passes in steps of at most `step`; the clock follows.
    static void Pass(TimeSpan span, TimeSpan step = TimeSpan::FromMinutes(30))
    {
        for (TimeSpan left = span; left > TimeSpan();) {
            const TimeSpan now = left < step ? left : step;
            Engine::Step(static_cast<float>(now.TotalSeconds()));
            left = left - now;
        }
    }

    std::string folder;
    uint32_t seed;
    std::shared_ptr<EncryptionService> encryption;
    TestSupport::LocalGame game;
    std::shared_ptr<LocalServerService>& server = game.server;
    std::shared_ptr<LocalServer>& host = game.host;
    std::string lastHash;
    std::shared_ptr<Player> lastPlayer;
    std::shared_ptr<Inventory> lastInventory;
};

// The bot: one request at a time, answered in the next frame; it decides from the mirrors only.
class Bot {
public:
    explicit Bot(Tally& tally) : tally(tally)
    {
        auto& c = ClientService::Instance();
        Track(c.ReplyUpgradeItemLevelEvent, "UpgradeItemLevel",
              [](InventoryResult r, ItemType, const std::string&) { return r == InventoryResult::Success; });
        Track(c.ReplyBuyItemEvent, "BuyItem",
              [](InventoryResult r, ItemType, const std::string&) { return r == InventoryResult::Success; });
        Track(c.ReplyStartStoryLevelEvent, "StartStoryLevel",
              [](LevelResult r, StartLevelType, int32_t) { return r == LevelResult::Success; });
        Track(c.ReplyEndStoryLevelEvent, "EndStoryLevel",
              [](LevelResult r, StartLevelType, const auto&, const auto&) { return r == LevelResult::Success; });
        Track(c.ReplyClaimSubLevelRewardEvent, "ClaimSubLevelReward",
              [](ClaimRewardResult r, const auto&) { return r == ClaimRewardResult::Success; });
        Track(c.ReplyClaimDailyRewardEvent, "ClaimDailyReward",
              [](DailyRewardResult r, const auto&) { return r == DailyRewardResult::Success; });
        auto mission = [](InventoryResult r, MissionResult m, int32_t, const RewardList&) {
            return r == InventoryResult::Success && m == MissionResult::Success;
        };
        Track(c.ReplyClaimDailyMissionRewardEvent, "ClaimDailyMissionReward", mission);
        Track(c.ReplyClaimWeeklyMissionRewardEvent, "ClaimWeeklyMissionReward", mission);
        Track(c.ReplyChangeLevelOffLineGridItemEvent, "ChangeLevelOffLineGridItem",
              [](InventoryResult r, int32_t, int32_t, const std::string&) { return r == InventoryResult::Success; });
        Track(c.ReplyClaimHomeBuildAccumulateRewardEvent, "ClaimHomeBuildAccumulateReward",
              [](HomeBuildType, InventoryResult r, const RewardList&) { return r == InventoryResult::Success; });
    }

    // One visit of the menus: sign in, claim what is done, place idle cars, play, spend.
    void Round()
    {
        SignIn();
        ClaimMissions();
        PlaceIdleCars();
        ClaimWorkshop();
        for (int run = 0; run < 3 && PlayLevel(); ++run) {
        }
        ClaimMissions();
        Spend();
    }

private:
    static PlayerCharacter& Character() { return PlayerCharacter::Instance(); }
    static BagManager& Bag() { return BagManager::Instance(); }
    static GameStateManager& GameState() { return GameStateManager::Instance(); }
    static IServerService& Server() { return ClientService::Instance().ServerService(); }
    static const GameDataSet& Data() { return GameDataSet::Instance(); }

    template <class Event, class IsSuccess> void Track(Event& event, const char* name, IsSuccess isSuccess)
    {
        subscriptions.push_back(event.Subscribe([this, name, isSuccess](auto&&... args) {
            replies.push_back({name, isSuccess(args...)});
        }));
    }

    // Sends the request, runs the next frame, and checks its one reply. `expected`: the mirrors say
    // it is affordable and allowed, so it must succeed. `onceKey`: a reward that may come only once.
    template <class Send> bool Request(const std::string& name, bool expected, Send send, std::string onceKey = {})
    {
        replies.clear();
        send(Server());
        Engine::Step(FrameSeconds);
        const bool ok = replies.size() == 1 && replies.front().name == name && replies.front().success;
        if (replies.size() != 1) tally.failures.push_back(name + ": " + std::to_string(replies.size()) + " replies");
        if (ok) {
            ++tally.successes[name];
            if (!onceKey.empty() && !tally.claimedOnce.insert(onceKey).second)
                tally.failures.push_back(name + ": granted twice " + onceKey);
        } else if (expected) {
            tally.failures.push_back(name + " refused though the mirrors allowed it " + onceKey);
        }
        return ok;
    }

    static std::string Today()
    {
        const DateTime now = DateTime::Now();
        return std::to_string(now.Year()) + "-" + std::to_string(now.Month()) + "-" + std::to_string(now.Day());
    }

    void SignIn()
    {
        const DateTime last = Character().PlayerMsg()->LastSignTime();
        const DateTime now = DateTime::Now();
        const bool signedToday = last.Year() == now.Year() && last.DayOfYear() == now.DayOfYear();
        if (signedToday) return;
        Request(
            "ClaimDailyReward", false, [](IServerService& s) { s.ClaimDailyReward(false); }, "sign " + Today());
    }

    void ClaimMissions()
    {
        std::vector<int32_t> daily, weekly;
        for (const auto& m : GameState().DailyMissionItemModels())
            if (m->State() == MissionState::Completed) daily.push_back(m->MissionID());
        for (const auto& m : GameState().WeeklyMissionItemModels())
            if (m->State() == MissionState::Completed) weekly.push_back(m->MissionID());
        for (int32_t id : daily)
            Request(
                "ClaimDailyMissionReward", true, [id](IServerService& s) { s.ClaimDailyMissionReward(id); },
                "daily " + std::to_string(id) + " " + Today());
        for (int32_t id : weekly)
            Request(
                "ClaimWeeklyMissionReward", true, [id](IServerService& s) { s.ClaimWeeklyMissionReward(id); },
                "weekly " + std::to_string(id) + " " + Today());
    }

    // Puts an owned car that stands nowhere on the first empty grid of a level it may idle on.
    void PlaceIdleCars()
    {
        const auto& grids = GameState().StateMsg()->LevelOffLineGridStates();
        std::set<std::string> placed;
        for (const auto& [id, grid] : grids)
            if (grid->FillItemID() && !grid->FillItemID()->empty()) placed.insert(*grid->FillItemID());
        for (const auto& level : GameState().LevelNodeList()) {
            if (!level->LevelStateMsg()) continue;
            for (const auto& [gridID, grid] : grids) {
                const auto row = Data().levelOffLineGridDataDic.Find(gridID);
                if (!row || (*row)->OwnLevelID != level->LevelID()) continue;
                if (grid->FillItemID() && !grid->FillItemID()->empty()) continue;
                for (const std::string& carID : level->NestLevelData()->LevelOffLineItemRange) {
                    const auto car = Bag().CharacterItemDic().find(carID);
                    if (car == Bag().CharacterItemDic().end() || !car->second->IsOwnItem() || placed.count(carID))
                        continue;
                    const int32_t levelID = level->LevelID();
                    const int32_t g = gridID;
                    if (Request("ChangeLevelOffLineGridItem", true,
                                [&](IServerService& s) { s.ChangeLevelOffLineGridItem(levelID, g, carID); }))
                        placed.insert(carID);
                    break;
                }
            }
        }
    }

    void ClaimWorkshop()
    {
        const auto workshop =
            std::dynamic_pointer_cast<HomeWorkshopItemModel>(Bag().GetHomeBuildItemModel(HomeBuildType::Workshop));
        if (!workshop || !workshop->WorkshopMessage() || workshop->WorkshopMessage()->AccumulateRewardAmount() < 1)
            return;
        Request("ClaimHomeBuildAccumulateReward", true,
                [](IServerService& s) { s.ClaimHomeBuildAccumulateReward(HomeBuildType::Workshop); });
    }

    // Starts the first sub-level, in map order, that is open and not yet finished (or the last open
    // one again), when the hearts cover it; wins it and claims its reward. False when nothing ran.
    bool PlayLevel()
    {
        std::shared_ptr<SubLevelItemModel> pick;
        for (const auto& sub : GameState().SubLevelNodeList()) {
            const auto& state = sub->NestMessage();
            if (!state || state->UnlockState() == LevelUnlockState::Lock) continue;
            pick = sub;
            if (state->UnlockState() == LevelUnlockState::Unlock) break;
        }
        if (!pick) return false;
        const int32_t id = pick->SubLevelID();
        if (Character().Heart() < pick->NestSubLevelData()->HeartCost) return false;
        if (!Request("StartStoryLevel", true,
                     [id](IServerService& s) { s.StartStoryLevel(id, StartLevelType::Normal); }))
            return false;
        auto end = std::make_shared<LevelEndMessage>();
        end->battleWinType =
            static_cast<int32_t>(BattleWinType::EnoughScore) | static_cast<int32_t>(BattleWinType::BattleWinBoss);
        end->isSuccess = true;
        end->score = GameState().CaculateChallengeScore(id) + 10;
        end->collectRuble = 200;
        Request("EndStoryLevel", true, [&end](IServerService& s) { s.EndStoryLevel(end); });
        const auto& state = pick->NestMessage();
        if (state->UnlockState() == LevelUnlockState::Finish && state->LevelRewardState() != RewardState::Claimed)
            Request(
                "ClaimSubLevelReward", true, [id](IServerService& s) { s.ClaimSubLevelReward(id); },
                "sub-level " + std::to_string(id));
        return true;
    }

    // Buys the cars whose fragments are there and the paint that is affordable, then upgrades parts
    // while the gold lasts.
    void Spend()
    {
        for (const auto& car : Bag().CharacterItemList()) {
            const auto& record = car->NestCharacterItemData();
            const auto& msg = car->NestCharacterItemMsg();
            if (!msg || car->IsOwnItem() || record->FragID.empty()) continue;
            if (!Bag().CheckFragmentEnough(record->FragID, record->UnlockCostFrag)) continue;
            const std::string id = car->ItemID();
            Request(
                "BuyItem", true, [id](IServerService& s) { s.BuyItem(ItemType::Character, id); }, "car " + id);
        }
        for (const auto& paint : Bag().DecorateItemList()) {
            const auto& record = paint->NestDecorateItemData();
            if (paint->IsOwnItem() || record->UnlockType != UnlockType::Currency) continue;
            const Payment& price = record->CurrencyUnlockConsume;
            if (!Character().CheckCurrencyEnough(price.Currency, price.Price)) continue;
            const std::string id = paint->ItemID();
            Request(
                "BuyItem", true, [id](IServerService& s) { s.BuyItem(ItemType::Decorate, id); }, "paint " + id);
        }
        for (int pass = 0; pass < 3; ++pass) {
            for (const auto& [id, weapon] : Bag().WeaponItemDic()) {
                const auto& msg = weapon->NestWeaponItemMsg();
                const auto upgrade = Data().weaponUpgradeDataDictionary.Find(id);
                if (!msg || !upgrade || msg->Level() >= (*upgrade)->MaxLevel) continue;
                const auto price = (*upgrade)->CurrencyColumn.GetValue(msg->Level());
                if (!price || !Character().CheckCurrencyEnough(price->Currency, price->Price)) continue;
                const std::string itemID = id;
                Request("UpgradeItemLevel", true,
                        [itemID](IServerService& s) { s.UpgradeItemLevel(ItemType::Weapon, itemID); });
            }
        }
    }

    struct Reply {
        std::string name;
        bool success;
    };
    Tally& tally;
    std::vector<Reply> replies;
    std::vector<Engine::Subscription> subscriptions;
};

class MultiDaySessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        auto settings = EncryptionSettings::Load(TestSupport::ContentDir());
        ASSERT_TRUE(settings);
        encryption = std::make_shared<EncryptionService>(*settings);
    }
    void TearDown() override
    {
        Engine::EngineLoop::Reset();
        LocalServer::SetDefaultSessionFactory(nullptr);
        ClientService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
        Engine::Clock::UseSystemTime();
    }

    // Eight days from a Monday 09:00: mornings and afternoons with a restart at lunch, one Thursday
    // evening that plays on to 01:30 on Friday, a second start that Friday morning, and the nights in
    // between with the game closed.
    Tally Play(const std::string& folder, uint32_t seed, std::string& hash)
    {
        Tally tally;
        Game game(folder, seed, encryption);
        Engine::Clock::Set(DateTime(2026, 3, 2, 9, 0, 0, DateTimeKind::Local));
        Engine::Clock::SetFollowFrames(true);
        auto session = [&](TimeSpan length) {
            game.Start();
            if (::testing::Test::HasFatalFailure()) return;
            Bot bot(tally);
            for (TimeSpan played; played < length; played = played + TimeSpan::FromHours(1)) {
                bot.Round();
                Game::Pass(TimeSpan::FromHours(1));
            }
            bot.Round();
            game.Quit();
        };
        for (int day = 0; day < 8; ++day) {
            const DateTime morning = DateTime(2026, 3, 2 + day, 9, 0, 0, DateTimeKind::Local);
            Engine::Clock::Advance(morning - DateTime::Now());
            session(TimeSpan::FromHours(3)); // 09:00 to 12:00
            Engine::Clock::Advance(TimeSpan::FromHours(2));
            if (day == 3) {
                Engine::Clock::Advance(TimeSpan::FromHours(7)); // Thursday 21:00 to Friday 01:30
                session(TimeSpan::FromHours(4.5));
            } else {
                session(TimeSpan::FromHours(2)); // 14:00 to 16:00
            }
        }
        hash = game.lastHash;
        // The documents as the last run left them: nothing negative, nothing owned twice.
        const Player& player = *game.lastPlayer;
        for (int64_t amount : {player.Gold(), player.Diamond(), player.Ticket(), player.Reputation()})
            EXPECT_GE(amount, 0);
        EXPECT_GE(player.PlayerHeart()->Amount(), 0);
        // Eight calendar days of play, the Friday counted once (by the midnight task; the morning
        // start that day runs no second reset).
        EXPECT_EQ(player.BattleState()->TotalGameDays(), 8);
        EXPECT_EQ(player.RunGameTime(), 16);
        for (const auto& [id, fragment] : game.lastInventory->FragmentItems()) EXPECT_GE(fragment->Amount(), 0) << id;
        std::set<int64_t> instances;
        for (const auto& [key, valuable] : game.lastInventory->ValuableItems())
            EXPECT_TRUE(instances.insert(valuable->InstanceID()).second) << "valuable " << key;
        return tally;
    }

    TestSupport::TempDir firstDir{"zandrel-days-a"};
    TestSupport::TempDir secondDir{"zandrel-days-b"};
    std::shared_ptr<EncryptionService> encryption;
};

TEST_F(MultiDaySessionTest, EightDaysOfPlayStayConsistentAndTheSameSeedGivesTheSameDocuments)
{
    std::string first, second;
    const Tally tally = Play(firstDir.Str(), 11, first);
    for (const auto& failure : tally.failures) ADD_FAILURE() << failure;
    for (const char* played :
         {"StartStoryLevel", "EndStoryLevel", "ClaimSubLevelReward", "UpgradeItemLevel", "BuyItem",
          "ChangeLevelOffLineGridItem", "ClaimHomeBuildAccumulateReward", "ClaimDailyMissionReward"})
        EXPECT_GT(tally.successes.count(played) ? tally.successes.at(played) : 0, 0) << played;
    EXPECT_GE(tally.successes.count("ClaimDailyReward") ? tally.successes.at("ClaimDailyReward") : 0, 7)
        << "a sign-in on each day of the week";

    const Tally again = Play(secondDir.Str(), 11, second);
    EXPECT_EQ(again.successes, tally.successes);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "the same seed and script give the same documents";
}

} // namespace
