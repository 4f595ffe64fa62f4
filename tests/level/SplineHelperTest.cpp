/*
 * Exercises SplineHelper's joining, cutting, searching and measuring of road splines. The
 * hand-built splines are straight two-point lines along z, so an expected length or control point
 * can be read off the z coordinates. Some searches follow connections made earlier with
 * ConnectSpline, while GetNeanestSpline takes its chain as an argument and needs no joins. Error
 * branches are observed through a LogCapture created ahead of the call that logs.
 */
#include "level/road/SplineHelper.h"
#include "RoadTestSupport.h"

namespace RoadTest {

using Engine::LogCapture;
using Index = SplineHelper::ConnectChunkIndex;

class SplineHelperTest : public RoadFixture {};

TEST_F(SplineHelperTest, ConnectChunkJoinsTheChosenLaneFromTheLastCentrePiece)
{
    // The chunks are rebuilt for every lane choice, because a join left from one choice would
    // break the checks that the other four lanes stay apart.
    for (size_t lane = 0; lane < 5; ++lane) {
        TestChunk a = MakeChunk("A", 0, 10);
        // A's centre lane goes on in a second piece; its neighbours hang off that piece.
        TestChunk extra = MakeChunk("A2", 10, 10);
        // Only the centre piece, lane 2 of A2, is listed as an extra. ConnectChunk therefore has
        // to find A2's side lanes through that piece. B starts at z 20, where A2 ends.
        a.chunk->extraLanes = {extra.lanes[2]};
        TestChunk b = MakeChunk("B", 20, 10);
        SplineHelper::ConnectChunk(*a.chunk, *b.chunk, static_cast<Index>(lane));
        for (size_t other = 0; other < 5; ++other) {
            const bool joined = other == lane;
            // Comparing with joined covers both outcomes: for lane 3, Spline(3) must lead to B and
            // the other four must not.
            EXPECT_EQ(SplineHelper::GetNextSpline(extra.Spline(other)) == b.Spline(other), joined) << lane << other;
            EXPECT_EQ(SplineHelper::GetPreviousSpline(b.Spline(other)) == extra.Spline(other), joined);
            // A's own splines stay open, since the join has to start from A2 and the test never
            // connects A to A2.
            EXPECT_FALSE(SplineHelper::GetNextSpline(a.Spline(other)));
        }
        Engine::EngineLoop::Reset();
    }
}

TEST_F(SplineHelperTest, ConnectSplineSynchronisesAndKeepsFollowUpsOnlyForBezier)
{
    auto a = MakeSpline("A", Vector3::zero(), {{0, 0, 0}, {0, 0, 10}});
    // B starts half a unit beyond A's end, so the join has a visible gap to close.
    auto b = MakeSpline("B", Vector3(0, 0, 10.5f), {{0, 0, 0}, {0, 0, 10}});
    auto c = MakeSpline("C", Vector3(0, 0, 20), {{0, 0, 0}, {0, 0, 10}});
    c->SetInterpolation(Engine::SplineInterpolation::Bezier);
    for (auto& s : {a, b, c}) s->Refresh();

    SplineHelper::ConnectSpline(a, b);
    ASSERT_TRUE(Cp(a, 1).connection());
    // The two points share one connection object; they do not hold a separate one each.
    EXPECT_EQ(Cp(a, 1).connection(), Cp(b, 0).connection());
    ExpectNear(Cp(b, 0).transform().position(), Vector3(0, 0, 10)); // moved onto A's end
    EXPECT_FALSE(Cp(a, 1).followUp());

    SplineHelper::ConnectSpline(c, a); // C is Bézier: its end keeps the follow-up
    EXPECT_TRUE(Cp(c, 1).followUp() == Ref<SplineControlPoint>(&Cp(a, 0)));
    // The follow-up is set only on the point where the Bézier spline ends, not on the one it leads
    // into.
    EXPECT_FALSE(Cp(a, 0).followUp());

    // No expectation follows: these calls pass by returning normally with either side null.
    SplineHelper::ConnectSpline(a, Ref<Spline>()); // missing: nothing
    SplineHelper::ConnectSpline(Ref<Spline>(), b);
}

TEST_F(SplineHelperTest, ConnectControlPointsPeerNeedsAConnectionOnTheNextNode)
{
    auto a = MakeSpline("A", Vector3::zero(), {{0, 0, 0}, {0, 0, 10}});
    auto b = MakeSpline("B", Vector3(0, 0, 10), {{0, 0, 0}, {0, 0, 10}});
    auto bumper = MakeSpline("Bumper", Vector3(2, 0, 10), {{0, 0, 0}, {0, 0, 10}});
    for (auto& s : {a, b, bumper}) s->Refresh();
    LogCapture log;
    // B's start has no connection yet, so there is nothing for the bumper to join. The call logs
    // and leaves the bumper's point as it was.
    SplineHelper::ConnectControlPointsPeer(Cp(bumper, 1), Cp(b, 0));
    EXPECT_TRUE(log.Contains("The CP after bumper not connect yet"));
    EXPECT_FALSE(Cp(bumper, 1).connection());

    SplineHelper::ConnectSpline(a, b);
    // A follow-up is planted first, so that the last check proves the peer join clears it.
    Cp(bumper, 1).SetFollowUp(Cp(a, 0));
    SplineHelper::ConnectControlPointsPeer(Cp(bumper, 1), Cp(b, 0));
    EXPECT_EQ(Cp(bumper, 1).connection(), Cp(b, 0).connection());
    // The three members are A's end, B's start and the bumper's end. The peer enters the existing
    // connection instead of making a new one.
    EXPECT_EQ(Cp(b, 0).connection()->ControlPoints().size(), 3u);
    EXPECT_FALSE(Cp(bumper, 1).followUp());
}

TEST_F(SplineHelperTest, DisconnectChunkCutsBothEndsOfTheChunk)
{
    auto road = MakeRoad(3, 10);
    const TestChunk &a = road[0], &b = road[1], &c = road[2];
    SplineHelper::DisconnectSpline(Ref<Spline>(), a.Spline(0)); // missing: nothing
    // Shows two things: MakeRoad already joined the pieces, and the call with a null spline cut
    // nothing.
    EXPECT_EQ(SplineHelper::GetNextSpline(a.Spline(0)), b.Spline(0));
    // Every lane is joined from one piece to the next, so a piece taken off the road is cut from
    // both neighbours on all five.
    SplineHelper::DisconnectChunk(*b.chunk);
    for (size_t lane = 0; lane < 5; ++lane) {
        EXPECT_FALSE(SplineHelper::GetNextSpline(a.Spline(lane))) << lane;
        EXPECT_FALSE(SplineHelper::GetNextSpline(b.Spline(lane))) << lane;
        EXPECT_FALSE(SplineHelper::GetPreviousSpline(c.Spline(lane))) << lane;
    }
}

TEST_F(SplineHelperTest, GetConnectedCPChoosesTheControlPointToFollow)
{
    auto a = MakeSpline("A", Vector3::zero(), {{0, 0, 0}, {0, 0, 10}});
    auto b = MakeSpline("B", Vector3(0, 0, 10), {{0, 0, 0}, {0, 0, 10}});
    auto c = MakeSpline("C", Vector3(0, 0, 0), {{0, 0, 0}, {0, 0, 10}}); // ends at A's end
    for (auto& s : {a, b, c}) s->Refresh();
    Ref<SplineControlPoint> end(&Cp(a, 1));
    LogCapture log;
    EXPECT_FALSE(SplineHelper::GetConnectedCP(nullptr, end, 1));
    EXPECT_TRUE(log.Contains("Invalid Arguments GetConnectedCP()"));

    // This connection holds just the asking point, so no other point is left to return.
    auto lonely = Engine::SplineConnection::Create();
    lonely->AddControlPoints({&Cp(b, 1)});
    EXPECT_FALSE(SplineHelper::GetConnectedCP(lonely, Ref<SplineControlPoint>(&Cp(b, 1)), 1));
    EXPECT_TRUE(log.Contains("Connection Error"));

    Cp(a, 1).ConnectTo(Cp(b, 0));
    // With two points the other one is returned whatever the direction; 7 is neither forward nor
    // backward and still works.
    EXPECT_TRUE(SplineHelper::GetConnectedCP(Cp(a, 1).connection(), end, 7) == Ref<SplineControlPoint>(&Cp(b, 0)));

    // Several: the first that starts its spline (forward) or ends it (backward).
    Cp(a, 1).connection()->AddControlPoints({&Cp(c, 1)});
    auto connection = Cp(a, 1).connection();
    EXPECT_TRUE(SplineHelper::GetConnectedCP(connection, end, 1) == Ref<SplineControlPoint>(&Cp(b, 0)));
    // A's end also ends its spline, but it is the point being asked about, so backward must give
    // C's end.
    EXPECT_TRUE(SplineHelper::GetConnectedCP(connection, end, -1) == Ref<SplineControlPoint>(&Cp(c, 1)));
    log.Clear();
    // Once there are more than two points the direction decides. Zero selects neither starts nor
    // ends, so the search fails and logs.
    EXPECT_FALSE(SplineHelper::GetConnectedCP(connection, end, 0));
    EXPECT_TRUE(log.Contains("Get Next Spline by connection failed"));
}

TEST_F(SplineHelperTest, NeanestSplineWalksTheChainWithTheDistance)
{
    auto a = MakeSpline("A", Vector3(0, 0, 0), {{0, 0, 0}, {0, 0, 10}});
    auto b = MakeSpline("B", Vector3(0, 0, 10), {{0, 0, 0}, {0, 0, 20}});
    auto c = MakeSpline("C", Vector3(0, 0, 30), {{0, 0, 0}, {0, 0, 30}});
    for (auto& s : {a, b, c}) s->Refresh();
    // The index counts A as 0 and the listed splines from 1. The distance runs from A's start
    // along the chain: z 45 gives 10 + 20 + 15. When no spline matches, the last one is returned
    // with the full 10 + 20 + 30 = 60 and an error is logged.
    struct Case {
        Vector3 position;
        Ref<Spline> spline;
        int32_t index;
        float distance;
        bool error;
    };
    const Case cases[] = {
        {Vector3(1, 0, 4), a, 0, 4.0f, false},    {Vector3(0, 5, 10), b, 1, 10.0f, false}, // at A's end: not A's
        {Vector3(-3, 0, 45), c, 2, 45.0f, false}, {Vector3(0, 0, 70), c, 2, 60.0f, true},  // past the last end
        {Vector3(500, 0, 15), c, 2, 60.0f, true}, // farther than 200 from every spline
    };
    for (const Case& k : cases) {
        // A new capture per case keeps an earlier case's error from satisfying or spoiling this
        // one.
        LogCapture log;
        int32_t index = -1;
        float distance = -1.0f;
        EXPECT_EQ(SplineHelper::GetNeanestSpline(k.position, a, {b, c}, index, distance), k.spline) << k.position.z;
        EXPECT_EQ(index, k.index) << k.position.z;
        EXPECT_NEAR(distance, k.distance, 1e-3f) << k.position.z;
        EXPECT_EQ(log.Contains("Can't find valid spline"), k.error) << k.position.z;
    }
    int32_t index = -1;
    float distance = -1.0f;
    // A's end does not count as A's, and no further spline is listed, so the result is null. Both
    // outputs are still written: index 0 and A's length of 10.
    EXPECT_FALSE(SplineHelper::GetNeanestSpline(Vector3(0, 0, 10), a, {}, index, distance));
    EXPECT_EQ(index, 0);
    EXPECT_NEAR(distance, 10.0f, 1e-4f);
}

TEST_F(SplineHelperTest, ClosestSplineAndChunkSplines)
{
    TestChunk road = MakeChunk("C0", 0, 20);
    std::vector<Ref<Spline>> all;
    // Lane 0 has no left neighbour and adds 1, then itself. Lane 1 adds only 2, lane 2 only 3 and
    // lane 3 only 4, because the rest are already listed. That gives 1, 0, 2, 3, 4.
    SplineHelper::GetAllLaneSplineInChunk(*road.chunk, all);
    // Lane by lane: left neighbour, right neighbour, own spline, each once.
    EXPECT_EQ(all, (std::vector<Ref<Spline>>{road.Spline(1), road.Spline(0), road.Spline(2), road.Spline(3),
                                             road.Spline(4)}));
    // Spline 4 can enter the list as lane 4's own spline or as lane 3's right neighbour, so both
    // ways are closed.
    road.lanes[4]->gameObject().SetActive(false);
    road.lanes[3]->rightSpline = {};
    all.clear();
    SplineHelper::GetAllLaneSplineInChunk(*road.chunk, all);
    EXPECT_EQ(all.size(), 4u);

    EXPECT_EQ(SplineHelper::FindClosestSpline(Vector3(2.9f, 0, 5), all), road.Spline(3));
    EXPECT_EQ(SplineHelper::FindClosestSpline(Vector3(-1, 0, 5), all), road.Spline(1)); // tie: first listed
    EXPECT_FALSE(SplineHelper::FindClosestSpline(Vector3::zero(), {}));

    EXPECT_EQ(SplineHelper::GetCenterSpline(*road.lanes[2]), road.Spline(2));
    // An outer lane yields its inner neighbour, not the middle of the chunk: 0 gives 1 and 4 gives
    // 3.
    EXPECT_EQ(SplineHelper::GetCenterSpline(*road.lanes[0]), road.Spline(1));
    EXPECT_EQ(SplineHelper::GetCenterSpline(*road.lanes[4]), road.Spline(3));
    EXPECT_EQ(SplineHelper::SearchLastLane(*road.chunk), road.lanes[2]);
    // Without extra lanes the last lane is the centre one, index 2; with them it is the final
    // entry of the list.
    road.chunk->extraLanes = {road.lanes[3], road.lanes[4]};
    EXPECT_EQ(SplineHelper::SearchLastLane(*road.chunk), road.lanes[4]);

    // The sideways and vertical offsets do not count: z 15 on a spline of 20 is 0.75.
    EXPECT_NEAR(SplineHelper::GetTFByPosition(Vector3(0.5f, 3, 15), *road.Spline(2)), 0.75f, 1e-5f);
    EXPECT_NEAR(SplineHelper::GetDistanceByPosition(Vector3(0.5f, 3, 15), *road.Spline(2)), 15.0f, 1e-4f);
}

TEST_F(SplineHelperTest, SearchSplineLoopStepsOverEndsInTheMoveDirection)
{
    auto a = MakeSpline("A", Vector3(0, 0, 0), {{0, 0, 0}, {0, 0, 10}});
    auto b = MakeSpline("B", Vector3(0, 0, 10), {{0, 0, 0}, {0, 0, 10}});
    auto c = MakeSpline("C", Vector3(0, 0, 20), {{0, 0, 0}, {0, 0, 10}});
    for (auto& s : {a, b, c}) s->Refresh();
    SplineHelper::ConnectSpline(a, b);
    SplineHelper::ConnectSpline(b, c);
    LogCapture log;
    EXPECT_EQ(SplineHelper::SearchSplineLoop(a, Vector3(0, 0, 5), 1, 10), a);
    EXPECT_EQ(SplineHelper::SearchSplineLoop(a, Vector3(0, 0, 25), 1, 10), c);
    // One step leads from A to B and the count is used up, so B is returned although z 25 lies on
    // C. This is not a failure and logs nothing.
    EXPECT_EQ(SplineHelper::SearchSplineLoop(a, Vector3(0, 0, 25), 1, 1), b); // the loop count ends it
    EXPECT_EQ(SplineHelper::SearchSplineLoop(c, Vector3(0, 0, 2), -1, 10), a);
    EXPECT_EQ(log.Entries().size(), 0u);
    // C ends at z 30, so the chain runs out before the ten steps do; that case returns null and
    // logs.
    EXPECT_FALSE(SplineHelper::SearchSplineLoop(a, Vector3(0, 0, 40), 1, 10));
    EXPECT_TRUE(log.Contains("Search Spline Fail!"));
}

TEST_F(SplineHelperTest, LengthsAlongTheChain)
{
    auto a = MakeSpline("A", Vector3(0, 0, 0), {{0, 0, 0}, {0, 0, 10}});
    auto b = MakeSpline("B", Vector3(0, 0, 10), {{0, 0, 0}, {0, 0, 20}});
    auto c = MakeSpline("C", Vector3(0, 0, 30), {{0, 0, 0}, {0, 0, 30}});
    auto lone = MakeSpline("Lone", Vector3(50, 0, 0), {{0, 0, 0}, {0, 0, 5}});
    for (auto& s : {a, b, c, lone}) s->Refresh();
    SplineHelper::ConnectSpline(a, b);
    SplineHelper::ConnectSpline(b, c);

    float diff = -1.0f;
    // The length counts from the start of A, 10 + 20 + 15 = 45, and diff receives how far the
    // start position already is along A. The way between the two positions is thus 45 - 4 = 41.
    EXPECT_NEAR(SplineHelper::CalculateLevelLength(diff, a, c, Vector3(0, 0, 4), Vector3(0, 0, 45)), 45.0f, 1e-3f);
    EXPECT_NEAR(diff, 4.0f, 1e-4f);
    EXPECT_NEAR(SplineHelper::CalculateLevelLength(diff, b, c, Vector3(0, 0, 12), Vector3(0, 0, 31)), 21.0f, 1e-3f);
    EXPECT_NEAR(diff, 2.0f, 1e-4f);
    // Never reached: the lengths of the chain, without a part of the target.
    EXPECT_NEAR(SplineHelper::CalculateLevelLength(diff, a, lone, Vector3(0, 0, 4), Vector3(50, 0, 1)), 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(SplineHelper::CalculateLevelLength(diff, a, Ref<Spline>(), Vector3(), Vector3()), 0.0f);

    // Backwards the result is the way between the positions: 15 on C, 20 on B and the 6 of A
    // beyond z 4.
    EXPECT_NEAR(SplineHelper::CalculateLengthPrevious(c, a, Vector3(0, 0, 45), Vector3(0, 0, 4)), 41.0f, 1e-3f);
    // The lone spline is never met, so the walk adds everything back to A's start: 15 + 20 + 10.
    EXPECT_NEAR(SplineHelper::CalculateLengthPrevious(c, lone, Vector3(0, 0, 45), Vector3()), 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(SplineHelper::CalculateLengthPrevious(Ref<Spline>(), a, Vector3(), Vector3()), 0.0f);
}

TEST_F(SplineHelperTest, DistanceBetweenTargetAlongTheRoadOrStraight)
{
    auto road = MakeRoad(3, 20);
    const TestChunk &a = road[0], &b = road[1], &c = road[2];
    auto player = MakeMover("Player", 0.0f);
    auto enemy = MakeMover("Enemy", 0.0f);
    player->Init(a.Spline(2), Vector3(0, 0, 5));
    Frames(1);
    // Expected values are signed along the road: an enemy behind the player gives a negative
    // distance. On the next spline the parts add up, 15 left on the first plus 10 on the second.
    // The straight case in the neighbouring lane is the root of 2² + 4².
    struct Case {
        Ref<Spline> spline;
        Vector3 at;
        float expected;
    };
    const Case cases[] = {
        {a.Spline(2), Vector3(0, 0, 12), 7.0f},
        {a.Spline(2), Vector3(0, 0, 1), -4.0f},
        {b.Spline(2), Vector3(0, 0, 30), 25.0f},
        {a.Spline(3), Vector3(2, 0, 9), 4.47214f},                    // another lane: straight
        {c.Spline(2), Vector3(0, 0, 45), 40.0f},                      // two splines on: straight
        {c.Spline(4), Vector3(4, 0, 45), std::sqrt(16.0f + 1600.0f)}, // y is ignored anyway
    };
    for (const Case& k : cases) {
        enemy->Init(k.spline, k.at);
        Frames(1);
        EXPECT_NEAR(SplineHelper::DistanceBetweenTarget(*enemy, *player), k.expected, 1e-3f) << k.at.z;
    }
}

} // namespace RoadTest
