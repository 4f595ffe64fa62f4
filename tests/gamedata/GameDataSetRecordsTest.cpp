// The records that no table loads, read through the record reader, and the tutorial flags.
#include "gamedata/model/TutorialStorageFlag.h"
#include "gamedata/tables/DeclaredRecords.h"
#include "gamedata/tables/RecordReader.h"
#include "gamedata/tables/ScreenItemRecords.h"

#include <gtest/gtest.h>

using namespace Corvane::Zandrel;

// Each record is parsed straight from JSON text, without a table around it. Members left out of
// the text keep their defaults, and the unknown member in the mail is ignored.
TEST(GameDataSetRecordsTest, RecordsWithoutATableReadTheirMembersAndKeepDefaultsForTheRest)
{
    const auto mail = nlohmann::json::parse(R"({"TemplateID": "M1", "Type": "User", "ExpireType": "AfterSend",
        "ExpireTimeSpan": "1.02:00:00", "ExpireDateTime": "2026-03-04T05:06:07Z",
        "Rewards": [{"ItemType": "Currency", "ItemID": "Gold_One", "Amount": 5}], "Unknown": 1})")
                          .get<MailTemplateData>();
    EXPECT_EQ(mail.Type, MailType::User);
    EXPECT_EQ(mail.ContentType, MailContentType::RichText); // absent: the default
    // "1.02:00:00" is one day and two hours, so 24 + 2 = 26 hours.
    EXPECT_EQ(mail.ExpireTimeSpan, Engine::TimeSpan(26 * Engine::TimeSpan::TicksPerHour));
    EXPECT_EQ(mail.ExpireDateTime.Year(), 2026);
    ASSERT_EQ(mail.Rewards.size(), 1u);
    EXPECT_EQ(mail.Rewards[0].Amount, 5);

    const auto speeds = nlohmann::json::parse(R"({"playerDefaultSpeed": 12.5,
        "difficultyRequireDistanceDatas": [{"difficultyLevel": 2, "moveDistance": 300}]})")
                            .get<CustomLevelSpeedConfig>();
    EXPECT_FLOAT_EQ(speeds.playerDefaultSpeed, 12.5f);
    ASSERT_EQ(speeds.difficultyRequireDistanceDatas.size(), 1u);
    EXPECT_EQ(speeds.difficultyRequireDistanceDatas[0].difficultyLevel, 2);

    const auto revive =
        nlohmann::json::parse(R"({"ItemID": 1, "GeneralItemPayment": {"Currency": "Diamond", "Price": 30},
        "IOSItemPayment": {"Currency": "Diamond", "Price": 40}})")
            .get<ReviveItemData>();
    // Both payments are present with different prices, so 30 shows that the general one was chosen
    // here and not the iOS one.
    EXPECT_EQ(revive.ItemPayment().Price, 30);

    const auto part = nlohmann::json::parse(R"({"ItemID": "MP1", "Category": "BackCannon",
        "AbilityValues": {"rowStart": 1, "valueList": [3, 4]}})")
                          .get<MasterPartialItemData>();
    EXPECT_EQ(part.Category, MasterPartialCategory::BackCannon);
    // rowStart 1 makes row 1 the first value of the list, so row 2 is the second one, 4.
    EXPECT_EQ(part.AbilityValues.GetValue(2), 4);

    // A wrong member type names the member.
    try {
        (void)nlohmann::json::parse(R"({"MissionID": 3, "Type": true})").get<AvatarMissionData>();
        // Reached only if the read accepts a bool as the Type; without it a missing exception
        // would pass unnoticed.
        FAIL() << "no error";
    } catch (const RecordReadError& e) {
        EXPECT_EQ(e.Member(), "Type");
    }

    // A record round-trips through its own writer.
    nlohmann::json written = part;
    // Row 1 still gives 3 after writing and reading back, so rowStart and valueList both survive
    // the trip.
    EXPECT_EQ(written.get<MasterPartialItemData>().AbilityValues.GetValue(1), 3);
}

TEST(GameDataSetRecordsTest, TutorialFlagsAreOneBitPerStage)
{
    // 258 is 256 + 2, so the two flags are separate bits and their union loses neither.
    EXPECT_EQ(static_cast<uint32_t>(TutorialStorageFlag::FirstGame | TutorialStorageFlag::ThirdGame), 258u);
    EXPECT_EQ(static_cast<uint32_t>(TutorialStorageFlag::Stage9GoUnlockWingmanAndEquip), 0x40000000u);
    // Several names separated by a comma and a space parse to the union of their bits.
    EXPECT_EQ(Engine::EnumParse<TutorialStorageFlag>("IntroWorkshop, WingmanGachaboxTwo"),
              TutorialStorageFlag::IntroWorkshop | TutorialStorageFlag::WingmanGachaboxTwo);
    EXPECT_EQ(Engine::EnumToString(TutorialStorageFlag::Leave5StateEnterHome), "Leave5StateEnterHome");
}
