/*
 * Carries one road piece through its life: template preparation, placement, entry by the player
 * and release. InitChunk measures the lanes of a template and gathers its element points. For each
 * placement ChunkManager calls SetPosition, Init, AddGameElementDistance and
 * PushSpawnPointToController in that order, and Update then joins the splines once they are ready.
 * OnPlayerEnter hands control back to the manager, which retires the pieces behind and lays new
 * ones. The flags markInUse, triggered and isInitialized tie these steps together, and Init resets
 * them so that an instance can be placed again.
 */
#include "level/road/Chunk.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/motion/Spline.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "level/render/TemplateLightmapData.h"
#include "level/road/ChunkManager.h"
#include "level/road/ChunkMetaData.h"
#include "level/road/GameElementController.h"
#include "level/road/GameElementPoint.h"
#include "level/road/Lane.h"
#include "level/road/SplineHelper.h"

#include <algorithm>

ZANDREL_REFLECT(Chunk, Engine::MonoBehaviour)
{
    setting("chunkModelNode", &Chunk::chunkModelNode);
    setting("startNode", &Chunk::startNode);
    setting("endNode", &Chunk::endNode);
    setting("centerLane", &Chunk::centerLane);
    setting("extraLanes", &Chunk::extraLanes);
    setting("trigger", &Chunk::trigger);
    // ChunkManager::GenerateWorld sums this length as soon as a chunk is taken, before
    // LagacySplineConnect has measured it again, so a template has to carry a usable value.
    setting("distance", &Chunk::distance);
    setting("startTriggerDistance", &Chunk::startTriggerDistance);
    setting("elementsPoints", &Chunk::elementsPoints);
    setting("splines", &Chunk::splines);
    setting("artRenders", &Chunk::artRenders);
    setting("isTutorialChunk", &Chunk::isTutorialChunk);
}
ZANDREL_REFLECT(ChunkTrigger, Engine::MonoBehaviour) {}

using Engine::Ref;
using Engine::Spline;
using Engine::Transform;
using Engine::Vector3;

void Chunk::ChunkManagedParticle::FindNearnestSpline(const Ref<Spline>& from, const std::vector<Ref<Spline>>& next)
{
    Vector3 point = localPosition;
    if (parentNode) point = parentNode->TransformPoint(localPosition);
    int32_t index = 0;
    float total = 0.0f;
    spline = SplineHelper::GetNeanestSpline(point, from, next, index, total);
    // When no spline is found, totalDistance keeps its old value and the parent's name is logged.
    if (spline)
        totalDistance = total;
    else
        Engine::Debug::Log(parentNode ? parentNode->gameObject().name() : std::string("(no parent)"));
}

void Chunk::ChunkManagedParticle::SetupTransform(Transform& target) const
{
    if (!parentNode) return;
    target.SetPosition(parentNode->TransformPoint(localPosition));
    target.SetLocalScale(localScale);
    target.SetLocalRotation(parentNode->rotation() * localRotation);
}

void Chunk::Awake()
{
    if (centerLane) startSpline = centerLane->spline();
    nextSplines.clear();
    for (const auto& lane : extraLanes)
        if (lane) nextSplines.push_back(lane->spline());
    if (!dynamicGroup) {
        auto group = Engine::GameObject::Create("DynamicGroup");
        group->transform().SetParent(&transform(), false);
        dynamicGroup = Ref<Transform>(&group->transform());
    }
    // A prepared template names its chunk on every element point; points authored without one take
    // this chunk, so that what they spawn is placed under its dynamic group.
    for (auto& point : elementsPoints)
        if (point && !point->owner) point->owner = Ref<Chunk>(this);
    if (splines.empty()) splines = GetComponentsInChildren<Spline>(true);
    for (const auto& spline : splines) {
        if (!spline) continue;
        spline->SetUsePooling(false);
        spline->SetCheckTransform(false);
        spline->gameObject().SetActive(true);
    }
    isInitialized = false;
}

void Chunk::Update()
{
    LagacySplineConnect();
}

void Chunk::OnTriggerEnter(Engine::Collider& other)
{
    HandleTriggerEnter(other);
}

void Chunk::HandleTriggerEnter(Engine::Collider& other)
{
    if (other.gameObject().CompareTag("Player")) OnPlayerEnter();
}

void Chunk::OnPlayerEnter()
{
    // A trigger contact and the manager's position check in Update can both report the same entry;
    // triggered lets only the first one through. A chunk that is not in use ignores the player.
    if (!markInUse || triggered) return;
    if (auto manager = ChunkManager::Instance()) {
        // This runs before currentChunk is changed. It re-bases the distances and may lay new
        // chunks, so the callback below already sees the extended road.
        manager->RecycleLastChunk(Ref<Chunk>(this));
        Ref<Chunk> previous = manager->currentChunk;
        manager->currentChunk = Ref<Chunk>(this);
        if (manager->onCurrentChunkChangedCallBack) manager->onCurrentChunkChangedCallBack(Ref<Chunk>(this));
        // Resources are dropped only on a change between two known styles: going from style "a" to
        // "b" counts, "a" to "a" does not, and neither does leaving a chunk that has no style.
        if (previous && !previous->style.empty() && previous->style != style)
            if (auto spawner = Engine::Object::FindObjectOfType<GameElementController>())
                spawner->DeleteUnusedResource();
    }
    triggered = true;
}

void Chunk::Init(const Ref<Chunk>& pLastChunk)
{
    triggered = false;
    markedNeedConnect = true;
    lastChunk = pLastChunk;
    // The link is made on both sides. With a null argument the chunk has no predecessor, and
    // LagacySplineConnect then joins lanes only within the piece.
    if (pLastChunk) pLastChunk->nextChunk = Ref<Chunk>(this);
    markInUse = true;
    // Sends Update through LagacySplineConnect again: a reused instance may have finished an
    // earlier join, and its new neighbour still has to be joined.
    isInitialized = false;
    auto spawner = Engine::Object::FindObjectOfType<GameElementController>();
    for (const auto& meta : GetComponentsInChildren<ChunkMetaData>()) {
        if (!meta->sceneEffect || !spawner) continue;
        // The effect takes the marker's world position, so SetPosition must have run before Init.
        if (auto fx = spawner->GetFreeObject(meta->sceneEffect))
            fx->transform().SetPosition(meta->transform().position());
    }
    for (const auto& lighting : GetComponentsInChildren<TemplateLightmapData>()) lighting->InitTemplateLightmapData();
}

void Chunk::SetPosition(Vector3 position, Engine::Quaternion rotation)
{
    if (startNode) {
        const Vector3 e = startNode->rotation().eulerAngles();
        transform().SetRotation(Engine::Quaternion::Euler(-e.x, -e.y, -e.z) * rotation);
        // Turning the chunk moves its start node, so the offset is measured after the rotation.
        // With the chunk at z 10, its start node at z 4 and the anchor at z 100, the chunk goes to
        // 100 + (10 - 4) = 106 and the start node lands on 100.
        transform().SetPosition(position + (transform().position() - startNode->position()));
    } else {
        transform().SetRotation(rotation);
        transform().SetPosition(position);
    }
    // Splines do not follow their transforms (checking is off): a moved chunk refreshes them here.
    for (const auto& spline : splines)
        if (spline) spline->Refresh();
}

// Assigns rather than adds, so the manager can re-base a placed chunk as often as it likes: a
// point 12 into the chunk gets 92 for an offset of 80, and 42 if the offset later becomes 30.
void Chunk::AddGameElementDistance(float generateDistance)
{
    for (auto& point : elementsPoints)
        if (point) point->distanceToStart = point->totalDistance + generateDistance;
    for (auto& particle : particleList) particle.distanceToStart = particle.totalDistance + generateDistance;
}

void Chunk::PushSpawnPointToController()
{
    auto spawner = GameElementController::Instance();
    if (!spawner) return;
    spawner->AddGameElementPoint(elementsPoints);
    spawner->AddParticleElementPoint(particleList, Ref<Chunk>(this));
}

// Only marks the chunk as left; the object stays on the road until ChunkManager::RecycleChunk
// returns it.
void Chunk::RecycleChunk()
{
    markInUse = false;
    triggered = false;
    if (dynamicGroup && !Engine::Object::FindObjectOfType<GameElementController>())
        Engine::Debug::LogError("GameElementController null");
}

void Chunk::LagacySplineConnect()
{
    if (isInitialized || !centerLane) return;
    const Ref<Spline> left = centerLane->leftSpline;
    // The centre lane's left spline serves as the readiness test. Until it is initialised,
    // isInitialized stays false and the next frame tries again.
    if (!left || !left->IsInitialized()) return;
    CalculateDistance();
    // A chunk that is not in use still gets its lengths and peer joins and is marked as done; Init
    // clears that mark on placement.
    if (markInUse) {
        // Every lane goes on into the next piece: a car on a side lane drives across the join as
        // one on the centre lane does, instead of stopping at the end of its piece.
        Ref<Lane> previous = centerLane;
        for (const auto& piece : extraLanes) {
            if (!piece) continue;
            SplineHelper::ConnectAllLanes(previous, piece);
            // Empty entries do not break the chain: a centre lane followed by piece 1, null and
            // piece 2 gives the joins centre to 1 and 1 to 2.
            previous = piece;
        }
        if (lastChunk) SplineHelper::ConnectAllLanes(SplineHelper::SearchLastLane(*lastChunk), centerLane);
    }
    for (auto& peer : connectPointsPeer)
        if (peer.firstNode && peer.nextNode) SplineHelper::ConnectControlPointsPeer(*peer.firstNode, *peer.nextNode);
    isInitialized = true;
}

void Chunk::InitChunk()
{
    CalculateDistance();
    GetElementsPoints();
    std::stable_sort(particleList.begin(), particleList.end(), ParticleComparer{});
}

void Chunk::CalculateDistance()
{
    // The length runs along the centre chain, and side lanes do not count. A centre lane of 40
    // with extra pieces of 30 and 30 gives 100; missing lanes or splines add nothing.
    distance = 0.0f;
    Ref<Spline> start = centerLane ? centerLane->spline() : Ref<Spline>();
    if (start) distance += start->Length();
    for (const auto& lane : extraLanes)
        if (lane)
            if (auto s = lane->spline()) distance += s->Length();
    startTriggerDistance = 0.0f;
    if (start && trigger) {
        // The spline does not follow its transform, so it is refreshed before the trigger is
        // located on it. Without a trigger or a centre spline, startTriggerDistance stays 0.
        start->Refresh();
        startTriggerDistance = SplineHelper::GetDistanceByPosition(trigger->position(), *start);
    }
}

void Chunk::GetElementsPoints()
{
    elementsPoints = GetComponentsInChildren<GameElementPoint>(true);
    for (auto& point : elementsPoints) point->owner = Ref<Chunk>(this);
    std::stable_sort(elementsPoints.begin(), elementsPoints.end(), GameElementPoint::Compare);
}

void Chunk::DisableRecycleItem()
{
    artRenders.clear();
    for (int32_t i = 0; i < transform().childCount(); ++i) {
        Transform& child = transform().GetChild(i);
        // Only direct children named "art" are looked into. Their own children are recorded and
        // switched off, while the "art" node itself is left as it is.
        if (child.gameObject().name() != "art") continue;
        for (int32_t j = 0; j < child.childCount(); ++j) {
            Engine::GameObject& art = child.GetChild(j).gameObject();
            artRenders.emplace_back(&art);
            art.SetActive(false);
        }
    }
}

void Chunk::ReplaceLanePoint()
{
    if (!centerLane) return;
    std::vector<Ref<Lane>> lanes{centerLane};
    Ref<Lane> left = Lane::Of(centerLane->leftSpline);
    Ref<Lane> right = Lane::Of(centerLane->rightSpline);
    if (left) lanes.push_back(left);
    if (right) lanes.push_back(right);
    // An outer lane is reached through the inner one, so a missing left or right lane also leaves
    // out the lane beyond it.
    if (left)
        if (auto l2 = Lane::Of(left->leftSpline)) lanes.push_back(l2);
    if (right)
        if (auto r2 = Lane::Of(right->rightSpline)) lanes.push_back(r2);
    for (const auto& lane : lanes) CaculateLanePoint(*lane);
}

void Chunk::CaculateLanePoint(const Lane& lane)
{
    for (const auto& cp : lane.GetComponentsInChildren<Engine::SplineControlPoint>(true)) {
        // Points with other names, and end points whose node is missing, go to the local origin. x
        // and y become 0 in every case.
        float z = 0.0f;
        if (cp->gameObject().name() == "CP0000" && startNode)
            z = startNode->localPosition().z;
        else if (cp->gameObject().name() == "CP0001" && endNode)
            z = endNode->localPosition().z;
        cp->transform().SetLocalPosition(Vector3(0, 0, z));
    }
}

void ChunkTrigger::OnTriggerEnter(Engine::Collider& other)
{
    // The walk starts at the trigger's own object and stops at the nearest Chunk, so one contact
    // reaches one chunk. If there is none up to the root, the contact is dropped.
    Transform* node = &transform();
    while (node) {
        if (auto chunk = node->gameObject().GetComponent<Chunk>()) {
            chunk->HandleTriggerEnter(other);
            return;
        }
        node = node->parent();
    }
}
