#pragma once
// Enemy cars on the shipped "GameScene" of level 101, the run started and the player car held
// still in its NoneState (so station points stay put). Templates are built in code with the
// enemy car's parts (attribute model, store, box collider tagged "Enemy") and taken from the road
// element spawner's pool, as the road does; posts to the KPI manager are recorded.
#include "core/pools/ObjectPool.h"
#include "core/state/HierarchicalStateMachine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/android/JavaStandIn.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "level/combat/DamageArgs.h"
#include "level/enemies/EnemyCar.h"
#include "level/enemies/EnemyCarCommonProperty.h"
#include "level/flow/IKPIDataContainer.h"
#include "level/flow/InGameKPIManager.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"
#include "platform/vibration/VibrationManager.h"
#include "platform/vibration/VibrationSetting.h"
#include "platform/vibration/VibrationType.h"
#include "tests/level/StoryLevelFixture.h"

#include <functional>
#include <memory>
#include <vector>

class EnemyFixture : public StoryLevelFixture {
protected:
    static constexpr float Dt = 0.02f;

    // Every AddKPIData post, in order.
    struct KpiPosts : IKPIDataContainer {
        std::vector<Corvane::Zandrel::KPIType> added;
        void UpdateKPIData(int32_t, Corvane::Zandrel::KPIType) override {}
        void UpdateKPIDataWithMax(int32_t, Corvane::Zandrel::KPIType) override {}
        void AddKPIData(int32_t, Corvane::Zandrel::KPIType type) override { added.push_back(type); }
    };

    void SetUp() override
    {
        StoryLevelFixture::SetUp();
        LoadGameScene();
        Frames(2, Dt);
        StartRun();
        Frames(1, Dt);
        player = PlayerController::Instance();
        if (!player)
            for (const auto& e : logs) ADD_FAILURE() << e.message;
        ASSERT_TRUE(player);
        HoldPlayer();
        InGameKPIManager::Instance().RegisterContainer(&posts);
    }
    void TearDown() override
    {
        InGameKPIManager::Instance().UnRegisterContainer(&posts);
        StoryLevelFixture::TearDown();
    }

    // The player car stops at z 0 and stays in NoneState.
    void HoldPlayer()
    {
        player->prepareDuration = 1e9f;
        player->HSM()->ForceChangeState(PlayerController::PlayerState::NoneState);
        Engine::Vector3 at = player->transform().position();
        at.z = 0.0f;
        player->transform().SetPosition(at);
    }
    float PlayerZ() const { return player->transform().position().z; }

    using Configure = std::function<void(EnemyCar&, EnemyCarCommonProperty&)>;

    // An inactive template with a fresh settings record.
    static Engine::Ref<Engine::GameObject> Template(const Configure& configure = {})
    {
        auto go = Engine::GameObject::Create("EnemyTemplate");
        go->SetActive(false);
        go->SetTag("Enemy");
        go->SetLayer(Engine::LayerMask::NameToLayer("Enemy"));
        go->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(1.5f, 1.5f, 3.0f));
        auto body = go->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto model = go->AddComponent<Corvane::Zandrel::AttributeModel_Enemy>();
        auto store = go->AddComponent<Corvane::Zandrel::AttributeModifierController>();
        auto car = go->AddComponent<EnemyCar>();
        car->attributeModel = model;
        car->attributeController = store;
        car->enemySetting = std::make_shared<EnemyCarCommonProperty>();
        if (configure) configure(*car, *car->enemySetting);
        return go;
    }
    // A car from the spawner's pool at z (x 0), enabled this frame.
    static Engine::Ref<EnemyCar> Spawn(const Engine::Ref<Engine::GameObject>& templateObject, float z)
    {
        auto object = GameElementController::Instance()->CreatFromPool(templateObject);
        if (!object) return {};
        object->transform().SetPosition(Engine::Vector3(0.0f, 0.5f, z));
        return object->GetComponent<EnemyCar>();
    }

    std::shared_ptr<DamageArgs> Hit(GenericAttackType type, float damage, const Engine::Ref<Engine::GameObject>& sender)
    {
        auto args = std::make_shared<DamageArgs>();
        args->attackType = type;
        args->damagePoint = damage;
        args->sender = sender;
        return args;
    }
    Engine::Ref<Engine::GameObject> PlayerObject() const { return player->OwnerObj(); }

    // A vibration manager that plays "ThunderClap"; the count of shocks it has sent since.
    static void AddVibration()
    {
        auto vibration = Engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
        vibration->setting = std::make_shared<VibrationSetting>();
        vibration->setting->vibrationSettingsList.push_back({VibrationType::ThunderClap, 60, true});
        Engine::JavaStandIn::ClearCalls();
    }
    static size_t Shocks() { return Engine::JavaStandIn::CallsTo("StartShock").size(); }

    Engine::Ref<PlayerController> player;
    KpiPosts posts;
};
