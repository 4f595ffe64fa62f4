#pragma once
// Small scene builders and an event recorder for the physics tests.
#include "EngineTestFixture.h"
#include "engine/MonoBehaviour.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

namespace PhysicsTest {

// Every trigger callback as "<receiver object>:<Enter|Stay|Exit>:<other collider's object>".
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

inline std::string TakeEvents()
{
    std::string out;
    for (const auto& e : Events()) out += (out.empty() ? "" : " ") + e;
    Events().clear();
    return out;
}

class Recorder : public Engine::Cloneable<Recorder, Engine::MonoBehaviour> {
protected:
    void OnTriggerEnter(Engine::Collider& other) override { Log("Enter", other); }
    void OnTriggerStay(Engine::Collider& other) override { Log("Stay", other); }
    void OnTriggerExit(Engine::Collider& other) override { Log("Exit", other); }
    void Log(const char* kind, Engine::Collider& other)
    {
        Events().push_back(name() + ":" + kind + ":" + other.name());
    }
};

// "<prefix><n>" (built in two steps: GCC 12 warns falsely on "text" + std::to_string).
inline std::string Numbered(const char* prefix, int n)
{
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

inline Engine::Ref<Engine::GameObject> Place(const std::string& name, Engine::Vector3 position)
{
    auto go = Engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    return go;
}

// A box trigger of the given size with a recorder.
inline Engine::Ref<Engine::GameObject> Trigger(const std::string& name, Engine::Vector3 position,
                                               Engine::Vector3 size = Engine::Vector3::one() * 2.0f)
{
    auto go = Place(name, position);
    auto box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    go->AddComponent<Recorder>();
    return go;
}

// A sphere of radius 0.5 with a kinematic body (or none) and a recorder.
inline Engine::Ref<Engine::GameObject> Mover(const std::string& name, Engine::Vector3 position, bool body = true)
{
    auto go = Place(name, position);
    go->AddComponent<Engine::SphereCollider>();
    if (body) go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<Recorder>();
    return go;
}

inline void FixedStep()
{
    Engine::Step(Engine::Time::fixedDeltaTime());
}

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Events().clear();
        ASSERT_TRUE(Engine::Physics::ApplySettings(R"({"layers": ["Default", "", "", "", "", "", "", "", "Ground",
                                                      "Player", "Enemy", "Pickup"]})"));
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        Events().clear();
    }
};

} // namespace PhysicsTest
