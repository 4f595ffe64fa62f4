/*
 * Pins the names and numbers of the game's enums as the reflection helpers report them, because
 * saved text uses the names and the buffer carries the integers. Some tests compare whole tables
 * or member counts, others single spellings and values, and the last ones follow enum values
 * through NetBuffer, the type registry and JSON. The odd spellings are part of what is checked, so
 * correcting one in the enum would fail here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/util/JsonExtension.h"
#include "core/records/NetBufferExtension.h"
#include "engine/reflection/Reflection.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

using namespace Corvane::Zandrel;

namespace {
// Joins the members as "name=value " in the order EnumMembers gives them. Each one ends with a
// space, the last included, which is why the expected tables do too.
template <class E> std::string Names()
{
    std::string out;
    for (const auto& m : Engine::EnumMembers<E>()) out += std::string(m.name) + "=" + std::to_string(m.value) + " ";
    return out;
}
} // namespace

TEST(EnumsTest, MembersAndValuesAsTheDataSpellsThem)
{
    // A few full tables (the spellings saved files and tables depend on).
    EXPECT_EQ(Names<ItemType>(), "None=0 Currency=1 Advertisement=2 PowerupItem=3 Character=4 Weapon=5 Decorate=6 "
                                 "SpecialItem=7 Package=8 Heart=9 PlayerExp=10 UnlockCharacter=11 Wingman=12 "
                                 "Wingman_Right=13 Fragment=14 Payment=15 HomeDefCannon=16 ValuableItem=17 "
                                 "Reputation=18 HomeMarketGrid=19 ");
    EXPECT_EQ(Names<FragmentCatgory>(), "Other=0 Car=1 Wingman=2 ScrapMetal=3 DispatchToken=4 ");
    EXPECT_EQ(Names<AdsItemSate>(), "CountDown=0 CountDownComplete=1 Finish=2 ");
    EXPECT_EQ(Names<MasterPartialCategory>(), "ForntCannon=0 LeftCannon=1 RightCannon=2 BackCannon=3 Armor=4 ");
    // The two names stand side by side in the text, so no member lies between 12 and 15.
    EXPECT_NE(Names<InventoryResult>().find("NeedOnline=12 ReachMaxLevel=15 "), std::string::npos);
    // Counts stand in for full tables here: they catch a member added or removed, but not one
    // renamed.
    EXPECT_EQ(Engine::EnumMembers<KPIType>().size(), 45u);
    EXPECT_EQ(Engine::EnumMembers<AdCategory>().size(), 18u);
    EXPECT_EQ(Engine::EnumMembers<LadderTournamentGroup>().size(), 31u);
    EXPECT_EQ(Engine::EnumMembers<InventoryResult>().size(), 29u);
    EXPECT_EQ(Engine::EnumMembers<LevelResult>().size(), 19u);
}

TEST(EnumsTest, SpellingsAndValuesThatMatter)
{
    EXPECT_EQ(Engine::EnumName(static_cast<KPIType>(21)), "KillPoliceCarr_Accumulative");
    EXPECT_EQ(Engine::EnumName(KPIType::ComplateGameCount), "ComplateGameCount");
    EXPECT_EQ(static_cast<int>(KPIType::StartNormalLevel), 44);
    EXPECT_EQ(static_cast<int>(ValuableItemType::V20), 524288);
    EXPECT_EQ(static_cast<int>(LadderTournamentGroup::Ace), 30);
    EXPECT_EQ(static_cast<int>(LadderTournamentGroup::Gold1), 14);
    EXPECT_EQ(static_cast<int>(SpendAssetType::BuyHeartCapacity), 12);
    EXPECT_EQ(static_cast<int>(InventoryResult::ReachMaxLevel), 15);
    // 13 falls in the gap of the numbering, and a cast to the enum does not make it a defined
    // member.
    EXPECT_FALSE(Engine::EnumIsDefined(static_cast<InventoryResult>(13)));
    EXPECT_EQ(static_cast<int>(InventoryResult::Fail), 30);
    EXPECT_EQ(Engine::EnumName(LevelResult::ALreadyUnlockChapter), "ALreadyUnlockChapter");
    EXPECT_EQ(Engine::EnumName(EPowerupRes::CurrenyNotEnough), "CurrenyNotEnough");
    EXPECT_EQ(Engine::EnumName(static_cast<ViewAdResult>(0)), "Finished");
    EXPECT_FALSE(Engine::EnumParse<ViewAdResult>("Success").has_value());
}

TEST(EnumsTest, FlagsCombineAndTravelAsTheirInteger)
{
    // V1 is 1 and V3 is 4, so together they make the 5 read back below.
    const ValuableItemType v = ValuableItemType::V1 | ValuableItemType::V3;
    Engine::NetBuffer b;
    Corvane::NetBufferExtension::WriteEnum(b, v);
    // Rewinds to the start, so that the read below returns the integer just written.
    b.SetPosition(0);
    EXPECT_EQ(b.ReadInt32(), 5);
    EXPECT_EQ(Engine::EnumToString(v), "V1, V3");
    EXPECT_TRUE(Engine::Type::Of<TicketShopItemFlag>().IsFlagsEnum());
    EXPECT_TRUE(Engine::Type::Of<BattleWinType>().IsFlagsEnum());
}

TEST(EnumsTest, RegisteredByFullNameAndWrittenByNameInJson)
{
    const Engine::Type* t = Engine::TypeRegistry::Find("Corvane.Zandrel.HomeBuildType");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EnumValueOf("RadarStation"), 7);
    EXPECT_NE(Engine::TypeRegistry::Find("Corvane.Zandrel.ChallengeMissionResult"), nullptr);

    const std::string text = Corvane::JsonExtension::ToJson(std::vector<ItemType>{ItemType::Wingman_Right},
                                                            Corvane::Formatting::None, {true});
    EXPECT_EQ(text, R"(["Wingman_Right"])");
    // Reading accepts a name or a number within the same list: 4 becomes Character.
    EXPECT_EQ(Corvane::JsonExtension::FromJson<std::vector<ItemType>>(R"(["Fragment", 4])"),
              (std::vector<ItemType>{ItemType::Fragment, ItemType::Character}));
}
