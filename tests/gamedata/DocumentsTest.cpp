/*
 * Checks that a document reaches its mirror and its save text without loss. PlayerCase,
 * InventoryCase and StateCase each bundle a document type, its mirror type, sample content and an
 * edit with the notifications it must cause, and every typed test runs once per case. The typed
 * tests fill a document, push it through a buffer into a mirror and compare both sides as JSON;
 * some push again to see what a delta holds. The DocumentJsonTest tests pin the save text itself:
 * key names and order, members left out while empty, and the errors for malformed input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Metadata.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/model/Version.h"
#include "tests/gamedata/DocumentTestSupport.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using DocumentTest::ChangeLog;
using DocumentTest::Filled;
using DocumentTest::Json;
using DocumentTest::Push;

namespace {

// One date of each kind, so a round trip that dropped or converted the kind would show up in the
// comparisons.
const Engine::DateTime Utc(2024, 6, 1, 12, 30, 15, Engine::DateTimeKind::Utc);
const Engine::DateTime Local(2023, 12, 31, 23, 59, 59, Engine::DateTimeKind::Local);

// The sample for a document made mostly of single fields and nested messages. Change relies on the
// values Fill leaves behind, so edit the two together.
struct PlayerCase {
    using Document = Player;
    using Mirror = PlayerMessage;
    static constexpr size_t EmptyDeltaBytes = 4 + 6; // the flag word, the six nested flag bytes

    static void Fill(Player& p)
    {
        // Has to come first: it sets every field from the seed, so it would overwrite the
        // particular values chosen below.
        MessageTest::Fill(p.Message(), 1);
        // A null text next to an empty one. The save form keeps them apart (null and ""), while
        // the mirror comparison reads both as "".
        p.SetUserIcon(std::nullopt);
        p.SetUsername(std::string());
        // Five billion does not fit in 32 bits, so a narrowed currency would be caught; the
        // negative diamond count does the same for a lost sign.
        p.SetGold(5'000'000'000LL);
        p.SetDiamond(-3);
        p.SetLastSignTime(Local);
        p.SetLastLogin(Utc);
        p.SetLastLogout(Local);
        p.SetRunGameTime(3600);
        p.lastRank = 12;
        auto heart = Filled<PlayerHeartMessage>(2);
        p.SetPlayerHeart(heart);
        MessageTest::Fill(*p.PaymentState(), 3);
        MessageTest::Fill(*p.PlayerEndlessRankingState(), 4);
        MessageTest::Fill(*p.TotalLevel(), 5);
        p.BattleState()->SetBattleCount(8);
        // Set so that the save form has something to show here; MirrorView drops these counters
        // from the mirror comparison.
        p.DailyDispatchTwo()->itemID = "token";
        p.DailyDispatchTwo()->itemType = ItemType::Fragment;
        p.DailyDispatchTwo()->inGameTodayCount = 4;
        auto offline = std::make_shared<PlayerOffLineRewardMessage::PlayerOffLineRewardData>();
        offline->NextCheckTime = Utc;
        offline->AccumulateReward.push_back(Reward(ItemType::Currency, "gold", 300));
        p.PlayerOffLineRewardState()->SetPlayerOffLineRewardInfo(offline);
    }
    // The prefixes given here are the ones Change returns. Of the nested messages only the heart
    // is watched, so a notification from another one would not reach the log.
    static void Watch(ChangeLog& log, Mirror& mirror)
    {
        log.WatchMessage(mirror, "Player");
        log.WatchMessage(*mirror.PlayerHeart(), "PlayerHeart");
    }
    // The result lists notifications in the order the mirror raises them, not in the order of the
    // calls: gold is set before the username, yet Player.Username is expected first. The new
    // values must differ from those of Fill, since setting an equal value sends nothing.
    static std::vector<std::string> Change(Player& p)
    {
        p.SetGold(p.Gold() + 1);
        p.SetUsername(std::string("Ada"));
        p.SetLevel(p.Level()); // unchanged: does not travel
        p.PlayerHeart()->SetAmount(3);
        return {"Player.Username", "Player.Gold", "PlayerHeart.Amount"};
    }
    static const PlayerMessage& Source(const Player& p) { return p.Message(); }
    // The daily dispatch counters' fields live on the server only.
    static nlohmann::json MirrorView(nlohmann::json j)
    {
        // Erases from a by-value copy. The tests pass both the source and the mirror through here,
        // so the counters vanish from both sides of the comparison.
        for (const char* name : {"DailyDispatchOne", "DailyDispatchTwo", "DailyDispatchThree"}) j.erase(name);
        return j;
    }
};

// The sample for a document made of keyed dictionaries, with text keys in all but ValuableItems,
// whose keys are numbers.
struct InventoryCase {
    using Document = Inventory;
    using Mirror = InventoryMessage;
    // Fill puts entries into ten dictionaries; an unchanged push must be 10 * 6 = 60 zero bytes,
    // however many entries they hold.
    static constexpr size_t EmptyDeltaBytes = 10 * 6;

    static void Fill(Inventory& inv)
    {
        inv.CharacterItems()["car_a"] = Filled<CharacterItem>(1);
        inv.CharacterItems()["car_b"] = Filled<CharacterItem>(2);
        inv.WeaponItems()["gun"] = Filled<WeaponItem>(3);
        inv.DecorateItems()["paint"] = Filled<DecorateItem>(4);
        inv.PowerupItemDataDic()["magnet"] = Filled<PowerupItem>(5);
        inv.WingmanItems()["wing"] = Filled<WingmanMessage>(6);
        inv.FragmentItems()["frag"] = Filled<FragmentItem>(7);
        // A negative key and one wider than 32 bits (140737488355327) exercise signed 64-bit keys
        // in the push and as text in the save form. Change later erases -7, so it must exist here.
        inv.ValuableItems()[-7] = Filled<ValuableItem>(8);
        inv.ValuableItems()[0x7FFFFFFFFFFFLL] = Filled<ValuableItem>(9);
        inv.HomeBuildItems()["hq"] = Filled<HomeBuildMessage>(10);
        auto market = Filled<HomeMarketMessage>(11);
        auto orders = std::make_shared<HomeMarketMessage::HomeMarketOrdersMessage>();
        orders->orderValidFlag = 3;
        orders->orders = {"gem", "pearl"};
        market->SetHomeMarketOrders(orders);
        inv.HomeMarketItems()["market"] = market;
        inv.HomeWorkshopItems()["workshop"] = Filled<HomeWorkshopMessage>(12);
    }
    static void Watch(ChangeLog& log, Mirror& mirror) { DocumentTest::WatchSections(log, mirror); }
    // One add, one field edit and one removal, each in a different dictionary. The new character
    // yields just its Add line, because the log starts watching an entry only when it handles that
    // Add.
    static std::vector<std::string> Change(Inventory& inv)
    {
        inv.AddCharacter("car_z", 1);
        inv.WeaponItems()["gun"]->SetLevel(42);
        inv.ValuableItems().erase(-7);
        return {"CharacterItems Add car_z", "WeaponItems[gun].Level", "ValuableItems Remove -7"};
    }
    static const InventoryMessageEx& Source(const Inventory& inv) { return inv.Message(); }
    static nlohmann::json MirrorView(nlohmann::json j) { return j; }
};

// The sample that mixes plain fields with dictionaries, including two of rivals that hold plain
// items rather than filled messages.
struct StateCase {
    using Document = State;
    using Mirror = StateMessage;
    // An unchanged push must be 1 + 54 = 55 zero bytes.
    static constexpr size_t EmptyDeltaBytes = 1 + 9 * 6;

    static void Fill(State& s)
    {
        s.SetAIAttackAmount(1);
        s.SetAIRobbedAmount(2);
        s.SetFakePlayerLevelID(3);
        s.SetNewFakePlayerDate(Utc);
        s.SetLevelRankRefreshDate(Local);
        auto rival = std::make_shared<FakePlayerItem>();
        rival->InstanceId = 99;
        rival->ItemName = "Rex";
        rival->BestScore = 1234;
        // The key repeats the rival's InstanceId, here and for -5 below, where the id is negative.
        s.FakePlayerItems()[99] = rival;
        s.SetRankIsNew(true);
        s.SetRankNewFakePlayerDate(Utc);
        s.SetRankRefreshDate(Local);
        auto other = std::make_shared<FakePlayerItem>();
        other->InstanceId = -5;
        other->ItemIcon = "";
        s.RankFakePlayerItems()[-5] = other;
        s.LevelStates()[1] = Filled<LevelState>(1);
        s.LevelStates()[10] = Filled<LevelState>(2);
        s.SubLevelStates()[1001] = Filled<SubLevelState>(3);
        s.AdItemStates()["ad_gold"] = Filled<AdvertisementItemState>(4);
        s.DailyPointsMissions()[1] = Filled<DailyPointMissionMessage>(5);
        s.DailyMissions()[2] = Filled<MissionMessage>(6);
        s.WeeklyMissions()[3] = Filled<MissionMessage>(7);
        s.DispatchMissions()[4] = Filled<DispatchMissionMessage>(8);
        s.LevelOffLineGridStates()[5] = Filled<LevelOffLineGridState>(9);
        s.TicktShopItems()[2] = Filled<TicktShopItemMessage>(10);
        // Sets the highest and the lowest bit. As a signed 32-bit number this would be negative,
        // so the save test can tell that the value is written as unsigned 2147483649.
        s.SetTriggerTutorialState(0x80000001u);
        // Two places depend on this 6: the save test expects it as the last value of the text, and
        // Change moves it to 7 to cause a notification.
        s.SetGameStorageFlagState(6);
    }
    static void Watch(ChangeLog& log, Mirror& mirror)
    {
        log.WatchMessage(mirror, "State");
        DocumentTest::WatchSections(log, mirror);
    }
    // The document's own field is expected before the entries of its dictionaries. The entries
    // with key 1 come from Fill; without them the lookups here would have nothing to edit.
    static std::vector<std::string> Change(State& s)
    {
        s.SetGameStorageFlagState(7);
        s.LevelStates()[1]->SetBestScore(9);
        s.DailyPointsMissions()[1]->SetState(MissionState::Underway);
        return {"State.GameStorageFlagState", "LevelStates[1].BestScore", "DailyPointsMissions[1].State"};
    }
    static const StateMessageEx& Source(const State& s) { return s.Message(); }
    static nlohmann::json MirrorView(nlohmann::json j) { return j; }
};

// Needs no state of its own: TypeParam is the case, and each test builds its document and mirror
// locally, so nothing carries over between tests.
template <class Case> class DocumentsTest : public ::testing::Test {
};
using Cases = ::testing::Types<PlayerCase, InventoryCase, StateCase>;
TYPED_TEST_SUITE(DocumentsTest, Cases);

// The first push to a new mirror must carry the whole content, since the mirror has nothing to
// fall back on.
TYPED_TEST(DocumentsTest, FreshDocumentFillsAnEmptyMirror)
{
    typename TypeParam::Document document;
    TypeParam::Fill(document);
    typename TypeParam::Mirror mirror;
    Push(document, mirror);
    EXPECT_EQ(TypeParam::MirrorView(Json(mirror)), TypeParam::MirrorView(Json(TypeParam::Source(document))));
}

TYPED_TEST(DocumentsTest, DeltaCarriesExactlyTheChangedFields)
{
    typename TypeParam::Document document;
    TypeParam::Fill(document);
    typename TypeParam::Mirror mirror;
    Push(document, mirror);
    // Watching starts after the first push, for two reasons: the initial content would otherwise
    // fill the log, and the entries to watch exist only once that push has been applied.
    ChangeLog log;
    TypeParam::Watch(log, mirror);

    const auto expected = TypeParam::Change(document);
    Push(document, mirror);
    // An exact list comparison, so an extra notification fails as surely as a missing or reordered
    // one.
    EXPECT_EQ(log.Take(), expected);
    // The log holds names and keys but no values; this comparison proves that the right values
    // arrived.
    EXPECT_EQ(TypeParam::MirrorView(Json(mirror)), TypeParam::MirrorView(Json(TypeParam::Source(document))));
}

// The first push must use up the pending changes. The second then has only zero bytes, 10 of them
// for the player, and applying it must not raise a notification.
TYPED_TEST(DocumentsTest, UnchangedDocumentSendsOnlyItsEmptyDelta)
{
    typename TypeParam::Document document;
    TypeParam::Fill(document);
    typename TypeParam::Mirror mirror;
    Push(document, mirror);
    ChangeLog log;
    TypeParam::Watch(log, mirror);
    EXPECT_EQ(Push(document, mirror), std::vector<uint8_t>(TypeParam::EmptyDeltaBytes, 0));
    EXPECT_TRUE(log.Take().empty());
}

// Text -> document -> text is exact, and a loaded document pushes the same content as the original.
TYPED_TEST(DocumentsTest, JsonSaveFormRoundTripsExactly)
{
    typename TypeParam::Document document;
    TypeParam::Fill(document);
    const std::string text = DocumentJson::ToJson(document);
    auto loaded = DocumentJson::Load<typename TypeParam::Document>(text);
    // Comparing text also covers member order, which the JSON comparison below cannot see because
    // nlohmann::json sorts its keys.
    EXPECT_EQ(DocumentJson::ToJson(*loaded), text);
    // Uses plain JSON instead of the Json helper, so a null that came back as an empty text still
    // counts as a difference.
    EXPECT_EQ(nlohmann::json(TypeParam::Source(*loaded)), nlohmann::json(TypeParam::Source(document)));

    typename TypeParam::Mirror mirror;
    Push(*loaded, mirror);
    EXPECT_EQ(TypeParam::MirrorView(Json(mirror)), TypeParam::MirrorView(Json(TypeParam::Source(document))));
}

// A push cut short at any point is an error of the buffer, never a crash.
TYPED_TEST(DocumentsTest, TruncatedPushFailsCleanly)
{
    typename TypeParam::Document document;
    TypeParam::Fill(document);
    // Written once and cut from a copy of the bytes: a second GetMessageBuffer on the same
    // document would give the empty delta rather than the full push.
    auto buffer = document.GetMessageBuffer();
    const auto bytes = buffer->ToBytes();
    // Nothing at all, a few bytes, half, and all but the last byte. The last cut shows that even
    // one missing byte is noticed.
    for (size_t keep : {size_t(0), size_t(3), bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(keep);
        auto reader = Engine::NetBuffer::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + keep));
        // A new mirror for each cut, so fields read before one failure cannot influence the next.
        typename TypeParam::Mirror mirror;
        EXPECT_THROW(mirror.Deserialize(reader), std::exception);
    }
}

TEST(DocumentJsonTest, SaveFormWritesPlainCurrenciesEnumNamesIsoDatesAndTextKeys)
{
    Player player;
    PlayerCase::Fill(player);
    // ordered_json keeps the members as they stand in the text, so begin() is the first one
    // written; nlohmann::json would give the alphabetically first instead.
    const auto p = nlohmann::ordered_json::parse(DocumentJson::ToJson(player));
    EXPECT_EQ(p.begin().key(), "LastLogin");
    EXPECT_EQ(p["LastLogin"], "2024-06-01T12:30:15.0000000Z");
    EXPECT_EQ(p["lastRank"], 12);
    EXPECT_EQ(p["Gold"], 5'000'000'000LL);
    EXPECT_EQ(p["Diamond"], -3);
    EXPECT_TRUE(p["UserIcon"].is_null());
    EXPECT_EQ(p["Username"], "");
    EXPECT_EQ(p["DailyDispatchTwo"]["itemType"], "Fragment");
    EXPECT_EQ(p["PlayerOffLineRewardState"]["PlayerOffLineRewardInfo"]["AccumulateReward"][0]["ItemType"], "Currency");
    const auto playerText = DocumentJson::ToJson(player);
    EXPECT_EQ(playerText.find('\n'), std::string::npos); // compact

    Inventory inventory;
    InventoryCase::Fill(inventory);
    // Replaces the seeded status by a known one, so that the expected enum name does not depend on
    // how the seed is spread.
    inventory.CharacterItems()["car_a"]->SetLockStatus(ItemLockStatus::Unlock);
    const auto i = nlohmann::json::parse(DocumentJson::ToJson(inventory));
    EXPECT_EQ(i["CharacterItems"]["car_a"]["LockStatus"], "Unlock");
    EXPECT_TRUE(i["ValuableItems"].contains("-7"));
    // 0x7FFFFFFFFFFF from Fill, written in decimal because JSON object keys are text.
    EXPECT_TRUE(i["ValuableItems"].contains("140737488355327"));
    EXPECT_EQ(i["FragmentItems"]["frag"]["Amount"], inventory.FragmentItems()["frag"]->Amount());

    State state;
    StateCase::Fill(state);
    const auto s = nlohmann::ordered_json::parse(DocumentJson::ToJson(state));
    EXPECT_EQ(s.begin().key(), "AIAttackAmount");
    EXPECT_EQ(s["FakePlayerItems"]["99"]["ItemName"], "Rex");
    EXPECT_TRUE(s["LevelStates"].contains("10"));
    EXPECT_EQ(s["TriggerTutorialState"], 0x80000001u);
    EXPECT_EQ(s.back(), 6); // GameStorageFlagState last
}

// Members missing from the text keep what a new document has: UserID stays unset. What was loaded
// must still be marked as changed, in the document, its message and its entries, or the first push
// would leave it out.
TEST(DocumentJsonTest, LoadingGoesThroughTheSettersAndKeepsAbsentMembers)
{
    auto player = DocumentJson::Load<Player>(R"({"Gold":12,"Level":3,"PlayerHeart":{"Capacity":9}})");
    EXPECT_EQ(player->Gold(), 12);
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(player->PlayerHeart()->Capacity(), 9);
    EXPECT_FALSE(player->UserID().has_value());
    EXPECT_EQ(player->DirtyFlags(), -1); // a new document has every bit set
    EXPECT_EQ(player->Message().DirtyFlags(), -1);

    auto state = DocumentJson::Load<State>(R"({"LevelStates":{"4":{"LevelID":4,"UnlockState":"Finish"}}})");
    ASSERT_NE(state->GetLevelState(4), nullptr);
    EXPECT_EQ(state->GetLevelState(4)->UnlockState(), LevelUnlockState::Finish);
    EXPECT_EQ(state->GetLevelState(4)->DirtyFlags(), -1);
}

TEST(DocumentJsonTest, PendingGrantsAreSavedOnlyWhileThereAreSome)
{
    State state;
    StateCase::Fill(state);
    const std::string without = DocumentJson::ToJson(state);
    EXPECT_EQ(without.find("PendingGrants"), std::string::npos) << "a save with nothing pending keeps its form";
    EXPECT_TRUE(DocumentJson::Load<State>(without)->PendingGrants().empty()) << "an absent member: nothing pending";

    state.SetPendingGrants({Reward(ItemType::Currency, "Gold_One", 400), Reward(ItemType::Fragment, "frag", 3)});
    const std::string with = DocumentJson::ToJson(state);
    const auto s = nlohmann::ordered_json::parse(with);
    EXPECT_EQ(s["PendingGrants"], nlohmann::json::parse(R"([{"ItemType":"Currency","ItemID":"Gold_One","Amount":400},
                                                           {"ItemType":"Fragment","ItemID":"frag","Amount":3}])"));
    // Collects the keys in written order to pin the place of the optional member between its two
    // neighbours.
    std::vector<std::string> keys;
    for (const auto& [key, value] : s.items()) keys.push_back(key);
    const auto at = std::find(keys.begin(), keys.end(), "PendingGrants");
    ASSERT_NE(at, keys.end());
    EXPECT_EQ(*(at - 1), "RankFakePlayerItems");
    EXPECT_EQ(*(at + 1), "LevelStates");
    const auto loaded = DocumentJson::Load<State>(with);
    ASSERT_EQ(loaded->PendingGrants().size(), 2u);
    EXPECT_EQ(loaded->PendingGrants()[0].ItemID, "Gold_One");
    EXPECT_EQ(loaded->PendingGrants()[0].Amount, 400);
    EXPECT_EQ(DocumentJson::ToJson(*loaded), with);

    // Emptying the list must bring back the earlier text exactly, so the member depends on the
    // present content and not on whether grants were ever set.
    state.PendingGrants().clear();
    EXPECT_EQ(DocumentJson::ToJson(state), without);
    EXPECT_THROW(DocumentJson::Load<State>(R"({"PendingGrants":{"a":1}})"), std::invalid_argument);
}

TEST(DocumentJsonTest, TheLuckSpinStateIsSavedOnlyWhileSet)
{
    State state;
    StateCase::Fill(state);
    const std::string without = DocumentJson::ToJson(state);
    // Searching for the shared part of the name covers PendingLuckSpinPrize and any other member
    // whose name contains it.
    EXPECT_EQ(without.find("LuckSpin"), std::string::npos) << "a save that never spun keeps its form";
    const auto old = DocumentJson::Load<State>(without);
    EXPECT_EQ(old->LastFreeLuckSpinTime(), Engine::DateTime()) << "an old save reads the zero date";
    EXPECT_FALSE(old->HasPendingLuckSpinPrize());

    Engine::DateTime at;
    ASSERT_TRUE(Engine::DateTime::TryParse("2024-03-04T09:00:00Z", at));
    state.SetLastFreeLuckSpinTime(at);
    state.SetPendingLuckSpinPrize(Reward(ItemType::Fragment, "C2_Fragment", 3));
    const std::string with = DocumentJson::ToJson(state);
    const auto loaded = DocumentJson::Load<State>(with);
    EXPECT_EQ(loaded->LastFreeLuckSpinTime(), at);
    ASSERT_TRUE(loaded->HasPendingLuckSpinPrize());
    EXPECT_EQ(loaded->PendingLuckSpinPrize().ItemID, "C2_Fragment");
    EXPECT_EQ(loaded->PendingLuckSpinPrize().Amount, 3);
    EXPECT_EQ(DocumentJson::ToJson(*loaded), with);

    // Both values must be reset for the text to match the earlier one; the zero date counts as not
    // set.
    state.ClearPendingLuckSpinPrize();
    state.SetLastFreeLuckSpinTime(Engine::DateTime());
    EXPECT_EQ(DocumentJson::ToJson(state), without);
    EXPECT_THROW(DocumentJson::Load<State>(R"({"PendingLuckSpinPrize":[1]})"), std::invalid_argument);
}

// An unset version is written as null rather than left out. The metadata numbers all differ, so
// two swapped fields would break the exact text.
TEST(DocumentJsonTest, VersionAndMetadataRoundTrip)
{
    EXPECT_STREQ(Version::CurrentVersion, "1.0.6");
    Version version;
    EXPECT_EQ(DocumentJson::ToJson(version), R"({"saveVersion":null})");
    version.saveVersion = Version::CurrentVersion;
    EXPECT_EQ(DocumentJson::ToJson(version), R"({"saveVersion":"1.0.6"})");
    EXPECT_EQ(*DocumentJson::Load<Version>(DocumentJson::ToJson(version)), version);

    Metadata metadata;
    metadata.playerDocVersion = 1;
    metadata.inventoryDocVersion = 2;
    metadata.stateDocVersion = 3;
    metadata.versionDocVersion = 4;
    const auto text = DocumentJson::ToJson(metadata);
    EXPECT_EQ(text, R"({"playerDocVersion":1,"inventoryDocVersion":2,"stateDocVersion":3,"versionDocVersion":4})");
    EXPECT_EQ(*DocumentJson::Load<Metadata>(text), metadata);
}

struct BadSave {
    const char* name;
    std::function<void()> load;
    const char* message; // exact what(), or null for any std::exception
};

TEST(DocumentJsonTest, MalformedSavesFailWithAClearError)
{
    // 4294967296 is 2^32, one more than an unsigned 32-bit key can hold. Where the message is
    // nullptr, the test only asks for a std::exception and leaves its wording open.
    const std::vector<BadSave> cases = {
        {"not an object", [] { DocumentJson::Load<Player>("[1,2]"); }, "The player document must be a JSON object"},
        {"cut text", [] { DocumentJson::Load<Inventory>(R"({"CharacterItems":{"a":)"); }, nullptr},
        {"text key where a number is needed",
         [] { DocumentJson::Load<State>(R"({"LevelStates":{"x1":{"LevelID":1}}})"); }, "Invalid key x1"},
        {"key out of range", [] { DocumentJson::Load<State>(R"({"SubLevelStates":{"4294967296":{}}})"); },
         "Invalid key 4294967296"},
        {"unknown enum name",
         [] { DocumentJson::Load<Inventory>(R"({"CharacterItems":{"a":{"LockStatus":"Open"}}})"); },
         "Requested value 'Open' was not found."},
        {"entry that is no object", [] { DocumentJson::Load<Inventory>(R"({"WeaponItems":{"gun":5}})"); },
         "The entry gun is not a message object"},
        {"nested message that is no object", [] { DocumentJson::Load<Player>(R"({"PlayerHeart":7})"); },
         "PlayerHeart must be a JSON object"},
        {"wrong value kind", [] { DocumentJson::Load<Player>(R"({"Gold":"lots"})"); }, nullptr},
        {"rival that is no object", [] { DocumentJson::Load<State>(R"({"FakePlayerItems":{"1":true}})"); },
         "The rival 1 is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.load();
            // Reached only when the load returned normally; without it a malformed save that was
            // accepted would pass unnoticed.
            ADD_FAILURE() << "expected an error";
        } catch (const std::exception& e) {
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
}

} // namespace
