/*
 * Runs small trigger scenes one fixed step at a time and compares the callbacks they log, in exact
 * order, with an expected string. Most scenes are rows of a table: a setup builds named objects,
 * then for each step an optional change is made, the physics steps and the logged events are
 * taken. Small behaviours react from inside a callback by switching off, destroying or adding
 * things, so the rows also pin what happens when the scene changes during delivery. The event log
 * is shared by the whole program, and taking it empties it, so a step sees only its own events.
 * The tests after the table cover several fixed steps in one frame, a reset, seeded random motion
 * and a hundred pairs at once.
 */
#include "PhysicsTestSupport.h"

#include "engine/Object.h"
#include "engine/Random.h"

#include <functional>
#include <map>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Logs its first enter, then switches itself off: a hit box that hits once per enable.
class HitOnce : public MonoBehaviour {
protected:
    // The log entry comes before the switch-off, so the first hit is recorded. A second enter in
    // the same step is already skipped, because the behaviour is disabled by then.
    void OnTriggerEnter(Collider& other) override
    {
        Events().push_back(name() + ":Once:" + other.name());
        SetEnabled(false);
    }
};

// Destroys whatever enters it (at the end of the frame, or at once).
class Crusher : public MonoBehaviour {
public:
    // The flag picks between the two ways of destroying. The table runs the same two-body scene
    // with both and expects the same events from each.
    explicit Crusher(bool immediate = false) : immediate_(immediate) {}

protected:
    // Destroys the whole object, not just the collider that entered, so that object's recorder
    // goes with it.
    void OnTriggerEnter(Collider& other) override
    {
        if (immediate_)
            Object::DestroyImmediate(&other.gameObject());
        else
            Object::Destroy(&other.gameObject());
    }

private:
    bool immediate_;
};

// Destroys its own object at once when something enters.
class SelfDestruct : public MonoBehaviour {
protected:
    // The behaviour is destroyed while its own callback is still running, so nothing may touch its
    // members after this call.
    void OnTriggerEnter(Collider&) override { Object::DestroyImmediate(&gameObject()); }
};

// Logs every call as "<object>:Echo<kind>:<other>".
class Echo : public MonoBehaviour {
protected:
    // The kind is written as "EchoEnter" or "EchoStay" to tell these lines from the recorder's on
    // the same object. There is no exit handler, so an echo adds nothing when a pair ends.
    void OnTriggerEnter(Collider& other) override { Events().push_back(name() + ":EchoEnter:" + other.name()); }
    void OnTriggerStay(Collider& other) override { Events().push_back(name() + ":EchoStay:" + other.name()); }
};

// Gives whatever enters it an echo.
class EchoGiver : public MonoBehaviour {
protected:
    // Adds a component to the other object while the step is still delivering. Entering twice
    // would add a second echo.
    void OnTriggerEnter(Collider& other) override { other.gameObject().AddComponent<Echo>(); }
};

// The objects of one case by name, so that a step's change can reach what the setup made.
struct World {
    std::map<std::string, Ref<GameObject>> objects;
    // Looks up with at(), so a misspelt name throws instead of adding a null entry that would then
    // be dereferenced.
    GameObject& operator[](const std::string& name) { return *objects.at(name); }
    // The key is the object's own name: adding a second object with the same name replaces the
    // first in the map.
    void Add(Ref<GameObject> go) { objects[go->name()] = go; }
};

// One fixed step of a case. An empty string in events means that the step must deliver nothing,
// which is checked like any other result.
struct StepScript {
    std::function<void(World&)> before; // may be empty
    const char* events;                 // what the step delivers
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct TriggerCase {
    const char* name;
    std::function<void(World&)> setup;
    std::vector<StepScript> steps;
};

void MoveTo(World& w, const char* name, Vector3 p)
{
    w[name].transform().SetPosition(p);
}

// Clear of a trigger at the origin: its default box reaches 1 along x and a mover's sphere 0.5, so
// they touch only within 1.5, and this is 10 away.
const Vector3 kFar(10, 0, 0);

// GoogleTest asks for the list when it registers the tests, before any fixture is set up, so the
// rows keep their work on the engine inside lambdas that run later.
std::vector<TriggerCase> Cases()
{
    // The scene most rows share: trigger T at the origin and kinematic body B out of reach, so
    // nothing is delivered until a step moves B in.
    auto triggerAndBody = [](World& w) {
        w.Add(Trigger("T", Vector3::zero()));
        w.Add(Mover("B", kFar));
    };
    return {
        {"EnterThenStayThenExit",
         triggerAndBody,
         {
             {nullptr, ""},
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); }, "T:Enter:B B:Enter:T"},
             {nullptr, "T:Stay:B B:Stay:T"},
             {nullptr, "T:Stay:B B:Stay:T"},
             {[](World& w) { MoveTo(w, "B", kFar); }, "T:Exit:B B:Exit:T"},
             {nullptr, ""},
         }},
        {"TwoEnteringInOneStepInCreationOrder",
         [](World& w) {
             // The hit box is added after T's recorder and so logs after it. Its line appears for
             // B1 but not for B2, since it has switched itself off between the two pairs.
             w.Add(Trigger("T", Vector3::zero()));
             w["T"].AddComponent<HitOnce>();
             w.Add(Mover("B1", kFar));
             w.Add(Mover("B2", kFar));
         },
         {
             {[](World& w) {
                  // B2 arrives first and nearer: order is still by creation.
                  MoveTo(w, "B2", Vector3::zero());
                  // At x = 0.5 B1 is still well within the touching distance of 1.5, so both
                  // bodies enter in this one step.
                  MoveTo(w, "B1", Vector3(0.5f, 0, 0));
              },
              "T:Enter:B1 T:Once:B1 B1:Enter:T T:Enter:B2 B2:Enter:T"},
             {nullptr, "T:Stay:B1 B1:Stay:T T:Stay:B2 B2:Stay:T"},
         }},
        {"DisablingTheColliderExitsAtTheNextStep",
         triggerAndBody,
         {
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); }, "T:Enter:B B:Enter:T"},
             {[](World& w) { w["T"].GetComponent<BoxCollider>()->SetEnabled(false); }, "T:Exit:B B:Exit:T"},
             {nullptr, ""},
             {[](World& w) { w["T"].GetComponent<BoxCollider>()->SetEnabled(true); }, "T:Enter:B B:Enter:T"},
         }},
        {"DeactivatingTheObjectExitsAtTheNextStep",
         triggerAndBody,
         {
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); }, "T:Enter:B B:Enter:T"},
             // B's own behaviours are inactive now: only the trigger hears of it.
             {[](World& w) { w["B"].SetActive(false); }, "T:Exit:B"},
             {nullptr, ""},
         }},
        {"DestroyingEndsThePairSilently",
         triggerAndBody,
         {
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); }, "T:Enter:B B:Enter:T"},
             {[](World& w) { Object::Destroy(w.objects["B"]); }, ""},
             {nullptr, ""},
         }},
        {"DestroyingOnlyTheColliderEndsThePairSilently",
         triggerAndBody,
         {
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); }, "T:Enter:B B:Enter:T"},
             {[](World& w) { Object::Destroy(w["T"].GetComponent<BoxCollider>()); }, ""},
             {nullptr, ""},
         }},
        {"NoBodyNoEvents",
         [](World& w) {
             // The two overlap from the start, so only the lack of a rigidbody on either side
             // keeps the log empty.
             w.Add(Trigger("T", Vector3::zero()));
             w.Add(Mover("B", Vector3::zero(), false));
         },
         {{nullptr, ""}, {nullptr, ""}}},
        {"IgnoredLayersNoEvents",
         [triggerAndBody](World& w) {
             // The fixture's settings put Player at layer 9 and Pickup at 11, the numbers the
             // second step uses to allow the pair again. The overlap that was ignored until then
             // arrives as an enter, not a stay.
             triggerAndBody(w);
             w["T"].SetLayer(LayerMask::NameToLayer("Pickup"));
             w["B"].SetLayer(LayerMask::NameToLayer("Player"));
             Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Pickup"));
         },
         {
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); }, ""},
             {[](World&) { Physics::IgnoreLayerCollision(9, 11, false); }, "T:Enter:B B:Enter:T"},
         }},
        {"TimeScaleZeroRunsNoStep",
         triggerAndBody,
         {
             {[](World& w) {
                  // With the scale at zero the frame runs no fixed step, so B's move goes
                  // unnoticed through two frames. The enter comes once the scale is 1 again.
                  Time::SetTimeScale(0.0f);
                  MoveTo(w, "B", Vector3::zero());
              },
              ""},
             {nullptr, ""},
             {[](World&) { Time::SetTimeScale(1.0f); }, "T:Enter:B B:Enter:T"},
         }},
        {"CallbackDestroyingTheOtherCollider",
         [](World& w) {
             w.Add(Trigger("T", Vector3::zero()));
             // This crusher destroys at the end of the frame, yet B1 and B2 already hear nothing
             // in this step: being marked for destruction is enough to drop their callbacks.
             w["T"].AddComponent<Crusher>();
             w.Add(Mover("B1", kFar));
             w.Add(Mover("B2", kFar));
         },
         {
             // The crusher runs after T's recorder; B1 is gone before its own callbacks.
             {[](World& w) {
                  MoveTo(w, "B1", Vector3::zero());
                  MoveTo(w, "B2", Vector3::zero());
              },
              "T:Enter:B1 T:Enter:B2"},
             {nullptr, ""},
         }},
        {"CallbackDestroyingTheOtherAtOnce",
         [](World& w) {
             w.Add(Trigger("T", Vector3::zero()));
             // Here each body's object is gone in the middle of delivery, and the step must still
             // go on to the pair with B2.
             w["T"].AddComponent<Crusher>(true);
             w.Add(Mover("B1", kFar));
             w.Add(Mover("B2", kFar));
         },
         {
             {[](World& w) {
                  MoveTo(w, "B1", Vector3::zero());
                  MoveTo(w, "B2", Vector3::zero());
              },
              "T:Enter:B1 T:Enter:B2"},
             {nullptr, ""},
         }},
        {"CallbackDestroyingItsOwnTrigger",
         [](World& w) {
             w.Add(Trigger("T", Vector3::zero()));
             // T is destroyed during its first pair, so B1 is not told of it and the waiting pair
             // with B2 delivers nothing to either side.
             w["T"].AddComponent<SelfDestruct>();
             w.Add(Mover("B1", kFar));
             w.Add(Mover("B2", kFar));
         },
         {
             {[](World& w) {
                  MoveTo(w, "B1", Vector3::zero());
                  MoveTo(w, "B2", Vector3::zero());
              },
              "T:Enter:B1"},
             {nullptr, ""},
         }},
        {"BodyOnTheParentHearsTheChildsContacts",
         [](World& w) {
             // The collider is on C and the body on its parent P. The order is the trigger, then
             // the collider's object, then the body's object, and P is told of T just as C is.
             w.Add(Trigger("T", Vector3::zero()));
             auto parent = Place("P", kFar);
             parent->AddComponent<Rigidbody>()->SetIsKinematic(true);
             parent->AddComponent<Recorder>();
             // C is placed where P stands before it is parented, so it sits at P's origin and
             // reaches T when P is moved there.
             auto child = Place("C", kFar);
             child->transform().SetParent(&parent->transform());
             child->AddComponent<SphereCollider>();
             child->AddComponent<Recorder>();
             w.Add(parent);
         },
         {
             {[](World& w) { MoveTo(w, "P", Vector3::zero()); }, "T:Enter:C C:Enter:T P:Enter:T"},
         }},
        {"CallbackDestroyingTheOtherBeforeTheBodyHearsIt",
         [](World& w) {
             // T hangs under a kinematic body, which is what makes the pair count, as B has none
             // of its own. P would be a third receiver, after T.
             auto parent = Place("P", Vector3::zero());
             parent->AddComponent<Rigidbody>()->SetIsKinematic(true);
             parent->AddComponent<Recorder>();
             auto trigger = Trigger("T", Vector3::zero());
             trigger->transform().SetParent(&parent->transform());
             trigger->AddComponent<Crusher>(true);
             w.Add(parent);
             w.Add(Mover("B", kFar, false));
         },
         {
             // B is gone once T's crusher ran: the body's object and B hear nothing.
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); }, "T:Enter:B"},
             {nullptr, ""},
         }},
        {"BehavioursAddedAndRemovedBetweenStepsHearFromTheNextStep",
         [](World& w) {
             w.Add(Trigger("T", Vector3::zero()));
             w.Add(Mover("B", Vector3::zero()));
             // Far away, a body that moves by its velocity alone at every step.
             auto far = Place("F", Vector3(0, 0, 50));
             // F has no recorder and is 50 units away, so it adds no events. It gives every step
             // something that moved while T and B stay still.
             far->AddComponent<SphereCollider>();
             far->AddComponent<Rigidbody>()->SetVelocity(Vector3(1, 0, 0));
             w.Add(far);
         },
         {
             {nullptr, "T:Enter:B B:Enter:T"},
             {[](World& w) { w["B"].AddComponent<Echo>(); }, "T:Stay:B B:Stay:T B:EchoStay:T"},
             {nullptr, "T:Stay:B B:Stay:T B:EchoStay:T"},
             {[](World& w) { Object::DestroyImmediate(w["B"].GetComponent<Echo>().Get()); }, "T:Stay:B B:Stay:T"},
             {[](World& w) { w["T"].AddComponent<Echo>(); }, "T:Stay:B T:EchoStay:B B:Stay:T"},
         }},
        {"ManyBehavioursOnOneObjectAllHearInComponentOrder",
         [](World& w) {
             // The recorder comes from the builder, then five echoes and last the hit box. The
             // expected string follows that order of adding.
             w.Add(Trigger("T", Vector3::zero()));
             w.Add(Mover("B", kFar));
             for (int i = 0; i < 5; ++i) w["B"].AddComponent<Echo>();
             w["B"].AddComponent<HitOnce>();
         },
         {
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); },
              "T:Enter:B B:Enter:T B:EchoEnter:T B:EchoEnter:T B:EchoEnter:T B:EchoEnter:T B:EchoEnter:T "
              "B:Once:T"},
             {nullptr, "T:Stay:B B:Stay:T B:EchoStay:T B:EchoStay:T B:EchoStay:T B:EchoStay:T B:EchoStay:T"},
         }},
        {"ABehaviourAddedByACallbackHearsTheRestOfTheStep",
         [](World& w) {
             // T's side is delivered before B's, so the echo that T's callback adds to B is in
             // place when B's turn comes and hears the same enter.
             w.Add(Trigger("T", Vector3::zero()));
             w["T"].AddComponent<EchoGiver>();
             w.Add(Mover("B", kFar));
         },
         {
             {[](World& w) { MoveTo(w, "B", Vector3::zero()); }, "T:Enter:B B:Enter:T B:EchoEnter:T"},
             {nullptr, "T:Stay:B B:Stay:T B:EchoStay:T"},
         }},
        {"TwoTriggersWithABody",
         [](World& w) {
             // The boxes span -1 to 1 and 0 to 2 along x, so they overlap. One body on either side
             // is enough, and the pair is delivered once, not once per trigger.
             w.Add(Trigger("T1", Vector3::zero()));
             w.Add(Trigger("T2", Vector3(1, 0, 0)));
             w["T2"].AddComponent<Rigidbody>()->SetIsKinematic(true);
         },
         {{nullptr, "T1:Enter:T2 T2:Enter:T1"}, {nullptr, "T1:Stay:T2 T2:Stay:T1"}}},
    };
}

// Adds the table row as a parameter to the physics fixture, so every row starts from a fresh event
// log and the same layer settings.
class TriggerRules : public PhysicsFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerRules, DeliversPerStep)
{
    const TriggerCase& c = GetParam();
    World w;
    c.setup(w);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        // An empty std::function throws when called, so steps without a change are skipped here.
        if (c.steps[i].before) c.steps[i].before(w);
        FixedStep();
        // Taking the events empties the log even when the comparison fails, so a wrong step
        // doesn't spill into the next one's string.
        EXPECT_EQ(TakeEvents(), c.steps[i].events) << "step " << i;
    }
}

// Uses the row's name in place of a number, so a failure shows which case it was.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerRules, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, EachFixedStepOfAFrameDeliversItsOwnEvents)
{
    Trigger("T", Vector3::zero());
    auto b = Mover("B", Vector3(-3, 0, 0));
    // The builder makes the body kinematic; it is changed here so that its velocity carries it
    // through the trigger.
    b->GetComponent<Rigidbody>()->SetIsKinematic(false);
    b->GetComponent<Rigidbody>()->SetVelocity(Vector3(100, 0, 0)); // 2 units per fixed step
    Step(Time::fixedDeltaTime() * 4.0f);
    // x: -1 (touching: enter), 1 (stay), 3 (gone: exit), 5.
    EXPECT_EQ(TakeEvents(), "T:Enter:B B:Enter:T T:Stay:B B:Stay:T T:Exit:B B:Exit:T");
}

namespace {
// Destroys the body of whatever enters it (at the end of the frame).
class BodyRemover : public MonoBehaviour {
protected:
    // Removes only the rigidbody and leaves the collider and recorder, so B can still hear the
    // exit. Colliders without a body are left alone.
    void OnTriggerEnter(Collider& other) override
    {
        if (auto body = other.attachedRigidbody()) Object::Destroy(body.Get());
    }
};
} // namespace

TEST_F(PhysicsFixture, ABodyOnItsWayOutEndsItsPairsAtTheNextFixedStepWhileOthersMove)
{
    // The frame holds two fixed steps, and the destruction asked for in the first is only carried
    // out when the frame ends. The second step must therefore treat the body as gone already.
    auto t = Trigger("T", Vector3::zero());
    t->AddComponent<BodyRemover>();
    Mover("B", Vector3::zero());
    // Another body far away keeps moving, so the next step has moves to take up.
    auto far = Mover("M", Vector3(100, 0, 0));
    far->GetComponent<Rigidbody>()->SetIsKinematic(false);
    far->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 1));
    Step(Time::fixedDeltaTime() * 2.0f);
    // The second step of the frame: B's body is being destroyed, so B has none and the pair ends.
    EXPECT_EQ(TakeEvents(), "T:Enter:B B:Enter:T T:Exit:B B:Exit:T");
}

namespace {
// Destroys the collider of whatever enters it (at the end of the frame).
class ColliderRemover : public MonoBehaviour {
protected:
    // Destroys the collider component alone; its object and recorder stay alive. B's silence
    // afterwards therefore comes from the collider, not from a missing listener.
    void OnTriggerEnter(Collider& other) override { Object::Destroy(&other); }
};
} // namespace

TEST_F(PhysicsFixture, AColliderOnItsWayOutEndsItsPairsSilentlyAtTheNextFixedStepWhileBodiesMove)
{
    auto t = Trigger("T", Vector3::zero());
    t->AddComponent<ColliderRemover>();
    // Both bodies only move by their velocities, B inside T.
    for (auto [name, x] : {std::pair{"B", 0.0f}, std::pair{"M", 100.0f}}) {
        auto body = Mover(name, Vector3(x, 0, 0))->GetComponent<Rigidbody>();
        body->SetIsKinematic(false);
        // At 1 unit per second B moves 0.02 per fixed step and stays well inside T, so only the
        // removal of its collider can end the pair.
        body->SetVelocity(Vector3(0, 0, 1));
    }
    Step(Time::fixedDeltaTime() * 2.0f);
    // B's collider is being destroyed after T's call (so B hears nothing), and at the second step
    // of the frame the pair ends unheard.
    EXPECT_EQ(TakeEvents(), "T:Enter:B");
}

TEST_F(PhysicsFixture, ResetForgetsPairsAndRuntimeLayerChanges)
{
    // A change made at run time, not in the settings; the reset must undo it.
    Physics::IgnoreLayerCollision(8, 9);
    Trigger("T", Vector3::zero());
    Mover("B", Vector3::zero());
    FixedStep();
    EXPECT_EQ(TakeEvents(), "T:Enter:B B:Enter:T");
    EngineLoop::Reset();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    // The same names and places as before. An enter, not a stay, shows that the old pair is
    // forgotten, and a single pair of lines shows that the old objects are gone.
    Trigger("T", Vector3::zero());
    Mover("B", Vector3::zero());
    FixedStep();
    EXPECT_EQ(TakeEvents(), "T:Enter:B B:Enter:T");
}

// Colliders wandering at random: two runs with one seed log the same events.
Vector3 RandomOnGround(float range)
{
    // Two statements fix the order of the draws. As arguments of one function call they could be
    // evaluated in either order, and a seed would then give different places on different
    // compilers.
    float x = Random::Range(-range, range);
    float z = Random::Range(-range, range);
    return {x, 0, z};
}

// Resets the engine, clears the log and seeds before building anything, so that nothing left from
// an earlier run can reach this one's result.
std::string SeededRun(int32_t seed)
{
    EngineLoop::Reset();
    Events().clear();
    Random::InitState(seed);
    std::vector<Ref<Rigidbody>> bodies;
    for (int i = 0; i < 6; ++i) Trigger(Numbered("T", i), RandomOnGround(4.0f));
    for (int i = 0; i < 8; ++i) {
        auto go = Mover(Numbered("M", i), RandomOnGround(4.0f));
        bodies.push_back(go->GetComponent<Rigidbody>());
        bodies.back()->SetIsKinematic(false);
    }
    for (int frame = 0; frame < 60; ++frame) {
        for (auto& b : bodies) b->SetVelocity(RandomOnGround(20.0f));
        // A frame of 1/30 s is not a whole number of 0.02 s steps, so some frames run one fixed
        // step and others two. That pattern has to repeat between runs too.
        Step(1.0f / 30.0f);
    }
    return TakeEvents();
}

TEST_F(PhysicsFixture, ManyPairsAtOnceDeliverInCreationOrder)
{
    // Enough pairs at once that the step orders them as a long list: by trigger, in creation
    // order, though the bodies were made in another order and lie along the row in a third.
    constexpr int kPairs = 100;
    // 37 shares no factor with 100, so each trigger gets its own slot: 0, 37, 74, then 11, at x =
    // 0, 111, 222 and 33. Slots are 3 apart, so a body at one trigger's centre doesn't reach the
    // next.
    auto place = [](int i) { return Vector3(static_cast<float>(3 * ((i * 37) % kPairs)), 0, 0); };
    // Also one to one, as 61 shares no factor with 100: trigger 0 gets body 7, trigger 1 body 68,
    // trigger 2 body 29.
    auto bodyOf = [](int i) { return (i * 61 + 7) % kPairs; };
    std::vector<Ref<Rigidbody>> bodies;
    // The bodies are made before the triggers and wait 50 units above the row.
    for (int b = 0; b < kPairs; ++b)
        bodies.push_back(Mover(Numbered("M", b), Vector3(0, 50, 0))->GetComponent<Rigidbody>());
    for (int i = 0; i < kPairs; ++i) {
        Trigger(Numbered("T", i), place(i));
        bodies[static_cast<size_t>(bodyOf(i))]->MovePosition(place(i));
    }
    // Builds the string pair by pair in the triggers' creation order, with the trigger's line
    // first although its body is the older object.
    auto expected = [&](const char* kind) {
        std::string out;
        for (int i = 0; i < kPairs; ++i) {
            const std::string t = Numbered("T", i), m = Numbered("M", bodyOf(i));
            out += (out.empty() ? "" : " ") + t + ":" + kind + ":" + m + " " + m + ":" + kind + ":" + t;
        }
        return out;
    };
    FixedStep();
    EXPECT_EQ(TakeEvents(), expected("Enter"));
    FixedStep();
    EXPECT_EQ(TakeEvents(), expected("Stay"));
    // A lift of 10 takes every body out of its box in the same step, so the exits arrive as one
    // long list as well.
    for (auto& body : bodies) body->MovePosition(body->position() + Vector3(0, 10, 0));
    FixedStep();
    EXPECT_EQ(TakeEvents(), expected("Exit"));
}

TEST_F(PhysicsFixture, SeededRunsLogTheSameEvents)
{
    std::string first = SeededRun(1234);
    std::string second = SeededRun(1234);
    // Without this, two runs that logged nothing would pass as equal. The other seed below shows
    // that the log does depend on the seed.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, SeededRun(99));
}

} // namespace
