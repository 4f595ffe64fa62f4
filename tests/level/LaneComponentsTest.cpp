/*
 * Checks the road parts that decide which neighbouring lane a car may switch to: LaneSegment,
 * which replaces a lane's neighbours from a control point on, and LaneSwitchTrigger, which locks
 * sides of the player's mover while a car is inside a sensor. Both share one SegmentType enum and
 * restore their recorded type on enable. The last test copies a chunk and runs a mover from the
 * original into the copy, which works only if the copied links point inside the copy.
 */
#include "RoadTestSupport.h"
#include "core/scene/SensorController.h"
#include "core/scene/TagManager.h"
#include "engine/physics/Collider.h"
#include "level/player/PlayerController.h"
#include "level/road/LaneSegment.h"
#include "level/road/LaneSwitchTrigger.h"

namespace RoadTest {

using T = LaneSegment::SegmentType;

class LaneComponentsTest : public RoadFixture {};

TEST_F(LaneComponentsTest, SegmentOverridesTheSidesItsTypeNames)
{
    // The chunk starts at z 0 and is 20 long. Index 2 is the centre lane, with lanes 1 and 3
    // beside it, and control point 1 is the middle one.
    TestChunk road = MakeChunk("C0", 0, 20);
    auto segment = Cp(road.Spline(2), 1).gameObject().AddComponent<LaneSegment>();
    EXPECT_EQ(segment->parentLane, road.lanes[2]);
    EXPECT_EQ(segment->type, T::OverrideBoth);
    // rightSpline stays empty, so the cases below can tell an override with nothing from no
    // override: OverrideRight must give no lane, whereas None must give lane 3.
    segment->leftSpline = road.Spline(0);
    struct Case {
        T type;
        Ref<Spline> left;
        Ref<Spline> right;
    };
    const Case cases[] = {
        {T::None, road.Spline(1), road.Spline(3)},
        {T::OverrideLeft, road.Spline(0), road.Spline(3)},
        {T::OverrideRight, road.Spline(1), Ref<Spline>()}, // overridden with nothing: no lane there
        {T::OverrideBoth, road.Spline(0), Ref<Spline>()},
    };
    for (const Case& c : cases) {
        segment->type = c.type;
        EXPECT_EQ(segment->LeftSpline(), c.left) << static_cast<int>(c.type);
        EXPECT_EQ(segment->RightSpline(), c.right) << static_cast<int>(c.type);
        EXPECT_EQ(segment->LeftLaneSwitchable(), static_cast<bool>(c.left));
        EXPECT_EQ(segment->RightLaneSwitchable(), static_cast<bool>(c.right));
    }
}

TEST_F(LaneComponentsTest, SegmentAndTriggerReturnToTheirFirstTypeOnEachEnable)
{
    // Set up while inactive, as a pooled template is; the first enable records the type.
    auto go = GameObject::Create("Pooled");
    go->SetActive(false);
    auto segment = go->AddComponent<LaneSegment>();
    auto trigger = go->AddComponent<LaneSwitchTrigger>();
    segment->type = T::OverrideLeft;
    trigger->overrideType = T::OverrideRight;
    go->SetActive(true);
    EXPECT_TRUE(segment->savedOverrideType);
    EXPECT_EQ(segment->savedType, T::OverrideLeft);
    EXPECT_TRUE(trigger->savedOverrideType);
    EXPECT_EQ(trigger->savedType, T::OverrideRight);

    segment->type = T::None; // changed during a run
    trigger->overrideType = T::OverrideBoth;
    go->SetActive(false);
    // Disabling alone restores nothing; the recorded type comes back with the next enable. A
    // pooled object can therefore be changed during a run and still start the next one as it was
    // set up.
    EXPECT_EQ(segment->type, T::None);
    go->SetActive(true);
    EXPECT_EQ(segment->type, T::OverrideLeft);
    EXPECT_EQ(trigger->overrideType, T::OverrideRight);
}

TEST_F(LaneComponentsTest, SwitchTriggerLocksThePlayerMoverWhileInside)
{
    TestChunk road = MakeChunk("C0", 0, 20);
    auto player = MakeMover("Player", 4.0f);
    player->Init(road.Spline(2), Vector3(0, 0, 0));
    // The trigger is given no reference to this object. It has to find the active player car
    // itself, which the last two steps of the test rely on.
    auto playerCar = GameObject::Create("PlayerCar")->AddComponent<PlayerController>();
    playerCar->locomotion = player;

    auto sensorObject = GameObject::Create("Sensor");
    auto sensor = sensorObject->AddComponent<SensorController>();
    sensor->targetTags = {TagManager::Player};
    auto triggerObject = GameObject::Create("Trigger");
    auto trigger = triggerObject->AddComponent<LaneSwitchTrigger>();
    trigger->overrideType = T::OverrideLeft;
    trigger->lockSwitchSensor = sensor;
    auto car = GameObject::Create("Car");
    car->SetTag(TagManager::Player);
    auto collider = car->AddComponent<Engine::BoxCollider>();

    Frames(1); // the trigger subscribes before its first frame
    // Calls the sensor's handler directly, so no physics step is needed. The car's tag matches
    // targetTags, and the event goes on from the sensor to the trigger and then to the player's
    // mover.
    sensor->HandleTriggerEnter(*collider);
    EXPECT_EQ(player->triggerOverrideControl, T::OverrideLeft);
    // OverrideLeft means something different here than on a segment: it closes the left side
    // instead of replacing the left neighbour. Lane 2 has neighbours on both sides, so the lock is
    // the only reason for the false.
    EXPECT_FALSE(player->LeftLaneSwitchable());
    EXPECT_TRUE(player->RightLaneSwitchable());
    sensor->HandleTriggerExit(*collider);
    EXPECT_EQ(player->triggerOverrideControl, T::None);
    EXPECT_TRUE(player->LeftLaneSwitchable());

    // The exit above left the lock at None, so a value still at None after a direct LockSwitch
    // call shows that the mover was not touched.
    playerCar->locomotion = nullptr; // a player car without a mover: nothing to lock
    trigger->LockSwitch(*collider);
    EXPECT_EQ(player->triggerOverrideControl, T::None);
    playerCar->locomotion = player;
    playerCar->gameObject().SetActive(false); // no player car: nothing to lock
    trigger->LockSwitch(*collider);
    EXPECT_EQ(player->triggerOverrideControl, T::None);
}

TEST_F(LaneComponentsTest, CopiedChunkKeepsItsOwnLaneLinksAndCarriesTheMover)
{
    TestChunk original = MakeChunk("C0", 0, 10);
    auto segment = Cp(original.Spline(2), 1).gameObject().AddComponent<LaneSegment>();
    segment->type = T::OverrideRight;
    // Points two lanes to the right, past the direct neighbour, so the copy's override cannot be
    // mistaken for the lane's ordinary right link.
    segment->rightSpline = original.Spline(4);

    auto copyObject =
        Engine::Object::Instantiate(original.chunk->gameObject(), Vector3(0, 0, 10), Engine::Quaternion::identity());
    auto copy = copyObject->GetComponent<Chunk>();
    ASSERT_TRUE(copy && copy->centerLane);
    Ref<Lane> center = copy->centerLane;
    EXPECT_NE(center, original.lanes[2]);
    EXPECT_NE(center->leftSpline, original.Spline(1));
    // One step left and one step right must lead back to the same lane, which proves that the
    // links were redirected inside the copy and not merely cleared.
    EXPECT_EQ(Lane::Of(center->leftSpline)->rightSpline, center->spline());
    Ref<Spline> copiedCenter = center->spline();
    Frames(1); // the copy's splines initialise
    auto copiedSegment = LaneSegment::Of(copiedCenter->ControlPoints().at(1));
    ASSERT_TRUE(copiedSegment);
    EXPECT_EQ(copiedSegment->parentLane, center);
    // The override must lead to the copy's own lane 4, reached here as the right neighbour of the
    // right neighbour of the centre.
    EXPECT_EQ(Lane::Of(copiedSegment->RightSpline()), Lane::Of(Lane::Of(center->rightSpline)->rightSpline));

    // Joins the end of the original at z 10 to the start of the copy. The mover does 8 x 0.25 = 2
    // a frame, so four frames take it from 4 to 12.
    ConnectChunks(*original.chunk, *copy);
    auto mover = MakeMover("Mover", 8.0f);
    mover->Init(original.Spline(2), Vector3(0, 0, 4));
    Frames(4); // 12
    EXPECT_EQ(mover->CurrentSpline(), copiedCenter);
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 12));
    Frames(2); // 16: the copy's middle point is passed
    EXPECT_EQ(mover->currentLaneSegment, copiedSegment);
}

} // namespace RoadTest
