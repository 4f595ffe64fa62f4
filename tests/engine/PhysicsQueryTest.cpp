#include "PhysicsTestSupport.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Rounds to hundredths so that tiny float errors don't show. A value of -0.001 rounds to -0.0, and
// adding 0.0f makes that +0.0, which prints without a sign.
std::string Vec(Vector3 v)
{
    auto r = [](float f) { return std::round(f * 100.0f) / 100.0f + 0.0f; }; // no "-0.00"
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f,%.2f,%.2f)", r(v.x), r(v.y), r(v.z));
    return buf;
}

// Joins the hits in the order given, so the text also checks the sorting. No hits give an empty
// string.
std::string Names(std::span<const RaycastHit> hits)
{
    std::string out;
    for (const auto& h : hits) {
        char d[16];
        std::snprintf(d, sizeof d, "@%.2f", h.distance);
        out += (out.empty() ? "" : " ") + h.collider->name() + d;
    }
    return out;
}

// Overlap results carry no distance, so only the names are joined.
std::string Names(std::span<const Ref<Collider>> found)
{
    std::string out;
    for (const auto& c : found) out += (out.empty() ? "" : " ") + c->name();
    return out;
}

// Along +z from the origin: a box turned 30 degrees about y, a sphere, a trigger box; a capsule
// beside the line.
class QueryScene : public PhysicsFixture {
protected:
    // The order of creation is part of the scene: overlap answers list Near before Far and Near
    // before Beside because they were made in that order. Near and Zone share the Enemy layer, so
    // a mask for it selects both.
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        auto near = Place("Near", Vector3(0, 0, 5));
        near->transform().SetRotation(Quaternion::Euler(0, 30, 0));
        near->AddComponent<BoxCollider>()->SetSize(Vector3::one() * 2.0f);
        near->SetLayer(LayerMask::NameToLayer("Enemy"));
        auto far = Place("Far", Vector3(0, 0, 10));
        far->AddComponent<SphereCollider>()->SetRadius(1.0f);
        far->SetLayer(LayerMask::NameToLayer("Ground"));
        auto zone = Place("Zone", Vector3(0, 0, 15));
        auto box = zone->AddComponent<BoxCollider>();
        box->SetSize(Vector3::one() * 2.0f);
        box->SetIsTrigger(true);
        zone->SetLayer(LayerMask::NameToLayer("Enemy"));
        auto beside = Place("Beside", Vector3(3, 0, 5));
        beside->AddComponent<CapsuleCollider>();
        beside->SetLayer(LayerMask::NameToLayer("Player"));
    }
};

TEST_F(QueryScene, RaycastFindsTheNearestHitWithPointNormalAndCollider)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    // The turned face is 1 from the centre along its normal, which is 1 / cos 30° = 1.155 along
    // the ray. The hit is thus at 5 - 1.155 = 3.845, shown as 3.85.
    EXPECT_NEAR(hit.distance, 5.0f - 1.0f / std::cos(30.0f * Mathf::Deg2Rad), 1e-4f);
    EXPECT_EQ(Vec(hit.point), "(0.00,0.00,3.85)");
    // The face turned with the box.
    EXPECT_EQ(Vec(hit.normal), "(-0.50,0.00,-0.87)");
    // With no body above the collider, the hit's transform is the collider's own and rigidbody is
    // empty.
    EXPECT_EQ(hit.transform.Get(), &hit.collider->transform());
    EXPECT_FALSE(hit.rigidbody);
    // The limits 3.8 and 3.9 lie on either side of the hit at 3.845.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 3.8f));
    EXPECT_TRUE(Physics::Raycast(Ray(Vector3::zero(), Vector3::forward() * 7.0f), 3.9f));
}

TEST_F(QueryScene, HitOfABodysColliderNamesTheBody)
{
    auto body = Place("Body", Vector3(0, 5, 0));
    body->AddComponent<Rigidbody>();
    auto part = Place("Part", Vector3(0, 5, 0));
    // Part keeps its world position when it gets its parent, so its sphere of radius 0.5 is still
    // centred at y = 5 and is hit at 4.5.
    part->transform().SetParent(&body->transform());
    part->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::up(), hit));
    EXPECT_EQ(hit.collider->name(), "Part");
    EXPECT_EQ(hit.rigidbody.Get(), body->GetComponent<Rigidbody>().Get());
    // The hit's transform is that of the body, not of the child that holds the collider.
    EXPECT_EQ(hit.transform.Get(), &body->transform());
    EXPECT_EQ(Vec(hit.normal), "(0.00,-1.00,0.00)");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

// run performs the query inside the scene and returns the answer as text, to be compared with
// expected.
struct QueryCase {
    const char* name;
    std::function<std::string()> run;
    const char* expected;
};

// Casts along +z without a distance limit. Only the first n slots are filled, so the span is cut
// to n; reading further would reach hits with no collider.
std::string Rays(Vector3 origin, int32_t mask = Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal)
{
    std::array<RaycastHit, 10> hits;
    int32_t n = Physics::RaycastNonAlloc(origin, Vector3::forward(), hits, Physics::Infinity, mask, q);
    return Names(std::span(hits.data(), static_cast<size_t>(n)));
}

// As Rays, but with a sphere and a distance limit. A maxDistance of 0 turns the sweep into an
// overlap test at the origin.
std::string Sweep(Vector3 origin, float radius, float maxDistance, int32_t mask = Physics::DefaultRaycastLayers)
{
    std::array<RaycastHit, 10> hits;
    int32_t n = Physics::SphereCastNonAlloc(origin, radius, Vector3::forward(), hits, maxDistance, mask);
    return Names(std::span(hits.data(), static_cast<size_t>(n)));
}

std::string SphereOverlap(Vector3 center, float radius, int32_t mask = Physics::AllLayers)
{
    std::array<Ref<Collider>, 20> found;
    int32_t n = Physics::OverlapSphereNonAlloc(center, radius, found, mask);
    return Names(std::span(found.data(), static_cast<size_t>(n)));
}

// half holds half extents: 2 along x around x = 1.5 covers -0.5 to 3.5, enough to touch both Near
// and Beside.
std::string BoxOverlap(Vector3 center, Vector3 half, Quaternion orientation)
{
    std::array<Ref<Collider>, 20> found;
    int32_t n = Physics::OverlapBoxNonAlloc(center, half, found, orientation);
    return Names(std::span(found.data(), static_cast<size_t>(n)));
}

// The sweep distances follow from the shapes: with radius 0.5, Near is met at 5 - 1.5 / cos 30° =
// 3.27 and Far at 10 - 1 - 0.5 = 8.50. A sphere already touching a collider reports it at 0,
// whereas a ray starting inside one skips it. The thin box turned by 90 degrees runs along z at x
// = 1.5, between Near's corner at about 1.37 and Beside's side at 2.5, and so finds nothing.
std::vector<QueryCase> Cases()
{
    return {
        {"AllHitsNearestFirst", [] { return Rays(Vector3::zero()); }, "Near@3.85 Far@9.00 Zone@14.00"},
        {"MaskSelectsLayers", [] { return Rays(Vector3::zero(), LayerMask::GetMask("Ground")); }, "Far@9.00"},
        {"MaskOfTwoLayers", [] { return Rays(Vector3::zero(), LayerMask::GetMask("Ground", "Enemy")); },
         "Near@3.85 Far@9.00 Zone@14.00"},
        {"TriggersIgnored", [] { return Rays(Vector3::zero(), Physics::AllLayers, QueryTriggerInteraction::Ignore); },
         "Near@3.85 Far@9.00"},
        {"GlobalSwitchOffIgnoresTriggers",
         [] {
             Physics::SetQueriesHitTriggers(false);
             std::string global = Rays(Vector3::zero());
             // An explicit Collide overrides the global switch, so Zone is found again; the
             // default UseGlobal follows it.
             return global + " | " + Rays(Vector3::zero(), Physics::AllLayers, QueryTriggerInteraction::Collide);
         },
         "Near@3.85 Far@9.00 | Near@3.85 Far@9.00 Zone@14.00"},
        {"RayStartingInsideMissesThatCollider", [] { return Rays(Vector3(0, 0, 10)) + " | " + Rays(Vector3(0, 0, 5)); },
         "Zone@4.00 | Far@4.00 Zone@9.00"},
        {"ZeroLengthSweepIsAnOverlap", [] { return Sweep(Vector3(0, 0, 8.7f), 0.5f, 0.0f); }, "Far@0.00"},
        {"ZeroLengthSweepHonoursTheMask",
         [] { return Sweep(Vector3(0, 0, 8.7f), 0.5f, 0.0f, LayerMask::GetMask("Enemy")); }, ""},
        {"SweepReachesEarlierThanTheRay", [] { return Sweep(Vector3::zero(), 0.5f, 20.0f); },
         "Near@3.27 Far@8.50 Zone@13.50"},
        {"SweepStartingInsideComesFirst", [] { return Sweep(Vector3(0, 0, 9.5f), 0.5f, 10.0f); }, "Far@0.00 Zone@4.00"},
        {"OverlapSphereInCreationOrder", [] { return SphereOverlap(Vector3(0, 0, 7.5f), 2.0f); }, "Near Far"},
        {"OverlapSphereWithMask", [] { return SphereOverlap(Vector3(0, 0, 7.5f), 2.0f, LayerMask::GetMask("Enemy")); },
         "Near"},
        {"OverlapBoxAlongX",
         [] { return BoxOverlap(Vector3(1.5f, 0, 5), Vector3(2, 0.1f, 0.1f), Quaternion::identity()); }, "Near Beside"},
        {"OverlapBoxTurnedAlongZ",
         [] { return BoxOverlap(Vector3(1.5f, 0, 5), Vector3(2, 0.1f, 0.1f), Quaternion::Euler(0, 90, 0)); }, ""},
        {"DisabledAndInactiveAreNotFound",
         [] {
             // Two ways out of the queries: Near loses only its collider component, Far its whole
             // object.
             GameObject::Find("Near")->GetComponent<BoxCollider>()->SetEnabled(false);
             GameObject::Find("Far")->SetActive(false);
             return Rays(Vector3::zero());
         },
         "Zone@14.00"},
        {"MovedAMomentAgoIsFoundWhereItIsNow",
         [] {
             // No step runs between the move and the ray, so the query itself must pick up the new
             // position: 2 - 0.5 = 1.50.
             GameObject::Find("Beside")->transform().SetPosition(Vector3(0, 0, 2));
             return Rays(Vector3::zero());
         },
         "Beside@1.50 Near@3.85 Far@9.00 Zone@14.00"},
    };
}

class Queries : public QueryScene, public ::testing::WithParamInterface<QueryCase> {};

// SetUp builds the scene anew for each case, so a case may disable or move shapes without
// affecting the others.
TEST_P(Queries, Answer)
{
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

// The table is made before a scene exists, which is why each query sits in a lambda and runs only
// in the test body.
INSTANTIATE_TEST_SUITE_P(Physics, Queries, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, TwelveCandidatesIntoTenSlots)
{
    // Created farthest first, so creation order and distance order differ.
    for (int i = 12; i >= 1; --i)
        Place(Numbered("S", i), Vector3(0, 0, static_cast<float>(i) * 2.0f))->AddComponent<SphereCollider>();
    std::array<RaycastHit, 10> hits;
    // The ten nearest must be kept, not the first ten met: S12 and S11 were created first but are
    // the farthest, so they drop out. Sphere i sits at z = 2i and is hit at 2i - 0.5.
    ASSERT_EQ(Physics::RaycastNonAlloc(Vector3::zero(), Vector3::forward(), hits), 10);
    EXPECT_EQ(Names(hits), "S1@1.50 S2@3.50 S3@5.50 S4@7.50 S5@9.50 S6@11.50 S7@13.50 S8@15.50 S9@17.50 S10@19.50");
    std::array<Ref<Collider>, 10> found;
    // The sphere reaches all twelve. Overlaps fill the slots in creation order, so here the last
    // created, S2 and S1, are left out.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 0, 13), 20.0f, found), 10);
    EXPECT_EQ(Names(found), "S12 S11 S10 S9 S8 S7 S6 S5 S4 S3");
    // A bounded ray takes the sorted path and answers the same.
    std::array<RaycastHit, 10> bounded;
    ASSERT_EQ(Physics::RaycastNonAlloc(Vector3::zero(), Vector3::forward(), bounded, 100.0f), 10);
    EXPECT_EQ(Names(bounded), Names(hits));
    std::array<RaycastHit, 10> swept;
    // The sweep must also keep the nearest ten in order; the first and last names are enough to
    // show it.
    ASSERT_EQ(Physics::SphereCastNonAlloc(Vector3::zero(), 0.25f, Vector3::forward(), swept, 100.0f), 10);
    EXPECT_EQ(swept[0].collider->name(), "S1");
    EXPECT_EQ(swept[9].collider->name(), "S10");
}

TEST_F(PhysicsFixture, EqualDistancesKeepCreationOrder)
{
    // Created out of their order along z.
    for (float z : {3.0f, -3.0f, 0.0f})
        Place(Numbered("Z", static_cast<int>(z)), Vector3(0, 0, z))->AddComponent<SphereCollider>();
    // Two slots for three spheres that all overlap the query, each at distance 0. Creation order
    // decides which two stay: 3 and -3, although the one at 0 is the closest by centre.
    std::array<RaycastHit, 2> hits;
    ASSERT_EQ(Physics::SphereCastNonAlloc(Vector3::zero(), 5.0f, Vector3::forward(), hits, 0.0f), 2);
    EXPECT_EQ(Names(hits), "Z3@0.00 Z-3@0.00");
    std::array<Ref<Collider>, 2> found;
    ASSERT_EQ(Physics::OverlapBoxNonAlloc(Vector3::zero(), Vector3::one() * 5.0f, found), 2);
    EXPECT_EQ(Names(found), "Z3 Z-3");
}

TEST_F(PhysicsFixture, ScaledAndParentedShapesFollowTheirTransforms)
{
    auto parent = Place("Parent", Vector3(0, 0, 10));
    parent->transform().SetLocalScale(Vector3::one() * 2.0f);
    auto child = Place("Child", Vector3::zero());
    // The false keeps the local values instead of the world position, so the child takes on the
    // parent's place and its scale of 2.
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition(Vector3(1, 0, 0)); // world x 2
    auto capsule = child->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2); // along z: world length 4, radius 1
    // The default radius 0.5 and height 2 are doubled by the parent. Around the centre (2, 0, 10)
    // that gives x from 1 to 3 and z from 8 to 12.
    EXPECT_EQ(Vec(capsule->bounds().min()), "(1.00,-1.00,8.00)");
    EXPECT_EQ(Vec(capsule->bounds().max()), "(3.00,1.00,12.00)");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 0, 0), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    // Moving the parent must move the child's shape as well, without a step: the near end goes
    // from 8 to 13.
    parent->transform().Translate(Vector3(0, 0, 5), Space::World);
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 0, 0), Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 13.0f, 1e-4f);
}

// A wall made in the middle of a frame is hit at once, before any step, and where it was moved
// to in the same frame: whether the world has stepped or answered a query since (its shapes and
// sweep order then already taken) or not.
TEST_F(PhysicsFixture, AWallMadeOrMovedInTheFrameIsHitAtOnce)
{
    // before brings the world into some earlier state; the same checks then follow for each case.
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"an empty world", [] {}},
        {"after a step", [] { FixedStep(); }},
        {"after steps with only moves",
         [] {
             FixedStep();
             // Moves Other through its transform between steps, so the last two steps follow a
             // move but no newly added collider.
             GameObject::Find("Other")->transform().Translate(Vector3(0, 0, 1), Space::World);
             FixedStep();
             FixedStep();
         }},
        {"after a query", [] { Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 100.0f); }},
        {"after a step and a query",
         [] {
             FixedStep();
             Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), 100.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a world of its own, or the walls left by former cases would be hit as
        // well.
        EngineLoop::Reset();
        // Stands at x = 20, clear of the rays below, until it is moved into their line at the end.
        auto other = Place("Other", Vector3(20, 0, 30));
        other->AddComponent<BoxCollider>();
        other->AddComponent<Rigidbody>()->SetIsKinematic(true);
        c.before();

        auto wall = Place("Wall", Vector3(0, 0, 10));
        wall->AddComponent<BoxCollider>()->SetSize(Vector3(4, 4, 3));
        RaycastHit hit;
        // A finite and an infinite limit are both tried, since a bounded ray takes a different
        // path. The wall is 3 deep, so its face is at 10 - 1.5 = 8.5.
        for (float maxDistance : {100.0f, std::numeric_limits<float>::infinity()}) {
            ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, maxDistance));
            EXPECT_EQ(hit.collider->name(), "Wall");
            EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
        }

        wall->transform().SetPosition(Vector3(6, 0, 20)); // off the first line
        // The old place must be empty at once; a shape remembered from the rays above would still
        // be hit here.
        EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), 100.0f));
        ASSERT_TRUE(Physics::Raycast(Vector3(6, 0, 0), Vector3::forward(), hit, 100.0f));
        EXPECT_NEAR(hit.distance, 18.5f, 1e-4f);

        other->transform().SetPosition(Vector3(0, 0, 5)); // an old collider moved into the line
        ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100.0f));
        EXPECT_EQ(hit.collider->name(), "Other");
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        std::array<Ref<Collider>, 4> found;
        // Exactly one result: the wall is found at its new place, and only once.
        EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(6, 0, 20), 1.0f, found), 1);
    }
}

} // namespace
