#include "level/items/GameElementSplineMove.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/flow/LevelStateMachine.h"
#include "level/hud/GameGUIInstance.h"

#include <algorithm>

ZANDREL_REFLECT(GameElementSplineMove, Engine::MonoBehaviour)
{
    using C = GameElementSplineMove;
    setting("lerpTime", &C::lerpTime);
    setting("startScale", &C::startScale);
    setting("targetScale", &C::targetScale);
    setting("fxParent", &C::fxParent);
}

namespace {
Engine::Ref<GameElementSplineMove>& StoredInstance()
{
    static Engine::Ref<GameElementSplineMove> instance;
    return instance;
}
} // namespace

GameElementSplineMove::GameElementSplineMove(const GameElementSplineMove& other)
    : Cloneable(other), lerpTime(other.lerpTime), startScale(other.startScale), targetScale(other.targetScale),
      fxParent(other.fxParent)
{
}

GameElementSplineMove::~GameElementSplineMove() = default;

Engine::Ref<GameElementSplineMove> GameElementSplineMove::Find()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    return Engine::Object::FindObjectOfType<GameElementSplineMove>();
}

Engine::Ref<GameElementSplineMove> GameElementSplineMove::Instance()
{
    auto found = Find();
    if (!found) Engine::Debug::Log("Can not find GameElementSplineMove instance");
    return found;
}

void GameElementSplineMove::Awake()
{
    StoredInstance() = Engine::Ref<GameElementSplineMove>(this);
}

void GameElementSplineMove::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}

void GameElementSplineMove::Start()
{
    splineToGUIConfigDic.clear();
    if (auto gui = GameGUIInstance::Instance())
        for (const auto& config : gui->collectItemFlyConfig)
            if (config.moveToPivot) splineToGUIConfigDic.emplace(config.itemType, config.moveToPivot);
}

Engine::Ref<Engine::Transform> GameElementSplineMove::GetCollectItemFlyPoint(GameElementSplineMoveItemType type) const
{
    const auto it = splineToGUIConfigDic.find(type);
    if (it != splineToGUIConfigDic.end() && it->second) return it->second;
    // Before the mover starts, the HUD anchors answer directly.
    if (auto gui = GameGUIInstance::Instance())
        for (const auto& config : gui->collectItemFlyConfig)
            if (config.itemType == type && config.moveToPivot) return config.moveToPivot;
    return {};
}

void GameElementSplineMove::OnCollectItem(const Engine::Ref<Engine::Transform>& moveItem, std::function<void()> recycle,
                                          Engine::Vector3 targetPosition, bool ignoreMaxCount)
{
    if (!moveItem || (currentSplineMoveItemCount >= maxSplineMoveCount && !ignoreMaxCount)) {
        if (recycle) recycle();
        return;
    }
    ++currentSplineMoveItemCount;
    moveItem->SetLocalScale(targetScale);
    flights.push_back({moveItem, std::move(recycle), moveItem->position(), targetPosition, 0.0f, true, {}});
}

void GameElementSplineMove::CreateSplineMoveItemInGUISpace(const Engine::Ref<Engine::GameObject>& templateObject,
                                                           Engine::Vector3 startPosition, Engine::Vector3 targetPosition,
                                                           std::function<void()> moveOver,
                                                           const Engine::Ref<Engine::GameObject>& moveOverFx)
{
    if (!templateObject) return;
    auto copy = Engine::Object::Instantiate(templateObject, fxParent, false);
    copy->transform().SetPosition(startPosition);
    copy->transform().SetLocalScale(Engine::Vector3::zero());
    copy->SetActive(true);
    flights.push_back({Engine::Ref<Engine::Transform>(&copy->transform()), std::move(moveOver), startPosition,
                       targetPosition, 0.0f, false, moveOverFx});
}

bool GameElementSplineMove::Over(const Flight& flight) const
{
    // A flying object taken back elsewhere (pooled, destroyed) ends its flight.
    return flight.timer > lerpTime || !flight.item || !flight.item->gameObject().activeInHierarchy();
}

void GameElementSplineMove::Update()
{
    if (flights.empty()) return;
    if (auto machine = LevelStateMachine::GetInstance())
        if (machine->IsPaused()) return;
    const float dt = Engine::Time::deltaTime();
    std::vector<Flight> ended;
    for (Flight& flight : flights) {
        flight.timer += dt;
        const float t = lerpTime > 0.0f ? std::clamp(flight.timer / lerpTime, 0.0f, 1.0f) : 1.0f;
        if (flight.item) {
            flight.item->SetPosition(Engine::Vector3::Lerp(flight.start, flight.target, t));
            flight.item->SetLocalScale(flight.coin ? Engine::Vector3::Lerp(startScale, targetScale, t)
                                                   : Engine::Vector3::Lerp(Engine::Vector3::zero(), Engine::Vector3::one(), t));
        }
        if (Over(flight)) ended.push_back(flight);
    }
    std::erase_if(flights, [this](const Flight& f) { return Over(f); });
    for (Flight& flight : ended) {
        if (flight.coin) {
            if (flight.item) flight.item->SetLocalScale(Engine::Vector3::one());
            if (flight.moveOver) flight.moveOver();
            currentSplineMoveItemCount = std::max(0, currentSplineMoveItemCount - 1);
            continue;
        }
        if (flight.item) Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&flight.item->gameObject()));
        if (flight.moveOver) flight.moveOver();
        if (flight.moveOverFx) {
            auto fx = Engine::Object::Instantiate(flight.moveOverFx, fxParent, false);
            fx->transform().SetPosition(flight.target);
            fx->transform().SetLocalScale(Engine::Vector3::one());
            fx->SetActive(true);
        }
    }
}
