/*
 * Checks the engine's math types against numbers worked out by hand: scalar helpers, quaternions,
 * matrices, animation curves, colours, rectangles, bounds and integer vectors. Each test builds
 * its own values and shares no state with the others. Most floating-point results are compared
 * within a tolerance, and rotations with the quaternions' own ==. Together the cases fix
 * conventions that other code can rely on: angles in degrees, y up, a left-handed frame, and
 * halves rounded to even.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"

#include <gtest/gtest.h>

#include "MathAssertions.h"

using namespace Engine;

TEST(MathfTest, ScalarHelpers)
{
    // The integer results are cast to float so that one row type serves the whole table.
    struct Case {
        const char* what;
        float got;
        float want;
    } cases[] = {
        {"Repeat", Mathf::Repeat(7.5f, 3.0f), 1.5f},
        {"Repeat negative", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"PingPong up", Mathf::PingPong(1.0f, 3.0f), 1.0f},
        {"PingPong down", Mathf::PingPong(4.0f, 3.0f), 2.0f},
        {"DeltaAngle wraps", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle negative", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"InverseLerp", Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f},
        {"InverseLerp clamps", Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
        {"InverseLerp equal ends", Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f},
        {"Lerp clamps", Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f},
        {"LerpUnclamped", Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f},
        {"MoveTowards step", Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards arrives", Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"Clamp01", Mathf::Clamp01(-2.0f), 0.0f},
        {"Sign of zero", Mathf::Sign(0.0f), 1.0f},
        {"Sign negative", Mathf::Sign(-3.0f), -1.0f},
        {"RoundToInt half to even (2.5)", static_cast<float>(Mathf::RoundToInt(2.5f)), 2.0f},
        {"RoundToInt half to even (3.5)", static_cast<float>(Mathf::RoundToInt(3.5f)), 4.0f},
        {"FloorToInt negative", static_cast<float>(Mathf::FloorToInt(-1.5f)), -2.0f},
        {"CeilToInt", static_cast<float>(Mathf::CeilToInt(1.1f)), 2.0f},
    };
    // For example, Repeat(-1, 3) wraps to -1 + 3 = 2, and PingPong(4, 3) is on its way back at 6 -
    // 4 = 2.
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_NEAR(180.0f * Mathf::Deg2Rad, Mathf::PI, 1e-6f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot)
{
    float v = 0.0f, x = 0.0f;
    // v carries the speed from one call to the next and must not be reset in the loop. 600 steps
    // of 1/60 s make 10 s, many times the smoothing time of 0.3 s.
    for (int i = 0; i < 600; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(QuaternionTest, EulerRotatesInLeftHandedYUpFrame)
{
    // These three pin the turning direction: positive yaw takes forward to right, positive pitch
    // takes forward to down, and positive roll takes right to up.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // z is applied first, then x, then y.
    Quaternion q = Quaternion::Euler(30, 45, 60);
    // A product of quaternions applies its rightmost factor first, so z stands last here.
    Quaternion byHand = Quaternion::AngleAxis(45, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(60, Vector3::forward());
    EXPECT_TRUE(q == byHand);
}

TEST(QuaternionTest, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 270, 5}, {300, 100, 200}, {89, 0, 0}, {0, 359, 1}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        // The rotations are compared, not the angles, because different angle triples can describe
        // the same rotation.
        EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(QuaternionTest, AngleAxisLookRotationSlerpInverse)
{
    float angle;
    Vector3 axis;
    // The axis has length 2 and comes back with length 1, so the input need not be normalised.
    Quaternion::AngleAxis(70, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3::forward());

    Quaternion look = Quaternion::LookRotation(Vector3(1, 0, 1));
    ExpectNear(look * Vector3::forward(), Vector3(1, 0, 1).normalized());
    ExpectNear(look * Vector3::up(), Vector3::up());
    // The view direction is parallel to the up vector, which leaves the roll undefined; the result
    // must still look down.
    Quaternion down = Quaternion::LookRotation(Vector3::down(), Vector3::up());
    ExpectNear(down * Vector3::forward(), Vector3::down());
    // A zero direction gives no rotation instead of NaN components.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());

    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    Quaternion lerp = Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 1.0f);
    EXPECT_TRUE(lerp == Quaternion::Euler(0, 90, 0));

    Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(Matrix4x4Test, TrsInverseAndPoints)
{
    Vector3 t(1, 2, 3), s(2, 3, 4);
    Quaternion r = Quaternion::Euler(10, 20, 30);
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    Vector3 p(0.5f, -1, 2);
    // TRS scales first, then rotates, then translates.
    ExpectNear(m.MultiplyPoint(p), r * Vector3::Scale(s, p) + t);
    ExpectNear(m.MultiplyPoint3x4(p), m.MultiplyPoint(p));
    // A direction ignores the translation: forward is scaled by 4 along z and then rotated.
    ExpectNear(m.MultiplyVector(Vector3::forward()), r * Vector3(0, 0, 4));
    Matrix4x4 inv = m.inverse();
    ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p);
    Matrix4x4 id = m * inv;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(id(i, j), i == j ? 1.0f : 0.0f, 1e-4f);
    // A rotation has determinant 1, so the scales remain: 2 * 3 * 4 = 24.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
    ExpectNear(m.lossyScale(), s);
    EXPECT_TRUE(m.rotation() == r);
    // A matrix without an inverse yields the zero matrix, not an exception.
    EXPECT_TRUE(Matrix4x4::Inverse(Matrix4x4::zero()) == Matrix4x4::zero());
}

TEST(AnimationCurveTest, EvaluateAndWrapModes)
{
    // The line rises by 5 per unit of time, from 0 at time 0 to 10 at time 2.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_NEAR(line.Evaluate(1.0f), 5.0f, 1e-4f);
    EXPECT_NEAR(line.Evaluate(-1.0f), 0.0f, 1e-4f); // clamps before
    EXPECT_NEAR(line.Evaluate(5.0f), 10.0f, 1e-4f); // and after

    line.SetPostWrapMode(WrapMode::Loop);
    // 2.5 wraps to 0.5, which gives 2.5.
    EXPECT_NEAR(line.Evaluate(2.5f), 2.5f, 1e-4f);
    line.SetPostWrapMode(WrapMode::PingPong);
    // 2.5 is reflected at the end to 1.5, which gives 7.5.
    EXPECT_NEAR(line.Evaluate(2.5f), 7.5f, 1e-4f);
    line.SetPreWrapMode(WrapMode::Loop);
    // Before the start, -0.5 wraps to 2 - 0.5 = 1.5, which gives 7.5 again.
    EXPECT_NEAR(line.Evaluate(-0.5f), 7.5f, 1e-4f);

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-4f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f); // slow start

    // Infinite tangents make a step: the first value holds right up to the next key and jumps
    // there.
    AnimationCurve step({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5, Mathf::Infinity, 0)});
    EXPECT_NEAR(step.Evaluate(0.99f), 1.0f, 1e-6f);
    EXPECT_NEAR(step.Evaluate(1.0f), 5.0f, 1e-6f);

    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(3.0f), 0.0f);
    // AddKey returns the index at which the key was placed. The key at time 0 goes in front, so it
    // gets 0 as well; a second key at time 1 is refused with -1 and the old value 2 stays.
    EXPECT_EQ(c.AddKey(1.0f, 2.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 3.0f), -1);
    EXPECT_EQ(c.length(), 2);
    EXPECT_NEAR(c.Evaluate(1.0f), 2.0f, 1e-6f);
}

TEST(ValueTypesTest, ColorRectBoundsIntVectors)
{
    Color32 c32 = Color(1.0f, 0.5f, 0.0f, 1.0f);
    // 0.5 * 255 = 127.5 is rounded up to 128, so converting back gives 128 / 255 and not exactly
    // 0.5.
    EXPECT_EQ(c32, Color32(255, 128, 0, 255));
    Color back = c32;
    EXPECT_NEAR(back.g, 128.0f / 255.0f, 1e-6f);
    float h, s, v;
    Color::RGBToHSV(Color::cyan(), h, s, v);
    // Hue runs from 0 to 1, so cyan at 180 of 360 degrees is 0.5.
    EXPECT_NEAR(h, 0.5f, 1e-5f);
    EXPECT_TRUE(Color::HSVToRGB(h, s, v) == Color::cyan());
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));

    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    // The right edge at x = 10 no longer belongs to the rectangle, while the corner at 0, 0 does.
    EXPECT_FALSE(r.Contains({10, 2}));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    // Rectangles that just touch at an edge do not overlap.
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(r.center() == Vector2(5, 2.5f));

    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    // The box spans -1 to 1 on each axis; taking in the point moves the upper x limit to 3 and
    // leaves the other limits alone.
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.min(), {-1, -1, -1});
    ExpectNear(b.max(), {3, 1, 1});
    EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
    // The nearest point of the box is at x = 3, so the squared distance is 2 * 2 = 4.
    EXPECT_FLOAT_EQ(b.SqrDistance({5, 0, 0}), 4.0f);

    EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
    // Halves go to the even neighbour: 1.5 and 2.5 both become 2.
    EXPECT_EQ(Vector3Int::RoundToInt({1.5f, 2.5f, -0.4f}), Vector3Int(2, 2, 0));
    Vector3 v3 = Vector2(1, 2);
    EXPECT_EQ(v3.z, 0.0f);
    // The sign follows the left-handed frame: turning from forward to right about up is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Cross(Vector3::up(), Vector3::forward()).x, 1.0f, 1e-6f);
}
