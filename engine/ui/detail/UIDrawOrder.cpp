/*
 * Lists the objects of the enabled canvases in drawing order and computes their screen boxes and
 * paths. CollectUIDrawOrder walks down from each enabled root canvas and then sorts by the sorting
 * order stored in each item. ScreenRectOf and UIPathOf work on a single object and do not need
 * that list.
 */
#include "engine/ui/detail/UIDrawOrder.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Engine::detail {

namespace {
void Collect(Transform& t, Canvas* canvas, std::vector<UIDrawItem>& out)
{
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.IsDestroyed()) return;
    if (auto own = go.GetComponent<Canvas>()) {
        // Returning here drops the whole subtree, including any enabled canvas deeper down.
        if (!own->isActiveAndEnabled()) return;
        canvas = own.Get();
    }
    // Parents are added before their children, so children are drawn over them. The order comes
    // from the nearest canvas, which lets a nested canvas move away from its surroundings in the
    // sort.
    out.push_back({&go, canvas, canvas->effectiveSortingOrder()});
    for (Transform* c : t.children()) Collect(*c, canvas, out);
}
} // namespace

std::vector<UIDrawItem> CollectUIDrawOrder()
{
    std::vector<UIDrawItem> out;
    // Nested canvases are reached through their root; starting from them as well would list their
    // objects twice.
    for (auto& c : UIRegistry().canvases.Live())
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) Collect(c->transform(), c.Get(), out);
    // Stability matters: items of equal order keep the hierarchy order of the walk.
    std::stable_sort(out.begin(), out.end(),
                     [](const UIDrawItem& a, const UIDrawItem& b) { return a.sortingOrder < b.sortingOrder; });
    return out;
}

Rect ScreenRectOf(const RectTransform& rect)
{
    std::array<Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    auto canvas = rect.gameObject().GetComponentInParent<Canvas>();
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    Vector2 mn(0, 0), mx(0, 0);
    for (size_t i = 0; i < corners.size(); ++i) {
        Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, corners[i]);
        // The first corner replaces the initial (0, 0), which would otherwise stretch the box to
        // the screen's origin.
        mn = i == 0 ? p : Vector2(std::min(mn.x, p.x), std::min(mn.y, p.y));
        mx = i == 0 ? p : Vector2(std::max(mx.x, p.x), std::max(mx.y, p.y));
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

std::string UIPathOf(const GameObject& go)
{
    std::vector<std::string> segments;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const Transform* parent = t->parent();
        std::string segment = t->gameObject().name();
        if (parent) {
            int32_t index = 0, mine = -1, sameName = 0;
            // Inactive namesakes count too: a plain name finds the first child of that name.
            for (const Transform* c : parent->children()) {
                if (c->gameObject().name() == segment) ++sameName;
                if (!c->gameObject().activeSelf()) continue;
                if (c == t) mine = index;
                ++index;
            }
            // The index counts the active siblings of every name: the active children Title, Row,
            // Row give "Title", "#1" and "#2". An inactive object has no such index and keeps its
            // name.
            if (sameName > 1 && mine >= 0) segment = fmt::format("#{}", mine);
        }
        segments.push_back(std::move(segment));
    }
    std::string path;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += *it;
    }
    return path;
}

} // namespace Engine::detail
