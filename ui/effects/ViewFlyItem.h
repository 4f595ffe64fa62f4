#pragma once
// ViewFlyItem: a flying object of the scene views (flight only): along the same Bezier curve as
// UIFlyItem, on game time. When it lands, CompleteAction runs, then the object goes back to its
// container when it has one, else it is deactivated delayDisable seconds later (onlyDisable) or
// destroyed.
#include <functional>

#include "core/tasks/Timer.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

// Takes finished flying objects back.
class IInstanceContainer {
public:
    virtual ~IInstanceContainer() = default;
    virtual void Recycle(const Engine::Ref<Engine::GameObject>& instance) = 0;
};

class ViewFlyItem : public Engine::Cloneable<ViewFlyItem, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ViewFlyItem)
    ViewFlyItem() = default;
    ViewFlyItem(const ViewFlyItem& other);

    float duration = 0.0f;
    Engine::Vector2 handleInRange = Engine::Vector2(-1.0f, 1.0f);
    float constValue = 0.0f;
    float zValue = 0.0f;
    Engine::Ref<Engine::Transform> startPoint;
    Engine::Ref<Engine::Transform> endPoint;
    bool onlyDisable = false;
    bool disableRandom = false;
    float delayDisable = 0.0f;

    std::function<void()> CompleteAction;
    bool enableFlying = false;
    Timer timer;
    Engine::Vector3 startPosition;
    Engine::Vector3 targetPosition;
    Engine::Vector3 currentHandleIn;
    Engine::Ref<IInstanceContainer> container;

    void StartFly();
    void StartFlying(const Engine::Ref<IInstanceContainer>& owner, Engine::Vector3 srcPosition,
                     Engine::Vector3 destPosition, std::function<void()> action);
    void StartFlying(const Engine::Ref<IInstanceContainer>& owner, Engine::Vector3 handleIn,
                     Engine::Vector3 srcPosition, Engine::Vector3 destPosition, std::function<void()> action);

protected:
    void Update() override;

private:
    Engine::Routine DisableLater();
};
