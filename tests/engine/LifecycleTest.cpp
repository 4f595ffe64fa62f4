/*
 * Checks which callbacks a behaviour gets, in what order and in which frame. Recorder appends
 * "label.Callback" to a shared list, Mark adds headings for the steps of a test, and the test
 * compares the list with the expected sequence. The list and the switch for per-frame callbacks
 * are global to these tests, so the fixture resets both before each one. The later tests cover
 * destruction by handle, by delay and on a Transform, and a callback that throws.
 */
#include "EngineTestFixture.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
std::vector<std::string> g_calls;
// While off, FixedUpdate, Update and LateUpdate leave no entry, so tests about waking and
// destruction see just those callbacks.
bool g_recordFrames = false;

class Recorder : public Cloneable<Recorder, MonoBehaviour> {
public:
    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    std::string label;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override
    {
        if (g_recordFrames) Note("FixedUpdate");
    }
    void Update() override
    {
        if (g_recordFrames) Note("Update");
    }
    void LateUpdate() override
    {
        if (g_recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { g_calls.push_back(label + "." + what); }
};

// SetEnabled comes after AddComponent, so on an active object Awake and OnEnable have already run
// by then. Passing false is used here on a prefab, which gets no callbacks.
Ref<Recorder> AddRecorder(GameObject& go, const std::string& label, bool enabled = true)
{
    auto r = go.AddComponent<Recorder>(label);
    r->SetEnabled(enabled);
    return r;
}

// The heading goes into the same list as the callbacks, so the comparison also proves during which
// step each callback ran.
void Mark(const char* step)
{
    g_calls.push_back(std::string("-- ") + step);
}
} // namespace

class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_calls.clear();
        g_recordFrames = false;
        // The fixed step equals the 0.25 s passed to Step, which gives exactly one FixedUpdate per
        // frame in the expected list.
        Time::SetFixedDeltaTime(0.25f);
    }
};

// Objects created together (one Instantiate of a hierarchy), then frames, deactivation,
// reactivation and destruction. A: root, B: child of A, C: inactive child of A, D: disabled
// behaviour on A.
TEST_F(LifecycleTest, OrderForObjectsCreatedActivatedDeactivatedAndDestroyedTogether)
{
    // The template is a prefab: no callbacks for it at all.
    auto prefab = GameObject::CreatePrefab("A");
    auto b = GameObject::CreatePrefab("B");
    auto c = GameObject::CreatePrefab("C");
    b->transform().SetParent(&prefab->transform());
    c->transform().SetParent(&prefab->transform());
    // Set on the template, so that the copy of C starts out inactive as well.
    c->SetActive(false);
    AddRecorder(*prefab, "A");
    AddRecorder(*prefab, "D", false);
    AddRecorder(*b, "B");
    AddRecorder(*c, "C");
    ASSERT_TRUE(g_calls.empty()) << "prefabs get no lifecycle";

    Mark("instantiate");
    // Awake and OnEnable run inside this call; their entries come before the "frame 1" heading.
    auto a = Object::Instantiate(*prefab);
    Mark("frame 1");
    g_recordFrames = true;
    Step(0.25f);
    g_recordFrames = false;
    Mark("activate C");
    // A is active, so switching C on makes it active in the hierarchy and wakes it at once,
    // without waiting for a frame.
    a->transform().Find("C")->gameObject().SetActive(true);
    Mark("deactivate A");
    // B and C are disabled through their parent while their own active flags stay set, so
    // activating A later brings both back. D gets no OnDisable because it was not enabled yet.
    a->SetActive(false);
    Mark("frame 2 (inactive)");
    g_recordFrames = true;
    Step(0.25f);
    g_recordFrames = false;
    Mark("activate A");
    a->SetActive(true);
    Mark("enable D");
    // Index 1 is D, the second recorder added to A.
    a->GetComponents<Recorder>()[1]->SetEnabled(true);
    Mark("frame 3");
    g_recordFrames = true;
    Step(0.25f);
    // Recording stays on from frame 3, so frame 4 would show a per-frame callback on an object
    // that waits for destruction.
    Mark("destroy A");
    Object::Destroy(a);
    Mark("frame 4");
    Step(0.25f);

    const std::vector<std::string> expected = {
        "-- instantiate",
        // Awake/OnEnable per component, object by object; D (disabled) wakes but is not enabled;
        // C (inactive) gets nothing yet.
        "A.Awake",
        "A.OnEnable",
        "D.Awake",
        "B.Awake",
        "B.OnEnable",
        "-- frame 1",
        // Start once, before the first fixed step and Update, after every Awake above.
        "A.Start",
        "B.Start",
        "A.FixedUpdate",
        "B.FixedUpdate",
        "A.Update",
        "B.Update",
        "A.LateUpdate",
        "B.LateUpdate",
        "-- activate C",
        "C.Awake",
        "C.OnEnable",
        "-- deactivate A",
        // Inside the call, parent first.
        "A.OnDisable",
        "B.OnDisable",
        "C.OnDisable",
        "-- frame 2 (inactive)",
        "-- activate A",
        "A.OnEnable",
        "B.OnEnable",
        "C.OnEnable",
        "-- enable D",
        "D.OnEnable",
        "-- frame 3",
        // C and D start now; per-frame calls go in creation order.
        "C.Start",
        "D.Start",
        "A.FixedUpdate",
        "D.FixedUpdate",
        "B.FixedUpdate",
        "C.FixedUpdate",
        "A.Update",
        "D.Update",
        "B.Update",
        "C.Update",
        "A.LateUpdate",
        "D.LateUpdate",
        "B.LateUpdate",
        "C.LateUpdate",
        "-- destroy A",
        "-- frame 4",
        // Nothing inside the call; at the end of the frame (no per-frame calls for objects whose
        // destruction is pending): OnDisable for all, then OnDestroy for all.
        "A.OnDisable",
        "D.OnDisable",
        "B.OnDisable",
        "C.OnDisable",
        "A.OnDestroy",
        "D.OnDestroy",
        "B.OnDestroy",
        "C.OnDestroy",
    };
    EXPECT_EQ(g_calls, expected);
    // The handle itself turns false once its object has been destroyed.
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, AddComponentOnActiveObjectWakesInsideTheCall)
{
    auto go = GameObject::Create("Solo");
    AddRecorder(*go, "S");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"S.Awake", "S.OnEnable"}));
    g_calls.clear();
    auto inactive = GameObject::Create("Sleeper");
    // Deactivated before the recorder is added, so Z gets neither Awake now nor Start in the frame
    // below.
    inactive->SetActive(false);
    AddRecorder(*inactive, "Z");
    EXPECT_TRUE(g_calls.empty());
    Step(0.1f);
    // Start waits for the next frame even though Awake ran inside AddComponent.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"S.Start"}));
}

TEST_F(LifecycleTest, DestroyImmediateAndComponentDestroy)
{
    auto go = GameObject::Create("X");
    auto r1 = AddRecorder(*go, "R1");
    auto r2 = AddRecorder(*go, "R2");
    g_calls.clear();
    // R1 is destroyed before its first frame, so it gets no Start, yet OnDisable and OnDestroy
    // still run because it had been enabled.
    Object::Destroy(r1);
    EXPECT_TRUE(r1) << "still there until the frame ends";
    // Between Destroy and the end of the frame both hold: the handle is valid and the component is
    // marked as destroyed.
    EXPECT_TRUE(r1->IsDestroyed());
    Step(0.1f);
    EXPECT_FALSE(r1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R2.Start", "R1.OnDisable", "R1.OnDestroy"}));
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    g_calls.clear();
    // Unlike Destroy, this runs OnDisable and OnDestroy inside the call and takes the remaining
    // component along, with no Step needed.
    Object::DestroyImmediate(go);
    EXPECT_FALSE(go);
    EXPECT_FALSE(r2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"R2.OnDisable", "R2.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime)
{
    auto go = GameObject::Create("Later");
    // The delay counts scaled time: 0.25 s, then 1 s at scale 0 which adds nothing, then 0.25 s,
    // which reaches 0.5 s.
    Object::Destroy(go, 0.5f);
    Step(0.25f);
    EXPECT_TRUE(go);
    Time::SetTimeScale(0.0f);
    Step(1.0f);
    EXPECT_TRUE(go) << "game time stands still";
    Time::SetTimeScale(1.0f);
    Step(0.25f);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyed)
{
    LogCapture log;
    auto go = GameObject::Create("Keep");
    // The request is refused with a log line, and the object lives on with its Transform.
    Object::Destroy(&go->transform());
    Step(0.1f);
    EXPECT_TRUE(go);
    EXPECT_TRUE(log.Contains("Can't destroy Transform component of 'Keep'"));
}

TEST_F(LifecycleTest, CallbackExceptionsAreLoggedAndTheFrameGoesOn)
{
    // Added before the recorder on the same object, so it throws first and "After.Update" proves
    // that the frame went on.
    struct Thrower : MonoBehaviour {
        void Update() override { throw std::runtime_error("boom in Update"); }
    };
    LogCapture log;
    auto go = GameObject::Create("Bad");
    go->AddComponent<Thrower>();
    AddRecorder(*go, "After");
    g_recordFrames = true;
    g_calls.clear();
    Step(0.1f);
    EXPECT_TRUE(log.Contains("boom in Update"));
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "After.Update"), g_calls.end());
    auto entries = log.Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.message == "boom in Update"; });
    ASSERT_NE(it, entries.end());
    // The log entry names the object whose callback threw, not just the message.
    EXPECT_EQ(it->context, "Bad");
    EXPECT_EQ(it->type, LogType::Exception);
}
