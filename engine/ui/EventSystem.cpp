/*
 * Turns touches, or the left mouse button when there are none, into pointer events on UI objects.
 * The eventPass hook runs Process on the current system, and RoutePointers feeds each pointer
 * through Press, Move and Release. These find the topmost graphic by raycast, update hovering with
 * EnterExit and share one PointerEventData per pointer id. That record lives in pointers_ from
 * press to release, which is how a release knows what was pressed or dragged.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/detail/Runtime.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIRegistry.h"

#include <algorithm>

namespace Engine {

bool ExecuteEvents::Active(Component& c)
{
    // A Behaviour has its own enabled state; other components follow their object alone.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

namespace {
detail::RefList<EventSystem>& Systems()
{
    static auto* list = new detail::RefList<EventSystem>();
    return *list;
}

// Hierarchy order of every object under the root canvases, for stacking graphics.
void Order(Transform& t, std::map<const GameObject*, int32_t>& order, int32_t& next)
{
    // Parents are numbered before their children and earlier siblings before later ones.
    // RaycastAll treats the higher number as lying on top.
    order[&t.gameObject()] = next++;
    for (Transform* c : t.children()) Order(*c, order, next);
}

bool ShouldStartDrag(Vector2 press, Vector2 current, float threshold, bool useThreshold)
{
    if (!useThreshold) return true;
    // Compares squares to avoid a root: a threshold of 10 and a move of (6, 8) give 100 >= 100, so
    // the drag starts.
    return (press - current).sqrMagnitude() >= threshold * threshold;
}

GameObject* CommonRoot(GameObject* a, GameObject* b)
{
    if (!a || !b) return nullptr;
    // Finds the nearest shared ancestor, which can be one of the two objects; separate trees have
    // none and give null.
    for (Transform* t = &a->transform(); t; t = t->parent())
        for (Transform* u = &b->transform(); u; u = u->parent())
            if (t == u) return &t->gameObject();
    return nullptr;
}
} // namespace

Ref<EventSystem> EventSystem::current()
{
    auto live = Systems().Live();
    // The system enabled earliest wins; when it is disabled, the next in the list takes over.
    return live.empty() ? Ref<EventSystem>() : live.front();
}

void EventSystem::OnEnable()
{
    Systems().Add(this);
    // The hook captures nothing and looks up the current system when it runs, so it does not
    // matter which system installed it, and it does nothing when none is enabled.
    detail::UIRegistry().eventPass = [] {
        if (auto es = EventSystem::current()) detail::SafeCall(es.Get(), [&] { es->Process(); });
    };
}

void EventSystem::OnDisable()
{
    Systems().Remove(this);
    // Pointers held when routing stops end without events. A handler that disables the system
    // while it routes a pointer leaves the clearing to the end of that pass (the pointer in hand
    // stays valid until then).
    if (processing_) clearPointers_ = true;
    else pointers_.clear();
}

void EventSystem::SetSelectedGameObject(Ref<GameObject> go)
{
    if (go.Get() == selected_.Get()) return;
    BaseEventData data;
    // The old object is told while selected_ still names it, and the new one only after selected_
    // has been changed.
    if (selected_) ExecuteEvents::Execute<IDeselectHandler>(*selected_, data, &IDeselectHandler::OnDeselect);
    selected_ = std::move(go);
    if (selected_) ExecuteEvents::Execute<ISelectHandler>(*selected_, data, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const
{
    results.clear();
    // Rebuilt for each raycast, so the stacking follows the hierarchy as it is now; the counter
    // runs on from one root canvas to the next.
    std::map<const GameObject*, int32_t> order;
    int32_t next = 0;
    for (auto& c : detail::UIRegistry().canvases.Live())
        if (c && c->isRootCanvas()) Order(c->transform(), order, next);
    for (auto& g : detail::UIRegistry().graphics.Live()) {
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        auto canvas = g->canvas();
        if (!canvas) continue;
        auto renderer = g->GetComponent<CanvasRenderer>();
        if (renderer && renderer->cull()) continue;
        const Camera* cam = canvas->eventCamera();
        // The plain rectangle test comes first, so the graphic's own Raycast runs only for points
        // inside it.
        if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), screenPoint, cam)) continue;
        if (!g->Raycast(screenPoint, cam)) continue;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(&g->gameObject());
        r.graphic = g;
        r.sortingOrder = canvas->effectiveSortingOrder();
        auto it = order.find(&g->gameObject());
        // A graphic outside every listed root gets -1 and lies below all others of the same
        // sorting order.
        r.depth = it != order.end() ? it->second : -1;
        r.screenPosition = screenPoint;
        r.camera = cam;
        RectTransformUtility::ScreenPointToWorldPointInRectangle(g->rectTransform(), screenPoint, cam, r.worldPosition);
        results.push_back(r);
    }
    // Sorting order outranks depth: order 1 at depth 2 comes before order 0 at depth 50. Full ties
    // keep the order of the graphics list.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPoint) const
{
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results.empty() ? RaycastResult() : results.front();
}

// Records exist only while a pointer is held, so a mouse that hovers without a pressed button
// gives false.
bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const
{
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && static_cast<bool>(it->second.pointerEnter);
}

const PointerEventData* EventSystem::GetPointerData(int32_t pointerId) const
{
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Moves the hover from one object to another, telling only the objects that differ. Going from C
// under B under A to D under A, the shared root is A: C and B get an exit, D gets an enter, and A
// hears nothing.
void EventSystem::EnterExit(PointerEventData& data, GameObject* newEnter)
{
    // Also covers an entered object that has died: hovered still lists its ancestors, which could
    // no longer be reached from it, so they get their exit here.
    if (!newEnter || !data.pointerEnter) {
        for (auto& h : data.hovered)
            if (h) ExecuteEvents::Execute<IPointerExitHandler>(*h, data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = {};
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    GameObject* root = CommonRoot(data.pointerEnter.Get(), newEnter);
    if (data.pointerEnter) {
        // With no shared root the pointer is null and the walk runs to the top of the tree.
        for (Transform* t = &data.pointerEnter->transform(); t && &t->gameObject() != root; t = t->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [&](const Ref<GameObject>& g) { return g.Get() == &t->gameObject(); });
        }
    }
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (Transform* t = &newEnter->transform(); t && &t->gameObject() != root; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(&t->gameObject());
    }
}

void EventSystem::Press(PointerEventData& data)
{
    data.pointerCurrentRaycast = RaycastTop(data.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.camera;
    EnterExit(data, over);
    // The object that took the pointer-down becomes the press target. If none did, the click
    // handler found from the hit object stands in, so an object that handles only clicks can still
    // be clicked.
    Ref<GameObject> pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    data.pointerPress = pressed;
    data.rawPointerPress = over ? Ref<GameObject>(over) : Ref<GameObject>();
    data.clickTime = Time::unscaledTime();
    // Chosen once at the press and kept until release, so the drag goes on when the pointer leaves
    // the object.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            *data.pointerDrag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    // Selecting follows the press: the pressed selectable, or nothing.
    if (pressed.Get() != selected_.Get()) SetSelectedGameObject(pressed);
}

void EventSystem::Move(PointerEventData& data)
{
    data.pointerCurrentRaycast = RaycastTop(data.position);
    EnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
    // Without a drag target a move only updates hovering.
    if (!data.pointerDrag) return;
    // Distance is measured from the press point, not the last position, so ten steps of one pixel
    // in a line reach a threshold of 10.
    if (!data.dragging && data.IsPointerMoving() &&
        ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(pixelDragThreshold),
                        data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(*data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
        // Set after the handler, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    if (data.dragging && data.IsPointerMoving()) {
        // Dragging an object other than the pressed one ends the press: it gets its pointer-up
        // now, and Release will then send neither a click nor a second pointer-up. A button inside
        // a dragged list is therefore not clicked when the finger lifts.
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            if (data.pointerPress)
                ExecuteEvents::Execute<IPointerUpHandler>(*data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.pointerPress = {};
            data.rawPointerPress = {};
        }
        // Tested again because the handlers called above may have destroyed the drag target.
        if (data.pointerDrag) ExecuteEvents::Execute<IDragHandler>(*data.pointerDrag, data, &IDragHandler::OnDrag);
    }
}

void EventSystem::Release(PointerEventData& data, bool click)
{
    data.pointerCurrentRaycast = RaycastTop(data.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (data.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(*data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
    // A click needs the handler under the release point to be the pressed object, so sliding off
    // before letting go cancels it.
    Ref<GameObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (click && data.pointerPress && data.pointerPress.Get() == clickHandler.Get() && data.eligibleForClick) {
        ++data.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(*data.pointerPress, data, &IPointerClickHandler::OnPointerClick);
    } else if (data.pointerDrag && data.dragging && over) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = {};
    data.rawPointerPress = {};
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(*data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
    // Cleared after OnEndDrag, which still sees dragging as true and the drag target in place.
    data.dragging = false;
    data.pointerDrag = {};
    // A null target sends an exit to everything still hovered, since the record is about to be
    // erased.
    EnterExit(data, nullptr);
}

void EventSystem::Process()
{
    // While this is set, OnDisable postpones clearing pointers_, because the routing code holds a
    // reference into it.
    processing_ = true;
    RoutePointers();
    processing_ = false;
    if (clearPointers_) {
        clearPointers_ = false;
        pointers_.clear();
    }
}

void EventSystem::RoutePointers()
{
    const auto& touches = Input::touches();
    for (const Touch& t : touches) {
        // Once a handler has disabled the system, the remaining touches are dropped.
        if (clearPointers_) return;
        PointerEventData& data = pointers_[t.fingerId];
        data.pointerId = t.fingerId;
        // Must come before position is overwritten: moving from x 100 to 130 gives 30. A new touch
        // has no earlier position, so its delta is zero.
        data.delta = t.phase == TouchPhase::Began ? Vector2::zero() : t.position - data.position;
        data.position = t.position;
        switch (t.phase) {
        case TouchPhase::Began:
            Press(data);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(data);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A cancelled touch still gets its pointer-up and end of drag, but no click.
            Release(data, t.phase == TouchPhase::Ended);
            pointers_.erase(t.fingerId);
            break;
        }
    }
    // Any touch suppresses the mouse for this pass, so input reported as both is not routed twice.
    if (!touches.empty()) return;
    // The mouse's left button as pointer -1.
    Vector3 m = Input::mousePosition();
    Vector2 mouse(m.x, m.y);
    // Only a press creates the record for -1, so a button already held when routing began is
    // ignored until it is pressed again.
    if (Input::GetMouseButtonDown(0)) {
        PointerEventData& data = pointers_[-1];
        data.pointerId = -1;
        data.position = mouse;
        Press(data);
    } else if (Input::GetMouseButton(0) && pointers_.count(-1)) {
        PointerEventData& data = pointers_[-1];
        data.delta = mouse - data.position;
        data.position = mouse;
        Move(data);
    } else if (Input::GetMouseButtonUp(0) && pointers_.count(-1)) {
        PointerEventData& data = pointers_[-1];
        data.delta = mouse - data.position;
        data.position = mouse;
        Release(data, true);
        pointers_.erase(-1);
    }
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& d)
{
    // Works on a copy, so a callback can change triggers without disturbing this loop.
    auto entries = triggers;
    for (auto& e : entries)
        if (e.eventID == type && e.callback) e.callback(d);
}

ZANDREL_REFLECT(EventSystem, Behaviour)
{
    setting("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}
ZANDREL_REFLECT(EventTrigger, Behaviour) {}

} // namespace Engine
