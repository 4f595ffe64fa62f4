// Designers' components: the three-slice bar mesh, the weighted pick, the shader-value flash, the
// pooled wiggle, the animator state tags and the material per graphic quality.
#include "LevelFixture.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "level/render/AnimationComponents.h"
#include "level/render/GraphicQualityManager.h"
#include "level/render/MaterialComponents.h"
#include "level/render/MotionComponents.h"
#include "level/render/RenderController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

// Adds nothing to the fixture but the suite's name. One frame lasts 0.25 s in these tests, and the
// times and values expected below are worked out from that.
class RenderComponentsTest : public LevelFixture {};

TEST_F(RenderComponentsTest, SlicedMeshKeepsItsEndsAndFollowsTheFill)
{
    struct Case {
        float width;
        float a; // the border offset
    };
    // The border is 0.1 wide, limited to half the bar and carrying the sign of the width: 1 gives
    // 0.1, 0.15 gives 0.075 (the middle slice closes to nothing), -1 gives -0.1. A zero width
    // collapses all the points onto x = 0.
    for (const Case c : {Case{1.0f, 0.1f}, Case{0.15f, 0.075f}, Case{-1.0f, -0.1f}, Case{0.0f, -0.0f}}) {
        auto go = GameObject::Create("Bar");
        auto filter = go->AddComponent<Engine::MeshFilter>();
        auto bar = go->AddComponent<SlicedMesh>();
        bar->SetWidth(c.width);
        const auto& v = bar->GetMesh()->vertices();
        ASSERT_EQ(v.size(), 8u);
        // Vertices 0 to 3 run along the bottom edge from x = 0 to the full width, and 4 to 7
        // repeat them along the top.
        const std::vector<Vector3> expected = {{0, 0, 0}, {c.a, 0, 0}, {c.width - c.a, 0, 0}, {c.width, 0, 0},
                                               {0, 1, 0}, {c.a, 1, 0}, {c.width - c.a, 1, 0}, {c.width, 1, 0}};
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(v[i], expected[i]) << "width " << c.width << " vertex " << i;
        EXPECT_EQ(filter->sharedMesh(), bar->GetMesh()) << "given to the mesh holder";
        // Three quads of two triangles each. The quad starting at bottom vertex i uses i, i + 4, i
        // + 5 and i + 1, and the order is the same for each width.
        EXPECT_EQ(bar->GetMesh()->triangles(),
                  (std::vector<int32_t>{0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3}));
        // The texture cuts stay at 0.4 and 0.6 whatever the width, so the ends keep their part of
        // the picture while the middle stretches.
        EXPECT_EQ(bar->GetMesh()->uv()[1], Engine::Vector2(0.4f, 0));
        EXPECT_EQ(bar->GetMesh()->uv()[6], Engine::Vector2(0.6f, 1));
    }

    auto bar = Make<SlicedMesh>("Fill", [](SlicedMesh& s) { s.maxWidth = 4.0f; });
    const auto mesh = bar->GetMesh();
    // Creation has already built the mesh, so rebuilds are counted from here and not from zero.
    const int32_t built = bar->buildCount;
    bar->SetFillAmount(0.0f);
    EXPECT_EQ(bar->buildCount, built) << "the same fill changes nothing";
    // The early return leaves the width at its starting 1. It is not recomputed as 0 * 4.
    EXPECT_EQ(bar->Width(), 1.0f);
    // The width becomes fill times maxWidth, 0.5 * 4 = 2, at the cost of one rebuild.
    bar->SetFillAmount(0.5f);
    EXPECT_EQ(bar->Width(), 2.0f);
    EXPECT_EQ(bar->buildCount, built + 1);
    EXPECT_EQ(bar->GetMesh(), mesh) << "refilled, not replaced";
    // Read through the pointer taken before the fill, which shows that a holder of the mesh sees
    // the new shape without being given it again.
    EXPECT_EQ(mesh->vertices()[3], Vector3(2, 0, 0));
    bar->SetBorder(bar->Border()); // every other setter rebuilds, even unchanged
    EXPECT_EQ(bar->buildCount, built + 2);
}

TEST_F(RenderComponentsTest, WeightedPickSumsTheWeightsInOrder)
{
    auto rows = [](std::vector<float> weights) {
        std::vector<RandomAnimationConfig> data;
        for (float w : weights) {
            RandomAnimationConfig c;
            c.probabilityWeight = w;
            data.push_back(c);
        }
        return data;
    };
    auto data = rows({1, 1, 2});
    // Each row gets the running sum of the weights over their total of 4: 1/4, 2/4, 4/4. A pick
    // compares a draw with these thresholds, so the order of the rows matters.
    RandomAnimationConfig::SetupRandomConfig(data);
    EXPECT_FLOAT_EQ(data[0].normalizedProbability, 0.25f);
    EXPECT_FLOAT_EQ(data[1].normalizedProbability, 0.5f);
    // Compared exactly, because a last threshold short of 1 would leave some draws without a row.
    EXPECT_EQ(data[2].normalizedProbability, 1.0f);

    // A total of zero cannot be shared out: the error is logged once, the thresholds stay at 0 and
    // a pick finds no row, so callers must expect a null result.
    auto zero = rows({0, 0});
    RandomAnimationConfig::SetupRandomConfig(zero);
    EXPECT_EQ(CountLogs("Invalid weight", Engine::LogType::Error), 1u);
    EXPECT_EQ(zero[0].normalizedProbability, 0.0f);
    EXPECT_EQ(RandomAnimationConfig::GetRandomAnimationConfig(zero), nullptr) << "no record qualifies";
    std::vector<RandomAnimationConfig> empty;
    RandomAnimationConfig::SetupRandomConfig(empty);
    // The log still holds the entry of the zero-weight list, so a count of 1 means the empty list
    // added none.
    EXPECT_EQ(CountLogs("Invalid weight"), 1u) << "an empty list is left alone";

    // Seeded picks follow the shares.
    Engine::Random::InitState(3);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        const auto* pick = RandomAnimationConfig::GetRandomAnimationConfig(data);
        ASSERT_NE(pick, nullptr);
        // The subtraction turns the pick into its row index. It works because the result points
        // into the list passed in, not at a copy.
        ++counts[pick - data.data()];
    }
    // The shares are the gaps between thresholds: 0.25 of 4000 is 1000, and 1 - 0.5 gives 2000 for
    // the last row.
    EXPECT_NEAR(counts[0], 1000, 120);
    EXPECT_NEAR(counts[2], 2000, 120);
}

TEST_F(RenderComponentsTest, ColourFlashPingPongsAndStopsByItself)
{
    auto renderer = GameObject::Create("Car")->AddComponent<Engine::MeshRenderer>();
    auto flash = Make<MaterialColorTrigger>("Flash", [](MaterialColorTrigger& f) {
        // Speed is the range over the duration, (1.0 - 0.2) / 0.4 = 2 a second, so a 0.25 s frame
        // moves the value by 0.5.
        f.propertyRange = Engine::Vector2(0.2f, 1.0f);
        f.duration = 0.4f;
        f.totalDuration = 1.6f;
    });
    flash->InitMeshRenderer(Ref<Engine::Renderer>(renderer.Get()));
    // The speed is worked out when the component starts, so one frame has to pass before the flash
    // is switched on.
    Frames(1); // started: 2 a second
    EXPECT_FLOAT_EQ(flash->speed, 2.0f);
    // The argument is autoStop: true ends the flash after totalDuration, while false, further
    // down, lets it run on.
    flash->SetMaterial(true);
    // Rising from the low end, falling once at or past the high end.
    for (float value : {0.7f, 1.2f, 0.7f}) {
        Frames(1);
        EXPECT_NEAR(flash->currentValue, value, 1e-5f);
        // The value goes into this renderer's property block, so other objects that share the
        // material do not flash with it.
        EXPECT_NEAR(renderer->propertyBlock().GetFloat("_FillPhase"), value, 1e-5f);
    }
    // Then back and forth within one step of the range (the turn at the low end falls on it
    // exactly, so the last step may cross it).
    bool rose = false;
    float previous = flash->currentValue;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // The value may overshoot either end by one step of 0.5, and the small extra allows for
        // rounding.
        EXPECT_GE(flash->currentValue, 0.2f - 0.5f - 1e-4f);
        EXPECT_LE(flash->currentValue, 1.0f + 0.5f + 1e-4f);
        rose = rose || flash->currentValue > previous;
        previous = flash->currentValue;
    }
    EXPECT_TRUE(rose) << "turned at the low end";
    EXPECT_TRUE(flash->currentSpecialState) << "1.5 s of 1.6";
    // The seventh frame brings the total to 1.75 s, past 1.6. The value then drops to 0, which
    // lies below the flash's own low end of 0.2, so the renderer ends with no fill at all.
    Frames(1);
    EXPECT_FALSE(flash->currentSpecialState) << "autoStop after totalDuration";
    EXPECT_EQ(flash->currentValue, 0.0f);
    EXPECT_EQ(renderer->propertyBlock().GetFloat("_FillPhase"), 0.0f);

    flash->SetMaterial(false);
    // 20 frames are 5 s, about three times the totalDuration that would have ended the flash with
    // autoStop.
    Frames(20);
    EXPECT_TRUE(flash->currentSpecialState) << "without autoStop it runs until reset";
    flash->ResetMaterial();
    EXPECT_EQ(renderer->propertyBlock().GetFloat("_FillPhase"), 0.0f);
}

TEST_F(RenderComponentsTest, AOnceWiggleStopsAndRestartsWhenThePoolHandsItOut)
{
    auto prefab = GameObject::CreatePrefab("Ball");
    auto pivot = GameObject::CreatePrefab("Pivot");
    // The pivot is made a child of the prefab, so it belongs to the hierarchy that the pool
    // copies.
    pivot->transform().SetParent(&prefab->transform(), false);
    auto wiggle = prefab->AddComponent<WiggleBall>();
    wiggle->rotatePivot = Ref<Engine::Transform>(&pivot->transform());
    wiggle->axisType = WiggleBall::AxisType::Z;
    wiggle->wiggleType = WiggleBall::WiggleType::Once;
    wiggle->duration = 1.0f;
    // The timer starts at 0.2, not at 0, so a run over the duration of 1 s has 0.8 s left to go.
    wiggle->startTime = 0.2f;
    wiggle->limitAngle = 30.0f;
    auto pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    auto ball = pool->GetFreeObject(prefab);
    ASSERT_TRUE(ball);
    auto live = ball->GetComponent<WiggleBall>();
    Frames(1);
    EXPECT_TRUE(live->activeWiggle);
    // The angle is taken before the frame's time is added: the first frame shows 30 * 0.2 = 6
    // degrees, and the timer then moves on to 0.45.
    EXPECT_NEAR(live->rotatePivot->localEulerAngles().z, 30.0f * 0.2f, 1e-3f);
    // The timer now stands at 0.95, just under the duration. One more frame takes it to 1.2 and
    // ends the wiggle.
    Frames(2); // 0.2 + 0.75 s
    EXPECT_TRUE(live->activeWiggle);
    Frames(1); // past its duration, 0.8 s after its start time
    EXPECT_FALSE(live->activeWiggle);
    // The wiggle goes back in its finished state, so whatever makes it run again must happen when
    // the pool hands it out.
    pool->SetFreeObject(ball);
    auto again = pool->GetFreeObject(prefab);
    ASSERT_EQ(again, ball) << "the same instance";
    EXPECT_TRUE(live->activeWiggle) << "restarted when handed out";
    // The timer returns to the start time and not to zero, so a reused ball begins at the same
    // angle as a new one.
    EXPECT_EQ(live->timer, 0.2f);
    EXPECT_EQ(live->Pool().Get(), pool.Get());
}

TEST_F(RenderComponentsTest, StateTagsTellEnterAndExitByLayer)
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"Attack", Engine::AnimatorControllerParameterType::Trigger}};
    Engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    // The tags differ from the state names on purpose. The queries below use the hash of the tag,
    // so the hash of "Idle" or "Attack" would not do.
    layer.states = {{"Idle", "Calm", 1.0f, true, {}}, {"Attack", "Fight", 1.0f, true, {}}};
    controller->layers = {layer};
    auto go = GameObject::Create("Boss");
    // Kept inactive until both components are on it, so that on activation each can already find
    // the other.
    go->SetActive(false);
    auto animator = go->AddComponent<Engine::Animator>(controller);
    auto tags = go->AddComponent<AnimatorStateController>();
    go->SetActive(true);
    const int32_t calm = Engine::Animator::StringToHash("Calm");
    const int32_t fight = Engine::Animator::StringToHash("Fight");
    tags->BindTagLayer(fight, 0);
    tags->BindTagLayer(calm, 0);
    tags->BindTagLayer(calm, 5); // bound already: kept on layer 0
    // Had the second binding moved the tag to layer 5, the query would look at a layer this
    // animator does not have.
    EXPECT_TRUE(tags->IsIn(calm));
    EXPECT_FALSE(tags->IsEnter(calm)) << "the record starts in its current state";

    animator->Play("Attack");
    // Two frames are stepped so that the tag record sees both the old state and the new one. Enter
    // and exit come from the difference between them.
    Frames(2);
    EXPECT_TRUE(tags->IsEnter(fight));
    EXPECT_TRUE(tags->IsExit(calm));
    EXPECT_TRUE(tags->IsIn(fight));
    // Enter holds for a single frame, while IsIn lasts as long as the state does.
    Frames(1);
    EXPECT_FALSE(tags->IsEnter(fight));
    EXPECT_TRUE(tags->IsIn(fight));
    // At most three frames, 0.75 s, have been spent in the state: over 0.5 but well under 2.
    EXPECT_TRUE(tags->CheckAnimatorStateTime(fight, 0.5f));
    EXPECT_FALSE(tags->CheckAnimatorStateTime(fight, 2.0f));
    animator->Play("Idle");
    Frames(2);
    EXPECT_TRUE(tags->IsExit(fight));
    EXPECT_TRUE(tags->IsEnter(calm));

    // Cleared so that the counts below cover just the two bad queries.
    logs.clear();
    EXPECT_FALSE(tags->IsIn(1234));
    EXPECT_EQ(CountLogs("Unknown tag hash 1234", Engine::LogType::Warning), 1u);
    // Written straight into the dictionary to give a tag a layer the controller lacks. The query
    // must answer false with a warning and not read past the layers.
    tags->tagToLayerDictionary[99] = 3;
    EXPECT_FALSE(tags->IsEnter(99));
    EXPECT_EQ(CountLogs("Invalid layer 3", Engine::LogType::Warning), 1u);
}

TEST_F(RenderComponentsTest, MaterialSettingTakesTheQualityInForceWhenCreated)
{
    auto low = std::make_shared<Engine::Material>();
    auto normal = std::make_shared<Engine::Material>();
    auto high = std::make_shared<Engine::Material>();
    auto renderer = GameObject::Create("Road")->AddComponent<Engine::MeshRenderer>();
    auto make = [&](bool autoApply) {
        // The setup lists High and Normal twice, with the low material second. A search that took
        // the last match would show it.
        return Make<MaterialSetting>("Setting", [&](MaterialSetting& s) {
            s.currentRenderer = Ref<Engine::Renderer>(renderer.Get());
            s.configs = {{QualityLevel::Low, low},
                         {QualityLevel::Normal, normal},
                         {QualityLevel::High, high},
                         {QualityLevel::High, low},
                         {QualityLevel::Normal, low}};
            s.autoApply = autoApply;
        });
    };
    // With autoApply off, creating the component must leave the renderer untouched.
    make(false);
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
    auto setting = make(true);
    // The level in force is read, not assumed, so the expected material is worked out from it.
    const QualityLevel current = GraphicQualityManager::CurrentQuality();
    const auto expected = current == QualityLevel::Low ? low : current == QualityLevel::Normal ? normal : high;
    EXPECT_EQ(renderer->sharedMaterial(), expected) << "the first config of the level in force";
    setting->SetSetting(QualityLevel::Low);
    EXPECT_EQ(renderer->sharedMaterial(), low);
    setting->SetSetting(QualityLevel::High);
    EXPECT_EQ(renderer->sharedMaterial(), high);
    // Removes both Normal rows: the duplicate at the end, then the one at index 1. The level asked
    // for next has no row left.
    setting->configs.pop_back();
    setting->configs.erase(setting->configs.begin() + 1);
    setting->SetSetting(QualityLevel::Normal);
    EXPECT_EQ(renderer->sharedMaterial(), high) << "no config of the level: left as it is";
}

TEST_F(RenderComponentsTest, TriggerSequenceFiresDueRowsAndStopsAtTheFirstIdleFrame)
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"A", Engine::AnimatorControllerParameterType::Trigger},
                              {"B", Engine::AnimatorControllerParameterType::Trigger}};
    Engine::AnimatorControllerLayer layer;
    layer.states = {{"Idle", "", 1.0f, true, {}}};
    controller->layers = {layer};
    struct Case {
        float delay;
        float second;
        std::vector<bool> firedAfterFrames; // B fired after frame 1, 2, 3, ...
    };
    // At delay 0 and second 0 both rows fire in the first frame. With B at 1 s, the second frame
    // has nothing due, so the sequence stops and B stays unfired. With a delay of 0.5 and B at
    // 0.25, B is due one frame after A, so no idle frame falls between them.
    for (const Case& c : {Case{0.0f, 0.0f, {true, true}}, Case{0.0f, 1.0f, {false, false, false, false, false}},
                          Case{0.5f, 0.25f, {false, false, true, true}}}) {
        // Clears what the case before it left behind, so each sequence runs in an empty scene.
        Engine::EngineLoop::Reset();
        auto go = GameObject::Create("Seq");
        go->SetActive(false);
        auto animator = go->AddComponent<Engine::Animator>(controller);
        auto seq = go->AddComponent<AnimatorTriggerSequence>();
        seq->delayOnEnable = c.delay;
        // The later row is given first. Index 1, read below, is B when its time is the greater, so
        // the component puts the rows in time order.
        seq->parameterConfig = {{c.second, animator, "B"}, {0.0f, animator, "A"}};
        go->SetActive(true);
        for (size_t i = 0; i < c.firedAfterFrames.size(); ++i) {
            Frames(1);
            EXPECT_EQ(seq->parameterList[1].flag, c.firedAfterFrames[i]) << "delay " << c.delay << " frame " << i;
        }
        // The stop must be recorded whether B fired or not.
        EXPECT_FALSE(seq->playTrigger) << "delay " << c.delay;
    }
    Engine::EngineLoop::Reset();
    // Without an Animator on the object the component reports an error once instead of failing
    // silently.
    auto bare = Make<AnimatorTriggerSequence>("NoAnimator");
    EXPECT_EQ(CountLogs("Require Animator Component", Engine::LogType::Error), 1u);
}

TEST_F(RenderComponentsTest, AnimationEventsReachParticlesAndCodeByName)
{
    // A clip whose events name a particle by object name, and a method of another object.
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimatorControllerLayer layer;
    Engine::AnimatorState state{"Show", "", 1.0f, false, {}};
    Engine::AnimationEvent spark;
    spark.time = 0.1f;
    spark.functionName = "AnimDo_PlayParticle";
    spark.argument = Engine::AnimationEventArgument::String;
    spark.stringParameter = "Spark";
    // A copy of the first event, so it calls the same function and differs in its time and in a
    // name no particle object has.
    Engine::AnimationEvent missing = spark;
    missing.time = 0.2f;
    missing.stringParameter = "NotThere";
    Engine::AnimationEvent code;
    code.time = 0.3f;
    code.functionName = "AnimationCodeFunction";
    code.argument = Engine::AnimationEventArgument::String;
    // For this function the string is the name of a method, which the relay calls on its code
    // object.
    code.stringParameter = "ResetSetting";
    state.events = {spark, missing, code};
    layer.states = {state};
    controller->layers = {layer};

    auto sky = Make<AmbientSetting>("Sky");
    // Sets the global to 1 first, so that the later drop to 0 can be put down to the event.
    sky->ApplySetting();
    ASSERT_EQ(Engine::Shader::GetGlobalFloat(AmbientSetting::AmbientColorScale), 1.0f);

    auto go = GameObject::Create("Actor");
    go->SetActive(false);
    go->AddComponent<Engine::Animator>(controller);
    // The object's name is what the first event looks for. It starts inactive, so the event must
    // both switch it on and play it.
    auto fxGo = GameObject::Create("Spark");
    fxGo->transform().SetParent(&go->transform(), false);
    fxGo->SetActive(false);
    auto fx = fxGo->AddComponent<Engine::ParticleSystem>();
    auto particles = go->AddComponent<AnimationParticlePlayer>();
    particles->particleObjects = {fx};
    auto relay = go->AddComponent<AnimationEventCodeAction>();
    // The target is the sky's object, not the actor, which shows that the call leaves the object
    // that plays the clip.
    relay->codeObject = Ref<GameObject>(&sky->gameObject());
    go->SetActive(true);
    // At 0.25 s the events at 0.1 and 0.2 have passed and the one at 0.3 has not, so the particle
    // plays while the global is still 1.
    Frames(1);
    EXPECT_TRUE(fxGo->activeSelf());
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(Engine::Shader::GetGlobalFloat(AmbientSetting::AmbientColorScale), 1.0f);
    Frames(1);
    EXPECT_EQ(Engine::Shader::GetGlobalFloat(AmbientSetting::AmbientColorScale), 0.0f)
        << "the code object's method ran";
    EXPECT_EQ(CountLogs("SendMessage AnimDo_PlayParticle has no receiver!"), 0u);
}

TEST_F(RenderComponentsTest, SpinAndFollow)
{
    auto spin = Make<Rotate>("Spin");
    auto turn = Make<Rotator>("Turn", [](Rotator& r) {
        r.rotateSpeed = Vector3(0, 0, 40);
        r.unScaleTime = true;
    });
    auto target = GameObject::Create("Target");
    target->transform().SetPosition(Vector3(1, 2, 3));
    target->transform().SetEulerAngles(Vector3(0, 90, 0));
    auto follow = Make<FollowMoveControl>("Follow", [&](FollowMoveControl& f) {
        f.target = Ref<Engine::Transform>(&target->transform());
        f.useAngleFollow = true;
    });
    // Half scale separates the two clocks: a frame is 0.125 s of scaled time and 0.25 s of real
    // time. The first object turns 25 degrees; the second, with unScaleTime, turns 20 where scaled
    // time would give 10.
    Engine::Time::SetTimeScale(0.5f);
    Frames(2);
    EXPECT_NEAR(spin->transform().eulerAngles().y, 2 * 0.125f * 100.0f, 1e-3f) << "scaled time";
    EXPECT_NEAR(turn->transform().localEulerAngles().z, 2 * 0.25f * 40.0f, 1e-3f) << "real time";
    // Position and rotation match the target's exactly after two frames, so the follower copies
    // the pose and does not ease towards it.
    EXPECT_EQ(follow->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(follow->transform().rotation(), target->transform().rotation());
}

TEST_F(RenderComponentsTest, AnimatorHelpersPlayOnEnableAndReTriggerAfterTheirTime)
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"Switch", Engine::AnimatorControllerParameterType::Trigger}};
    Engine::AnimatorControllerLayer layer;
    layer.states = {{"Idle", "", 1.0f, true, {}}, {"Wave", "", 1.0f, true, {}}};
    controller->layers = {layer};

    auto go = GameObject::Create("Fan");
    // Everything is wired while the object is inactive, because these helpers act on enable and
    // need their references by then.
    go->SetActive(false);
    auto animator = go->AddComponent<Engine::Animator>(controller);
    auto fxGo = GameObject::Create("Fx");
    fxGo->SetActive(false);
    auto fx = fxGo->AddComponent<Engine::ParticleSystem>();
    auto player = go->AddComponent<AnimationPlayer>();
    player->animator = animator;
    player->animationName = "Wave";
    player->fx = fx;
    auto switcher = go->AddComponent<AnimatorStateSwitcher>();
    switcher->animator = animator;
    // Equal ends turn the random wait into a fixed 0.5 s.
    switcher->during = Engine::Vector2(0.5f, 0.5f);
    switcher->stateTrigger = "Switch";
    auto skeleton = go->AddComponent<Engine::SkeletonAnimation>();
    auto autoPlay = go->AddComponent<AutoPlayAnimOnEnable>();
    autoPlay->animName = "Idle";
    autoPlay->loop = true;
    go->SetActive(true);

    // Checked before a single frame is stepped: the effect and the skeleton's clip start within
    // SetActive itself. The clip is on track 1, not 0.
    EXPECT_TRUE(fx->isPlaying()) << "its effect played on enable";
    ASSERT_NE(skeleton->state().GetCurrent(1), nullptr);
    EXPECT_EQ(skeleton->state().GetCurrent(1)->animationName, "Idle");
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    // Two frames make exactly 0.5 s and the trigger is not set yet; the third frame sets it.
    EXPECT_FALSE(animator->GetBool("Switch"));
    Frames(1);
    EXPECT_TRUE(animator->GetBool("Switch")) << "after 0.5 s";
    // Neither state uses up the trigger, so without this reset the next check would just see the
    // old one.
    animator->ResetTrigger("Switch");
    Frames(2);
    EXPECT_TRUE(animator->GetBool("Switch")) << "and again after the next draw";

    // The track is emptied first, so an entry found after the second enable must be a new one.
    skeleton->state().ClearTrack(1);
    go->SetActive(false);
    go->SetActive(true);
    ASSERT_NE(skeleton->state().GetCurrent(1), nullptr) << "each enable starts it again";
    EXPECT_TRUE(skeleton->state().GetCurrent(1)->loop);
}

} // namespace
