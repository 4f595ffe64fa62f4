/*
 * Adjusts rects and anchors outside the normal layout pass. The two layout components put their
 * work off with coroutines that yield first, so it runs after the change that caused it has
 * settled; the safe area component instead polls the screen in Update and compares with the last
 * area it handled.
 */
#include "ui/widgets/LayoutHelpers.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

ContentSizeWithChild::ContentSizeWithChild(const ContentSizeWithChild& other)
    : Engine::Cloneable<ContentSizeWithChild, Engine::MonoBehaviour>(other), horizontal(other.horizontal),
      vertical(other.vertical)
{
}

void ContentSizeWithChild::OnTransformChildrenChanged()
{
    // A change on an inactive object starts no coroutine and is not remembered for later.
    if (!gameObject().activeInHierarchy()) return;
    if (horizontal) StartCoroutine(Fit(0));
    if (vertical) StartCoroutine(Fit(1));
}

void ContentSizeWithChild::SetLayoutHorizontal()
{
    if (horizontal && gameObject().activeInHierarchy()) StartCoroutine(Fit(0));
}

void ContentSizeWithChild::SetLayoutVertical()
{
    if (vertical && gameObject().activeInHierarchy()) StartCoroutine(Fit(1));
}

// Resizes one axis, 0 for width and 1 for height. The layout element is looked up once:
// contentLooked is set even when none is found, so later calls then end without searching again.
Engine::Routine ContentSizeWithChild::Fit(int axis)
{
    co_yield nullptr;
    if (!contentLooked) {
        ui_Content = gameObject().GetComponent<Engine::ILayoutElement>();
        contentLooked = true;
    }
    if (!ui_Content) co_return;
    auto* rect = dynamic_cast<Engine::RectTransform*>(&transform());
    if (!rect) co_return;
    // The element's sizes are computed when asked (there is no separate input pass to run).
    if (axis == 0)
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, ui_Content->preferredWidth());
    else
        rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, ui_Content->preferredHeight());
}

void DelaySetHorizontalLayout::OnEnable()
{
    // The override replaces the group's own enabling step, so that has to be called here.
    Engine::HorizontalLayoutGroup::OnEnable();
    StartCoroutine(DelaySetLayout());
}

Engine::Routine DelaySetHorizontalLayout::DelaySetLayout()
{
    co_yield nullptr;
    co_yield nullptr;
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&transform()))
        Engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void SetCanvasBounds::Update()
{
    const Engine::Rect safeArea = Engine::Screen::safeArea();
    if (safeArea == lastSafeArea) return;
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    if (w > 0.0f && h > 0.0f) {
        // Anchors are fractions of the screen: on 1000 x 2000 pixels a safe area at (0, 100) of
        // 1000 x 1800 gives min (0, 0.05) and max (1, 0.95).
        const Engine::Vector2 min(safeArea.x / w, safeArea.y / h);
        const Engine::Vector2 max((safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h);
        for (const auto& panel : panels) {
            if (!panel) continue;
            panel->SetAnchorMin(min);
            panel->SetAnchorMax(max);
        }
    }
    lastSafeArea = safeArea;
}

ZANDREL_REFLECT(ContentSizeWithChild, Engine::MonoBehaviour)
{
    setting("horizontal", &ContentSizeWithChild::horizontal);
    setting("vertical", &ContentSizeWithChild::vertical);
}

ZANDREL_REFLECT(DelaySetHorizontalLayout, Engine::HorizontalLayoutGroup) {}

ZANDREL_REFLECT(SetCanvasBounds, Engine::MonoBehaviour)
{
    setting("panels", &SetCanvasBounds::panels);
}
