#pragma once
// Pointer events for UI widgets. The EventSystem routes the injected Input touches (and the mouse's
// left button when no finger is down) at the start of PreUpdate, each frame:
//   - raycast: the top-most raycast target under the point: higher canvas sorting order first,
//     then later in hierarchy order; a graphic counts when it is a raycast target, active, not
//     culled, contains the point and its Raycast accepts (groups that do not block raycasts, masks
//     and alpha thresholds reject it, and the next one down is tried);
//   - enter / exit as the point moves over objects (to each object entered or left, up to the
//     common parent);
//   - down on press (the first IPointerDownHandler up the parents; pointerPress), then the
//     potential drag handler (the first IDragHandler up the parents) gets
//     OnInitializePotentialDrag;
//   - begin-drag once the point has moved more than pixelDragThreshold from the press, drag on
//     every move while dragging; starting a drag sends up to the pressed object and cancels its
//     click;
//   - up on release to the pressed object, click when the release is over the same click handler,
//     drop on the object under the point when dragging, end-drag, then exit (a lifted finger
//     leaves). A cancelled touch releases without a click.
// Each event goes to the first object up the parents with an active handler of its kind and to
// every such handler on that object. A disabled EventSystem (or none) delivers nothing.
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <map>
#include <vector>

namespace Engine {

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int32_t sortingOrder = 0;
    int32_t depth = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;
    const Camera* camera = nullptr;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }
    Ref<GameObject> selectedObject;

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    int32_t pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int32_t clickCount = 0;
    float clickTime = 0.0f;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

class ExecuteEvents {
public:
    // Calls fn on every active handler of kind H on the object; true when there was one.
    template <class H, class D> static bool Execute(GameObject& target, D& data, void (H::*fn)(D&));
    // The first object from target up the parents with an active handler of kind H.
    template <class H> static Ref<GameObject> GetEventHandler(GameObject* target);
    // Execute on GetEventHandler's object; returns it (empty when none).
    template <class H, class D> static Ref<GameObject> ExecuteHierarchy(GameObject* target, D& data, void (H::*fn)(D&));
    template <class H> static bool CanHandle(const GameObject& go);

private:
    static bool Active(Component& c);
};

class EventSystem : public Cloneable<EventSystem, MonoBehaviour> {
public:
    ZANDREL_OBJECT(EventSystem)
    EventSystem() = default;
    EventSystem(const EventSystem& o) : Cloneable(o), pixelDragThreshold(o.pixelDragThreshold) {}

    // The event system that routes (the first enabled one), or empty.
    static Ref<EventSystem> current();
    // Pixels the pointer must move from its press before a drag begins.
    int32_t pixelDragThreshold = 10;

    const Ref<GameObject>& currentSelectedGameObject() const { return selected_; }
    // Sends deselect to the old and select to the new object.
    void SetSelectedGameObject(Ref<GameObject> go);
    // Every raycast target under the point, top-most first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    RaycastResult RaycastTop(Vector2 screenPoint) const;
    // Whether a pointer (a finger, or -1 for the mouse) is over a UI raycast target.
    bool IsPointerOverGameObject(int32_t pointerId = -1) const;
    const PointerEventData* GetPointerData(int32_t pointerId) const;

    // Engine side: one routing pass.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool click);
    void EnterExit(PointerEventData& data, GameObject* newEnter);
    void RoutePointers();
    Ref<GameObject> selected_;
    std::map<int32_t, PointerEventData> pointers_;
    bool processing_ = false;
    bool clearPointers_ = false;
    Vector2 lastMouse_;
};

// Run-time entries: callbacks for events of kinds chosen by the caller.
class EventTrigger : public Cloneable<EventTrigger, MonoBehaviour>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    ZANDREL_OBJECT(EventTrigger)
    enum class EventTriggerType {
        PointerEnter = 0,
        PointerExit = 1,
        PointerDown = 2,
        PointerUp = 3,
        PointerClick = 4,
        Drag = 5,
        BeginDrag = 13,
        EndDrag = 14
    };
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::function<void(PointerEventData&)> callback;
    };
    EventTrigger() = default;
    EventTrigger(const EventTrigger& o) : Cloneable(o), triggers(o.triggers) {}
    std::vector<Entry> triggers;
    void AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> callback)
    {
        triggers.push_back({type, std::move(callback)});
    }

    void OnPointerEnter(PointerEventData& d) override { Run(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Run(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Run(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Run(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Run(EventTriggerType::PointerClick, d); }
    void OnBeginDrag(PointerEventData& d) override { Run(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Run(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Run(EventTriggerType::EndDrag, d); }

private:
    void Run(EventTriggerType type, PointerEventData& d);
};

// ---- template bodies ----

template <class H> bool ExecuteEvents::CanHandle(const GameObject& go)
{
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (dynamic_cast<H*>(c) && Active(*c)) return true;
    }
    return false;
}

template <class H, class D> bool ExecuteEvents::Execute(GameObject& target, D& data, void (H::*fn)(D&))
{
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0; i < target.componentCount(); ++i) {
        Component* c = target.GetComponentAtIndex(i);
        if (dynamic_cast<H*>(c) && Active(*c)) handlers.emplace_back(c);
    }
    for (auto& h : handlers) {
        if (!h) continue;
        Component* c = h.Get();
        try {
            (dynamic_cast<H*>(c)->*fn)(data);
        } catch (const std::exception& e) {
            Debug::LogException(e, c);
        }
    }
    return !handlers.empty();
}

template <class H> Ref<GameObject> ExecuteEvents::GetEventHandler(GameObject* target)
{
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return Ref<GameObject>(&t->gameObject());
    return {};
}

template <class H, class D>
Ref<GameObject> ExecuteEvents::ExecuteHierarchy(GameObject* target, D& data, void (H::*fn)(D&))
{
    Ref<GameObject> go = GetEventHandler<H>(target);
    if (go) Execute<H>(*go, data, fn);
    return go;
}

} // namespace Engine
