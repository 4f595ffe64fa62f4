/*
 * Follows a State document into a mirror StateMessage. The message holds two 32-bit sets that
 * share one flag byte, and nine dictionaries that write their own changes on each push. A push
 * clears the message's flags but not the document's, so the tests reset those by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/State.h"
#include "tests/gamedata/DocumentTestSupport.h"
#include "tests/gamedata/MessageTestSupport.h"

using namespace Corvane::Zandrel;
using DocumentTest::ChangeLog;
using DocumentTest::Json;
using DocumentTest::Push;

namespace {
// Nine dictionaries, each writing six bytes when nothing changed: three zero 16-bit values, which
// makes 54 bytes.
constexpr size_t EmptyDeltas = 9 * 6;
}

TEST(StateDocumentTest, FreshMessageSendsTheFlagByteAndBothBitSets)
{
    State state;
    state.SetTriggerTutorialState(0x11223344u);
    StateMessage mirror;
    const auto bytes = Push(state, mirror);
    // The flag byte, then 0x11223344 with its lowest byte first, then the second set, which is
    // sent as zeros because a fresh message has all bits marked.
    const std::vector<uint8_t> head{0xFF, 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0};
    ASSERT_EQ(bytes.size(), head.size() + EmptyDeltas);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 9), head);
    EXPECT_EQ(mirror.TriggerTutorialState(), 0x11223344u);
}

TEST(StateDocumentTest, BitSetChangeMarksTheDocumentAndMessageBits)
{
    State state;
    StateMessage mirror;
    Push(state, mirror);
    state.SetDirtyFlags(0);

    state.SetTriggerTutorialState(0); // equal: nothing
    EXPECT_EQ(state.DirtyFlags(), 0);
    EXPECT_EQ(state.Message().DirtyFlags(), 0);

    state.SetTriggerTutorialState(6);
    // Document and message number the same field differently: bit 9 here is bit 0 in the message,
    // and bit 10 further down is bit 1.
    EXPECT_EQ(state.DirtyFlags(), 1 << 9);
    EXPECT_EQ(state.Message().DirtyFlags(), 1 << 0);
    ChangeLog log;
    log.WatchMessage(mirror, "State");
    const auto bytes = Push(state, mirror);
    std::vector<uint8_t> expected{0x01, 6, 0, 0, 0};
    expected.resize(expected.size() + EmptyDeltas, 0);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"State.TriggerTutorialState"});

    state.SetGameStorageFlagState(1);
    // Bit 9 is still set from before the push, while the message's word below shows only the new
    // change.
    EXPECT_EQ(state.DirtyFlags(), (1 << 9) | (1 << 10));
    EXPECT_EQ(state.Message().DirtyFlags(), 1 << 1);
}

TEST(StateDocumentTest, UnusedFlagBitsAreIgnoredOnReading)
{
    Engine::NetBuffer buffer;
    buffer.Write(uint8_t(0xFE)); // bit 0 clear, bit 1 set, the rest meaningless
    buffer.Write(uint32_t(9));
    // Three zero values for each dictionary, the form of an empty change.
    for (int i = 0; i < 9 * 3; ++i) buffer.Write(uint16_t(0));
    StateMessage mirror;
    auto reader = MessageTest::Reader(buffer);
    mirror.Deserialize(reader);
    EXPECT_EQ(mirror.GameStorageFlagState(), 9u);
    EXPECT_EQ(mirror.TriggerTutorialState(), 0u);
    // Nothing is left over, so the reader took exactly one set and the dictionaries and read no
    // fields for bits 2 to 7.
    EXPECT_EQ(reader.RemainingBits(), 0u);
}

TEST(StateDocumentTest, AddLevelItemAddsALockedLevelOnce)
{
    const Engine::DateTime now(2024, 3, 4, 5, 6, 7, Engine::DateTimeKind::Local);
    // The clock is fixed so that the start time of the new level can be compared exactly.
    Engine::Clock::Set(now);
    State state;
    state.AddLevelItem(3);
    auto level = state.GetLevelState(3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelID(), 3);
    EXPECT_EQ(level->BestStarLevel(), LevelStarNumber::None);
    EXPECT_EQ(level->LastStarLevel(), LevelStarNumber::None);
    EXPECT_EQ(level->UnlockState(), LevelUnlockState::Lock);
    EXPECT_EQ(level->BestScore(), 0);
    EXPECT_EQ(level->StartTime().Ticks(), now.Ticks());

    level->SetBestScore(50);
    // Adding a level that exists must leave it alone: same object, and the score of 50 is not
    // reset.
    state.AddLevelItem(3);
    EXPECT_EQ(state.GetLevelState(3), level);
    EXPECT_EQ(level->BestScore(), 50);
    EXPECT_EQ(state.GetLevelState(4), nullptr);
    EXPECT_EQ(state.GetSubLevelState(3), nullptr);
    // The clock setting outlives this State, so later tests need the system time back.
    Engine::Clock::UseSystemTime();
}

TEST(StateDocumentTest, RivalsAndTheirDatesNeverTravel)
{
    State state;
    StateMessage mirror;
    Push(state, mirror);
    auto rival = std::make_shared<FakePlayerItem>();
    rival->InstanceId = 42;
    state.FakePlayerItems()[42] = rival;
    state.RankFakePlayerItems()[42] = rival;
    state.SetRankRefreshDate(Engine::DateTime(2024, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc));
    state.SetAIAttackAmount(5);
    // Only the flag byte and the nine empty changes go out, so rivals, the refresh date and the
    // attack count stay on the document's side.
    EXPECT_EQ(Push(state, mirror), std::vector<uint8_t>(1 + EmptyDeltas, 0));
}

TEST(StateDocumentTest, MirrorFollowsEveryDictionary)
{
    State state;
    ChangeLog log;
    StateMessage mirror;
    DocumentTest::WatchSections(log, mirror);
    // Finds the message type from the dictionary's own pointer type, so one helper serves all
    // nine. Each call has its own seed, so contents that landed in the wrong dictionary would show
    // in the JSON comparison.
    auto fill = [](auto& dictionary, auto key, int seed) {
        using M = typename std::remove_cvref_t<decltype(dictionary)>::mapped_type::element_type;
        auto m = std::make_shared<M>();
        MessageTest::Fill(*m, seed);
        dictionary[key] = m;
    };
    fill(state.LevelStates(), 10, 1);
    fill(state.SubLevelStates(), 1001, 2);
    fill(state.AdItemStates(), std::string("ad"), 3);
    fill(state.DailyPointsMissions(), 1, 4);
    fill(state.DailyMissions(), 2, 5);
    fill(state.WeeklyMissions(), 2, 6);
    fill(state.DispatchMissions(), 3, 7);
    fill(state.LevelOffLineGridStates(), 4, 8);
    fill(state.TicktShopItems(), 2, 9);
    Push(state, mirror);
    EXPECT_EQ(Json(mirror), Json(state.Message()));
    EXPECT_EQ(log.Take().size(), 9u);

    state.WeeklyMissions().erase(2);
    state.LevelStates()[10]->SetAiName(std::string("Rex"));
    Push(state, mirror);
    EXPECT_EQ(Json(mirror), Json(state.Message()));
    // The removal was made first but is reported second: the log follows the order of the
    // dictionaries in the message. The changed name arrives as a field of the existing level, not
    // as a new entry.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"LevelStates[10].AiName", "WeeklyMissions Remove 2"}));
}
