/*
 * Checks loading, replacing and unloading scenes that are built by registered recipes, functions
 * that create the scene's objects in code. SetUp registers the recipes for "Alpha" and "Beta" and
 * subscribes to sceneLoaded; that handler and Configured::OnDestroy write to one shared event
 * list, so tests can compare the order of destruction and loading. Outside a frame LoadScene acts
 * at once, while a load requested inside a frame or asynchronously takes effect during a later
 * part of Step.
 */
#include "engine/SceneManager.h"
#include "EngineTestFixture.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Global because it has to outlive the components that write to it while being destroyed. SetUp
// clears it, or entries from one test would show up in the next.
std::vector<std::string> g_events;

// A component whose settings come from the recipe; Awake must already see them.
struct Configured : MonoBehaviour {
    int speed = 0;
    // Tells the failures apart: -1 means Awake never ran, 0 that it ran before the recipe had set
    // speed.
    int speedSeenInAwake = -1;
    void Awake() override { speedSeenInAwake = speed; }
    void OnDestroy() override { g_events.push_back("destroyed " + name()); }
};

struct SceneLoader : MonoBehaviour {
    std::string target;
    void Update() override
    {
        // The target is cleared after the request; otherwise each later frame would load the scene
        // again.
        if (!target.empty()) SceneManager::LoadScene(target);
        target.clear();
    }
};

void RegisterScenes()
{
    SceneManager::RegisterScene("Alpha", [] {
        auto go = GameObject::Create("AlphaThing");
        // The speed is assigned only after AddComponent has returned, so Awake can see 5 only if
        // it is held back until the recipe has done its work.
        go->AddComponent<Configured>()->speed = 5;
        auto child = GameObject::Create("AlphaChild");
        // Parenting the child leaves "Alpha" with two objects but a single root, which the root
        // count test relies on.
        child->transform().SetParent(&go->transform());
    });
    SceneManager::RegisterScene("Beta", [] {
        auto go = GameObject::Create("BetaThing");
        go->AddComponent<Configured>()->speed = 9;
    });
}
} // namespace

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_events.clear();
        RegisterScenes();
        subLoaded = SceneManager::sceneLoaded().Subscribe(
            [](Scene s, LoadSceneMode) { g_events.push_back("loaded " + s.name()); });
    }
    Subscription subLoaded;
};

TEST_F(SceneManagerTest, LoadSceneRunsRecipeThenAwakeThenSceneLoaded)
{
    SceneManager::LoadScene("Alpha");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Alpha");
    auto c = Object::FindObjectOfType<Configured>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->speedSeenInAwake, 5) << "Awake sees the values the recipe set";
    EXPECT_EQ(g_events, (std::vector<std::string>{"loaded Alpha"}));
    Scene alpha = SceneManager::GetSceneByName("Alpha");
    EXPECT_TRUE(alpha.IsValid());
    // AlphaChild hangs under AlphaThing and is not counted.
    EXPECT_EQ(alpha.rootCount(), 1);
    EXPECT_EQ(alpha.GetRootGameObjects()[0]->name(), "AlphaThing");
    EXPECT_EQ(c->gameObject().scene(), alpha);
}

TEST_F(SceneManagerTest, LoadingDestroysThePreviousSceneButKeepsDontDestroyOnLoad)
{
    SceneManager::LoadScene("Alpha");
    auto keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Configured>();
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> alphaThing = GameObject::Find("AlphaThing");
    ASSERT_TRUE(alphaThing);

    SceneManager::LoadScene("Beta");
    // The Ref still exists but tests false once its object has been destroyed.
    EXPECT_FALSE(alphaThing);
    EXPECT_FALSE(GameObject::Find("AlphaChild"));
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    // The scene that holds kept objects has a name of its own but is left out of the count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "Beta");
    EXPECT_FALSE(SceneManager::GetSceneByName("Alpha").IsValid());
    // One on the keeper, one on BetaThing; the one from Alpha is gone.
    EXPECT_EQ(Object::FindObjectsOfType<Configured>().size(), 2u);
    // The old scene is torn down before the new one is announced. AlphaChild leaves no entry
    // because it carries no Configured, and a "destroyed Keeper" here would mean the keeper was
    // lost.
    EXPECT_EQ(g_events, (std::vector<std::string>{"loaded Alpha", "destroyed AlphaThing", "loaded Beta"}));

    // Only roots can be kept.
    LogCapture log;
    auto child = GameObject::Create("Kid");
    child->transform().SetParent(&GameObject::Find("BetaThing")->transform());
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root GameObjects"));
}

TEST_F(SceneManagerTest, AsyncLoadWithHeldActivation)
{
    SceneManager::LoadScene("Alpha");
    Ref<GameObject> alphaThing = GameObject::Find("AlphaThing");
    g_events.clear();
    SceneManager::SetAsyncLoadFrames(2);

    auto op = SceneManager::LoadSceneAsync("Beta");
    ASSERT_TRUE(op);
    // Holds the load at the point where the scenes would be swapped, so the old scene can be
    // inspected while the new one is ready.
    op->SetAllowSceneActivation(false);
    int completed = 0;
    auto sub = op->completed.Subscribe([&](AsyncOperation& o) {
        ++completed;
        // The operation already reports done when its completed handlers run.
        EXPECT_TRUE(o.isDone());
    });
    // A routine waiting on the operation.
    auto waiter = GameObject::Create("Waiter");
    // The waiter must survive the swap: destroying its object with Alpha would end the routine,
    // and resumed would stay false.
    Object::DontDestroyOnLoad(waiter);
    auto host = waiter->AddComponent<Configured>();
    bool resumed = false;
    auto wait = [](std::shared_ptr<AsyncOperation> o, bool& flag) -> Routine {
        co_yield o;
        flag = true;
    };
    host->StartCoroutine(wait(op, resumed));

    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    Step(0.1f);
    // Loading covers the range up to 0.9 in the two frames set above, so one frame gives 0.45.
    EXPECT_NEAR(op->progress(), 0.45f, 1e-6f);
    // Far more frames than the load needs, to show that it is the hold and not the frame count
    // that stops it.
    for (int i = 0; i < 5; ++i) Step(0.1f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "held at 0.9 until activation is allowed";
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(alphaThing) << "the old scene lives on meanwhile";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Alpha");
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(resumed);

    op->SetAllowSceneActivation(true);
    // Permission alone swaps nothing; the activation happens in the next frame.
    Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(alphaThing);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Beta");
    EXPECT_EQ(g_events, (std::vector<std::string>{"destroyed AlphaThing", "loaded Beta"}));
    // Gives the waiting routine one more frame to notice that the operation is done.
    Step(0.1f);
    EXPECT_TRUE(resumed);
}

TEST_F(SceneManagerTest, LoadSceneInsideAFrameWaitsForTheEndOfTheFrame)
{
    SceneManager::LoadScene("Alpha");
    auto keeper = GameObject::Create("Loader");
    Object::DontDestroyOnLoad(keeper);
    auto loader = keeper->AddComponent<SceneLoader>();
    loader->target = "Beta";
    // LateUpdate follows the Update that requests the load, so seen records the active scene
    // between the request and the end of the frame. Both components sit on a kept object, so the
    // probe can still be read after Alpha is gone.
    struct LateProbe : MonoBehaviour {
        std::string seen;
        void LateUpdate() override { seen = SceneManager::GetActiveScene().name(); }
    };
    auto probe = keeper->AddComponent<LateProbe>();
    Step(0.1f);
    EXPECT_EQ(probe->seen, "Alpha") << "still Alpha during the frame";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Beta");
}

TEST_F(SceneManagerTest, AdditiveLoadsAndUnknownScenes)
{
    SceneManager::LoadScene("Alpha");
    SceneManager::LoadScene("Beta", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load does not change the active scene; that takes SetActiveScene.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Alpha");
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Beta")));
    auto fresh = GameObject::Create("Fresh");
    // New objects go into the active scene, now Beta.
    EXPECT_EQ(fresh->scene().name(), "Beta");
    SceneManager::MoveGameObjectToScene(fresh, SceneManager::GetSceneByName("Alpha"));
    EXPECT_EQ(fresh->scene().name(), "Alpha");
    EXPECT_TRUE(SceneManager::UnloadScene("Alpha"));
    // The object dies with the scene it was moved to, not the one it was created in.
    EXPECT_FALSE(fresh);
    EXPECT_EQ(SceneManager::sceneCount(), 1);

    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One message from each call; neither disturbs the scene that is active.
    EXPECT_EQ(log.Count("Scene 'Nowhere' couldn't be loaded because it has not been registered"), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Beta");
}
