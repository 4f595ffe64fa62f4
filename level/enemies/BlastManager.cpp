/*
 * Collects the objects inside a blast source's sensor and turns an explosion into a queue entry
 * that the manager's Update hands out as damage. Start hooks a source to its trigger, a hit by its
 * bullet or the death of its car, and to the sensor through TrackArea. The trigger calls Queue,
 * which passes the area and a record to the scene's BlastManager. Both are copied at that moment,
 * so later sensor events or edits to the source do not change a waiting blast.
 */
#include "level/enemies/BlastManager.h"

#include <algorithm>

#include "core/scene/SensorController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/IDamageable.h"
#include "level/enemies/EnemyCar.h"
#include "level/weapons/BulletBase.h"

ZANDREL_REFLECT(BlastManager, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(BlastControl, Engine::MonoBehaviour)
{
    setting("blastDamage", &BlastControl::blastDamage);
    setting("blastSensor", &BlastControl::blastSensor);
}
ZANDREL_REFLECT(BlastBulletControl, BlastControl) {}
ZANDREL_REFLECT(BlastCarBombControl, BlastControl)
{
    setting("ownerCar", &BlastCarBombControl::ownerCar);
}

// ---- BlastManager ----

Engine::Ref<BlastManager> BlastManager::Instance()
{
    return Engine::SceneInstance<BlastManager>::Get({.name = "BlastManager"});
}

void BlastManager::Awake()
{
    Engine::SceneInstance<BlastManager>::Register(this);
}

void BlastManager::Start()
{
    pendingBlastItemsQueue.clear();
}

void BlastManager::OnDisable()
{
    Engine::SceneInstance<BlastManager>::Unregister(this);
}

void BlastManager::AddPendingBalstItems(const std::vector<Engine::Ref<Engine::GameObject>>& items,
                                        const DamageArgs& damageArgs)
{
    pendingBlastItemsQueue.push_back(PendingBlastInfo{damageArgs.Clone(), items});
}

void BlastManager::Update()
{
    if (pendingBlastItemsQueue.empty()) return;
    // The entry is moved out and popped before anyone is hit, because Damage can kill a car whose
    // own bomb queues another blast here. That blast joins the end of the deque and waits for a
    // later frame.
    PendingBlastInfo blast = std::move(pendingBlastItemsQueue.front());
    pendingBlastItemsQueue.pop_front();
    for (const auto& item : blast.blastItems) {
        // Tested at each object's turn, since a hit earlier in this loop may have switched off a
        // later object.
        if (!item || !item->activeInHierarchy()) continue;
        if (auto target = item->GetComponent<IDamageable>()) target->Damage(blast.senderDamageArgs);
    }
    blast.blastItems.clear();
}

// ---- BlastControl ----

BlastControl::BlastControl() : blastDamage(std::make_shared<DamageArgs>()) {}
BlastControl::~BlastControl() = default;

void BlastControl::OnCopiedFrom(const BlastControl& original)
{
    blastDamage = original.blastDamage ? original.blastDamage->Clone() : nullptr;
}

void BlastControl::OnEnable()
{
    inBlastRangeList.clear();
}

void BlastControl::OnDestroy()
{
    // The handlers capture this, so they must be gone before the object is; overrides have to call
    // this method too.
    enter.Reset();
    exit.Reset();
}

void BlastControl::TrackArea()
{
    if (!blastSensor) return;
    enter = blastSensor->TriggerEnter.Subscribe([this](Engine::Collider& other) {
        const Engine::Ref<Engine::GameObject> object(&other.gameObject());
        // Two colliders of one object make one entry, so a blast damages it once.
        if (std::find(inBlastRangeList.begin(), inBlastRangeList.end(), object) == inBlastRangeList.end())
            inBlastRangeList.push_back(object);
    });
    exit = blastSensor->TriggerExit.Subscribe([this](Engine::Collider& other) {
        const Engine::Ref<Engine::GameObject> object(&other.gameObject());
        const auto it = std::find(inBlastRangeList.begin(), inBlastRangeList.end(), object);
        if (it != inBlastRangeList.end()) inBlastRangeList.erase(it);
    });
}

void BlastControl::Queue(const DamageArgs& record) const
{
    if (auto manager = BlastManager::Instance()) manager->AddPendingBalstItems(inBlastRangeList, record);
}

// ---- BlastBulletControl ----

void BlastBulletControl::Start()
{
    ownerBullet = gameObject().GetComponent<BulletBase>();
    if (ownerBullet)
        attacked =
            ownerBullet->OnTargetAttackedAction.Subscribe([this](BulletBase& bullet) { OnTargetAttacked(bullet); });
    TrackArea();
}

void BlastBulletControl::OnDestroy()
{
    attacked.Reset();
    BlastControl::OnDestroy();
}

void BlastBulletControl::OnTargetAttacked(BulletBase& bullet)
{
    if (!blastDamage) return;
    auto splash = blastDamage->Clone();
    // Read at the moment of the hit: 30 points give a splash of 15, and a bullet without a hit box
    // or record gives 0.
    const float hit = bullet.attackBox && bullet.attackBox->damage ? bullet.attackBox->damage->damagePoint : 0.0f;
    splash->damagePoint = 0.5f * hit;
    Queue(*splash);
}

// ---- BlastCarBombControl ----

void BlastCarBombControl::Start()
{
    if (ownerCar)
        dead = ownerCar->OnEnemyDead.Subscribe([this](EnemyCar&) {
            if (blastDamage) Queue(*blastDamage);
        });
    TrackArea();
}

void BlastCarBombControl::OnDestroy()
{
    dead.Reset();
    BlastControl::OnDestroy();
}
