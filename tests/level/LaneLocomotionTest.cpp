/*
 * Tests LaneLocomotion, which moves an object along the splines of a road's lanes. A mover is
 * placed with Init, then advances by speed times frame time, crosses into connected chunks,
 * reports control points and can blend over to a neighbouring lane. Placement waits until the
 * spline is initialised, so most tests run a frame before they check positions or begin a switch.
 * Expected positions are worked out from frames of 0.25 s unless a test passes another time.
 */
#include "RoadTestSupport.h"
#include "engine/Time.h"
#include "level/road/LaneSegment.h"

#include <cmath>

namespace RoadTest {

using Dir = LaneLocomotion::SwitchDirection;
using Engine::LogCapture;
using Engine::Quaternion;

// Lanes lie 2 apart, with index 2 at x 0: lane 0 is at x -4, lane 1 at -2 and lane 3 at 2. Each
// lane has control points at its start, middle and end, so a chunk of length 20 has its middle
// point at z 10.
class LaneLocomotionTest : public RoadFixture {};

TEST_F(LaneLocomotionTest, SpeedSetterKeepsDirectionForTinyChanges)
{
    struct Case {
        float start;
        float set;
        float speed;
        int32_t direction;
    };
    // A change counts when it differs from the current speed by at least 0.001, and only then is
    // the direction worked out again. The threshold cases start from 0, where the difference is
    // exactly the value set and rounding cannot tip the result.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 1},                                   // unchanged: forward by default
        {0.0f, -5.0f, -5.0f, -1},                                // backward
        {-5.0f, 0.0f, 0.0f, 1},                                  // 0 counts as forward
        {-5.0f, -5.0005f, -5.0f, -1},                            // below 0.001: ignored
        {0.0f, 0.0009f, 0.0f, 1},     {0.0f, -0.0009f, 0.0f, 1}, // ignored, so the direction stays forward
        {0.0f, -0.001f, -0.001f, -1},                            // exactly 0.001: taken
        {0.0f, -0.002f, -0.002f, -1}, {3.0f, 7.0f, 7.0f, 1},
    };
    for (const Case& c : cases) {
        auto mover = MakeMover("Mover", c.start);
        mover->SetSpeed(c.set);
        EXPECT_FLOAT_EQ(mover->Speed(), c.speed) << c.start << " -> " << c.set;
        EXPECT_FLOAT_EQ(mover->AbsSpeed(), std::abs(c.speed));
        EXPECT_EQ(mover->currentDirection, c.direction) << c.start << " -> " << c.set;
        EXPECT_EQ(mover->targetDirection, c.direction);
    }
}

TEST_F(LaneLocomotionTest, PlacementWaitsForTheSplineThenFollowsIt)
{
    // The last argument leaves the splines uninitialised, which the assertion below confirms
    // before the waiting state is tested.
    TestChunk road = MakeChunk("C0", 0, 20, false);
    auto mover = MakeMover("Mover", 4.0f);
    mover->Init(road.Spline(2), Vector3(0.3f, 0, 5));
    EXPECT_EQ(mover->CurrentSpline(), road.Spline(2));
    EXPECT_EQ(mover->CurrentLane(), road.lanes[2]);
    EXPECT_TRUE(mover->WaitInit());

    // The spline refreshes at the next frame: until then the mover stays where it was placed.
    ASSERT_FALSE(road.Spline(2)->IsInitialized());
    // An update made by hand before the spline is ready must neither move the mover nor end the
    // wait.
    mover->UpdateLocomotion();
    EXPECT_TRUE(mover->WaitInit());
    ExpectNear(mover->WorldPosition(), Vector3(0.3f, 0, 5));

    Frames(1); // placed on the lane at z 5, then one frame of 4 x 0.25
    EXPECT_FALSE(mover->WaitInit());
    // The x offset of 0.3 is gone: placement projects the position onto the lane.
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 6));
    EXPECT_TRUE(mover->LocalRotation() == Quaternion::identity());
    Frames(3);
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 9));
    // TF is the fraction of the spline already covered, here 9 of 20 units.
    EXPECT_NEAR(mover->CurrentTF(), 9.0f / 20.0f, 1e-5f);
}

TEST_F(LaneLocomotionTest, SpeedZeroMovesNothingAndBackwardSpeedMovesBack)
{
    TestChunk road = MakeChunk("C0", 0, 20);
    auto mover = MakeMover("Mover", 0.0f);
    mover->Init(road.Spline(2), Vector3(0, 0, 10));
    Frames(4);
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 10));
    mover->SetSpeed(-8.0f);
    // -8 x 0.25 is 2 units back a frame, from 10 to 6.
    Frames(2);
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 6));
}

TEST_F(LaneLocomotionTest, CrossingIntoTheNextChunkKeepsTheLeftoverMovement)
{
    auto road = MakeRoad(2, 10);
    const TestChunk &a = road[0], &b = road[1];
    auto mover = MakeMover("Mover", 6.0f); // 1.5 a frame
    std::vector<std::string> reached;
    auto sub = mover->OnControlPointReached.Subscribe([&](SplineControlPoint& cp) { reached.push_back(cp.name()); });
    mover->Init(a.Spline(2), Vector3(0, 0, 0));
    // Seven steps of 1.5 make 10.5, so the last one uses 1 unit on A and carries 0.5 over to B.
    // Dropping the rest at the join would leave the mover at 10.
    Frames(7); // 10.5
    EXPECT_EQ(mover->CurrentSpline(), b.Spline(2));
    EXPECT_EQ(mover->CurrentLane(), b.lanes[2]);
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 10.5f));
    Frames(3); // 15: exactly continuous speed across the join
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 15.0f));
    // Middle points lie at 5 and 15 and A's end at 10. The start points, A's as well as B's, are
    // not reported, so the join gives one event, not two. Landing on 15 already counts as reaching
    // it.
    EXPECT_EQ(reached, (std::vector<std::string>{"A.Lane2.1", "A.Lane2.2", "B.Lane2.1"}));
}

TEST_F(LaneLocomotionTest, BackwardMoverCrossesIntoThePreviousChunk)
{
    auto road = MakeRoad(2, 10);
    auto mover = MakeMover("Mover", -6.0f);
    mover->Init(road[1].Spline(3), Vector3(2, 0, 10)); // B's start going back: placed on A
    EXPECT_EQ(mover->CurrentSpline(), road[0].Spline(3));
    // A second Init replaces the first placement. From 13 the mover goes 1.5 back a frame: 11.5,
    // then 10, then 8.5 on A.
    mover->Init(road[1].Spline(3), Vector3(2, 0, 13));
    Frames(3); // 8.5
    EXPECT_EQ(mover->CurrentSpline(), road[0].Spline(3));
    EXPECT_EQ(mover->currentDirection, -1);
    ExpectNear(mover->WorldPosition(), Vector3(2, 0, 8.5f));
    EXPECT_TRUE(mover->GetCurrentRotationWithoutSmooth() == Engine::Quaternion::Euler(0, 180, 0));
}

TEST_F(LaneLocomotionTest, UnconnectedEndStopsTheMoverAndLogsEachFrame)
{
    TestChunk road = MakeChunk("C0", 0, 10);
    auto mover = MakeMover("Mover", 8.0f);
    mover->Init(road.Spline(2), Vector3(0, 0, 7));
    // Captures from here on, so the counts below cover the frames and not the placement.
    LogCapture log;
    Frames(1); // 9
    EXPECT_EQ(log.Count("Current spline is ended"), 0u);
    Frames(3);
    // The second frame would reach 11, but nothing is connected at 10. The mover is held at the
    // end, stays on its spline and logs once in that frame and in each of the two after it.
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 10));
    EXPECT_EQ(mover->CurrentSpline(), road.Spline(2));
    EXPECT_EQ(log.Count("Current spline is ended"), 3u);
}

TEST_F(LaneLocomotionTest, PlacementAtASplineEndTakesTheConnectedSpline)
{
    auto road = MakeRoad(2, 10);
    const TestChunk &a = road[0], &b = road[1];
    struct Case {
        Vector3 position;
        float speed;
        Ref<Spline> expected; // none: placement fails
    };
    // Whether an end counts depends on the direction of travel: z 10 is the end of A only for a
    // mover going forward. The third position is beyond both chunks, since B ends at 20, so trying
    // the connected spline does not help either.
    const Case cases[] = {
        {Vector3(0, 0, 5), 1.0f, a.Spline(2)},
        {Vector3(0, 0, 10), 1.0f, b.Spline(2)},   // end of A going forward: on B
        {Vector3(0, 0, 25), 1.0f, Ref<Spline>()}, // past B's end too
        {Vector3(0, 0, 0), -1.0f, Ref<Spline>()}, // A's start going back: nothing before A
    };
    for (const Case& c : cases) {
        auto mover = MakeMover("Mover", c.speed);
        // A new capture for each case, so that an error from one placement is not counted in the
        // next.
        LogCapture log;
        mover->Init(a.Spline(2), c.position);
        if (c.expected) {
            EXPECT_EQ(mover->CurrentSpline(), c.expected) << c.position.z;
            EXPECT_EQ(log.Count("Spline is invalid"), 0u);
        } else {
            EXPECT_FALSE(mover->CurrentSpline()) << c.position.z;
            // Asserted, not just expected, because the lines below read the first entry.
            ASSERT_EQ(log.Count("Spline is invalid"), 1u);
            EXPECT_EQ(log.Entries().at(0).type, Engine::LogType::Error);
            EXPECT_EQ(log.Entries().at(0).context, "Mover");
        }
    }
}

TEST_F(LaneLocomotionTest, WorldPositionSetterNeedsASpline)
{
    TestChunk road = MakeChunk("C0", 0, 20);
    auto mover = MakeMover("Mover", 0.0f);
    LogCapture log;
    mover->SetWorldPosition(Vector3(0, 0, 3));
    EXPECT_TRUE(log.Contains("Current spline is null"));
    mover->Init(road.Spline(2), Vector3(0, 0, 1));
    Frames(1);
    mover->SetWorldPosition(Vector3(0.5f, 0, 12));
    // 12 of 20 units is 0.6. The setter updates the place on the spline as well as the position.
    EXPECT_NEAR(mover->CurrentTF(), 0.6f, 1e-5f);
    ExpectNear(mover->WorldPosition(), Vector3(0.5f, 0, 12));
    Frames(1);
    // Speed is 0, yet the sideways offset of 0.5 disappears: the next update takes the position
    // from the spline again.
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 12));
}

TEST_F(LaneLocomotionTest, LaneSwitchBlendsOverItsDurationWhileBothLanesAdvance)
{
    TestChunk road = MakeChunk("C0", 0, 40);
    auto mover = MakeMover("Mover", 4.0f);
    // One second is four frames here, and the mover advances 1 unit in each.
    mover->switchDuration = 1.0f;
    int ended = 0;
    auto sub = mover->SwitchEnd.Subscribe([&] { ++ended; });
    mover->Init(road.Spline(2), Vector3(0, 0, 0));
    Frames(1);
    ASSERT_TRUE(mover->RightLaneSwitchable());
    mover->SwitchLane(Dir::Right);
    EXPECT_TRUE(mover->IsSwitching());
    EXPECT_EQ(mover->CurrentSwitchDirection(), Dir::Right);
    EXPECT_EQ(mover->TargetSpline(), road.Spline(3));

    mover->SwitchLane(Dir::Left); // ignored while switching
    EXPECT_EQ(mover->TargetSpline(), road.Spline(3));
    Frames(2);
    // Halfway through the blend x is midway between the lanes at 0 and 2, while z has gone from 1
    // to 3. targetPosition is the matching point on the new lane, not where the switch will end.
    ExpectNear(mover->WorldPosition(), Vector3(1, 0, 3));
    ExpectNear(mover->targetPosition, Vector3(2, 0, 3));
    EXPECT_EQ(ended, 0);
    Frames(2);
    ExpectNear(mover->WorldPosition(), Vector3(2, 0, 5));
    // The end event comes once, and by then the target has become the current spline and lane. The
    // later check makes sure it is not raised again.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mover->IsSwitching());
    EXPECT_EQ(mover->CurrentSwitchDirection(), Dir::None);
    EXPECT_EQ(mover->CurrentSpline(), road.Spline(3));
    EXPECT_EQ(mover->CurrentLane(), road.lanes[3]);
    EXPECT_FALSE(mover->TargetSpline());
    Frames(1);
    ExpectNear(mover->WorldPosition(), Vector3(2, 0, 6));
    EXPECT_EQ(ended, 1);
}

TEST_F(LaneLocomotionTest, SwitchRunsOnScaledTimeAndFollowsTheTargetLaneAcrossChunks)
{
    auto road = MakeRoad(2, 10);
    const TestChunk &a = road[0], &b = road[1];
    auto mover = MakeMover("Mover", 4.0f);
    mover->switchDuration = 1.0f;
    mover->Init(a.Spline(2), Vector3(0, 0, 8));
    Frames(1); // 9
    mover->SwitchLane(Dir::Left);
    // With time stopped neither the movement nor the blend may progress, although frames keep
    // running. A switch timed on unscaled time would be finished after these four frames.
    Engine::Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_TRUE(mover->IsSwitching());
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 9));
    Engine::Time::SetTimeScale(1.0f);
    // The join at z 10 is passed during the switch. Both lanes must cross it, otherwise the mover
    // would end on A's lane 1 instead of B's.
    Frames(4); // 13, on B for both lanes
    EXPECT_FALSE(mover->IsSwitching());
    EXPECT_EQ(mover->CurrentSpline(), b.Spline(1));
    ExpectNear(mover->WorldPosition(), Vector3(-2, 0, 13));
}

TEST_F(LaneLocomotionTest, SwitchTowardAMissingLaneDoesNothing)
{
    TestChunk road = MakeChunk("C0", 0, 40);
    auto mover = MakeMover("Mover", 4.0f);
    // Lane 0 is the leftmost, so there is nothing to its left.
    mover->Init(road.Spline(0), Vector3(-4, 0, 0));
    Frames(1);
    EXPECT_FALSE(mover->LeftLaneSwitchable());
    LogCapture log;
    // Neither call may log an error: asking for a missing lane, or for no direction, is a normal
    // request that is ignored.
    mover->SwitchLane(Dir::Left);
    mover->SwitchLane(Dir::None);
    EXPECT_FALSE(mover->IsSwitching());
    EXPECT_FALSE(mover->TargetSpline());
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u);
    Frames(1);
    ExpectNear(mover->WorldPosition(), Vector3(-4, 0, 2));
}

TEST_F(LaneLocomotionTest, ReinitDropsARunningSwitch)
{
    TestChunk road = MakeChunk("C0", 0, 40);
    auto mover = MakeMover("Mover", 4.0f);
    mover->Init(road.Spline(2), Vector3(0, 0, 0));
    Frames(1);
    mover->SwitchLane(Dir::Right);
    Frames(1);
    // Init in the middle of a switch must forget the target lane too; if the blend went on, the
    // next frame would pull the mover away from x -4.
    mover->Init(road.Spline(0), Vector3(-4, 0, 20));
    EXPECT_FALSE(mover->IsSwitching());
    EXPECT_FALSE(mover->TargetSpline());
    EXPECT_EQ(mover->CurrentSwitchDirection(), Dir::None);
    Frames(1);
    ExpectNear(mover->WorldPosition(), Vector3(-4, 0, 21));
}

TEST_F(LaneLocomotionTest, LaneSegmentsDecideTheNeighboursAndTriggersLockSides)
{
    TestChunk road = MakeChunk("C0", 0, 20);
    // From the centre lane's middle point on, the right neighbour is Right2.
    auto segment = Cp(road.Spline(2), 1).gameObject().AddComponent<LaneSegment>();
    segment->type = LaneSegment::SegmentType::OverrideRight;
    segment->rightSpline = road.Spline(4);
    auto mover = MakeMover("Mover", 4.0f);
    mover->Init(road.Spline(2), Vector3(0, 0, 8));
    Frames(1); // 9
    // A segment takes effect only when its control point is reached, so at z 9 the lane's own
    // neighbours still apply.
    EXPECT_FALSE(mover->currentLaneSegment);
    Frames(1); // 10: the middle point is reached
    EXPECT_EQ(mover->currentLaneSegment, segment);
    EXPECT_TRUE(mover->LeftLaneSwitchable()); // not overridden: the lane's own left

    using T = LaneSegment::SegmentType;
    struct Case {
        T lock;
        bool left;
        bool right;
    };
    // Both sides have a lane at this point, so a false can come only from the lock. No frame runs
    // inside the loop, so the mover stays at z 10 throughout.
    for (const Case& c : {Case{T::None, true, true}, Case{T::OverrideLeft, false, true},
                          Case{T::OverrideRight, true, false}, Case{T::OverrideBoth, false, false}}) {
        mover->triggerOverrideControl = c.lock;
        EXPECT_EQ(mover->LeftLaneSwitchable(), c.left) << static_cast<int>(c.lock);
        EXPECT_EQ(mover->RightLaneSwitchable(), c.right) << static_cast<int>(c.lock);
    }
    // The lock is not consulted by the switch itself.
    mover->SwitchLane(Dir::Right);
    EXPECT_EQ(mover->TargetSpline(), road.Spline(4));
    // Cleared so that the last check fails for want of a lane to the right of lane 4, not because
    // of the lock.
    mover->triggerOverrideControl = T::None;
    Frames(4);
    EXPECT_EQ(mover->CurrentSpline(), road.Spline(4));
    // The segment on the target's control point at the end of the switch: none there.
    EXPECT_FALSE(mover->currentLaneSegment);
    EXPECT_FALSE(mover->RightLaneSwitchable());
}

TEST_F(LaneLocomotionTest, MoversSharingASplineIgnoreEachOthersEvents)
{
    auto road = MakeRoad(2, 10);
    const TestChunk &a = road[0], &b = road[1];
    auto front = MakeMover("Front", 8.0f);
    auto back = MakeMover("Back", 4.0f);
    int backReached = 0;
    auto sub = back->OnControlPointReached.Subscribe([&](SplineControlPoint&) { ++backReached; });
    front->Init(a.Spline(2), Vector3(0, 0, 7));
    // Both movers use the same spline, so events raised for one could be taken for the other's.
    // The front mover starts behind no point that the back one has passed: it is beyond the middle
    // at 5 and meets the end at 10 first.
    back->Init(a.Spline(2), Vector3(0, 0, 0));
    Frames(2); // front 11 (crossed into B), back 2
    EXPECT_EQ(front->CurrentSpline(), b.Spline(2));
    EXPECT_EQ(back->CurrentSpline(), a.Spline(2));
    EXPECT_EQ(backReached, 0);
    ExpectNear(back->WorldPosition(), Vector3(0, 0, 2));
    // In these frames the front mover gets to 15, the middle point of B, and that must not be
    // counted for the back mover either.
    Frames(2); // back 4, and passes nothing
    EXPECT_EQ(backReached, 0);
    Frames(1); // back 5: the middle point
    EXPECT_EQ(backReached, 1);
}

TEST_F(LaneLocomotionTest, DeltaTimeOverrideReplacesTheFrameTime)
{
    TestChunk road = MakeChunk("C0", 0, 40);
    auto mover = MakeMover("Mover", 10.0f);
    mover->overrideDeltaTime = true;
    mover->deltaTime = 0.1f;
    mover->Init(road.Spline(2), Vector3(0, 0, 0));
    // Frames of 0.5 s are passed on purpose: three steps of 10 x 0.1 give 3, while the real frame
    // time would give 15.
    Frames(3, 0.5f);
    ExpectNear(mover->WorldPosition(), Vector3(0, 0, 3));
}

TEST_F(LaneLocomotionTest, RotationsFaceAlongTheRoad)
{
    TestChunk road = MakeChunk("C0", 0, 20);
    auto mover = MakeMover("Mover", 4.0f);
    mover->Init(road.Spline(2), Vector3(0, 0, 5));
    Frames(1);
    EXPECT_TRUE(mover->GetCurrentRotationWithoutSmooth() == Quaternion::identity());
    mover->SetSpeed(-4.0f);
    Quaternion back = mover->GetCurrentRotationWithoutSmooth();
    ExpectNear(back * Vector3::forward(), Vector3::back());
    // Forward turned to back is not enough, because tipping the mover over its x axis gives that
    // too. A zero z angle shows that it turned about y and stayed upright.
    EXPECT_NEAR(back.eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_TRUE(mover->LocalRotation() == back);
    // With the direction ignored the mover faces along the spline although its speed is still
    // negative.
    mover->ignoreDirection = true;
    EXPECT_TRUE(mover->GetCurrentRotationWithoutSmooth() == Quaternion::identity());
    EXPECT_TRUE(mover->GetCurrentRotationByTF(road.Spline(0), 0.5f) == Quaternion::identity());
    // Asking for the rotation at another place, here the middle of lane 0, must leave the mover's
    // own position unchanged.
    ExpectNear(mover->currentPosition, Vector3(0, 0, 6));
}

TEST_F(LaneLocomotionTest, NearestPointBlendsWhileSwitching)
{
    TestChunk road = MakeChunk("C0", 0, 40);
    auto mover = MakeMover("Mover", 4.0f);
    LogCapture log;
    EXPECT_TRUE(mover->GetNearestPoint(Vector3(1, 2, 3)) == Vector3(1, 2, 3)); // no spline yet
    EXPECT_TRUE(log.Contains("Spline is invalid"));
    log.Clear();
    // Returns its input like GetNearestPoint when there is no spline, but without logging, so
    // callers can use it before placement.
    EXPECT_TRUE(mover->GetNearestPointEx(Vector3(1, 2, 3)) == Vector3(1, 2, 3));
    EXPECT_EQ(log.Entries().size(), 0u);

    mover->Init(road.Spline(2), Vector3(0, 0, 0));
    Frames(1);
    ExpectNear(mover->GetNearestPoint(Vector3(0.7f, 1, 12)), Vector3(0, 0, 12));
    mover->SwitchLane(Dir::Right);
    Frames(2); // halfway
    // The nearest points are (0, 0, 12) on the old lane and (2, 0, 12) on the new one; half a
    // blend gives x 1. The result follows the progress of the switch and not the x of 0.7 passed
    // in.
    ExpectNear(mover->GetNearestPoint(Vector3(0.7f, 1, 12)), Vector3(1, 0, 12));
    ExpectNear(mover->GetNearestPointEx(Vector3(0.7f, 1, 12)), Vector3(1, 0, 12));
}

TEST_F(LaneLocomotionTest, DebugTracesNameTheSplines)
{
    TestChunk road = MakeChunk("C0", 0, 40);
    auto mover = MakeMover("Mover", 4.0f);
    mover->enableDebug = true;
    mover->Init(road.Spline(2), Vector3(0, 0, 0));
    Frames(1);
    // Created after placement, so only traces from the switch itself are searched.
    LogCapture log;
    mover->SwitchLane(Dir::Right);
    Frames(4);
    EXPECT_TRUE(log.Contains("Begin Switch from C0.Lane2 to C0.Lane3"));
    EXPECT_TRUE(log.Contains("End Switch current spline C0.Lane2, new spline C0.Lane3"));
}

} // namespace RoadTest
