// Lanes by x and back, and the scene's list of avoid items.
#include "LevelFixture.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "level/road/AvoidItems.h"
#include "level/road/RoadHelper.h"

#include <gtest/gtest.h>

#include <limits>

// These cases fit lane edges 1.575 apart, at -2.575, -1, 0.575 and 2.15, so the edges are not
// midway between the lane centres: 0.57 is still lane 2 although 0.58 is lane 3. An x exactly on
// -1 belongs to the lane on its right.
TEST(RoadHelperTest, LaneOfX)
{
    struct Case {
        float x;
        int32_t lane;
    };
    // The largest floats are here because a value too big for int32_t must be clamped before it is
    // converted; converting it first is undefined in C++.
    for (const Case c :
         {Case{0.0f, 2}, Case{-1.0f, 2}, Case{-1.0001f, 1}, Case{0.58f, 3}, Case{0.57f, 2}, Case{3.15f, 4},
          Case{2.14f, 3}, Case{-2.58f, 0}, Case{-3.15f, 0}, Case{-100.0f, 0}, Case{100.0f, 4},
          Case{std::numeric_limits<float>::max(), 4}, Case{-std::numeric_limits<float>::max(), 0}})
        EXPECT_EQ(RoadHelper::calculateLane(c.x), c.lane) << c.x;
}

TEST(RoadHelperTest, CentreOfLaneClampsAndMapsBack)
{
    EXPECT_FLOAT_EQ(RoadHelper::calcuateXFromLane(2), 0.0f);
    // Lanes outside 0 to 4 take the centre of the nearest outer lane, so -3 answers as lane 0 and
    // 9 as lane 4.
    EXPECT_FLOAT_EQ(RoadHelper::calcuateXFromLane(-3), -3.15f);
    EXPECT_FLOAT_EQ(RoadHelper::calcuateXFromLane(9), 3.15f);
    EXPECT_FLOAT_EQ(RoadHelper::calcuateXFromLane(1), -1.575f);
    // Holds although the edges are off centre: lane 1's centre, -1.575, lies between -2.575 and
    // -1.
    for (int32_t lane = 0; lane < 5; ++lane)
        EXPECT_EQ(RoadHelper::calculateLane(RoadHelper::calcuateXFromLane(lane)), lane);
}

class AvoidItemsTest : public LevelFixture {};

TEST_F(AvoidItemsTest, ItemsAreListedWhileEnabledOnceInRegistrationOrder)
{
    auto manager = Engine::GameObject::Create("Fodder")->AddComponent<FodderSpawnerManager>();
    auto a = Engine::GameObject::Create("A")->AddComponent<NavAIAvoidItem>();
    auto b = Engine::GameObject::Create("B")->AddComponent<NavAIAvoidItem>();
    b->avoidObjType = AvoidItemType::Enemy;
    ASSERT_EQ(manager->spawnObjects.size(), 2u);
    // Adding the component has already registered the item, so this is a second registration of
    // the same object.
    FodderSpawnerUtility::RegisterCreater(Engine::Ref<INavAIAvoidItem>(a.Get()));
    EXPECT_EQ(manager->spawnObjects.size(), 2u) << "twice keeps one entry";
    // Disabling removes the entry and enabling appends it again, so a moves behind b and index 0
    // becomes the Enemy item.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    ASSERT_EQ(manager->spawnObjects.size(), 2u);
    EXPECT_EQ(manager->spawnObjects[0]->AvoidObjType(), AvoidItemType::Enemy);
    EXPECT_EQ(manager->spawnObjects[1]->AvoidObject(), Engine::Ref<Engine::GameObject>(&a->gameObject()));
    EXPECT_FALSE(manager->spawnObjects[1]->AvoidZOffsetRange().useZOffset);
    // An empty reference removes nothing; the drop from two entries to one comes from disabling b
    // alone.
    FodderSpawnerUtility::UnRegisterCreater({});
    b->SetEnabled(false);
    EXPECT_EQ(manager->spawnObjects.size(), 1u);
}

TEST_F(AvoidItemsTest, WithoutAManagerRegistrationDoesNothing)
{
    // The capture has to exist before the item is added, because the message is logged while the
    // component is being enabled.
    Engine::LogCapture log;
    auto a = Engine::GameObject::Create("A")->AddComponent<NavAIAvoidItem>();
    EXPECT_TRUE(log.Contains("Can not find FodderSpawnerManager instance"));
    auto manager = Engine::GameObject::Create("Fodder")->AddComponent<FodderSpawnerManager>();
    EXPECT_TRUE(manager->spawnObjects.empty()) << "an item enabled before the manager is not listed later";
}

TEST_F(AvoidItemsTest, RampItemGivesItsTypeThroughTheInterface)
{
    auto go = Engine::GameObject::Create("Ramp");
    go->AddComponent<FodderRampItem>()->type = FodderRampType::Slope;
    // The lookup is by interface type, so it finds the component without naming FodderRampItem.
    Engine::Ref<IFodderRamp> ramp = go->GetComponent<IFodderRamp>();
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->RampType(), FodderRampType::Slope);
}
