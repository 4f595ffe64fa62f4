#pragma once
// A stepped level scene with the player car: a level controller in test mode whose run starts at
// the first frame, a straight five-lane road along +z, and the car (tag "Player") on the centre lane with its lane
// mover on an object of its own, its attribute store and model, and the car's KPI posts recorded.
// Frames are 0.02 s of real time unless told.
#include "core/scene/LayerManager.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "level/flow/IKPIDataContainer.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelController.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/PlayerController.h"
#include "tests/level/LevelFixture.h"
#include "tests/level/RoadTestSupport.h"
#include "tests/support/TestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class KPIRecorder : public IKPIDataContainer {
public:
    void UpdateKPIData(int32_t value, Corvane::Zandrel::KPIType type) override { posts.emplace_back(type, value); }
    void UpdateKPIDataWithMax(int32_t value, Corvane::Zandrel::KPIType type) override
    {
        posts.emplace_back(type, value);
    }
    void AddKPIData(int32_t value, Corvane::Zandrel::KPIType type) override { posts.emplace_back(type, value); }
    int Count(Corvane::Zandrel::KPIType type) const
    {
        int n = 0;
        for (const auto& [t, v] : posts) n += t == type;
        return n;
    }
    std::vector<std::pair<Corvane::Zandrel::KPIType, int32_t>> posts;
};

class PlayerCarFixture : public LevelFixture {
protected:
    static constexpr float Dt = 0.02f;

    void SetUp() override
    {
        LevelFixture::SetUp();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Physics::LoadSettings(TestSupport::ContentDir().string());
        InGameKPIManager::Instance().RegisterContainer(&kpi);
    }
    void TearDown() override
    {
        InGameKPIManager::Instance().UnRegisterContainer(&kpi);
        Engine::Time::SetTimeScale(1.0f);
        LevelFixture::TearDown();
    }

    // The level, the road and the car; `configure` sees the car before its Awake.
    void Build(const std::function<void(PlayerController&)>& configure = {})
    {
        // Test mode is set after the controller has read (and cleared) it; the run starts as soon as
        // the controller's machine stands in its start state.
        level = Make<LevelController>("LevelController");
        level->runTestMode = true;
        level->defaultCharacter.clear(); // no car record: the car's own settings
        startRun = Engine::AddFrameCallback(Engine::FramePhase::PreUpdate, [this] {
            if (level) level->StartGame();
        });
        road = RoadTest::MakeChunk("Road", 0, 1000);

        auto moverGo = Engine::GameObject::Create("Locomotion");
        mover = moverGo->AddComponent<LaneLocomotion>();

        auto go = Engine::GameObject::Create("PlayerCar");
        go->SetActive(false);
        go->SetTag("Player");
        go->transform().SetPosition(Engine::Vector3(0, 0, 0));
        store = go->AddComponent<Corvane::Zandrel::AttributeModifierController>();
        model = go->AddComponent<Corvane::Zandrel::AttributeModel_Player>();
        car = go->AddComponent<PlayerController>();
        car->locomotion = mover;
        car->attributeController = store;
        car->attributeDataModel = model;
        car->moveConfig.spline = road.Spline(2);
        car->moveConfig.defaultMoveSpeed = 10.0f;
        car->nomalCarConfig.carWidth = 2.1f;
        car->variantConfig.carWidth = 2.1f;
        if (configure) configure(*car);
        go->SetActive(true);
    }
    // Steps until the car drives in OnGroundMovingState.
    void StartDriving()
    {
        for (int guard = 0; guard < 500 && !car->InNomalMovingState(); ++guard) Frames(1, Dt);
        ASSERT_TRUE(car->InNomalMovingState());
    }
    std::string State() const { return car->TargetState(); }
    // A wall on "PhysicsWall" whose inner face is at x.
    static Engine::Ref<Engine::GameObject> Wall(float x)
    {
        auto wall = Engine::GameObject::Create("Wall");
        wall->SetLayer(Engine::LayerMask::NameToLayer(LayerManager::PhysicsWall));
        wall->transform().SetPosition(Engine::Vector3(x + (x > 0 ? 0.5f : -0.5f), 0, 50));
        wall->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(1, 4, 200));
        return wall;
    }

    KPIRecorder kpi;
    Engine::Subscription startRun;
    Engine::Ref<LevelController> level;
    RoadTest::TestChunk road;
    Engine::Ref<LaneLocomotion> mover;
    Engine::Ref<Corvane::Zandrel::AttributeModifierController> store;
    Engine::Ref<Corvane::Zandrel::AttributeModel_Player> model;
    Engine::Ref<PlayerController> car;
};
