/*
 * Turns trigger contacts into damage on tagged objects. Enter and stay callbacks both end in
 * Deliver, which filters the contact, hands a fresh copy of the damage to the receiver and then
 * raises DamageEvent. Two brakes limit repeats: hasAttacked, which with effectOnce ends delivery
 * until the box is enabled again, and enemyCheckList, whose entries Update ages and drops to let a
 * collider be hit anew.
 */
#include "level/combat/AttackBox.h"

#include <algorithm>

#include "core/scene/TagManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/IDamageable.h"

ZANDREL_REFLECT(AttackBox, Engine::MonoBehaviour)
{
    setting("targetTags", &AttackBox::targetTags);
    setting("effectOnce", &AttackBox::effectOnce);
    setting("enableTargetCheck", &AttackBox::enableTargetCheck);
    setting("persistentProtectTime", &AttackBox::persistentProtectTime);
    setting("showGizmos", &AttackBox::showGizmos);
    setting("enableDebug", &AttackBox::enableDebug);
    setting("damage", &AttackBox::damage);
    method("SetEnable", &AttackBox::SetEnable);
}

AttackBox::AttackBox() : damage(std::make_shared<DamageArgs>()) {}
AttackBox::~AttackBox() = default;

// Gives the copy its own DamageArgs, so changing one box's damage does not alter the other's.
void AttackBox::OnCopiedFrom(const AttackBox& original)
{
    damage = original.damage ? original.damage->Clone() : nullptr;
}

void AttackBox::Awake()
{
    collider = gameObject().GetComponent<Engine::Collider>();
    enemyCheckList.clear();
    removeList.clear();
}

void AttackBox::OnEnable()
{
    hasAttacked = false;
    enemyCheckList.clear();
}

void AttackBox::SetEnable(bool enable)
{
    gameObject().SetActive(enable);
    if (!enable) return;
    if (Engine::Ref<Engine::Rigidbody> body = gameObject().GetComponent<Engine::Rigidbody>()) body->WakeUp();
}

void AttackBox::OnTriggerEnter(Engine::Collider& other)
{
    Deliver(other);
}

void AttackBox::OnTriggerStay(Engine::Collider& other)
{
    Deliver(other);
}

bool AttackBox::IsProtected(const Engine::Collider& other) const
{
    // Matches the collider, not its body, so two colliders of one body are protected separately.
    return std::any_of(enemyCheckList.begin(), enemyCheckList.end(),
                       [&](const CheckConfig& entry) { return entry.target == &other; });
}

void AttackBox::Deliver(Engine::Collider& other)
{
    if (effectOnce && hasAttacked) return;
    if (enableDebug) Engine::Debug::Log("AttackBox collide with " + other.name(), &other.gameObject());
    if (!TagManager::CheckTag(other, targetTags)) return;

    Engine::Ref<Engine::Rigidbody> body = other.attachedRigidbody();
    // A collider on a child part reports to the object holding its rigidbody, where the
    // IDamageable is looked up.
    Engine::GameObject& receiver = body ? body->gameObject() : other.gameObject();
    Engine::Ref<IDamageable> target = receiver.GetComponent<IDamageable>();

    if (enableTargetCheck) {
        if (IsProtected(other)) return;
        enemyCheckList.push_back(CheckConfig{Engine::Ref<Engine::Collider>(&other), 0.0f});
    }

    // Each hit gets its own copy because the position is written into it.
    std::shared_ptr<DamageArgs> args = damage ? damage->Clone() : std::make_shared<DamageArgs>();
    args->damageBoxPosition = transform().position();
    // A receiver may destroy the hit object at once: raise the event only while it lives.
    Engine::Ref<Engine::GameObject> hit(&other.gameObject());
    if (target)
        target->Damage(args);
    else
        other.gameObject().SendMessage("Damage", Engine::Value(args), Engine::SendMessageOptions::DontRequireReceiver);

    if (hit) DamageEvent.Raise(*hit);
    // Set even when nothing handled the damage.
    hasAttacked = true;
}

void AttackBox::Update()
{
    if (!enableTargetCheck || enemyCheckList.empty()) return;
    removeList.clear();
    const float delta = Engine::Time::deltaTime();
    for (size_t i = 0; i < enemyCheckList.size(); ++i) {
        CheckConfig& entry = enemyCheckList[i];
        Engine::Collider* target = entry.target.Get();
        if (!target || !target->gameObject().activeInHierarchy()) {
            removeList.push_back(i);
            continue;
        }
        entry.timer += delta;
        // With a protect time of 0.5 and frames of 0.2, the timer reads 0.2, 0.4, 0.6 and the
        // entry goes in the third update.
        if (entry.timer > persistentProtectTime) removeList.push_back(i);
    }
    // Erases from the back: with indices 1 and 3, removing 1 first would move entry 3 to place 2.
    for (auto it = removeList.rbegin(); it != removeList.rend(); ++it)
        enemyCheckList.erase(enemyCheckList.begin() + static_cast<std::ptrdiff_t>(*it));
}
