// Reward entries: what each item type derives from the tables, the fly targets, the language
// refresh, the workshop-scaled gold, the swappable wrapper and the fragment's table texts.
#include <gtest/gtest.h>

#include "client/models/FragmentItemModel.h"
#include "client/models/RewardItemModel.h"
#include "client/models/RewardItemModelWrapper.h"
#include "core/numbers/BigNumberUtility.h"
#include "databinding/BooleanEvent.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Reward.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/HomeContainer.h"
#include "gamedata/text/Localization.h"
#include "tests/support/TestSupport.h"

#include <limits>
#include <string>
#include <vector>

using namespace Corvane::Zandrel;
using Target = RewardItemModel::TargetType;
using Strings = std::vector<std::string>;

namespace {

// Builds reward entries from a type, an id and an amount, or from an icon and a count, and
// compares what they show with the loaded tables and the current language. The tables, the
// localization and the engine loop are shared by the whole process, so the fixture sets them up
// before each test and puts the language and the loop back afterwards. Tests read results through
// getters, through the names raised by property changes and through captured log messages. A test
// that alters a shared table has to restore it itself.
class RewardItemModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        // The content folder has to be set before Init, which then loads the tables from the test
        // content.
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameDataSet::Instance().Init();
        // A fatal failure in SetUp keeps the test body from running, so no test works on tables
        // that were not loaded.
        ASSERT_TRUE(GameDataSet::Instance().Initialized());
        Localization::Instance().SetLanguage(Language::ENU);
    }
    void TearDown() override
    {
        // Some tests switch to Chinese. The language would otherwise carry over to whatever runs
        // next in the same process.
        Localization::Instance().SetLanguage(Language::ENU);
        Engine::EngineLoop::Reset();
    }
    // Looks the key up in the language that is current at the time of the call. An unknown key
    // gives an empty string, which could equal an empty name by accident; that is why tests also
    // check that the name is not empty.
    static std::string Text(const std::string& key)
    {
        return Localization::Instance().Get(std::string_view(key)).value_or("");
    }
};

// The names every property change raised.
Strings Changes(RewardItemModel& model, const std::function<void()>& action)
{
    Strings names;
    // A change raised without a property name means that all properties may have changed; it is
    // recorded as "*".
    Corvane::DataBinding::PropertyChangedHandler handler(
        [&names](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
            names.push_back(name ? std::string(*name) : "*");
        });
    model.AddPropertyChanged(handler);
    action();
    // The handler refers to the local list, so it must be gone before this function returns.
    model.RemovePropertyChanged(handler);
    return names;
}

TEST_F(RewardItemModelTest, EachItemTypeDerivesItsRecordsTexts)
{
    // One row of expectations. An empty icon or nameKey means that the check is skipped, not that
    // the entry's text must be empty.
    struct Case {
        ItemType type;
        std::string id;
        int32_t amount;
        std::string icon, nameKey, descKey;
        int32_t count;
        std::string collect;
        Target target, fly;
    };
    // The currency counts show the multiplication: Gold_Small is worth 500, so 3 of them count
    // 1500, and Diamond_Small is worth 60, so 2 count 120. Special items count their amount as it
    // is, so 4 stays 4. Target and fly target are separate results: Energy_One has no target but
    // flies to the energy counter.
    const std::vector<Case> cases = {
        // A currency counts amount times its record's Amount; amount itself stays as given.
        {ItemType::Currency, "Gold_Small", 3, "Icon_Gold", "Currency_Gold", "Desc_Currency_Gold", 1500, "1500",
         Target::Gold, Target::Gold},
        {ItemType::Currency, "Diamond_Small", 2, "", "", "", 120, "120", Target::Diamond, Target::Diamond},
        // A ticket flies to the ticket counter by its target, but its computed fly target is none.
        {ItemType::Currency, "Ticket_Five", 1, "", "", "", 5, "5", Target::Ticket, Target::None},
        // Amount 0: the count does not change, so its text is never set.
        {ItemType::Currency, "Gold_One", 0, "Icon_Gold", "Currency_Gold", "Desc_Currency_Gold", 0, "", Target::Gold,
         Target::Gold},
        {ItemType::SpecialItem, "Energy_One", 4, "Icon_Energy_One", "Name_Energy_One", "Desc_Energy_One", 4, "4",
         Target::None, Target::Energy},
        {ItemType::SpecialItem, "Exp_One", 1, "Icon_Exp_One", "Name_Exp", "Desc_Exp_One", 1, "1", Target::None,
         Target::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        RewardItemModel entry(Reward(c.type, c.id, c.amount));
        EXPECT_EQ(entry.Amount(), c.amount);
        EXPECT_EQ(entry.Count(), c.count);
        EXPECT_EQ(entry.CollectCount(), c.collect);
        if (!c.icon.empty()) {
            EXPECT_EQ(entry.IconName(), c.icon);
        }
        if (!c.nameKey.empty()) {
            EXPECT_EQ(entry.Name(), Text(c.nameKey));
            // Keeps the comparison above honest: with a missing key both sides would be empty and
            // equal.
            EXPECT_FALSE(entry.Name().empty());
            EXPECT_EQ(entry.Desc(), Text(c.descKey));
        }
        EXPECT_EQ(entry.GetTargetType(), c.target);
        EXPECT_EQ(entry.FlyTargetType(), c.fly);
        EXPECT_TRUE(entry.LocalizationData());
    }
}

TEST_F(RewardItemModelTest, AHugeCurrencyRewardCountsAtMostTheLargestCount)
{
    // 5000 gold a unit: a count past the 32-bit range is held at its top instead of turning negative.
    RewardItemModel entry(Reward(ItemType::Currency, "Gold_Big", 1000000));
    // 1000000 times 5000 is 5000000000, while the largest 32-bit count is 2147483647. The amount
    // keeps the value it was given.
    EXPECT_EQ(entry.Count(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(entry.Amount(), 1000000);
}

TEST_F(RewardItemModelTest, TypesWithoutADerivationLogAndChangeNothing)
{
    for (ItemType type : {ItemType::Heart, ItemType::PlayerExp, ItemType::HomeMarketGrid}) {
        // A new capture for each type, so a message logged for one cannot satisfy the check for
        // the next.
        Engine::LogCapture log;
        RewardItemModel entry(Reward(type, "Heart_One", 5));
        EXPECT_EQ(entry.Count(), 0);
        EXPECT_EQ(entry.CollectCount(), "");
        EXPECT_EQ(entry.IconName(), "");
        EXPECT_EQ(entry.Name(), "");
        EXPECT_EQ(entry.GetTargetType(), Target::None);
        EXPECT_TRUE(log.Contains("Invalid ItemType.")) << Engine::EnumToString(type);
    }
    // An ad reward changes nothing and says nothing.
    Engine::LogCapture log;
    // Count stays 0 although the amount is 2, and the missing log line is what separates this type
    // from the three above.
    RewardItemModel ad(Reward(ItemType::Advertisement, "Ad", 2));
    EXPECT_EQ(ad.Count(), 0);
    EXPECT_FALSE(log.Contains("Invalid ItemType."));
}

TEST_F(RewardItemModelTest, AReputationRewardShowsTheCounterAndFliesToIt)
{
    // Stage and level-master rewards grant reputation; their entries are not left blank.
    Engine::LogCapture log;
    // The count equals the amount, and the name comes from a text key of the garage menu.
    RewardItemModel entry(Reward(ItemType::Reputation, "Reputation", 60));
    EXPECT_EQ(entry.Count(), 60);
    EXPECT_EQ(entry.CollectCount(), "60");
    EXPECT_EQ(entry.IconName(), "Icon_Reputation");
    EXPECT_EQ(entry.Name(), Text("GarageMenu_Score"));
    EXPECT_FALSE(entry.Name().empty());
    EXPECT_EQ(entry.GetTargetType(), Target::Reputation);
    EXPECT_FALSE(log.Contains("Invalid ItemType."));
}

TEST_F(RewardItemModelTest, AMissingRecordLeavesTheEntryAsItWas)
{
    Engine::LogCapture log;
    // This constructor takes icon and count directly, which gives the failed lookup something to
    // overwrite. If the count were set before the record was found, it would read 3 instead of 7.
    RewardItemModel entry("Icon_Keep", 7);
    entry.SetRewardItemInfo(ItemType::PowerupItem, "NoSuchPowerup", 3);
    EXPECT_EQ(entry.IconName(), "Icon_Keep");
    EXPECT_EQ(entry.Count(), 7);
    EXPECT_TRUE(log.Contains("PowerupItemData is null. PowerupItemData = NoSuchPowerup"));
}

TEST_F(RewardItemModelTest, AllCountShortensFromAThousand)
{
    // 999 is the last count shown in full.
    RewardItemModel small("Icon", 999);
    EXPECT_EQ(small.AllCount(), "999");
    RewardItemModel large("Icon", 1500);
    // The expected text comes from the same converter with the same limit of 1000, so this pins
    // the choice of converter and not its exact output. The next check makes sure that the text
    // really was shortened.
    EXPECT_EQ(large.AllCount(),
              Corvane::BigNumberUtility::ConvertBigNumberToString(Corvane::BigNumber(1500), 1000, false));
    EXPECT_NE(large.AllCount(), "1500");
    EXPECT_EQ(large.CollectCount(), "1500");
}

TEST_F(RewardItemModelTest, DoFlyRaisesUnlessATargetIsAskedForAndMissing)
{
    RewardItemModel entry("Icon", 1);
    std::vector<bool> raised;
    auto sub = entry.FlyEvent()->Subscribe([&raised](bool value) { raised.push_back(value); });
    // No target has been set yet, and true asks for one, so nothing is raised. With false the
    // entry flies regardless.
    entry.DoFly(true);
    EXPECT_TRUE(raised.empty());
    entry.DoFly(false);
    entry.SetTargetType(Target::Energy);
    entry.DoFly(true);
    // Two events from three calls. The value raised is true in both cases and does not repeat the
    // argument of DoFly.
    EXPECT_EQ(raised, (std::vector<bool>{true, true}));
}

TEST_F(RewardItemModelTest, ALanguageSwitchDerivesTheNamesAgain)
{
    // This entry comes from a Reward and can be derived again; the next one was given its icon and
    // count, so a switch must leave its name and count alone.
    RewardItemModel derived(Reward(ItemType::Currency, "Gold_Small", 1));
    RewardItemModel given("Icon_Gold", 9);
    given.SetName("Hand made");
    // A copy taken before the switch, since Name() gives the Chinese text afterwards.
    const std::string english = derived.Name();
    Localization::Instance().SetLanguage(Language::CHS);
    const std::string chinese = Text("Currency_Gold");
    // If both languages had the same text, the checks below would pass without any refresh.
    ASSERT_NE(chinese, english) << "the tables need a translation of the gold name";
    EXPECT_EQ(derived.Name(), chinese);
    EXPECT_EQ(derived.Count(), 500) << "the count is set again to the same value";
    EXPECT_EQ(given.Name(), "Hand made");
    EXPECT_EQ(given.Count(), 9);
}

TEST_F(RewardItemModelTest, AnEntryDroppedBeforeALanguageSwitchIsNotCalled)
{
    {
        // Destroyed at the end of this block, so it must have given up its subscription to the
        // language change by then.
        RewardItemModel gone(Reward(ItemType::Currency, "Gold_One", 1));
    }
    Localization::Instance().SetLanguage(Language::CHS); // a dangling subscriber would crash under ASan
    SUCCEED();
}

TEST_F(RewardItemModelTest, WorkshopGoldCountsMinutesOfOutputInSinglePrecision)
{
    const auto& data = GameDataSet::Instance();
    const auto level = data.GetHomeWorkshopLevelData(1);
    ASSERT_TRUE(level && data.homeWorkshopData && data.homeWorkshopData->RewardMinute > 0);
    // For workshop gold the amount is a number of minutes, here 30, and not a number of pieces.
    RewardItemModel entry(Reward(ItemType::Currency, "Gold_Workshop_30", 30));
    Strings names = Changes(entry, [&] { entry.RefreshUseWorkshopRewardCount(); });
    // Divides first and then multiplies, in float, exactly as the entry must. With an output of
    // 100 in 7 minutes, for example, that is about 14.2857 a minute and 428.57 in 30 minutes,
    // which the cast cuts to 428. Another order or double precision could end one off near a whole
    // number.
    const float perMinute =
        static_cast<float>(level->RewardAmount.ToInt32()) / static_cast<float>(data.homeWorkshopData->RewardMinute);
    EXPECT_EQ(entry.Count(), static_cast<int32_t>(perMinute * 30.0f));
    // The refresh also swaps the item: from here on the entry carries the id of plain gold.
    EXPECT_EQ(entry.ItemID(), "Gold_One");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "*") << "every property is announced at the end";
}

TEST_F(RewardItemModelTest, AWorkshopWithoutAProductionPeriodCountsNoGold)
{
    // A period of 0 minutes would divide by zero and turn an infinite count into an integer.
    auto& data = GameDataSet::Instance();
    const auto shipped = data.homeWorkshopData;
    ASSERT_TRUE(shipped);
    // Works on a copy, so the record that the rest of the process shares is never modified.
    auto broken = std::make_shared<HomeWorkshopData>(*shipped);
    broken->RewardMinute = 0;
    data.homeWorkshopData = broken;
    Engine::LogCapture log;
    RewardItemModel entry(Reward(ItemType::Currency, "Gold_Workshop_30", 30));
    entry.RefreshUseWorkshopRewardCount();
    // Put back before the checks, so that the shared tables are whole again whatever the checks
    // find.
    data.homeWorkshopData = shipped;
    EXPECT_EQ(entry.Count(), 0);
    EXPECT_TRUE(log.Contains("Workshop reward count: no workshop output at level 1"))
        << testing::PrintToString(log.Messages());
}

TEST_F(RewardItemModelTest, TheWrapperForwardsItsSourceAndSwitchesAtOnce)
{
    // Without a source the wrapper answers with defaults, so callers need no null check of their
    // own.
    RewardItemModelWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.ValidSource());
    EXPECT_EQ(wrapper.Count(), 0);
    EXPECT_EQ(wrapper.Name(), "");
    auto real = std::make_shared<RewardItemModel>(Reward(ItemType::Currency, "Gold_Small", 2));
    Strings names;
    Corvane::DataBinding::PropertyChangedHandler handler(
        [&names](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
            names.push_back(name ? std::string(*name) : "*");
        });
    wrapper.AddPropertyChanged(handler);
    wrapper.ReplaceSource(real);
    // Switching the source raises one change for everything instead of one for each property.
    EXPECT_EQ(names, Strings{"*"});
    EXPECT_TRUE(wrapper.ValidSource());
    EXPECT_EQ(wrapper.Count(), 1000);
    EXPECT_EQ(wrapper.Name(), real->Name());
    names.clear();
    real->SetCount(7);
    // The wrapper passes on both names in the order the source raised them: the count, then the
    // text derived from it.
    EXPECT_EQ(names, (Strings{"Count", "CollectCount"}));
    // The old source no longer reaches the wrapper.
    auto other = std::make_shared<RewardItemModel>("Icon", 1);
    wrapper.ReplaceSource(other);
    names.clear();
    // The old source is still alive and still raises changes, so an empty list proves that the
    // wrapper let go of it.
    real->SetCount(8);
    EXPECT_TRUE(names.empty());
    // Needed because locals are destroyed in reverse order: the list of names goes before the
    // wrapper, which would be left holding a handler that refers to it.
    wrapper.RemovePropertyChanged(handler);
}

TEST_F(RewardItemModelTest, AFragmentShowsItsRowsNameAndIcon)
{
    const auto& fragments = GameDataSet::Instance().fragmentItemDataDictionary;
    ASSERT_FALSE(fragments.Empty());
    // Takes the first row of the table instead of a fixed id, so the test does not depend on a
    // particular fragment being present.
    const auto& row = *fragments.First()->second;
    auto item = std::make_shared<FragmentItem>();
    // The item carries just the id; name and icon have to come from the table row found by it.
    item->SetItemID(row.ItemID());
    FragmentItemModel model(item);
    EXPECT_EQ(model.IconName(), row.IconName);
    EXPECT_EQ(model.Name(), Text(row.Name));
    EXPECT_FALSE(model.Name().empty());
    auto unknown = std::make_shared<FragmentItem>();
    unknown->SetItemID(std::string("NoSuchFragment"));
    // An id without a row gives empty texts and no failure.
    FragmentItemModel none(unknown);
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.IconName(), "");
}

} // namespace
