#include "PlatformTestFixture.h"

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/AdsType.h"
#include "platform/IAnalyticsService.h"
#include "platform/analytics/AnalyticsData_Quelbin.h"
#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/analytics/DummyAnalytisProvider.h"
#include "platform/analytics/ServerAnalyticsRecords.h"

using Strings = std::vector<std::string>;

namespace {
struct NoFieldsRecord {
    ZANDREL_TYPE(NoFieldsRecord)
};
const std::string Custom = "CallStatic com.nimbrel.statistics.StatisticsManager.customEvent";
} // namespace

// The empty body registers a struct without fields. Its labels come out as "{}", which differs
// from the "null" sent for plain strings and enum values.
ZANDREL_REFLECT_STRUCT(NoFieldsRecord) {}

class AnalyticsTest : public PlatformFixture {
protected:
    void TearDown() override
    {
        // InstallService leaves a global service behind, so it is removed here before the next
        // test can reach it.
        Corvane::Zandrel::IAnalyticsService::Install(nullptr);
        PlatformFixture::TearDown();
    }
    static std::string Event(const std::string& name, const std::string& labels)
    {
        return Custom + "(string \"" + name + "\", string \"" + labels + "\")";
    }
};

TEST_F(AnalyticsTest, EventsReachTheSdkAsCustomEventsWithTheirFieldsAsLabels)
{
    auto manager = AnalyticsManager::Instance();
    Engine::LogCapture log;
    // The integer and the null are refused with a log line and never reach the SDK, so the list
    // below holds seven calls for the seven sends that follow them.
    manager->SendEvent(Engine::Value(int32_t{5}));
    EXPECT_TRUE(log.Contains("Invalid event type System.Int32"));
    manager->SendEvent(Engine::Value());
    EXPECT_TRUE(log.Contains("event is null"));
    // An enum value is sent under its enumerator's name, here "RewardedVideo".
    manager->SendEvent(Engine::Value::From(AdsType::RewardedVideo));
    manager->SendEvent(Engine::Value("PlainText"));
    manager->SendEvent(Engine::Value::From(UpgradeHomeBuild{"B1", 3}));
    manager->SendStandardEvent(Engine::Value::From(NoFieldsRecord{}));
    // The struct ends in an underscore because register is a C++ keyword; the event name goes out
    // without it.
    manager->SendEvent(Engine::Value::From(AnalyticsData_Quelbin::register_{"guest", "ok"}));
    // The UTC kind is what puts the Z at the end of the time label, and the fraction has seven
    // digits. Numbers are sent as quoted strings, so 2 becomes "2".
    manager->SendEvent(Engine::Value::From(
        EndLessGameStart{Engine::DateTime(2026, 5, 2, 18, 30, 0, Engine::DateTimeKind::Utc), 2}));
    manager->SendEvent(Engine::Value::From(LevelOffLineGridChange{4, 2, "None"}));
    EXPECT_EQ(Texts("customEvent"),
              (Strings{Event("RewardedVideo", "null"), Event("PlainText", "null"),
                       Event("UpgradeHomeBuild", "{\"ItemID\":\"B1\",\"Level\":\"3\"}"), Event("NoFieldsRecord", "{}"),
                       Event("register", "{\"method\":\"guest\",\"status\":\"ok\"}"),
                       Event("EndLessGameStart", "{\"Time\":\"2026-05-02T18:30:00.0000000Z\",\"TodayCount\":\"2\"}"),
                       Event("LevelOffLineGridChange", "{\"LevelID\":\"4\",\"GridID\":\"2\",\"CarID\":\"None\"}")}));
    // The manager lives on a game object that can be found by name, and Instance returns the
    // component on that object.
    EXPECT_EQ(Engine::GameObject::Find("AnalyticsManager").Get(), &manager->gameObject());
}

TEST_F(AnalyticsTest, SendAllSendsTheLastPostedEventOfEachTypeWhenItChanged)
{
    auto manager = AnalyticsManager::Instance();
    manager->PostEvent(Engine::Value::From(UpgradeCar{"Car_1"}));
    // Replaces the Car_1 event posted before it, since one pending event is kept for each type.
    // MarketSellItem is a different type and is kept beside it.
    manager->PostEvent(Engine::Value::From(UpgradeCar{"Car_2"}));
    manager->PostEvent(Engine::Value::From(MarketSellItem{"Gem"}));
    manager->SendAll();
    EXPECT_EQ(Texts("customEvent"), (Strings{Event("UpgradeCar", "{\"ItemID\":\"Car_2\"}"),
                                             Event("MarketSellItem", "{\"ItemID\":\"Gem\"}")}));

    Engine::JavaStandIn::ClearCalls();
    manager->SendAll();
    // Posting a value equal to the last one sent doesn't make it due again; the comparison is by
    // content, not by the act of posting.
    manager->PostEvent(Engine::Value::From(UpgradeCar{"Car_2"}));
    manager->SendAll();
    EXPECT_TRUE(Texts("customEvent").empty()) << "unchanged since the last send";
    manager->PostEvent(Engine::Value::From(UpgradeCar{"Car_3"}));
    manager->SendAll();
    // Only the changed type goes out: the Gem sale isn't repeated alongside Car_3.
    EXPECT_EQ(Texts("customEvent"), Strings{Event("UpgradeCar", "{\"ItemID\":\"Car_3\"}")});
}

TEST_F(AnalyticsTest, LevelsGoWithoutTheScore)
{
    auto manager = AnalyticsManager::Instance();
    manager->StartLevel("12");
    manager->FinishLevel("12", "3400");
    manager->FailLevel("13", "10");
    manager->BuyItem("gem", 1, 1.0);
    // The full call list is compared, which also proves that BuyItem makes no SDK call. The scores
    // "3400" and "10" are accepted but don't appear in the calls.
    EXPECT_EQ(Engine::JavaStandIn::CallTexts(),
              (Strings{"CallStatic com.nimbrel.statistics.StatisticsManager.startLevel(string \"12\")",
                       "CallStatic com.nimbrel.statistics.StatisticsManager.finishLevel(string \"12\")",
                       "CallStatic com.nimbrel.statistics.StatisticsManager.failLevel(string \"13\")"}));
}

TEST_F(AnalyticsTest, ServesTheServersAnalyticsService)
{
    // Must come before Current() and SendAnalyticsRecord are used, as both calls below are
    // expected to end up in this manager.
    AnalyticsManager::InstallService();
    Corvane::Zandrel::IAnalyticsService::Current().SendEvent("NewUserTutorialConfig", {{"Type", "TStart"}});
    SendAnalyticsRecord(DispatchMissionStart{7});
    Corvane::Zandrel::IAnalyticsService::Current().FinishLevel("12", "3400");
    EXPECT_EQ(Engine::JavaStandIn::CallTexts(),
              (Strings{Event("NewUserTutorialConfig", "{\"Type\":\"TStart\"}"),
                       Event("DispatchMissionStart", "{\"MissionID\":\"7\"}"),
                       "CallStatic com.nimbrel.statistics.StatisticsManager.finishLevel(string \"12\")"}));
}

TEST(AnalyticsCatalogueTest, RecordsListTheirFieldsInOrder)
{
    // Default-constructed records are enough, because only the event name and the label keys are
    // read. The order matters: it is the order in which the fields appear in the JSON.
    const std::vector<std::pair<Engine::Value, std::string>> cases = {
        {Engine::Value::From(AnalyticsData_Quelbin::qv_end_play{}),
         "qv_end_play ectype_type ectype_id ectype_name ranking duration result distance damage exp"},
        {Engine::Value::From(AnalyticsData_Quelbin::AnalyticDamage{"Boss", 40}), "AnalyticDamage senderName damagePoint"},
        {Engine::Value::From(SuccessWatchVedioAD{}), "SuccessWatchVedioAD ItemID"},
        {Engine::Value::From(EndLessRewardGet{}), "EndLessRewardGet Time NeedScore"},
    };
    for (const auto& [event, expected] : cases) {
        std::string text = AnalyticsEvent::Name(event);
        const auto labels = AnalyticsEvent::Labels(event);
        // Labels may hold nothing, so this check has to pass before the loop dereferences it.
        ASSERT_TRUE(labels);
        // Builds one line to compare: AnalyticDamage with its two keys gives "AnalyticDamage
        // senderName damagePoint".
        for (const auto& [key, value] : *labels) text += " " + key;
        EXPECT_EQ(text, expected);
    }
    EXPECT_FALSE(AnalyticsManager::CheckEventType(Engine::Type::Of<double>()));
    EXPECT_TRUE(AnalyticsManager::CheckEventType(Engine::Type::Of<UpgradeCar>()));
    DummyAnalytisProvider dummy;
    dummy.SetEnableDebug(true);
    EXPECT_TRUE(dummy.EnableDebug());
}
