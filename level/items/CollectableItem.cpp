/*
 * Carries a pickup from the trigger hit to its return to the pool. The trigger sets collected,
 * plays the feedback and hands over to CollectionAction, which a kind ends with Kill, directly or
 * through DoSplineMove. The flags collected and splineMove are shared by these steps and cleared
 * in Init, so a pooled instance has to pass through Init before it can be collected again.
 * Disabling the object takes it off DropManager's list.
 */
#include "level/items/CollectableItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "level/flow/LevelContext.h"
#include "level/items/DropManager.h"
#include "level/items/GameElementSplineMove.h"
#include "level/player/IModifierController.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"
#include "ui/audio/GameAudioManager.h"

ZANDREL_REFLECT_INTERFACE(IConditionDrop) {}

ZANDREL_REFLECT(CollectableItem, Engine::MonoBehaviour)
{
    using C = CollectableItem;
    setting("audioName", &C::audioName);
    setting("useCollectFx", &C::useCollectFx);
    setting("splineMoveType", &C::splineMoveType);
    prop("markedAsMagnetEffected", &C::markedAsMagnetEffected);
    prop("splineMove", &C::splineMove);
    prop("collected", &C::collected);
    prop("IsCollectPop", &C::IsCollectPop);
    method("Kill", &C::Kill);
}

void CollectableItem::Awake()
{
    // Init runs before the colliders are gathered, so the list can still be empty there; the
    // SetCollidersEnabled call below covers the ones just found.
    Init();
    colliders = gameObject().GetComponentsInChildren<Engine::Collider>(true);
    SetCollidersEnabled(true);
    if (auto mover = GameElementSplineMove::Find()) SplineMoveToTrans = mover->GetCollectItemFlyPoint(splineMoveType);
}

void CollectableItem::Init()
{
    markedAsMagnetEffected = false;
    collected = false;
    // A coin taken back by the spawner during its flight is not flying any more.
    splineMove = false;
    SetCollidersEnabled(true);
}

void CollectableItem::InitInstance()
{
    // Init alone keeps AttributeModifier. Clearing it here stops a reused coin from paying out
    // with the store of an earlier drop.
    Init();
    AttributeModifier = nullptr;
}

void CollectableItem::SetCollidersEnabled(bool enabled)
{
    for (const auto& collider : colliders)
        if (collider) collider->SetEnabled(enabled);
}

void CollectableItem::Update()
{
    if (!collected) OnUpdate();
}

void CollectableItem::OnDisable()
{
    if (auto drops = DropManager::Find()) drops->RemoveDropItemInCollectableList(gameObject());
}

void CollectableItem::OnTriggerEnter(Engine::Collider& other)
{
    if (collected || !other.gameObject().CompareTag(PlayerTag)) return;
    // Set before any feedback or grant, so a second entry is ignored; it also stops OnUpdate.
    collected = true;
    transform().SetLocalRotation(Engine::Quaternion::identity());
    auto car = PlayerController::Find();
    if (useCollectFx && car) car->PlayCollectFx();
    if (!audioName.empty())
        if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio(audioName, false);
    if (AddsDropScore()) Corvane::Zandrel::LevelContext::Current().events.DropCollected.Raise();
    CollectionAction();
}

void CollectableItem::DoSplineMove()
{
    splineMove = true;
    auto mover = GameElementSplineMove::Find();
    // Looked up again in case the mover was not there during Awake.
    if (!SplineMoveToTrans && mover) SplineMoveToTrans = mover->GetCollectItemFlyPoint(splineMoveType);
    if (!SplineMoveToTrans || !mover) {
        Kill();
        return;
    }
    // Colliders stay off for the flight; Init switches them on again.
    SetCollidersEnabled(false);
    const Engine::Ref<CollectableItem> self(this);
    mover->OnCollectItem(
        Engine::Ref<Engine::Transform>(&transform()),
        [self] {
            if (self) self->Kill();
        },
        SplineMoveToTrans->position(), false);
}

void CollectableItem::Kill()
{
    // Cleared ahead of the active check, so both paths reset it.
    splineMove = false;
    // A pickup the spawner already took back (it left the road) is not returned twice.
    if (!gameObject().activeSelf()) return;
    const Engine::Ref<Engine::GameObject> object(&gameObject());
    if (auto elements = GameElementController::Instance())
        elements->ReturnToPool(object);
    else
        object->SetActive(false);
}
