#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/InspectorAttributes.h"
#include "core/scene/LayerManager.h"
#include "core/scene/PhysicsUtility.h"
#include "core/scene/SensorController.h"
#include "core/scene/TagManager.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Type.h"
#include "tests/support/TestSupport.h"

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

namespace SensorTest {

ZANDREL_ENUM(Lane, int32_t, (Left, 0)(Middle, 1)(Right, 2))

class SensorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { log.push_back(e.message); });
        sensorObject = GameObject::Create("Sensor");
        sensor = sensorObject->AddComponent<SensorController>();
        sensor->targetTags = {TagManager::Enemy, TagManager::Bullet};
    }
    void TearDown() override
    {
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }
    // A trigger child with the three relays at x.
    void AddVolume(const std::string& name, float x)
    {
        Ref<GameObject> child = GameObject::Create(name);
        child->transform().SetParent(&sensorObject->transform(), false);
        child->transform().SetLocalPosition(Vector3(x, 0, 0));
        auto box = child->AddComponent<Engine::BoxCollider>();
        box->SetSize(Vector3::one() * 2.0f);
        box->SetIsTrigger(true);
        child->AddComponent<SensorEnterHandler>();
        child->AddComponent<SensorExitHandler>();
        child->AddComponent<SensorStayHandler>();
    }
    Ref<GameObject> Visitor(const std::string& name, const char* tag, Vector3 at)
    {
        Ref<GameObject> go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform().SetPosition(at);
        go->AddComponent<Engine::SphereCollider>();
        go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        return go;
    }
    void Record()
    {
        subs += sensor->TriggerEnter.Subscribe([this](Engine::Collider& c) { events.push_back("enter " + c.name()); });
        subs += sensor->TriggerStay.Subscribe([this](Engine::Collider& c) { events.push_back("stay " + c.name()); });
        subs += sensor->TriggerExit.Subscribe([this](Engine::Collider& c) { events.push_back("exit " + c.name()); });
    }
    static void FixedStep() { Engine::Step(Engine::Time::fixedDeltaTime()); }

    int sink = 0;
    std::vector<std::string> log;
    std::vector<std::string> events;
    Engine::SubscriptionSet subs;
    Ref<GameObject> sensorObject;
    Ref<SensorController> sensor;
};

TEST_F(SensorTest, OnlyTaggedContactsRaiseEventsAndEachRelayChildRaisesOne)
{
    AddVolume("Front", 0);
    AddVolume("Back", 1.5f); // overlaps the visitor too
    Record();
    sensor->enableDebug = true;
    Ref<GameObject> enemy = Visitor("Enemy1", TagManager::Enemy, Vector3(0.75f, 0, 0));
    Visitor("Crate", "Untagged", Vector3(0.75f, 0, 0));
    FixedStep();
    EXPECT_EQ(events, (std::vector<std::string>{"enter Enemy1", "enter Enemy1"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "SensorController Sensor trigger enter Enemy1"), log.end());
    events.clear();
    FixedStep();
    EXPECT_EQ(events, (std::vector<std::string>{"stay Enemy1", "stay Enemy1"}));
    events.clear();
    enemy->transform().SetPosition(Vector3(50, 0, 0));
    FixedStep();
    EXPECT_EQ(events, (std::vector<std::string>{"exit Enemy1", "exit Enemy1"}));

    events.clear();
    sensor->targetTags.clear(); // no target tags: nothing passes
    enemy->transform().SetPosition(Vector3(0.75f, 0, 0));
    FixedStep();
    EXPECT_TRUE(events.empty());
}

TEST_F(SensorTest, ContactsBeforeASubscriberAreDropped)
{
    AddVolume("Volume", 0);
    Visitor("Bullet1", TagManager::Bullet, Vector3::zero());
    FixedStep(); // enter with nobody listening
    Record();
    FixedStep();
    EXPECT_EQ(events, (std::vector<std::string>{"stay Bullet1"}));

    sensor->SetEnable(false);
    EXPECT_FALSE(sensorObject->activeSelf());
    sensor->SetEnable(true);
    EXPECT_TRUE(sensorObject->activeSelf());
}

TEST(SensorNamesTest, LayersAreNamedInTheShippedSettingsAndAttributesKeepEnumNames)
{
    Engine::EngineLoop::Reset();
    ASSERT_TRUE(Engine::Physics::LoadSettings(TestSupport::ContentDir()));
    for (const char* name : LayerManager::All) EXPECT_GE(Engine::LayerMask::NameToLayer(name), 0) << name;
    EXPECT_EQ(PhysicsUtility::CachedCollider.size(), 20u);
    EXPECT_EQ(PhysicsUtility::CachedHits.size(), 10u);

    const EnumStringAttribute lanes(Engine::Type::Of<Lane>());
    EXPECT_EQ(lanes.EnumType(), &Engine::Type::Of<Lane>());
    EXPECT_EQ(lanes.StringArray(), (std::vector<std::string>{"Left", "Middle", "Right"}));
    const EnumStringAttribute notEnum(Engine::Type::Of<int32_t>());
    EXPECT_EQ(notEnum.EnumType(), nullptr);
    EXPECT_FALSE(notEnum.StringArray().has_value());
    Engine::EngineLoop::Reset();
}

} // namespace SensorTest
