// The car body's visual dynamics on a physics fixture: a car driving along +z over ground on
// "PhysicsLayer" and ramps on "Slope", with its shadow, events, KPI and vibration recorded.
#include "core/scene/LayerManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/android/JavaStandIn.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Type.h"
#include "level/carvisual/CarShadowMovementControl.h"
#include "level/carvisual/CarVisualDynamicController.h"
#include "level/carvisual/HorizontalMoveAnimAddition.h"
#include "level/flow/IKPIDataContainer.h"
#include "level/flow/InGameKPIManager.h"
#include "level/road/AvoidItems.h"
#include "platform/vibration/VibrationManager.h"
#include "platform/vibration/VibrationSetting.h"
#include "platform/vibration/VibrationType.h"
#include "tests/level/LevelFixture.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace carvisualtest {

// The owner: drives forward at `speed` each frame and hands the controller its shadow and body.
class TestCar : public Engine::Cloneable<TestCar, Engine::MonoBehaviour>, public IVisualDynamicCar {
public:
    ZANDREL_OBJECT(TestCar)
    float speed = 10.0f;
    // Returned by CarDynamicAvailable. Switching it off is how the steering test asks the
    // controller to leave the car's height alone while the car itself keeps driving.
    bool available = true;
    Engine::Ref<Engine::GameObject> shadow;
    Engine::Ref<Engine::GameObject> body;

    Engine::Ref<Engine::GameObject> CarShadow() const override { return shadow; }
    Engine::Ref<Engine::GameObject> VisualDynamicBody() const override { return body; }
    bool CarDynamicAvailable() const override { return available; }
    float HorizontalVelocity() const override { return speed; }

protected:
    // Reads the whole position back and changes z alone, so the height the controller has given
    // the car survives the step. At speed 10 and a frame of 0.02 the car advances 0.2 per frame.
    void Update() override
    {
        auto p = transform().position();
        p.z += speed * Engine::Time::deltaTime();
        transform().SetPosition(p);
    }
};

} // namespace carvisualtest

ZANDREL_REFLECT(carvisualtest::TestCar, Engine::MonoBehaviour)
{
    implements<IVisualDynamicCar>();
}

namespace {

using carvisualtest::TestCar;
using Corvane::Zandrel::KPIType;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

constexpr float Dt = 0.02f;

// Sums the amounts that arrive through AddKPIData for SlopeFly and ignores the two update calls,
// so a flight reported by another route or under another type would leave the count at 0.
class SlopeFlyCounter : public IKPIDataContainer {
public:
    void UpdateKPIData(int32_t, KPIType) override {}
    void UpdateKPIDataWithMax(int32_t, KPIType) override {}
    void AddKPIData(int32_t value, KPIType type) override
    {
        if (type == KPIType::SlopeFly) count += value;
    }
    int count = 0;
};

class CarVisualDynamicsTest : public LevelFixture {
protected:
    // The base fixture comes first because the rest builds on the engine state it prepares.
    // Deleting the stored preferences keeps values left by an earlier test from reaching this one.
    void SetUp() override
    {
        LevelFixture::SetUp();
        Engine::Physics::LoadSettings(TestSupport::ContentDir().string());
        Engine::PlayerPrefs::SetStorageFolder("");
        Engine::PlayerPrefs::DeleteAll();
        InGameKPIManager::Instance().RegisterContainer(&kpi);
    }
    void TearDown() override
    {
        // The manager was given the address of a fixture member, so the container has to be
        // unregistered before the fixture is destroyed, or the manager would be left with a
        // dangling pointer.
        InGameKPIManager::Instance().UnRegisterContainer(&kpi);
        LevelFixture::TearDown();
    }

    // The ground (top at y = groundTop) and the car at z = 0 on it, with its shadow and body.
    void Build(float groundTop = 0.0f, bool canSlop = true, std::vector<float> bounces = {2.0f, 1.0f})
    {
        auto ground = GameObject::Create("Ground");
        ground->SetLayer(Engine::LayerMask::NameToLayer(LayerManager::PhysicsLayer));
        // The box is 1 high, so its centre lies half a unit below the wanted top: a groundTop of 2
        // puts the centre at 1.5 and the box from 1 to 2. Along z it spans -300 to 700, far beyond
        // the drives in these tests.
        ground->transform().SetPosition(Vector3(0, groundTop - 0.5f, 200));
        ground->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(20, 1, 1000));

        auto vibration = GameObject::Create("Vibration")->AddComponent<VibrationManager>();
        // The setting holds a single enabled entry, for ThunderClap. The landing cases rely on it
        // when they expect one StartShock call.
        vibration->setting = std::make_shared<VibrationSetting>();
        vibration->setting->vibrationSettingsList.push_back({VibrationType::ThunderClap, 60, true});

        auto carGo = GameObject::Create("Car");
        // The car stays inactive while its components are added and their fields filled in, so
        // that the controller starts with its owner, curves and bounces already set. Activating it
        // earlier would start it half configured.
        carGo->SetActive(false);
        carGo->transform().SetPosition(Vector3(0, groundTop, 0));
        car = carGo->AddComponent<TestCar>();
        car->shadow = GameObject::Create("Shadow");
        car->body = GameObject::Create("Body");
        car->body->transform().SetParent(&carGo->transform(), false);
        visual = carGo->AddComponent<CarVisualDynamicController>();
        visual->visualBasevalue.canSlop = canSlop;
        visual->slopeVerticalVelocity = 5.0f;
        // Both acceleration curves run flat at 20 from time 0 to 10, which keeps flight and
        // bounces independent of where on the curve a frame falls. The angle curve below does
        // vary, from -10 to 10 over one unit.
        visual->slopeFallDownAccelerationCurve = Engine::AnimationCurve::Linear(0, 20, 10, 20);
        visual->slopeBounceOnGroundAccelerationCurve = Engine::AnimationCurve::Linear(0, 20, 10, 20);
        visual->slopeFlyAngleCurve = Engine::AnimationCurve::Linear(0, -10, 1, 10);
        // The bounces were passed by value, so moving them away leaves the caller's list in the
        // case table intact.
        visual->slopeBounceOnGroundVelocityConfig = std::move(bounces);
        auto shadowFollow = car->shadow->AddComponent<CarShadowMovementControl>();
        shadowFollow->followedTrans = Ref<Engine::Transform>(&carGo->transform());
        carGo->SetActive(true);
        // One frame runs before the subscriptions, so that the state machine exists and has
        // entered its first state. That first entry is therefore missing from the recorded states,
        // and flat ground expects an empty list.
        Frames(1, Dt);
        // The handlers capture the fixture, and the set that holds them must be cleared before the
        // engine is reset or another car is built.
        subscriptions.Add(visual->EnterFodderRampAction.Subscribe(
            [this](FodderRampType t) { events.push_back("enter:" + std::to_string(static_cast<int>(t))); }));
        subscriptions.Add(visual->LeaveFodderRampAction.Subscribe(
            [this](FodderRampType t) { events.push_back("leave:" + std::to_string(static_cast<int>(t))); }));
        subscriptions.Add(visual->ExitBounceAction.Subscribe([this] { events.push_back("bounceExit"); }));
        subscriptions.Add(visual->HSM()->StateChanged.Subscribe(
            [this](const std::string&, const std::string& to) { states.push_back(to); }));
        // Drops the Java calls made so far, so that Shocks counts from this point. Without it the
        // shocks of earlier cases in the table would add up.
        Engine::JavaStandIn::ClearCalls();
    }
    // A ramp block on "Slope" whose top is `height` above the ground, from z to z + length.
    static Ref<GameObject> Ramp(float z, float length, float height, bool withRamp, FodderRampType type)
    {
        auto go = GameObject::Create("Ramp");
        go->SetLayer(Engine::LayerMask::NameToLayer(LayerManager::Slope));
        // The block stands on y = 0 whatever the ground height, so rows with a ramp need a
        // groundTop of 0. Ramp(5, 3, 0.5) gives a box from z 5 to 8 and from y 0 to 0.5.
        go->transform().SetPosition(Vector3(0, height * 0.5f, z + length * 0.5f));
        go->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(3, height, length));
        // Without the item the block is still on the Slope layer, and the type argument has no
        // effect.
        if (withRamp) go->AddComponent<FodderRampItem>()->type = type;
        return go;
    }
    // Steps frames until the car has driven past z, recording the state, the heights and the
    // shadow's visibility per state.
    void DriveTo(float z)
    {
        // The guard ends the loop if the car stops advancing. A drive to z = 40 at 0.2 per frame
        // needs about 200 of the 2000 frames.
        for (int guard = 0; guard < 2000 && car->transform().position().z < z; ++guard) {
            Frames(1, Dt);
            const std::string state = visual->HSM()->CurrentStateName();
            const float y = car->transform().position().y;
            // A take-off is an upward crossing between two frames: the last height was within
            // 0.001 of the terrain and this one is above it. Counting crossings rather than
            // airborne frames makes one bounce count once, however long it lasts.
            if (state == CarVisualDynamicController::BounceOnGroundStateName &&
                lastY <= visual->terrainHeight + 1e-3f && y > visual->terrainHeight + 1e-3f)
                ++takeOffs;
            lastY = y;
            minAboveGround = std::min(minAboveGround, y - visual->terrainHeight);
            maxAboveGround = std::max(maxAboveGround, y - visual->terrainHeight);
            // Adds one for each frame whose shadow disagrees with the state: it must be visible in
            // NomalState and BounceOnGroundState and hidden in the others. A correct drive leaves
            // the sum at 0.
            if (state == CarVisualDynamicController::NomalStateName ||
                state == CarVisualDynamicController::BounceOnGroundStateName)
                shadowWrong += !car->shadow->activeSelf();
            else
                shadowWrong += car->shadow->activeSelf();
        }
    }
    size_t Shocks() const { return Engine::JavaStandIn::CallsTo("StartShock").size(); }

    SlopeFlyCounter kpi;
    Ref<TestCar> car;
    Ref<CarVisualDynamicController> visual;
    std::vector<std::string> events;
    std::vector<std::string> states;
    Engine::SubscriptionSet subscriptions;
    // The two extremes start far outside the expected heights, so the first measured frame
    // replaces both.
    float minAboveGround = 1e9f;
    float maxAboveGround = -1e9f;
    int shadowWrong = 0;
    int takeOffs = 0;
    float lastY = 0.0f;
};

// Runs the whole table inside one test, so the fixture's recorders keep their values from row to
// row and have to be reset by hand, and each row builds a new car after the previous engine state
// has been dropped.
TEST_F(CarVisualDynamicsTest, GroundRampsFlightAndBounces)
{
    using S = std::vector<std::string>;
    struct Case {
        const char* name;
        float groundTop;
        bool canSlop;
        std::function<void()> road; // ramps ahead of the car
        S states;                   // every state entered after the start, in order
        S events;
        int slopeFlies;
        size_t shocks;
        // Rows that omit the last two fields get two bounces and no take-offs. The roll row and
        // the row without a ramp item do so on purpose: bounces are configured, yet
        // BounceOnGroundState must not appear.
        std::vector<float> bounces = {2.0f, 1.0f};
        int takeOffs = 0; // bounces off the ground
    };
    // The numbers in the event strings are FodderRampType values: 0 is None, 1 is LeftRoll and 3
    // is Slope.
    const Case cases[] = {
        {"flat ground: on the ground throughout", 2.0f, true, [] {}, {}, {}, 0, 0},
        {"a Slope ramp: flight, the configured bounces, back on the ground",
         0.0f,
         true,
         [] { Ramp(5, 3, 0.5f, true, FodderRampType::Slope); },
         {"OnSlopeState", "LeaveSlopeState", "BounceOnGroundState", "NomalState"},
         {"enter:3", "leave:3", "bounceExit"},
         1,
         1,
         {2.0f, 1.0f},
         2},
        {"a Slope ramp without bounces lands straight back on the ground, with the landing effects",
         0.0f,
         true,
         [] { Ramp(5, 3, 0.5f, true, FodderRampType::Slope); },
         {"OnSlopeState", "LeaveSlopeState", "BounceOnGroundState", "NomalState"},
         {"enter:3", "leave:3", "bounceExit"},
         1,
         1,
         {},
         0},
        {"a roll ramp: a short hop back to the ground without bounces",
         0.0f,
         true,
         [] { Ramp(5, 3, 0.3f, true, FodderRampType::LeftRoll); },
         {"OnSlopeState", "LeaveSlopeState", "NomalState"},
         {"enter:1", "leave:1"},
         0,
         0},
        {"canSlop off: ramps are crossed on the ground",
         0.0f,
         false,
         [] { Ramp(5, 3, 0.5f, true, FodderRampType::Slope); },
         {},
         {},
         0,
         0},
        {"a ramp without IFodderRamp counts as None and ends on the ground",
         0.0f,
         true,
         [] { Ramp(5, 3, 0.5f, false, FodderRampType::None); },
         {"OnSlopeState", "LeaveSlopeState", "NomalState"},
         {"enter:0", "leave:0"},
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        states.clear();
        kpi.count = 0;
        minAboveGround = 1e9f;
        maxAboveGround = -1e9f;
        shadowWrong = 0;
        takeOffs = 0;
        Build(c.groundTop, c.canSlop, c.bounces);
        // Taken from the new car, because a height left over from the previous row could be
        // mistaken for the start of a take-off.
        lastY = car->transform().position().y;
        // The ramp is placed after Build has run its frame, when the car is still well short of z
        // = 5.
        c.road();
        // The ramps end at z = 8, which leaves 32 units, about 160 frames, for flight, landing and
        // bounces before the final state is checked.
        DriveTo(40.0f);
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(kpi.count, c.slopeFlies);
        EXPECT_EQ(Shocks(), c.shocks);
        EXPECT_EQ(takeOffs, c.takeOffs);
        EXPECT_EQ(visual->HSM()->CurrentStateName(), "NomalState");
        EXPECT_TRUE(visual->OnGroundState());
        EXPECT_GE(minAboveGround, -1e-4f);
        EXPECT_LE(maxAboveGround, CarVisualDynamicController::MaxHeightAboveGround + 1e-4f);
        EXPECT_NEAR(car->transform().position().y, c.groundTop, 1e-4f);
        EXPECT_EQ(shadowWrong, 0);
        EXPECT_TRUE(car->shadow->activeSelf());
        // The shadow follows the car.
        EXPECT_NEAR(car->shadow->transform().position().z, car->transform().position().z, 1e-4f);
        // The handlers are detached while the controller they listen to still exists; the reset
        // then takes the scene away for the next row.
        subscriptions.Clear();
        Engine::EngineLoop::Reset();
    }
}

TEST_F(CarVisualDynamicsTest, HeightStaysWithinFiveAboveTheGround)
{
    Build();
    visual->slopeVerticalVelocity = 40.0f; // a launch far too strong
    // A launch at 40 slowed by 5 would climb 40 x 40 / (2 x 5) = 160 units if nothing held it, so
    // the limit must come into play.
    visual->slopeFallDownAccelerationCurve = Engine::AnimationCurve::Linear(0, 5, 10, 5);
    Ramp(5, 3, 0.5f, true, FodderRampType::Slope);
    float highest = 0.0f;
    bool clamped = false;
    // Being on the ground is not enough to stop, since the car is also on the ground before the
    // ramp. The loop therefore waits until z is past 10, beyond the ramp's end at 8.
    for (int i = 0; i < 1000 && !(car->transform().position().z > 10.0f && visual->OnGroundState()); ++i) {
        Frames(1, Dt);
        highest = std::max(highest, car->transform().position().y);
        // Exact equality is intended: it holds when the height has been set to the limit itself,
        // which tells a clamp from a flight that merely comes near it.
        clamped |= visual->m_height == CarVisualDynamicController::MaxHeightAboveGround;
    }
    EXPECT_TRUE(clamped);
    EXPECT_FLOAT_EQ(highest, CarVisualDynamicController::MaxHeightAboveGround);
}

TEST_F(CarVisualDynamicsTest, SteeringTiltsTheBodyAndNothingMovesWhileUnavailable)
{
    Build();
    visual->SetNewHeadingValue(2.0f);
    // 60 frames of 0.02 give the tilt 1.2 seconds to settle before it is compared within 0.05
    // degrees.
    Frames(60, Dt);
    // Yaw 2 x 6 degrees on the car, roll 2 x 5 degrees about x on the body.
    EXPECT_NEAR(car->transform().eulerAngles().y, 12.0f, 0.05f);
    EXPECT_NEAR(car->body->transform().localEulerAngles().x, 10.0f, 0.05f);
    car->available = false;
    // The car is lifted to 3 over ground at 0. A controller that still worked would pull it down
    // within the five frames, so an unchanged height shows that it stood still.
    car->transform().SetPosition(Vector3(0, 3, car->transform().position().z));
    Frames(5, Dt);
    EXPECT_FLOAT_EQ(car->transform().position().y, 3.0f);
}

TEST_F(CarVisualDynamicsTest, TheShippedBodyOverAShippedChunkAndRamp)
{
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    auto chunk = Engine::Object::Instantiate(Engine::Resources::LoadPrefab("Road/Chunks/City_Easy_B"));
    ASSERT_TRUE(chunk);
    auto slope = Engine::Object::Instantiate(Engine::Resources::LoadPrefab("Road/Elements/Slope"));
    ASSERT_TRUE(slope);
    slope->transform().SetPosition(Vector3(0, 0, 20));
    auto bodyTemplate = Engine::Resources::LoadPrefab("Player/CarBody");
    ASSERT_TRUE(bodyTemplate);
    auto carGo = Engine::Object::Instantiate(bodyTemplate);
    carGo->transform().SetPosition(Vector3(0, 0, 5));
    // The prefab brings the controller but the owner is added here. Its shadow and body must be
    // assigned before the first frame, when the controller begins to use them.
    car = carGo->AddComponent<TestCar>();
    car->shadow = GameObject::Find("CarBody(Clone)/Shadow");
    car->body = GameObject::Find("CarBody(Clone)/Body");
    visual = carGo->GetComponent<CarVisualDynamicController>();
    ASSERT_TRUE(visual && car->shadow && car->body);
    // The lookup doubles as a visibility check, because Find does not return inactive objects: an
    // empty result means the effect is hidden.
    auto sparks = GameObject::Find("CarBody(Clone)/Body/SlopeSparks");
    EXPECT_FALSE(sparks); // hidden until the ramp
    Frames(1, Dt);
    std::vector<std::string> seen;
    bool sparksOnRamp = false;
    subscriptions.Add(
        visual->HSM()->StateChanged.Subscribe([&](const std::string&, const std::string& to) { seen.push_back(to); }));
    for (int i = 0; i < 1000 && car->transform().position().z < 50.0f; ++i) {
        Frames(1, Dt);
        // The flag is sticky, so one frame on the ramp with visible sparks is enough.
        if (visual->HSM()->In(CarVisualDynamicController::OnSlopeStateName))
            sparksOnRamp |= static_cast<bool>(GameObject::Find("CarBody(Clone)/Body/SlopeSparks"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"OnSlopeState", "LeaveSlopeState", "BounceOnGroundState", "NomalState"}));
    EXPECT_TRUE(sparksOnRamp);
    EXPECT_FALSE(GameObject::Find("CarBody(Clone)/Body/SlopeSparks")); // stopped when the ramp was left
    EXPECT_FALSE(GameObject::Find("CarBody(Clone)/Body/LandingDust"));
    EXPECT_EQ(kpi.count, 1);
    EXPECT_NEAR(car->transform().position().y, 0.0f, 1e-4f);
    // The handler holds a reference to the local list of states, so it must be gone before the
    // test returns.
    subscriptions.Clear();
}

TEST_F(CarVisualDynamicsTest, TheCarBodyFileHoldsItsCurvesBouncesAndTimelines)
{
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    for (const char* path : {"Player/CarBody", "Road/Elements/Slope", "Road/Elements/Roll"}) {
        auto prefab = Engine::Resources::LoadPrefab(path);
        ASSERT_TRUE(prefab) << path;
        // Opened in binary so that no line-ending translation hides a difference: loading a prefab
        // and writing it again must reproduce its file byte for byte.
        std::ifstream in(TestSupport::ContentDir() / "Resources" / (std::string(path) + ".json"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Engine::PrefabJson::Write(*prefab), text) << path;
    }
    auto body = Engine::Resources::LoadPrefab("Player/CarBody")->GetComponent<CarVisualDynamicController>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->slopeBounceOnGroundVelocityConfig.size(), 2u);
    EXPECT_GT(body->slopeFallDownAccelerationCurve.Evaluate(0.5f), 0.0f);
    for (const EventDrivenController* timeline :
         {&body->onSlopeStateController, &body->bounceOnGroundStateController}) {
        ASSERT_FALSE(timeline->actionList.empty());
        const auto& first = timeline->actionList.front();
        EXPECT_EQ(first.function, EventDrivenController::Function::PlayFx);
        EXPECT_TRUE(first.fxValue); // an effect of the body itself
        EXPECT_TRUE(first.boolValue);
    }
}

// Uses no fixture, so it resets the engine itself before and after. A band is the index of the
// last threshold not above the absolute speed, with 0 as the floor: -2 lies between 1 and 3 and
// gives 0, 4 gives 1, and -9 gives 2. The sign picks the direction.
TEST(HorizontalMoveAnimAdditionTest, RemembersTheSpeedBandAndDirection)
{
    Engine::EngineLoop::Reset();
    auto anim = GameObject::Create("Anim")->AddComponent<HorizontalMoveAnimAddition>();
    anim->animEventFlagCorrespondSpeed = {1.0f, 3.0f, 6.0f};
    const struct {
        float speed;
        int32_t band;
        HorizontalMoveAnimAddition::HorizontalMoveType type;
    } cases[] = {{0.5f, 0, HorizontalMoveAnimAddition::HorizontalMoveType::Right},
                 {-2.0f, 0, HorizontalMoveAnimAddition::HorizontalMoveType::Left},
                 {4.0f, 1, HorizontalMoveAnimAddition::HorizontalMoveType::Right},
                 {-9.0f, 2, HorizontalMoveAnimAddition::HorizontalMoveType::Left}};
    // One component serves all rows, so each call must overwrite both the band and the direction
    // left by the call before.
    for (const auto& c : cases) {
        anim->HorizontalMove(c.speed);
        EXPECT_EQ(anim->speedIndex, c.band) << c.speed;
        EXPECT_EQ(anim->moveType, c.type) << c.speed;
    }
    Engine::EngineLoop::Reset();
}

} // namespace
