/*
 * Starts the flights of collected items to the HUD and keeps track of them. OnCollectItem flies
 * the collected object itself and counts it against the limit, while
 * CreateSplineMoveItemInGUISpace flies a fresh copy outside that count. Both set up a
 * SplineMoveItem, start it and give it a MoveOver action for the end. Finished flights stay in the
 * flights list until the next Update removes them, and OnSplineMoveOver gives a coin's place back.
 */
#include "level/items/GameElementSplineMove.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "level/hud/GameGUIInstance.h"
#include "level/items/SplineMoveItem.h"

#include <algorithm>

ZANDREL_REFLECT(GameElementSplineMove, Engine::MonoBehaviour)
{
    using C = GameElementSplineMove;
    setting("lerpTime", &C::lerpTime);
    setting("startScale", &C::startScale);
    setting("targetScale", &C::targetScale);
    setting("fxParent", &C::fxParent);
    setting("xAxisCurve", &C::xAxisCurve);
    setting("screenPositionOffset", &C::screenPositionOffset);
    setting("trailCamera", &C::trailCamera);
    setting("mainCamera", &C::mainCamera);
    setting("ignoreTimeScale", &C::ignoreTimeScale);
}

// Only the scene settings are copied; the running flights, their count and the table of fly
// targets belong to one mover and start empty in the copy.
GameElementSplineMove::GameElementSplineMove(const GameElementSplineMove& other)
    : Cloneable(other), lerpTime(other.lerpTime), startScale(other.startScale), targetScale(other.targetScale),
      fxParent(other.fxParent), xAxisCurve(other.xAxisCurve), screenPositionOffset(other.screenPositionOffset),
      trailCamera(other.trailCamera), mainCamera(other.mainCamera), ignoreTimeScale(other.ignoreTimeScale)
{
}

GameElementSplineMove::~GameElementSplineMove() = default;

Engine::Ref<GameElementSplineMove> GameElementSplineMove::Find()
{
    return Engine::SceneInstance<GameElementSplineMove>::Get();
}

Engine::Ref<GameElementSplineMove> GameElementSplineMove::Instance()
{
    return Engine::SceneInstance<GameElementSplineMove>::Get({.name = "GameElementSplineMove"});
}

void GameElementSplineMove::Awake()
{
    Engine::SceneInstance<GameElementSplineMove>::Register(this);
}

void GameElementSplineMove::OnDisable()
{
    Engine::SceneInstance<GameElementSplineMove>::Unregister(this);
}

void GameElementSplineMove::Start()
{
    splineToGUIConfigDic.clear();
    // If two configs name the same item type, the first one with a pivot wins, as it does in the
    // direct search of GetCollectItemFlyPoint.
    if (auto gui = GameGUIInstance::Instance())
        for (const auto& config : gui->collectItemFlyConfig)
            if (config.moveToPivot) splineToGUIConfigDic.emplace(config.itemType, config.moveToPivot);
    if (!mainCamera)
        if (auto tagged = Engine::GameObject::FindWithTag("MainCamera"))
            mainCamera = tagged->GetComponent<Engine::Camera>();
}

Engine::Ref<Engine::Transform> GameElementSplineMove::GetCollectItemFlyPoint(GameElementSplineMoveItemType type) const
{
    const auto it = splineToGUIConfigDic.find(type);
    // A stored anchor that no longer exists fails this test, and the search below gets a chance to
    // find another.
    if (it != splineToGUIConfigDic.end() && it->second) return it->second;
    // Before the mover starts, the HUD anchors answer directly.
    if (auto gui = GameGUIInstance::Instance())
        for (const auto& config : gui->collectItemFlyConfig)
            if (config.itemType == type && config.moveToPivot) return config.moveToPivot;
    return {};
}

Engine::AnimationCurve GameElementSplineMove::RandomCurve() const
{
    if (xAxisCurve.empty()) return Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The upper bound of the whole-number range is left out, so with three curves the index is 0,
    // 1 or 2.
    return xAxisCurve[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(xAxisCurve.size())))];
}

void GameElementSplineMove::OnCollectItem(const Engine::Ref<Engine::Transform>& moveItem, std::function<void()> recycle,
                                          Engine::Vector3 targetPosition, bool ignoreMaxCount)
{
    // A refused item still gets its recycle action, so the caller's object is not left behind.
    // ignoreMaxCount passes the limit but is counted all the same: a forced flight on top of five
    // makes six, and ordinary ones wait until the count is below five.
    if (!moveItem || (currentSplineMoveItemCount >= maxSplineMoveCount && !ignoreMaxCount)) {
        if (recycle) recycle();
        return;
    }
    auto item = moveItem->gameObject().GetComponent<SplineMoveItem>();
    // A recycled coin may still carry the component of an earlier flight; it is switched on again
    // instead of adding a second one.
    if (item)
        item->SetEnabled(true);
    else
        item = moveItem->gameObject().AddComponent<SplineMoveItem>();
    item->mainCamera = mainCamera;
    item->xAxisCurve = RandomCurve();
    item->moveInFxCamera = false;
    item->owner = Engine::Ref<GameElementSplineMove>(this);
    ++currentSplineMoveItemCount;
    moveItem->SetLocalScale(targetScale);
    item->SetupPosition(moveItem->position(), targetPosition);
    item->StartMove();
    item->MoveOver = std::move(recycle);
    // A coin collected again before the next Update can still be listed from its last flight; a
    // second entry would make FlightCount count it twice.
    if (std::find(flights.begin(), flights.end(), item) == flights.end()) flights.push_back(item);
}

void GameElementSplineMove::CreateSplineMoveItemInGUISpace(const Engine::Ref<Engine::GameObject>& templateObject,
                                                           Engine::Vector3 startPosition,
                                                           Engine::Vector3 targetPosition,
                                                           std::function<void()> moveOver,
                                                           const Engine::Ref<Engine::GameObject>& moveOverFx)
{
    if (!templateObject) return;
    auto copy = Engine::Object::Instantiate(templateObject, fxParent, false);
    auto item = copy->GetComponent<SplineMoveItem>();
    if (!item) item = copy->AddComponent<SplineMoveItem>();
    item->xAxisCurve = RandomCurve();
    item->owner = Engine::Ref<GameElementSplineMove>(this);
    item->moveInFxCamera = true;
    item->SetupPosition(startPosition, targetPosition);
    item->StartMove();
    // The end action runs later, when the mover may be gone, so it holds a reference it can test
    // rather than a bare this. The copy is still destroyed and moveOver still runs then; only the
    // end object is left out.
    const Engine::Ref<GameElementSplineMove> self(this);
    item->MoveOver = [self, copy, moveOver = std::move(moveOver), moveOverFx, targetPosition] {
        if (copy) Engine::Object::Destroy(copy);
        if (moveOver) moveOver();
        if (!moveOverFx || !self) return;
        Engine::Vector3 at = targetPosition;
        auto gui = GameGUIInstance::Instance();
        if (gui && gui->uiCamera && self->trailCamera) {
            // The target is seen by the HUD camera but the end object by the trail camera, so the
            // point goes through screen space from one to the other. Its depth is then set by
            // hand: a trail camera at z -20 puts the object at z -10.
            at = self->trailCamera->ScreenToWorldPoint(gui->uiCamera->WorldToScreenPoint(targetPosition));
            at.z = self->trailCamera->transform().position().z + 10.0f;
        }
        auto fx = Engine::Object::Instantiate(moveOverFx, self->fxParent, false);
        fx->transform().SetPosition(at);
        fx->transform().SetRotation(Engine::Quaternion::identity());
        fx->transform().SetLocalScale(Engine::Vector3::one());
        fx->SetActive(true);
    };
    // No search for an earlier entry is needed, as the item sits on a copy made just now.
    flights.push_back(item);
}

void GameElementSplineMove::OnSplineMoveOver(bool coinFlight)
{
    // The floor of zero keeps an extra end report from making the count negative, which would let
    // more than the maximum fly.
    if (coinFlight) currentSplineMoveItemCount = std::max(0, currentSplineMoveItemCount - 1);
}

size_t GameElementSplineMove::FlightCount() const
{
    // Tests startMove itself, because a flight that ended in this frame can still be in the list.
    return static_cast<size_t>(
        std::count_if(flights.begin(), flights.end(),
                      [](const Engine::Ref<SplineMoveItem>& item) { return item && item->startMove; }));
}

void GameElementSplineMove::Update()
{
    std::erase_if(flights, [](const Engine::Ref<SplineMoveItem>& item) { return !item || !item->startMove; });
}
