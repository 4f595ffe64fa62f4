#pragma once
// A level scene for the weapon tests: the player car standing still at the origin (a car fixture
// without its lane mover), the level controller in test mode with a dynamic group, the road
// element spawner with its shared pool, and a weapon owner of the tests' own whose answers the
// tests set. Frames are 1/32 s, so clocks add up exactly.
#include "core/pools/ObjectPool.h"
#include "core/scene/LayerManager.h"
#include "core/scene/TagManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/IDamageable.h"
#include "level/combat/WeaponInternalAbility.h"
#include "level/road/GameElementController.h"
#include "level/weapons/BulletBase.h"
#include "level/weapons/BulletLauncher.h"
#include "level/weapons/IBulletLauncherOwner.h"
#include "tests/level/PlayerCarFixture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A weapon owner whose answers the tests set.
class TestOwner : public Engine::Cloneable<TestOwner, Engine::MonoBehaviour>, public IBulletLauncherOwner {
public:
    float speed = 0.0f;
    bool canShoot = true;
    bool canSpecialShoot = false;
    Engine::Vector3 direction = Engine::Vector3::forward();
    Engine::Ref<Corvane::Zandrel::AttributeModifierController> store;
    Corvane::Zandrel::CarType type = Corvane::Zandrel::CarType::PlayerCar;
    std::map<Corvane::Zandrel::AppearanceLocation, std::string> defaults;
    std::map<Corvane::Zandrel::AppearanceLocation, std::shared_ptr<WeaponInternalAbility>> abilities;

    float Speed() const override { return speed; }
    bool ValidShootState() const override { return canShoot; }
    bool ValidSpecialShootState() const override { return canSpecialShoot; }
    Engine::Ref<Engine::GameObject> OwnerObj() const override { return Engine::Ref<Engine::GameObject>(&gameObject()); }
    Engine::Vector3 MoveDirection() const override { return direction; }
    Engine::Ref<Corvane::Zandrel::IModifierController> AttributeModifier() const override
    {
        return Engine::Ref<Corvane::Zandrel::IModifierController>(store.Get());
    }
    Corvane::Zandrel::CarType CarType() const override { return type; }
    std::optional<std::string> GetDefaultLauncher(Corvane::Zandrel::AppearanceLocation location) const override
    {
        const auto it = defaults.find(location);
        return it == defaults.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::shared_ptr<WeaponInternalAbility>
    GetDefaultLauncherAbilityData(Corvane::Zandrel::AppearanceLocation location) const override
    {
        const auto it = abilities.find(location);
        return it == abilities.end() ? nullptr : it->second;
    }
};

// A hit target that counts what it receives.
class WeaponTarget : public Engine::Cloneable<WeaponTarget, Engine::MonoBehaviour>, public IDamageable {
public:
    std::vector<float> damages;
    bool Damage(std::shared_ptr<DamageArgs> args) override
    {
        damages.push_back(args ? args->damagePoint : 0.0f);
        return true;
    }
};

class WeaponFixture : public PlayerCarFixture {
protected:
    static constexpr float Frame = 1.0f / 32.0f;

    void SetUp() override
    {
        PlayerCarFixture::SetUp();
        Engine::Time::SetFixedDeltaTime(Frame);
        Build([](PlayerController& c) { c.locomotion = {}; });
        level->dynamicGroup = Engine::Ref<Engine::Transform>(&Engine::GameObject::Create("DynamicGroup")->transform());
        auto spawnerGo = Engine::GameObject::Create("GameElementController");
        spawnerGo->SetActive(false);
        spawner = spawnerGo->AddComponent<GameElementController>();
        spawner->pool = spawnerGo->AddComponent<ObjectPool>();
        spawnerGo->SetActive(true);
        owner = MakeOwner("Owner", Corvane::Zandrel::CarType::PlayerCar);
        Step(1);
    }

    static void Step(int frames) { StepFrames(frames, Frame); }

    Engine::Ref<TestOwner> MakeOwner(const std::string& name, Corvane::Zandrel::CarType type)
    {
        auto go = Engine::GameObject::Create(name);
        auto o = go->AddComponent<TestOwner>();
        o->store = go->AddComponent<Corvane::Zandrel::AttributeModifierController>();
        o->type = type;
        return o;
    }

    // A bullet template: a trigger hit box against targetTag with the given damage, on the bullet's
    // own object, tagged "Bullet".
    template <typename Bullet = BulletBase_StraightLine>
    static Engine::Ref<Engine::GameObject> BulletTemplate(const std::string& name, float damage,
                                                          const char* targetTag = TagManager::Enemy)
    {
        auto t = Engine::GameObject::CreatePrefab(name);
        t->SetTag(TagManager::Bullet);
        auto collider = t->AddComponent<Engine::SphereCollider>();
        collider->SetRadius(0.5f);
        collider->SetIsTrigger(true);
        t->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        auto box = t->AddComponent<AttackBox>();
        box->targetTags = {targetTag};
        box->damage->damagePoint = damage;
        box->damage->attackType = GenericAttackType::BulletAttack;
        auto bullet = t->AddComponent<Bullet>();
        bullet->attackBox = box;
        return t;
    }

    // A pivot under the launcher at a local offset.
    static BulletShootPivotConfig Pivot(Engine::Component& launcher, const Engine::Ref<Engine::GameObject>& bullet,
                                        Engine::Vector3 at = Engine::Vector3::zero())
    {
        auto pivot = Engine::GameObject::Create("Pivot");
        pivot->transform().SetParent(&launcher.transform(), false);
        pivot->transform().SetLocalPosition(at);
        return BulletShootPivotConfig{Engine::Ref<Engine::Transform>(&pivot->transform()), bullet};
    }

    // A target on layer "Enemy" tagged "Enemy" with a collider of the radius.
    static Engine::Ref<WeaponTarget> Target(const std::string& name, Engine::Vector3 at, float radius = 0.5f)
    {
        auto go = Engine::GameObject::Create(name);
        go->SetTag(TagManager::Enemy);
        go->SetLayer(Engine::LayerMask::NameToLayer(LayerManager::Enemy));
        go->transform().SetPosition(at);
        go->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        return go->AddComponent<WeaponTarget>();
    }

    // Active objects with the tag under the dynamic group.
    int ActiveBullets() const
    {
        int n = 0;
        for (auto* child : level->dynamicGroup->children())
            if (child->gameObject().activeSelf()) ++n;
        return n;
    }

    Engine::Ref<GameElementController> spawner;
    Engine::Ref<TestOwner> owner;
};
