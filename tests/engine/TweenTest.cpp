/*
 * Checks tweens by stepping the engine by hand, 0.1 s at a time, and comparing what the callbacks
 * recorded with the expected result. Probe turns setter, update and completion calls into one
 * string, so their order is compared as well as the values. Host lets a test run code inside
 * Update and LateUpdate, which places tween work within a frame. Running tweens belong to
 * engine-wide state rather than to the test, so loops that start tweens for several cases call
 * EngineLoop::Reset first, and variables captured by callbacks have to outlive the steps that run
 * them.
 */
#include "engine/motion/Tween.h"
#include "EngineTestFixture.h"
#include "MathAssertions.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// Writes what a tween does, frame by frame: the value set, "u" per OnUpdate, "c" on completion,
// "|" at the end of each frame.
struct Probe {
    std::string log;
    std::function<void(float)> Setter()
    {
        // The lambda keeps a pointer to this Probe, so the Probe must stay at its address for as
        // long as the tween can still run.
        return [this](float v) {
            char buf[16];
            // %g prints at most six significant digits, so two thirds is logged as 0.666667 and
            // 1.0 as 1; the longest float text, such as -1.23457e-05, fits the 16 bytes.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
            log += buf;
        };
    }
    Tween& Watch(Tween& t)
    {
        // Registering a callback replaces the earlier one of its kind, so a test that calls
        // OnUpdate or OnComplete after Watch no longer gets the "u" or "c" from here.
        return t.OnUpdate([this] { log += "u"; }).OnComplete([this] { log += "c"; });
    }
};

struct TimingCase {
    const char* name;
    float timeScale;
    std::function<Tween(Probe&)> make;
    // May be empty. It runs before the frame's "|" is written, so whatever it triggers is logged
    // as part of that frame.
    std::function<void(Tween&, int frame)> between; // runs after each frame
    std::string expected;
};

Tween Linear(Probe& p, float duration = 0.4f)
{
    // With linear ease and the default 0.4 s, steps of 0.1 s give the round values 0.25, 0.5, 0.75
    // and 1. The returned Tween is a handle to the tween set up through t, so its callbacks stay
    // in force after t is gone.
    Tween t = Tween::To(0.0f, 1.0f, duration, p.Setter()).SetEase(Ease::Linear);
    return p.Watch(t);
}

struct Host : MonoBehaviour {
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override
    {
        // Calling an empty std::function throws bad_function_call, so a Host without this hook has
        // to skip it.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override
    {
        if (onLateUpdate) onLateUpdate();
    }
};
} // namespace

class TweenTest : public EngineFixture {};

TEST_F(TweenTest, TimingAtOneTenthOfASecond)
{
    // Time left over is carried on, not lost at a boundary. With a delay of 0.15 s and a duration
    // of 0.2 s, frame 1 is all delay, frame 2 is 0.05 s into the tween (0.25), frame 3 is 0.15 s
    // in (0.75) and frame 4 ends it. Two tweens of 0.15 s and 0.1 s in a sequence share frame 2:
    // the first completes, and the second is already at 0.05 / 0.1 = 0.5.
    const std::vector<TimingCase> cases = {
        {"scaled", 1.0f, [](Probe& p) { return Linear(p); }, nullptr, "0.25u|0.5u|0.75u|1uc|||"},
        {"scaled at time scale 0 stands still", 0.0f, [](Probe& p) { return Linear(p); }, nullptr,
         "0u|0u|0u|0u|0u|0u|"},
        {"unscaled at time scale 0", 0.0f, [](Probe& p) { return Linear(p).SetIgnoreTimeScale(); }, nullptr,
         "0.25u|0.5u|0.75u|1uc|||"},
        {"unscaled at time scale 1", 1.0f, [](Probe& p) { return Linear(p).SetIgnoreTimeScale(); }, nullptr,
         "0.25u|0.5u|0.75u|1uc|||"},
        {"half time scale", 0.5f, [](Probe& p) { return Linear(p, 0.2f); }, nullptr, "0.25u|0.5u|0.75u|1uc||"},
        {"delay", 1.0f, [](Probe& p) { return Linear(p, 0.2f).SetDelay(0.15f); }, nullptr, "|0.25u|0.75u|1uc|"},
        {"duration 0 completes at the first step", 1.0f, [](Probe& p) { return Linear(p, 0.0f); }, nullptr, "1uc||"},
        {"default ease", 1.0f,
         [](Probe& p) {
             // No SetEase here: the expected values are those of a quadratic ease-out, 1 - (1 -
             // t)^2, which gives 0.4375 at a quarter of the way and 0.75 at half.
             Tween t = Tween::To(0.0f, 1.0f, 0.4f, p.Setter());
             return p.Watch(t);
         },
         nullptr, "0.4375u|0.75u|0.9375u|1uc|"},
        {"interval then tween carries the leftover", 1.0f,
         [](Probe& p) {
             Sequence s = Sequence::Create().AppendInterval(0.15f).Append(Linear(p, 0.2f));
             // "S" stands for the completion of the sequence itself and must come after the "c" of
             // its last element in the same frame.
             s.OnComplete([&p] { p.log += "S"; });
             return Tween(s);
         },
         nullptr, "|0.25u|0.75u|1ucS||"},
        {"sequence of two tweens", 1.0f,
         [](Probe& p) { return Tween(Sequence::Create().Append(Linear(p, 0.15f)).Append(Linear(p, 0.1f))); }, nullptr,
         "0.666667u|1uc0.5u|1uc||"},
        {"callback in a sequence", 1.0f,
         [](Probe& p) {
             Sequence s = Sequence::Create().AppendInterval(0.1f).AppendCallback([&p] { p.log += "K"; });
             s.AppendInterval(0.1f).OnComplete([&p] { p.log += "S"; });
             return Tween(s);
         },
         nullptr, "K|S||"},
        {"kill", 1.0f, [](Probe& p) { return Linear(p); },
         [](Tween& t, int frame) {
             if (frame == 2) t.Kill();
         },
         "0.25u|0.5u|||"},
        {"kill with completion", 1.0f, [](Probe& p) { return Linear(p); },
         [](Tween& t, int frame) {
             // Kill(true) jumps to the end at once: the final value is set, then update and
             // completion run, giving "1uc" within frame 2. Plain Kill() adds nothing to the log.
             if (frame == 2) t.Kill(true);
         },
         "0.25u|0.5u1uc|||"},
        {"kill a sequence with completion completes its elements", 1.0f,
         [](Probe& p) {
             // Completing a sequence plays out what is left in order: the running tween ends with
             // "1uc", the callback logs "K", and the second tween, which had not started, still
             // logs its own "1uc".
             return Tween(Sequence::Create()
                              .Append(Linear(p, 0.4f))
                              .AppendCallback([&p] { p.log += "K"; })
                              .Append(Linear(p, 0.4f)));
         },
         [](Tween& t, int frame) {
             if (frame == 1) t.Kill(true);
         },
         "0.25u1ucK1uc|||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case at time scale 0 leaves its tween running with a setter that points to that
        // round's Probe. Resetting drops it before a later step could call into the destroyed
        // object.
        EngineLoop::Reset();
        Time::SetTimeScale(c.timeScale);
        Probe probe;
        Tween tween = c.make(probe);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(probe.log, "") << "nothing happens before the first frame";
        int frames = 0;
        // The expected text also sets how many frames to run, one per "|". Trailing bars are
        // therefore frames in which nothing more may happen.
        for (char ch : c.expected) frames += ch == '|';
        for (int f = 1; f <= frames; ++f) {
            Engine::Step(0.1f);
            if (c.between) c.between(tween, f);
            probe.log += "|";
        }
        EXPECT_EQ(probe.log, c.expected);
        // A completion mark or a kill hook means the tween must be over. What remains is the case
        // at time scale 0, which logs 0 in each frame and stays active.
        bool finished = c.expected.find_first_of("cS") != std::string::npos || c.between;
        EXPECT_EQ(tween.IsActive(), !finished);
    }
}

TEST_F(TweenTest, StepsAfterUpdateBeforeLateUpdateAndStartsTheFrameAfterItIsMade)
{
    std::vector<std::string> log;
    // Declared outside the hook so that the handle can still be queried after the frames have run.
    Tween made;
    auto go = GameObject::Create("Host");
    auto host = go->AddComponent<Host>();
    host->onUpdate = [&] {
        log.push_back("Update");
        // Without this check a new tween would be made in each frame. The zero duration would let
        // it finish in the first tween step it takes part in, so its absence from frame 1 shows
        // that it waits for frame 2.
        if (Time::frameCount() == 1)
            made = Tween::To(0.0f, 1.0f, 0.0f, [&](float) { log.push_back("tween"); }).OnComplete([&] {
                log.push_back("complete");
            });
    };
    host->onLateUpdate = [&] { log.push_back("LateUpdate"); };
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "LateUpdate", "Update", "tween", "complete", "LateUpdate"}));
    EXPECT_FALSE(made.IsActive());
}

TEST_F(TweenTest, KillInsideCallbacksIsSafe)
{
    Probe p;
    Tween t = Linear(p);
    // Frame 1 leaves the log at "0.25uS1u", 8 characters and so not over the limit. In frame 2
    // "0.5u" takes it to 12, and t kills itself from within its own callback.
    t.OnUpdate([&] {
        p.log += "u";
        if (p.log.size() > 8) t.Kill();
    });
    Sequence s = Sequence::Create().AppendInterval(1.0f);
    // Kill(true) inside the sequence's own update completes it during frame 1, and the single "S"
    // shows that completion does not run twice.
    s.OnUpdate([&] { s.Kill(true); }).OnComplete([&] { p.log += "S"; });
    Tween last = Linear(p, 0.1f);
    // Killing with completion from inside the completion callback must not call it again, which
    // would recurse without end.
    last.OnComplete([&] { last.Kill(true); });
    for (int i = 0; i < 6; ++i) Engine::Step(0.1f);
    EXPECT_EQ(p.log, "0.25uS1u0.5u");
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(last.IsActive());
    EXPECT_EQ(detail::ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, EaseValuesAtFixedPoints)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Input outside 0..1 is clamped (1.5 gives 1, -1 gives 0), but the result in between may leave
    // that range: InBack and InElastic are negative at 0.5. InOutQuad at 0.25 is 2 * 0.25^2 =
    // 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutBounce, 0.5f, 0.5f},   {Ease::Linear, 1.5f, 1.0f},         {Ease::InQuad, -1.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // Walks the enum by number from 0 up to InOutBounce, so an ease numbered after that would not
    // be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
    }
}

TEST_F(TweenTest, CurveEaseReadsTheCurveFromFirstToLastKeyAndEndsOnTheTarget)
{
    std::vector<float> values;
    // Values 0..2 over key times 1..3: a quarter of the way is curve time 1.5, value 0.5.
    Tween::To(0.0f, 10.0f, 0.4f, [&](float v) { values.push_back(v); }).SetEase(AnimationCurve::Linear(1, 0, 3, 2));
    for (int i = 0; i < 4; ++i) Engine::Step(0.1f);
    // Must stop the test on a mismatch, since the lines below index four values.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 5.0f, 1e-4f);
    EXPECT_NEAR(values[1], 10.0f, 1e-4f);
    EXPECT_NEAR(values[2], 15.0f, 1e-4f);
    // The curve ends at 2, which would put the last frame at 20; the final step sets the target
    // itself instead. The frame before it still follows the curve: time 2.5, value 1.5, result 15.
    EXPECT_FLOAT_EQ(values[3], 10.0f);
}

TEST_F(TweenTest, OwnerDestroyedMidwayCallsNothingMore)
{
    auto go = GameObject::Create("Owner");
    auto host = go->AddComponent<Host>();
    auto child = GameObject::Create("Child");
    child->transform().SetParent(&go->transform());
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween owned =
        Tween::To(0.0f, 1.0f, 1.0f, [&](float) { ++calls; }).SetOwner(*host).OnUpdate(count).OnComplete(count);
    Tween moved = Tween::LocalMove(child->transform(), Vector3(0, 0, 10), 1.0f).OnUpdate(count).OnComplete(count);
    // The owner is set on the inner tween alone, yet its destruction has to end the whole
    // sequence.
    Sequence seq = Sequence::Create().Append(Tween::To(0.0f, 1.0f, 1.0f, [&](float) { ++calls; }).SetOwner(*go));
    seq.OnUpdate(count).OnComplete(count);
    Tween free = Tween::To(0.0f, 1.0f, 1.0f, [](float) {});
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    // Five calls per frame over two frames: setter and update for owned, update for moved, and
    // inner setter plus sequence update for seq.
    EXPECT_EQ(calls, 10);

    // Destroyed during a frame, before the tween step: the tweens of that frame already stop.
    host->onUpdate = [&] { Object::Destroy(go); };
    calls = 0;
    Engine::Step(0.1f);
    Engine::Step(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(moved.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Asking a dead tween to complete must not run its callbacks after the owner is gone.
    owned.Kill(true);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(free.IsActive());

    EngineLoop::Reset();
    EXPECT_FALSE(free.IsActive());
    EXPECT_EQ(detail::ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, TransformTweensStartFromWhereTheTransformIsWhenTheyBegin)
{
    auto go = GameObject::Create("Mover");
    Transform& tr = go->transform();
    Tween move = Tween::LocalMove(tr, Vector3(10, 0, 0), 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
    Tween turn = Tween::LocalRotate(tr, Vector3(0, 90, 0), 0.2f).SetEase(Ease::Linear);
    // The start value is read when the delay has run out, not when the tween is made. Halfway from
    // 2 to 10 is the 6 expected below; a start at 0 would give 5.
    tr.SetLocalPosition(Vector3(2, 0, 0)); // moved before the tween begins
    Engine::Step(0.1f);
    ExpectNear(tr.localPosition(), Vector3(2, 0, 0));
    EXPECT_NEAR(tr.localEulerAngles().y, 45.0f, 1e-3f);
    Engine::Step(0.1f);
    ExpectNear(tr.localPosition(), Vector3(6, 0, 0));
    EXPECT_NEAR(tr.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(turn.IsActive());
    Engine::Step(0.1f);
    ExpectNear(tr.localPosition(), Vector3(10, 0, 0));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, ValueKinds)
{
    Vector3 v;
    Color c;
    Quaternion q;
    Tween::To(Vector3(0, 0, 0), Vector3(2, 4, 6), 0.2f, [&](Vector3 x) { v = x; }).SetEase(Ease::Linear);
    Tween::To(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.2f, [&](Color x) { c = x; }).SetEase(Ease::Linear);
    // The handles are dropped at once, and the tweens run on without them.
    Tween::To(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 0.2f, [&](Quaternion x) {
        q = x;
    }).SetEase(Ease::Linear);
    Engine::Step(0.1f);
    ExpectNear(v, Vector3(1, 2, 3));
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_NEAR(q.eulerAngles().z, 45.0f, 1e-3f);
}

TEST_F(TweenTest, TextTypesVisibleCharactersAndKeepsTagsWhole)
{
    struct Case {
        const char* text;
        std::vector<std::string> frames; // four frames of 0.1 s over 0.4 s
    };
    // Four visible characters over four frames show one more per frame, and tags take no share of
    // the time. Tags that directly follow the last shown character come along with it, hence "<b>"
    // right after the é. The two bytes of é count as one character. A "<" that opens no tag is
    // ordinary text: "a < b" has five characters, and 1.25, 2.5 and 3.75 of them round down to 1,
    // 2 and 3.
    const Case cases[] = {
        {"<color=red>ab</color>cd",
         {"<color=red>a", "<color=red>ab</color>", "<color=red>ab</color>c", "<color=red>ab</color>cd"}},
        {"h\xC3\xA9<b>l</b>o", {"h", "h\xC3\xA9<b>", "h\xC3\xA9<b>l</b>", "h\xC3\xA9<b>l</b>o"}},
        {"a < b", {"a", "a ", "a <", "a < b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EngineLoop::Reset();
        std::vector<std::string> seen;
        Tween::Text(c.text, 0.4f, [&](const std::string& s) { seen.push_back(s); }).SetEase(Ease::Linear);
        for (int i = 0; i < 4; ++i) Engine::Step(0.1f);
        EXPECT_EQ(seen, c.frames);
    }
}
