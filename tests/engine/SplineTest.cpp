/*
 * Checks movement along splines, their geometry, the moment they are read from the hierarchy, and
 * connections between them. A spline is an object whose children are control points; it is read at
 * the first PreUpdate or by an explicit Refresh, so most tests run one Step before using it.
 * MakeSpline builds such a hierarchy, and Mover drives MoveByLength, whose events report points
 * and ends and let a handler redirect the rest of the move to another spline. Positions on a
 * spline are given as a parameter from 0 to 1 or as a distance, in the spline's local space.
 */
#include "engine/motion/Spline.h"
#include "EngineTestFixture.h"
#include "MathAssertions.h"
#include "engine/Transform.h"
#include "engine/motion/Bezier.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Control points are named after the spline plus their index ("A0", "A1"), which is what the
// expected logs contain. The returned spline is not initialised yet.
Ref<Spline> MakeSpline(const std::string& name, const std::vector<Vector3>& points,
                       SplineInterpolation kind = SplineInterpolation::Linear)
{
    auto go = GameObject::Create(name);
    auto spline = go->AddComponent<Spline>();
    spline->SetInterpolation(kind);
    for (size_t i = 0; i < points.size(); ++i) {
        auto cp = GameObject::Create(name + std::to_string(i));
        cp->transform().SetParent(&go->transform(), false);
        // Points are local to the spline object, so moving that object later carries the whole
        // curve along.
        cp->transform().SetLocalPosition(points[i]);
        cp->AddComponent<SplineControlPoint>();
    }
    return spline;
}

SplineControlPoint& Cp(const Ref<Spline>& s, int i)
{
    // An index out of range throws from at(); a negative one turns into a huge size_t and throws
    // as well.
    return *s->ControlPoints().at(static_cast<size_t>(i));
}

// A mover in the manner of a lane follower: it marks its moves with its own context, follows
// connections at spline ends keeping the distance left, and ignores the events of other movers.
struct Mover {
    Ref<Spline> spline;
    // Together with direction this is the mover's place on the current spline. MoveByLength takes
    // both by reference and updates them, also when the move ends on another spline.
    float t = 0.0f;
    int direction = 1;
    std::vector<std::string> log;
    // The handlers capture this, so a mover must stay at the same address while it is subscribed.
    SubscriptionSet subs;

    // Subscribes to every spline the mover may reach, not just the first: a single move can cross
    // several, and their events are raised within that one call.
    void Listen(const std::vector<Ref<Spline>>& splines)
    {
        for (const auto& s : splines) {
            subs += s->ControlPointReached.Subscribe([this](SplineMoveEvent& e) {
                // Events go to all subscribers of a spline, so the context is what picks out the
                // mover's own.
                if (e.context == this) log.push_back("cp " + e.controlPoint->name());
            });
            subs += s->EndReached.Subscribe([this](SplineMoveEvent& e) { OnEnd(e); });
        }
    }
    // Leaving the event untouched lets the move clamp at the end; redirecting it makes the move go
    // on from the connected point.
    void OnEnd(SplineMoveEvent& e)
    {
        if (e.context != this) return;
        auto connection = e.controlPoint->connection();
        if (!connection) {
            log.push_back("end " + e.controlPoint->name());
            return;
        }
        // Takes the first of the other points, which is the only choice in a connection of two. It
        // relies on a connection holding at least one other point.
        SplineControlPoint& next = *connection->OtherControlPoints(*e.controlPoint).front();
        // The delta is a share of the spline being left, so it is turned into a distance first and
        // then into a share of the next one. On straight single-segment splines, 2 units are 0.2
        // of a length of 10 but 0.1 of a length of 20.
        float rest = e.spline->ParamToDistance(e.delta);
        e.Follow(next);
        e.delta = next.spline()->DistanceToParam(rest);
        log.push_back("follow " + next.name());
    }
    void Move(float length)
    {
        // Keeps hold of the starting spline, because the assignment below may replace the member
        // with the one where the move ended. The context has to be cleared on the spline it was
        // set on, or later moves there by others would still look like this mover's.
        Spline& start = *spline;
        start.SetContext(this);
        spline = start.MoveByLength(t, direction, length, true);
        start.SetContext(nullptr);
    }
    // PointAt answers in the spline's local space, hence the transform.
    Vector3 World() const { return spline->transform().TransformPoint(spline->PointAt(t)); }
};
} // namespace

class SplineTest : public EngineFixture {};

TEST_F(SplineTest, MoversCrossConnectedSplinesWithTheirOwnContext)
{
    auto a = MakeSpline("A", {{0, 0, 0}, {0, 0, 10}});
    auto b = MakeSpline("B", {{0, 0, 10}, {0, 0, 15}, {0, 0, 20}});
    auto c = MakeSpline("C", {{0, 0, 20}, {0, 0, 30}});
    // The splines have to be initialised before their control points are fetched and connected.
    Engine::Step(0.02f);
    Cp(a, 1).ConnectTo(Cp(b, 0));
    Cp(b, 2).ConnectTo(Cp(c, 0));

    Mover first, second;
    first.Listen({a, b, c});
    second.Listen({a, b, c});
    first.spline = a;
    first.t = 0.5f;
    second.spline = a;

    // 5 to the end of A, 10 across B, 5 into C: the distance left crosses both joins.
    first.Move(20.0f);
    EXPECT_EQ(first.spline, c);
    EXPECT_NEAR(first.t, 0.5f, 1e-5f);
    ExpectNear(first.World(), Vector3(0, 0, 25));
    // The entry points B0 and C0 appear as "follow" only: landing on a point through a connection
    // does not also report it as reached.
    EXPECT_EQ(first.log, (std::vector<std::string>{"cp A1", "follow B0", "cp B1", "cp B2", "follow C0"}));
    EXPECT_TRUE(second.log.empty()) << "the other mover's events are not its own";

    second.Move(12.0f);
    EXPECT_EQ(second.spline, b);
    ExpectNear(second.World(), Vector3(0, 0, 12));
    // 10 units use up A and the remaining 2 fall short of B1, which lies 5 units into B.
    EXPECT_EQ(second.log, (std::vector<std::string>{"cp A1", "follow B0"}));
    EXPECT_EQ(first.log.size(), 5u);

    // An end without a connection clamps, each time the mover pushes against it.
    first.Move(100.0f);
    // Already at the end, so the point is not reached again, but the end is reported a second
    // time.
    first.Move(1.0f);
    EXPECT_EQ(first.spline, c);
    EXPECT_FLOAT_EQ(first.t, 1.0f);
    EXPECT_EQ(first.log, (std::vector<std::string>{"cp A1", "follow B0", "cp B1", "cp B2", "follow C0", "cp C1",
                                                   "end C1", "end C1"}));

    // Disconnecting the end of B cuts the chain there.
    Cp(b, 2).Disconnect();
    // With two points joined, one leaving frees the other too.
    EXPECT_EQ(Cp(c, 0).connection(), nullptr);
    Mover third;
    third.Listen({a, b, c});
    third.spline = a;
    third.Move(25.0f);
    EXPECT_EQ(third.spline, b);
    // 10 units on A and 10 on B; the last 5 are dropped at the end that no longer leads on.
    EXPECT_FLOAT_EQ(third.t, 1.0f);
    EXPECT_EQ(third.log, (std::vector<std::string>{"cp A1", "follow B0", "cp B1", "cp B2", "end B2"}));

    // Backwards from B into A: the connection is followed the other way, heading backwards.
    third.direction = -1;
    // From the far end of B, 10 units back to its start and 2 more into A, which puts the mover at
    // z = 8.
    third.Move(12.0f);
    EXPECT_EQ(third.spline, a);
    EXPECT_EQ(third.direction, -1);
    ExpectNear(third.World(), Vector3(0, 0, 8));
}

TEST_F(SplineTest, UnclampedEndsWrapAndRedirectsPerMoveAreBounded)
{
    auto loop = MakeSpline("Loop", {{0, 0, 0}, {0, 0, 10}});
    Engine::Step(0.02f);
    float wrapped = 0.5f;
    int forward = 1;
    loop->MoveByLength(wrapped, forward, 12.0f, false);
    // 12 units on a length of 10 add 1.2 to 0.5, and 1.7 wraps to 0.7.
    EXPECT_NEAR(wrapped, 0.7f, 1e-5f);
    int backward = -1;
    loop->MoveByLength(wrapped, backward, 9.0f, false);
    // Going back 9 units gives 0.7 - 0.9 = -0.2, which wraps to 0.8.
    EXPECT_NEAR(wrapped, 0.8f, 1e-5f);
    std::vector<std::string> errors;
    int sink = Debug::AddSink([&](const LogEntry& e) {
        if (e.type == LogType::Error) errors.push_back(e.message);
    });
    // The end hands the move back to the start of the same spline, again and again.
    auto sub = loop->EndReached.Subscribe([&](SplineMoveEvent& e) { e.Follow(Cp(loop, 0), ConnectionHeading::Plus); });
    float t = 0.0f;
    int dir = 1;
    // Covering this distance would take 1000 passes over a spline of length 10. The move gives up
    // at its limit on redirects and logs a single error.
    loop->MoveByLength(t, dir, 10000.0f);
    // Removed before the assertions: a failing ASSERT leaves the test at once, and the sink would
    // keep a reference to the local errors.
    Debug::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("redirected more than"), std::string::npos);
}

TEST_F(SplineTest, GeometryOfStraightAndBezierSplines)
{
    auto straight = MakeSpline("Straight", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    auto uneven = MakeSpline("Uneven", {{0, 0, 0}, {0, 0, 10}, {0, 0, 40}});
    auto bezier = MakeSpline("Bezier", {{0, 0, 0}, {10, 0, 10}}, SplineInterpolation::Bezier);
    // The offset must not show up in any of the local results below; only the check that goes
    // through TransformPoint sees it.
    straight->transform().SetPosition(Vector3(100, 0, 0));
    EXPECT_FALSE(straight->IsInitialized());
    Engine::Step(0.02f);
    ASSERT_TRUE(straight->IsInitialized() && uneven->IsInitialized() && bezier->IsInitialized());
    Cp(bezier, 0).SetHandles(Vector3::zero(), Vector3(0, 0, 5));
    // Handles are relative to their control point, so the inner points of the cubic are (0, 0, 5)
    // and (5, 0, 10).
    Cp(bezier, 1).SetHandles(Vector3(-5, 0, 0), Vector3::zero());
    // Applies the new handles right away instead of at the next PreUpdate.
    bezier->Refresh();

    EXPECT_FLOAT_EQ(straight->Length(), 20.0f);
    EXPECT_FLOAT_EQ(uneven->Length(), 40.0f);
    // The curve lies between its chord and its handle polygon.
    EXPECT_GT(bezier->Length(), 14.15f);
    // The chord is about 14.142 long and the handle polygon 5 + 7.071 + 5, about 17.071.
    EXPECT_LT(bezier->Length(), 17.08f);
    // The curve is its own mirror image, so parameter 0.5 lies at half its length.
    const float halfway = bezier->Length() / 2.0f;

    // Each row describes one place on a spline in all its forms, so the loop can convert in both
    // directions. The segment is the index of the control point that begins it.
    struct Case {
        const char* name;
        Ref<Spline> spline;
        float t;
        Vector3 point;
        Vector3 tangent;
        float distance;
        int segment;
    };
    // A corner belongs to the segment that starts there, while parameter 1 stays with the last
    // segment. Segments get equal shares of the parameter whatever their length: on the uneven
    // spline 0.75 is halfway through the 30-unit segment, so the distance is 10 + 15 = 25.
    const Case cases[] = {
        {"straight start", straight, 0.0f, {0, 0, 0}, {0, 0, 1}, 0.0f, 0},
        {"straight first segment", straight, 0.25f, {0, 0, 5}, {0, 0, 1}, 5.0f, 0},
        {"straight corner", straight, 0.5f, {0, 0, 10}, {1, 0, 0}, 10.0f, 1},
        {"straight second segment", straight, 0.75f, {5, 0, 10}, {1, 0, 0}, 15.0f, 1},
        {"straight end", straight, 1.0f, {10, 0, 10}, {1, 0, 0}, 20.0f, 1},
        {"uneven segments share t equally", uneven, 0.75f, {0, 0, 25}, {0, 0, 1}, 25.0f, 1},
        {"bezier start", bezier, 0.0f, {0, 0, 0}, {0, 0, 1}, 0.0f, 0},
        {"bezier middle", bezier, 0.5f, {3.125f, 0, 6.875f}, {0.7071068f, 0, 0.7071068f}, halfway, 0},
        {"bezier end", bezier, 1.0f, {10, 0, 10}, {1, 0, 0}, bezier->Length(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Spline& s = *c.spline;
        ExpectNear(s.PointAt(c.t), c.point, 1e-3f);
        ExpectNear(s.TangentAt(c.t), c.tangent, 1e-3f);
        ExpectNear(s.UpAt(c.t), Vector3::up());
        EXPECT_NEAR(s.ParamToDistance(c.t), c.distance, 0.02f);
        EXPECT_NEAR(s.DistanceToParam(c.distance), c.t, 1e-3f);
        ExpectNear(s.PointAtDistance(c.distance), c.point, 0.02f);
        EXPECT_EQ(s.SegmentAt(c.t).Get(), &Cp(c.spline, c.segment));
        // A point off the curve along its normal comes back to the same parameter.
        Vector3 off = c.point + Vector3::Cross(c.tangent, Vector3::up()) * 0.5f;
        Vector3 nearest;
        // Returns the parameter and also writes the closest point to its second argument.
        EXPECT_NEAR(s.NearestParam(off, nearest), c.t, 2e-3f);
        ExpectNear(nearest, c.point, 0.02f);
    }
    // The closest point is (3, 0, 10), 0.3 of the way along the second segment: 0.5 + 0.3 * 0.5 =
    // 0.65.
    EXPECT_NEAR(straight->NearestParam(Vector3(3, 0, 12)), 0.65f, 1e-5f);
    EXPECT_NEAR(straight->NearestParam(Vector3(-5, 0, -5)), 0.0f, 1e-5f);
    ExpectNear(straight->transform().TransformPoint(straight->PointAt(0.75f)), Vector3(105, 0, 10));
    EXPECT_FLOAT_EQ(Cp(straight, 1).distance(), 10.0f);
    EXPECT_FLOAT_EQ(Cp(uneven, 2).param(), 1.0f);

    // The Bezier helper is the same cubic.
    ExpectNear(Bezier::Point({0, 0, 0}, {0, 0, 5}, {5, 0, 10}, {10, 0, 10}, 0.5f), Vector3(3.125f, 0, 6.875f));
    // The helper gives the raw derivative, whose length varies, whereas TangentAt is compared with
    // unit vectors.
    ExpectNear(Bezier::Tangent({0, 0, 0}, {0, 0, 5}, {5, 0, 10}, {10, 0, 10}, 0.5f), Vector3(11.25f, 0, 11.25f));
}

TEST_F(SplineTest, InitialisationAndTransformChecking)
{
    auto checked = MakeSpline("Checked", {{0, 0, 0}, {0, 0, 10}});
    auto unchecked = MakeSpline("Unchecked", {{0, 0, 0}, {0, 0, 10}});
    unchecked->SetCheckTransform(false);
    unchecked->SetUsePooling(false);
    auto inactive = MakeSpline("Inactive", {{0, 0, 0}, {0, 0, 4}});
    // Switched off before its first frame, so that frame passes without initialising it.
    inactive->gameObject().SetActive(false);
    auto now = MakeSpline("Now", {{0, 0, 0}, {0, 0, 3}});
    now->Refresh();
    EXPECT_TRUE(now->IsInitialized());
    EXPECT_FLOAT_EQ(now->Length(), 3.0f);
    EXPECT_FALSE(checked->IsInitialized());
    // Looked up through the hierarchy, since the spline itself has not been read yet.
    auto firstPoint = checked->transform().GetChild(0).gameObject().GetComponent<SplineControlPoint>();
    EXPECT_EQ(firstPoint->spline(), checked) << "a control point knows its spline before the first refresh";

    Engine::Step(0.02f);
    EXPECT_TRUE(checked->IsInitialized());
    EXPECT_TRUE(unchecked->IsInitialized());
    EXPECT_FALSE(inactive->IsInitialized());
    inactive->gameObject().SetActive(true);
    // Activation alone is not enough; the spline waits for the next PreUpdate.
    EXPECT_FALSE(inactive->IsInitialized());
    Engine::Step(0.02f);
    EXPECT_TRUE(inactive->IsInitialized());

    Cp(checked, 1).transform().SetLocalPosition(Vector3(0, 0, 20));
    Cp(unchecked, 1).transform().SetLocalPosition(Vector3(0, 0, 20));
    EXPECT_FLOAT_EQ(checked->Length(), 10.0f) << "refreshes at the next PreUpdate, not at once";
    Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(checked->Length(), 20.0f);
    // With transform checking off, the moved point goes unnoticed until Refresh is called.
    EXPECT_FLOAT_EQ(unchecked->Length(), 10.0f);
    unchecked->Refresh();
    EXPECT_FLOAT_EQ(unchecked->Length(), 20.0f);

    // A control point added under a checked spline is read at the next PreUpdate.
    auto extra = GameObject::Create("Checked2");
    extra->transform().SetParent(&checked->transform(), false);
    extra->transform().SetLocalPosition(Vector3(0, 0, 25));
    extra->AddComponent<SplineControlPoint>();
    Engine::Step(0.02f);
    EXPECT_EQ(checked->ControlPointCount(), 3);
    EXPECT_FLOAT_EQ(checked->Length(), 25.0f);

    // A copy keeps the settings and initialises at its own first PreUpdate.
    auto copy = Object::Instantiate(unchecked->gameObject())->GetComponent<Spline>();
    ASSERT_TRUE(copy);
    // The source is initialised but the copy is not: that state is not carried over, unlike the
    // setting checked next.
    EXPECT_FALSE(copy->IsInitialized());
    EXPECT_FALSE(copy->checkTransform());
    Engine::Step(0.02f);
    // The copied control points include the one moved to z = 20.
    EXPECT_FLOAT_EQ(copy->Length(), 20.0f);
}

TEST_F(SplineTest, ConnectionKeepsPositionAndRotationInSync)
{
    auto a = MakeSpline("A", {{0, 0, 0}, {0, 0, 10}});
    auto d = MakeSpline("D", {{1, 0, 10}, {1, 0, 20}});
    // Turns off D's own checking, so its later changes must come from the connection.
    d->SetCheckTransform(false);
    Engine::Step(0.02f);
    auto connection = Cp(a, 1).ConnectTo(Cp(d, 0), ConnectionHeading::Plus);
    EXPECT_EQ(connection->ControlPoints().size(), 2u);
    EXPECT_EQ(Cp(a, 1).followUp().Get(), &Cp(d, 0));
    EXPECT_EQ(Cp(a, 1).followUpHeading(), ConnectionHeading::Plus);
    // The point on which ConnectTo is called stays put and the one passed in moves onto it, here
    // from x = 1 to x = 0.
    ExpectNear(Cp(d, 0).transform().position(), Vector3(0, 0, 10));
    Engine::Step(0.02f);
    // D was refreshed despite its disabled checking, so its length runs from the new start: the
    // square root of 101, about 10.05.
    EXPECT_NEAR(d->Length(), Vector3::Distance({0, 0, 10}, {1, 0, 20}), 1e-4f);

    // A point that moves carries the others with it, rotation included.
    Cp(a, 1).transform().SetPositionAndRotation(Vector3(0, 2, 10), Quaternion::Euler(0, 0, 90));
    Engine::Step(0.02f);
    ExpectNear(Cp(d, 0).transform().position(), Vector3(0, 2, 10));
    ExpectNear(d->UpAt(0.0f), Cp(a, 1).transform().up());
    ExpectNear(d->PointAt(0.0f), Vector3(0, 2, 10));

    // A third point joins the connection; leaving it keeps the rest joined, the last one
    // dissolves it.
    auto e = MakeSpline("E", {{5, 0, 10}, {5, 0, 20}});
    Engine::Step(0.02f);
    // A's point is already connected, so E's point joins that connection instead of forming a
    // second one.
    Cp(e, 0).ConnectTo(Cp(a, 1));
    EXPECT_EQ(connection->OtherControlPoints(Cp(a, 1)).size(), 2u);
    Cp(d, 0).Disconnect();
    EXPECT_EQ(Cp(d, 0).connection(), nullptr);
    // Two points remain, so the same connection object lives on.
    EXPECT_EQ(Cp(a, 1).connection(), connection);
    EXPECT_EQ(Cp(a, 1).followUp().Get(), nullptr) << "its follow-up went with the point that left";
    Cp(e, 0).Disconnect();
    EXPECT_EQ(Cp(a, 1).connection(), nullptr);
    // The local pointer still holds the dissolved connection, which no longer lists any point, not
    // even the last one left.
    EXPECT_TRUE(connection->ControlPoints().empty());
}
