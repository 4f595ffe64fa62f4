/*
 * Turns the points and effect records of placed chunks into live objects near the player car, and
 * takes tracked ones back when the car has left them behind. Chunks fill the queues; a frame first
 * recycles, then runs one spawn task, then the three effect steps. The spawn steps look at the
 * head of their queue only, so a head that is still too far away holds back whatever follows it.
 * Instances come from the shared pool when there is one, else from Instantiate. Enemies and other
 * objects made by CreatFromPool are tracked in roadObjectList, while effects are recycled through
 * a queue and timer of their own.
 */
#include "level/road/GameElementController.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/motion/Spline.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/FeverEnemyGroup.h"
#include "level/enemies/ScriptedMovers.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/render/GfxController.h"
#include "level/render/ParticleSystemPlayHelper.h"
#include "level/road/Chunk.h"
#include "level/road/GameElementExtension.h"
#include "level/road/GameElementPoint.h"
#include "level/road/ITriggeredGameElement.h"
#include "ui/audio/GameAudioManager.h"

#include <algorithm>

ZANDREL_REFLECT_STRUCT(GameElementController::PreloadConfig)
{
    setting("template", &GameElementController::PreloadConfig::template_);
    setting("count", &GameElementController::PreloadConfig::count);
}
ZANDREL_REFLECT(GameElementController, Engine::MonoBehaviour)
{
    setting("disableSpawn", &GameElementController::disableSpawn);
    setting("visibleDistance", &GameElementController::visibleDistance);
    setting("enemyVisibleDistance", &GameElementController::enemyVisibleDistance);
    setting("abandonEnemyDistance", &GameElementController::abandonEnemyDistance);
    setting("fxVisibleDistance", &GameElementController::fxVisibleDistance);
    setting("fxDisableDistance", &GameElementController::fxDisableDistance);
    setting("particleMaxLifeTime", &GameElementController::particleMaxLifeTime);
    setting("pool", &GameElementController::pool);
    setting("generalTemplates", &GameElementController::generalTemplates);
    setting("preloadTemplates", &GameElementController::preloadTemplates);
}

using Engine::GameObject;
using Engine::Ref;
using Engine::Spline;
using Engine::Transform;
using Engine::Vector3;

namespace {

// The player car without the lookup's log line (asked every frame).
Ref<PlayerController> Player()
{
    return PlayerController::Find();
}

// Returns the first component that implements the interface, as a raw pointer. The holder receives
// a Ref to the same component, so that UpdateTigger can test the Ref before it touches the
// pointer.
ITriggeredGameElement* FindTriggered(GameObject& go, Ref<Engine::Object>& holder)
{
    for (const auto& c : go.GetComponents<Engine::Component>())
        if (auto* t = dynamic_cast<ITriggeredGameElement*>(c.Get())) {
            holder = Ref<Engine::Object>(c.Get());
            return t;
        }
    return nullptr;
}

} // namespace

Ref<GameElementController> GameElementController::Instance()
{
    return Engine::SceneInstance<GameElementController>::Get({.name = "GameElementController"});
}

void GameElementController::Awake()
{
    Engine::SceneInstance<GameElementController>::Register(this);
    taskQueue.clear();
    // A template in both lists keeps the count given here, because Register skips templates the
    // pool already knows.
    for (const auto& c : preloadTemplates) Register(c.template_, c.count, true, 0);
    for (const auto& c : generalTemplates) Register(c.template_, c.count, true, 0);
}

void GameElementController::OnDestroy()
{
    Engine::SceneInstance<GameElementController>::Unregister(this);
}

void GameElementController::Register(const Ref<GameObject>& templateObject, int32_t preload, bool grow,
                                     int32_t capacity)
{
    // The first registration of a template decides its preload count, growth and capacity; later
    // calls with other values change nothing. Without a pool or a template the call does nothing,
    // so callers need no check of their own.
    if (pool && templateObject && !pool->CheckTemplateInPool(templateObject))
        pool->RegisterTemplate(templateObject, preload, grow, capacity);
}

// ---- the pool ----

void GameElementController::AddGameElementPoint(const std::vector<Ref<GameElementPoint>>& points)
{
    // Points must arrive in road order. The queues are first in, first out, and a distant point
    // added ahead of a nearer one would delay the nearer one until its own distance is reached.
    for (const auto& p : points) {
        if (!p) continue;
        switch (p->pointType) {
        case GameElementPoint::PointType::NormalElement:
            nomalElementQueue.push_back(p);
            break;
        case GameElementPoint::PointType::TriggeredElement:
            triggeredSpawnQueue.push_back(p);
            break;
        case GameElementPoint::PointType::EnemyElement:
            enemySpawnQueue.push_back(p);
            break;
        case GameElementPoint::PointType::CollectElement:
            collectSpawnQueue.push_back(p);
            break;
        }
    }
}

void GameElementController::AddParticleElementPoint(const std::vector<Chunk::ChunkManagedParticle>& points,
                                                    const Ref<Chunk>& owner)
{
    // Each record is taken by value, so the owner is written into the queued copy and the chunk's
    // own list stays as it was.
    for (auto p : points) {
        p.owner = owner;
        particleCreateQueue.push_back(std::move(p));
    }
}

Ref<GameObject> GameElementController::CreatFromPool(const Ref<GameObject>& templateObject)
{
    if (!templateObject) return {};
    Ref<GameObject> instance;
    if (!pool) {
        instance = Engine::Object::Instantiate(templateObject);
    } else {
        Register(templateObject, 1, true, 0);
        instance = pool->GetFreeObject(templateObject);
    }
    // An instance is listed once at most. ReturnToPool erases a single entry, so a second one
    // would keep a returned object on the list.
    if (instance && std::find(roadObjectList.begin(), roadObjectList.end(), instance) == roadObjectList.end())
        roadObjectList.push_back(instance);
    return instance;
}

// Same source as CreatFromPool but without tracking: the distance check in UpdateRecycleTask does
// not see these instances, and neither does HasBlockOnRoad. Whoever takes one has to see to its
// return.
Ref<GameObject> GameElementController::GetFreeObject(const Ref<GameObject>& templateObject)
{
    if (!templateObject) return {};
    if (!pool) return Engine::Object::Instantiate(templateObject);
    Register(templateObject, 1, true, 0);
    return pool->GetFreeObject(templateObject);
}

void GameElementController::ReturnToPool(const Ref<GameObject>& object)
{
    if (!object) return;
    // Untracked objects are accepted too; they just have no list entry to erase. The entry goes
    // first, so the list does not keep an object that is already back in the pool or destroyed.
    auto it = std::find(roadObjectList.begin(), roadObjectList.end(), object);
    if (it != roadObjectList.end()) roadObjectList.erase(it);
    if (!pool)
        Engine::Object::Destroy(object);
    else
        pool->SetFreeObject(object);
}

Ref<GameObject> GameElementController::PlayParticleStaticNumber(const Ref<GameObject>& templateObject,
                                                                const Ref<Transform>& parentNode)
{
    // Unlike plain PlayParticle, this hands the effect to UpdateParticleRecycle, which stops it
    // later. An effect started through PlayParticle directly stays out until someone calls
    // StopParticle.
    Ref<GameObject> fx = PlayParticle(templateObject, parentNode);
    if (fx) particleRecycleQueue.push_back(fx);
    return fx;
}

Ref<GameObject> GameElementController::PlayParticle(const Ref<GameObject>& templateObject,
                                                    const Ref<Transform>& parentNode)
{
    if (!templateObject || !pool) return {};
    // The pool for this template is filled to ParticleSystemCapacity at once and may not grow, so
    // an empty result is a normal outcome that callers must handle.
    Register(templateObject, ParticleSystemCapacity, false, ParticleSystemCapacity);
    Ref<GameObject> fx = pool->GetFreeObject(templateObject);
    if (!fx) return {};
    // Parenting without keeping the world pose, then resetting the local one, puts the effect
    // exactly on the parent node, whatever pose the pooled instance had from its last use.
    fx->transform().SetParent(parentNode, false);
    fx->transform().SetLocalPosition(Vector3(0, 0, 0));
    fx->transform().SetLocalRotation(Engine::Quaternion::identity());
    fx->transform().SetLocalScale(Vector3(1, 1, 1));
    ParticleSystemPlayHelper::PlayFx(fx, true);
    return fx;
}

void GameElementController::StopParticle(const Ref<GameObject>& effect)
{
    if (!effect) return;
    ParticleSystemPlayHelper::PlayFx(effect, false);
    if (pool)
        pool->SetFreeObject(effect);
    else
        Engine::Object::Destroy(effect);
}

void GameElementController::RegisterParticle(const Ref<GameObject>& templateObject, GfxController& owner,
                                             bool overrideDistance, float distance)
{
    // Only queued here; UpdateParticleProxies starts the effect once the car is near enough. The
    // distance counts only when overrideDistance is set.
    particleProxyQueue.push_back({Ref<GfxController>(&owner), templateObject, overrideDistance, distance});
}

void GameElementController::RemoveTriggerItem(const Ref<GameElementPoint>& point)
{
    // Searches from the newest entry and removes one match. A reverse iterator's base() points one
    // element further on, hence the std::next before the conversion.
    for (auto it = triggerItemList.rbegin(); it != triggerItemList.rend(); ++it)
        if (it->elementPoint == point) {
            triggerItemList.erase(std::next(it).base());
            return;
        }
}

bool GameElementController::HasBlockOnRoad() const
{
    for (const auto& o : roadObjectList) {
        if (!o) continue;
        for (const char* tag : {"Enemy", "Block", "Slope", "Collectable"})
            if (o->CompareTag(tag)) return true;
    }
    return false;
}

bool GameElementController::CheckContainsInGeneral(const Ref<GameObject>& templateObject) const
{
    return std::any_of(generalTemplates.begin(), generalTemplates.end(),
                       [&](const PreloadConfig& c) { return c.template_ == templateObject; });
}

// ---- every frame ----

void GameElementController::Update()
{
    UpdateRecycleTask();
    auto level = Engine::Object::FindObjectOfType<LevelController>();
    auto player = Player();
    // A missing level or player does not stop spawning. Either return also skips the effect steps
    // below, so their queues and timer stand still meanwhile, while the recycling above goes on.
    // The task queue is untouched as well, so spawning resumes with the task that was due.
    if (level && !level->SpawnChunkElements()) return;
    if (player && player->InDeadState()) return;
    // One task runs per frame, in turn: Enemy, GPE, TriggerGPE, then Enemy again on the fourth
    // frame. Each spawn queue is thus served every third spawning frame and handles one point at
    // most.
    if (taskQueue.empty()) taskQueue = {TaskName::Enemy, TaskName::GPE, TaskName::TriggerGPE};
    const TaskName task = taskQueue.front();
    taskQueue.pop_front();
    switch (task) {
    case TaskName::GPE:
        SpawnNormal();
        break;
    case TaskName::Enemy:
        SpawnEnemy();
        break;
    case TaskName::TriggerGPE:
        SpawnTriggered();
        UpdateTigger();
        break;
    default:
        break;
    }
    // The effect steps run every frame after the spawn task.
    UpdateChunkParticles();
    UpdateParticleProxies();
    UpdateParticleRecycle();
}

void GameElementController::UpdateRecycleTask()
{
    if (roadObjectList.empty()) return;
    // The scan runs from the end of the list to the start over several frames, kTrackedPerFrame
    // entries at a time, and starts again at the end once it has passed index 0.
    if (lastIndex < 0) lastIndex = static_cast<int32_t>(roadObjectList.size()) - 1;
    auto player = Player();
    const Vector3 car = player ? player->transform().position() : Vector3(0, 0, 0);
    for (int32_t examined = 0; examined < kTrackedPerFrame; ++examined) {
        if (lastIndex < 0) break;
        // The list can shrink between frames through ReturnToPool, so the saved index is pulled
        // back to the last entry and the scan goes on next frame.
        if (lastIndex >= static_cast<int32_t>(roadObjectList.size())) {
            lastIndex = static_cast<int32_t>(roadObjectList.size()) - 1;
            break;
        }
        // A copy, not a reference: ReturnToPool erases this very list entry while the object is
        // still in use.
        const Ref<GameObject> o = roadObjectList[static_cast<size_t>(lastIndex)];
        if (!o || !o->activeInHierarchy()) {
            roadObjectList.erase(roadObjectList.begin() + lastIndex);
        } else {
            const Vector3 p = o->transform().position();
            // With the car at z 100, objects are kept from z 60 to 400 and from x -5 to 5. Without
            // a player the window lies around the origin. Erasing during the scan skips nothing,
            // because the entries that move down were already examined.
            if (p.z < car.z - 40.0f || p.z > car.z + 300.0f || p.x < -5.0f || p.x > 5.0f) ReturnToPool(o);
        }
        --lastIndex;
    }
}

void GameElementController::Place(GameObject& instance, const GameElementPoint& point, const Ref<Transform>& parent)
{
    instance.SetActive(true);
    // Parenting comes before the pose. SetParent with true recomputes the local values to keep the
    // world pose, which would overwrite a local scale set earlier.
    if (parent) instance.transform().SetParent(parent, true);
    instance.transform().SetPositionAndRotation(point.transform().position(), point.transform().rotation());
    instance.transform().SetLocalScale(point.transform().localScale());
}

void GameElementController::SpawnNormal()
{
    if (nomalElementQueue.empty()) return;
    const Ref<GameElementPoint> point = nomalElementQueue.front();
    if (point && point->gameObject().activeInHierarchy()) {
        // Returning without the pop keeps the point at the head for a later turn. All other paths
        // reach the pop, so a point that is gone, inactive or without a free instance is used up.
        if (point->Distance2Player() >= visibleDistance) return;
        // With spawning off, the point still applies its lane switch overrides to the player, at
        // the same distance at which the object would have appeared.
        if (disableSpawn) {
            auto player = Player();
            auto extension = point->GetComponent<GameElementExtension>();
            if (player && extension)
                for (const auto& item : extension->laneSwitchItems)
                    player->OverrideLaneSwitch(item.overrideLaneSwitch, item.overrideSegment, item.overrideType);
        } else if (point->template_) {
            if (auto instance = GetFreeObject(point->template_))
                Place(*instance, *point, point->owner ? point->owner->dynamicGroup : Ref<Transform>());
        }
    }
    nomalElementQueue.pop_front();
}

void GameElementController::SpawnEnemy()
{
    if (enemySpawnQueue.empty()) return;
    const Ref<GameElementPoint> point = enemySpawnQueue.front();
    if (point && point->gameObject().activeInHierarchy()) {
        const float d = point->Distance2Player();
        // Three ranges decide. With abandonEnemyDistance 30 and a reach of 100, a point at 20 is
        // dropped without an enemy, one at 60 spawns, and one at 120 waits at the head.
        if (d >= abandonEnemyDistance) {
            const float reach = point->overrideSpawnDistance ? point->spawnDistance : enemyVisibleDistance;
            if (d >= reach) return;
            if (!disableSpawn) SpawnEnemyAt(*point);
        }
    }
    enemySpawnQueue.pop_front();
}

void GameElementController::SpawnEnemyAt(const GameElementPoint& point)
{
    const Ref<GameObject> templateObject = point.GetValidTemplate();
    if (!templateObject) return;
    auto level = LevelController::Instance();
    // Enemies hang under the level's dynamic group and not under the chunk's, unlike the normal
    // and triggered elements.
    const Ref<Transform> parent = level ? level->dynamicGroup : Ref<Transform>();
    if (const auto* feverPoint = dynamic_cast<const FeverEnemyGroupPoint*>(&point)) {
        auto instance = GetFreeObject(templateObject);
        if (!instance) return;
        // Group data is set before Place calls SetActive(true); the spawner data below follows the
        // same order. Fever groups come from GetFreeObject and so stay off the tracked list, while
        // other enemies are on it.
        if (auto group = instance->GetComponent<FeverEnemyGroup>()) group->InitFeverGroupOnSpawnChunk(*feverPoint);
        Place(*instance, point, parent);
        return;
    }
    auto instance = CreatFromPool(templateObject);
    if (!instance) return;
    if (auto ai = AISpawnerManager::Instance()) ai->InitElementSpawnEnemyData(instance);
    Place(*instance, point, parent);
}

void GameElementController::SpawnTriggered()
{
    if (triggeredSpawnQueue.empty()) return;
    const Ref<GameElementPoint> point = triggeredSpawnQueue.front();
    if (point && point->gameObject().activeInHierarchy()) {
        if (point->Distance2Player() >= visibleDistance) return;
        // Popped before the spawn, so each return below has already used up the point.
        triggeredSpawnQueue.pop_front();
        if (disableSpawn || !point->template_) return;
        auto instance = GetFreeObject(point->template_);
        if (!instance) return;
        instance->SetActive(true);
        Ref<Engine::Object> holder;
        ITriggeredGameElement* element = FindTriggered(*instance, holder);
        Place(*instance, *point, point->owner ? point->owner->dynamicGroup : Ref<Transform>());
        // A pooled car cannot name a chunk's lane: it takes the lane of the chunk it is placed on.
        if (auto car = instance->GetComponent<MoveableCar>()) {
            const Ref<Chunk> chunk = point->owner ? point->owner : point->GetComponentInParent<Chunk>();
            car->StopMove();
            if (chunk) car->SetSpline(LaneSplineAt(*chunk, point->transform().position()));
        }
        // Points with a physics trigger leave the firing to that trigger. For the others it is
        // switched off, and UpdateTigger fires the element by distance instead, so it does not
        // react to both.
        if (point->usePhysicsTrigger || !element) return;
        if (auto trigger = element->Trigger()) trigger->SetActive(false);
        triggerItemList.push_back({point, holder, element});
        return;
    }
    triggeredSpawnQueue.pop_front();
}

Ref<Spline> GameElementController::LaneSplineAt(const Chunk& chunk, Vector3 position)
{
    Ref<Spline> best;
    float bestDistance = 0.0f;
    for (const auto& spline : chunk.splines) {
        if (!spline || !spline->IsInitialized()) continue;
        auto& tf = spline->transform();
        Vector3 nearest;
        spline->NearestParam(tf.InverseTransformPoint(position), nearest);
        // The nearest point is found in the spline's local space but compared in world space, so
        // that lanes with different transforms can be ranked. For straight lanes at x -3, 0 and 3,
        // a position at x 2.5 gives 5.5, 2.5 and 0.5, and the third wins. A tie keeps the earlier
        // lane; with no initialized spline the result is empty.
        const float d = (tf.TransformPoint(nearest) - position).magnitude();
        if (!best || d < bestDistance) {
            best = spline;
            bestDistance = d;
        }
    }
    return best;
}

void GameElementController::UpdateTigger()
{
    if (triggerItemList.empty()) return;
    std::vector<size_t> done;
    for (size_t i = 0; i < triggerItemList.size(); ++i) {
        auto& item = triggerItemList[i];
        const bool alive = item.triggerObject && item.triggerElement && item.triggerElement->Object();
        if (!alive || !item.elementPoint) {
            done.push_back(i);
            continue;
        }
        // An element fires once, since its entry is removed in the same pass. Entries whose object
        // or point is gone were dropped above without firing.
        if (item.elementPoint->Distance2Player() < item.elementPoint->triggerDistance) {
            item.triggerElement->OnTriggered();
            done.push_back(i);
        }
    }
    // Indices were collected in rising order and are erased from the back, so the remaining ones
    // stay valid: for 1 and 3, erasing 1 first would move entry 3 to index 2.
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        triggerItemList.erase(triggerItemList.begin() + static_cast<std::ptrdiff_t>(*it));
}

void GameElementController::UpdateChunkParticles()
{
    if (particleCreateQueue.empty()) return;
    Chunk::ChunkManagedParticle record = particleCreateQueue.front();
    // Each record gets a single look, one per frame. It leaves the queue whether or not it plays,
    // including when it is still at fxVisibleDistance or beyond.
    particleCreateQueue.pop_front();
    if (record.Distance2Player() >= fxVisibleDistance || !record.particleTemplate || !pool) return;
    Register(record.particleTemplate, 1, true, ParticleSystemCapacity);
    auto fx = pool->GetFreeObject(record.particleTemplate);
    if (!fx) return;
    fx->transform().SetParent(record.parentNode, false);
    fx->transform().SetLocalPosition(record.localPosition);
    fx->transform().SetLocalRotation(record.localRotation);
    fx->transform().SetLocalScale(record.localScale);
    ParticleSystemPlayHelper::PlayFx(fx, true);
    particleRecycleQueue.push_back(fx);
}

void GameElementController::UpdateParticleProxies()
{
    if (particleProxyQueue.empty()) return;
    ParticleProxyItem& p = particleProxyQueue.front();
    auto player = Player();
    const Vector3 car = player ? player->transform().position() : Vector3(0, 0, 0);
    const Vector3 forward = player ? player->transform().forward() : Vector3(0, 0, 1);
    // A request lapses when its owner is gone, inactive or already behind the car, measured along
    // the car's forward direction.
    if (!p.owner || !p.owner->gameObject().activeInHierarchy() ||
        Vector3::Dot(p.owner->transform().position() - car, forward) < 0.0f) {
        particleProxyQueue.pop_front();
        return;
    }
    const float a = p.owner->transform().position().z - car.z;
    // The override can only lengthen the range. With fxVisibleDistance 80 and an override of 120,
    // an owner 100 ahead plays; with an override of 50, one at 70 still plays through the first
    // test.
    if (!(a < fxVisibleDistance || (p.overrideDistance && a < p.distance))) return;
    auto fx = PlayParticleStaticNumber(p.template_, p.owner->fxParent);
    p.owner->fxInstance = fx;
    // When no instance is free, the request stays at the head and is tried again next frame.
    if (!fx) return;
    // Copied because p refers to the queue's front element, which the pop destroys.
    const Ref<GfxController> owner = p.owner;
    particleProxyQueue.pop_front();
    if (owner->audioName.empty()) return;
    if (auto audio = GameAudioManager::Instance()) audio->PlayMultipleAudio(owner->audioName, owner.Get());
}

void GameElementController::UpdateParticleRecycle()
{
    if (particleRecycleQueue.empty()) return;
    // The timer measures how long the current head has been at the front, not the effect's own
    // age, and restarts with each pop. With particleMaxLifeTime 5, the third of three effects
    // queued together can stay for about 15 seconds.
    timer += Engine::Time::deltaTime();
    const Ref<GameObject> head = particleRecycleQueue.front();
    if (!head || !head->activeInHierarchy()) {
        particleRecycleQueue.pop_front();
        timer = 0.0f;
        return;
    }
    auto player = Player();
    const Vector3 car = player ? player->transform().position() : Vector3(0, 0, 0);
    const Vector3 forward = player ? player->transform().forward() : Vector3(0, 0, 1);
    const Vector3 offset = head->transform().position() - car;
    // Squared lengths spare the root: with fxDisableDistance 10, an effect 12 behind gives 144
    // against 100 and is stopped. One ahead of the car ends by the timer alone.
    const bool behind =
        Vector3::Dot(offset, forward) < 0.0f && offset.sqrMagnitude() > fxDisableDistance * fxDisableDistance;
    if (behind || timer > particleMaxLifeTime) {
        particleRecycleQueue.pop_front();
        StopParticle(head);
        timer = 0.0f;
    }
}
