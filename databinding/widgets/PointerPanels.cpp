// FocusPanel, SwipePanel, DragPanel and ResizePanel.
#include "databinding/widgets/DragPanel.h"
#include "databinding/widgets/FocusPanel.h"
#include "databinding/widgets/ResizePanel.h"
#include "databinding/widgets/SwipePanel.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Canvas.h"

ZANDREL_REFLECT(FocusPanel, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(SwipePanel, Engine::MonoBehaviour)
{
    using S = SwipePanel;
    setting("angleRange", &S::angleRange);
}
ZANDREL_REFLECT(DragPanel, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(ResizePanel, Engine::MonoBehaviour)
{
    using S = ResizePanel;
    setting("minSize", &S::minSize);
    setting("maxSize", &S::maxSize);
}

namespace {

// Empty when there is no parent or the parent is not a RectTransform, since dynamic_cast gives
// null in both cases. The drag and resize handlers test for this and then do nothing.
Engine::Ref<Engine::RectTransform> ParentRect(const Engine::Component& c)
{
    Engine::Transform* parent = c.transform().parent();
    return Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(parent));
}

// Calling an empty std::function throws, so actions that were not set are skipped here.
void Run(const std::function<void()>& action)
{
    if (action) action();
}

} // namespace

// ---- FocusPanel ----

void FocusPanel::Awake()
{
    // On an object with a plain Transform the cast gives null, and pointer downs then have no
    // effect.
    panel = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(&transform()));
}

void FocusPanel::OnPointerDown(Engine::PointerEventData&)
{
    if (panel) panel->SetAsLastSibling();
}

// ---- SwipePanel ----

void SwipePanel::OnPointerDown(Engine::PointerEventData&)
{
    Run(BeginDragAction);
}

void SwipePanel::OnPointerUp(Engine::PointerEventData&)
{
    Run(EndDragAction);
}

// Clicks have no action of their own; the begin and end actions already run from pointer down and
// up.
void SwipePanel::OnPointerClick(Engine::PointerEventData&) {}

void SwipePanel::OnDrag(Engine::PointerEventData& eventData)
{
    angle = Engine::Vector2::Angle(eventData.delta, Engine::Vector2::right());
    // With angleRange 45, a movement of (-10, 3) has an angle of about 163, above 135, and runs
    // the left action; (10, 3) gives about 17 and runs the right one; (0, 10) gives 90 and runs
    // neither. Both comparisons are strict, so exactly 45 or 135 also runs neither. With a range
    // over 90 the two zones overlap and left wins, because it is tested first.
    if (angle > 180.0f - angleRange)
        Run(LeftRoteAction);
    else if (angle < angleRange)
        Run(RightRoteAction);
}

// ---- DragPanel ----

void DragPanel::Awake()
{
    // If no canvas is found, canvasRectTransform stays as it was. While it is empty, a pointer
    // down still brings the panel to the front but OnDrag moves nothing.
    if (auto canvas = GetComponentInParent<Engine::Canvas>())
        canvasRectTransform =
            Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(&canvas->transform()));
    panelRectTransform = ParentRect(*this);
}

void DragPanel::OnPointerDown(Engine::PointerEventData& eventData)
{
    if (!panelRectTransform) return;
    panelRectTransform->SetAsLastSibling();
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panelRectTransform, eventData.position,
                                                                          eventData.pressEventCamera, pointerOffset))
        pointerOffset = Engine::Vector2::zero();
}

void DragPanel::OnDrag(Engine::PointerEventData& eventData)
{
    if (!panelRectTransform || !canvasRectTransform) return;
    const Engine::Vector2 pointer = ClampToWindow(eventData);
    Engine::Vector2 local;
    if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRectTransform, pointer,
                                                                         eventData.pressEventCamera, local)) {
        // A pointer at (120, 40) in the canvas with an offset of (20, -10) puts the panel at (100,
        // 50). The pointer is in canvas space, the offset in panel space and the result relative
        // to the panel's parent, so the grabbed place follows exactly when the panel is an
        // unscaled, unrotated direct child of the canvas. The local z is reset to 0.
        const Engine::Vector2 p = local - pointerOffset;
        panelRectTransform->SetLocalPosition(Engine::Vector3(p.x, p.y, 0.0f));
    }
}

Engine::Vector2 DragPanel::ClampToWindow(const Engine::PointerEventData& eventData) const
{
    if (!canvasRectTransform) return eventData.position;
    std::array<Engine::Vector3, 4> corners;
    canvasRectTransform->GetWorldCorners(corners);
    // Corner 0 supplies the lower limits and corner 2 the upper ones. With corners (0, 0) and
    // (1920, 1080), a pointer at (2000, -5) becomes (1920, 0). Screen positions are compared with
    // world corners, so the canvas's world units have to match screen pixels.
    return {Engine::Mathf::Clamp(eventData.position.x, corners[0].x, corners[2].x),
            Engine::Mathf::Clamp(eventData.position.y, corners[0].y, corners[2].y)};
}

// ---- ResizePanel ----

void ResizePanel::Awake()
{
    // The component resizes its direct parent, so the handle must sit immediately under the panel.
    rectTransform = ParentRect(*this);
}

void ResizePanel::OnPointerDown(Engine::PointerEventData& eventData)
{
    if (!rectTransform) return;
    rectTransform->SetAsLastSibling();
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform, eventData.position,
                                                                     eventData.pressEventCamera, sourcePointerPosition);
    // Size and pointer place are both taken at the press and stay fixed during the drag. OnDrag
    // works from them each time, so clamping or rounding in one event does not add up over the
    // next ones.
    sourceSize = rectTransform->sizeDelta();
}

void ResizePanel::OnDrag(Engine::PointerEventData& eventData)
{
    if (!rectTransform) return;
    Engine::Vector2 pointer;
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform, eventData.position,
                                                                     eventData.pressEventCamera, pointer);
    const Engine::Vector2 d = pointer - sourcePointerPosition;
    // From a sourceSize of (300, 200), a d of (20, -30) gives (320, 230). With a maxSize of (310,
    // 400) the clamps below reduce that to (310, 230). Each axis is limited separately, so the
    // proportions are not kept.
    Engine::Vector2 size = sourceSize + Engine::Vector2(d.x, -d.y);
    size.x = Engine::Mathf::Clamp(size.x, minSize.x, maxSize.x);
    size.y = Engine::Mathf::Clamp(size.y, minSize.y, maxSize.y);
    rectTransform->SetSizeDelta(size);
}
