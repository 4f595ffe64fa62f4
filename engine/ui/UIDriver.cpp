/*
 * Finds widgets by path or by shown text and injects touches on them through Input. A path is
 * split and walked to an object. The object's rect is then narrowed by masks and the screen to a
 * press point, and a raycast there decides whether a press would reach it. A touch begins only
 * once those checks find no obstacle; otherwise the reason is logged and kept for lastFailure().
 * The last point injected for a finger is kept in a shared map, so a press must come before the
 * drag or release that reads it. Tap, Drag and StepUntil also step the engine between inputs.
 */
#include "engine/ui/UIDriver.h"

#include "engine/Component.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITreeDump.h"
#include "engine/ui/detail/UIRegistry.h"

#include <map>
#include <optional>
#include <vector>

namespace Engine {

namespace {
// The last point injected for each finger that is down. Drag takes its start from here, and
// Release ends the touch where the finger last was.
std::map<int32_t, Vector2>& Fingers()
{
    // Allocated once and not deleted, so the map stays usable while other statics are being
    // destroyed at exit.
    static auto* m = new std::map<int32_t, Vector2>();
    return *m;
}

std::string& LastFailure()
{
    static auto* s = new std::string();
    return *s;
}

// The one place a driver failure is reported: the reason, then the screen as the dump shows it
// ("the screen when '<what>' was not found:" or "... could not be pressed:").
bool ReportFailure(const std::string& why, const std::string& what, bool missing)
{
    // Stored before logging. The function returns false in every case, so a caller can report and
    // fail in one return statement.
    LastFailure() = why;
    Debug::LogWarning("UIDriver: " + why);
    UITreeDump::LogWarning("UIDriver: the screen when " + what +
                           (missing ? " was not found:" : " could not be pressed:"));
    return false;
}

// ---- paths ----

struct Path {
    std::vector<std::string> segments;
    bool rootOnly = false;
    bool valid = false;
};

// Splits at '/' and leaves valid false for any empty segment. "/A/B" gives rootOnly with A and B,
// while "", "/", "A//B" and "A/" are not paths.
Path SplitPath(const std::string& text)
{
    Path p;
    size_t start = 0;
    if (!text.empty() && text.front() == '/') {
        p.rootOnly = true;
        start = 1;
    }
    // The <= lets a trailing slash take one more turn: for "A/" start is 2, equal to the size, so
    // the empty segment is seen and the path refused.
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        if (end == start) return p; // an empty segment
        p.segments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    p.valid = !p.segments.empty();
    return p;
}

// "#N": the index N (a few digits).
std::optional<size_t> IndexSegment(const std::string& s)
{
    // At most nine digits fit after the '#', so n cannot overflow. "#12" gives 1 * 10 + 2 = 12;
    // "#" and "#2a" are not indices and are matched as names.
    if (s.size() < 2 || s.size() > 10 || s.front() != '#') return std::nullopt;
    size_t n = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        n = n * 10 + static_cast<size_t>(s[i] - '0');
    }
    return n;
}

// The position in this list is what "#N" counts. With children A (inactive), B and C, "#0" is B
// and "#1" is C.
std::vector<GameObject*> ActiveChildren(const GameObject& go)
{
    std::vector<GameObject*> out;
    for (Transform* c : go.transform().children())
        if (c->gameObject().activeInHierarchy() && !c->gameObject().IsDestroyed()) out.push_back(&c->gameObject());
    return out;
}

// The result of a path search. When found is null, matched is smaller than the number of segments,
// because Walk returns an object as soon as it gets past the last one.
struct Lookup {
    GameObject* found = nullptr;
    // The longest prefix that resolved, for the report.
    size_t matched = 0;
};

// Matches segment i among the active children of go and recurses for the rest. A dead end returns
// null, so the caller's loop goes on to the next child of the same name; matched keeps the deepest
// point reached over all attempts.
GameObject* Walk(GameObject& go, const Path& path, size_t i, Lookup& look)
{
    look.matched = std::max(look.matched, i);
    if (i == path.segments.size()) return &go;
    const std::string& seg = path.segments[i];
    auto children = ActiveChildren(go);
    // An index picks one child and there is nothing else to try. A child whose own name looks like
    // "#2" cannot be reached by that name.
    if (auto index = IndexSegment(seg)) {
        if (*index >= children.size()) return nullptr;
        return Walk(*children[*index], path, i + 1, look);
    }
    for (GameObject* c : children)
        if (c->name() == seg)
            if (GameObject* r = Walk(*c, path, i + 1, look)) return r;
    return nullptr;
}

// Tries each object bearing the first name until the rest of the path resolves below one of them.
// An index in first place is refused, since it has no parent whose children it could count.
Lookup Resolve(const std::string& text)
{
    Lookup look;
    Path path = SplitPath(text);
    if (!path.valid || IndexSegment(path.segments.front())) return look;
    // Returning true goes on to the next object and false ends the search, so an object whose
    // subtree lacks the rest of the path does not hide a later one of the same name.
    detail::ForEachLoadedObject(false, [&](GameObject& go) {
        if (go.name() != path.segments.front()) return true;
        if (path.rootOnly && go.transform().parent()) return true;
        look.found = Walk(go, path, 1, look);
        return look.found == nullptr;
    });
    return look;
}

// Rebuilds the reason from the path and the depth reached. For "Shop/List/Buy" with matched 2 it
// says that there is no active 'Buy' under 'Shop/List'. Call it only for a failed lookup: after a
// success segments[matched] would lie past the end.
std::string Missing(const std::string& text, const Lookup& look)
{
    Path path = SplitPath(text);
    if (!path.valid) return "'" + text + "' is not a path";
    if (IndexSegment(path.segments.front())) return "'" + text + "' starts with an index, not a name";
    if (look.matched == 0) return "no active object named '" + path.segments.front() + "' (path '" + text + "')";
    std::string prefix;
    for (size_t i = 0; i < look.matched; ++i) prefix += (i ? "/" : "") + path.segments[i];
    return "nothing at '" + text + "': no active '" + path.segments[look.matched] + "' under '" + prefix + "'";
}

// ---- shown text ----

bool Shows(const GameObject& go, const std::string& text)
{
    if (auto t = go.GetComponent<Text>(); t && t->isActiveAndEnabled() && t->text() == text) return true;
    if (auto f = go.GetComponent<InputField>(); f && f->isActiveAndEnabled() && f->text() == text) return true;
    return false;
}

// Depth first, parent before children and siblings in order, so the first match is the topmost one
// in the hierarchy. An inactive object ends its whole branch.
GameObject* FindShowing(GameObject& go, const std::string& text)
{
    if (!go.activeInHierarchy() || go.IsDestroyed()) return nullptr;
    if (Shows(go, text)) return &go;
    for (GameObject* c : ActiveChildren(go))
        if (GameObject* r = FindShowing(*c, text)) return r;
    return nullptr;
}

// ---- where a press lands ----

bool Inside(const GameObject& target, const GameObject* hit)
{
    // Climbs from the hit to the root looking for the target, so a hit on a button's label counts
    // as a hit on the button. A null hit gives false.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

// The axis-aligned box around the four projected corners. For a rotated widget it is larger than
// the widget itself. Without a canvas the camera passed on is null.
Rect ScreenRect(const RectTransform& rt)
{
    std::array<Vector3, 4> c;
    rt.GetWorldCorners(c);
    auto canvas = rt.gameObject().GetComponentInParent<Canvas>();
    const Camera* cam = canvas ? canvas->eventCamera() : nullptr;
    Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector3& p : c) {
        Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, p);
        mn = Vector2(Mathf::Min(mn.x, s.x), Mathf::Min(mn.y, s.y));
        mx = Vector2(Mathf::Max(mx.x, s.x), Mathf::Max(mx.y, s.y));
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

// Where a press would go and what prevents it. The point is meant for pressing only when clippedBy
// is empty and offScreen is false.
struct Placement {
    Vector2 point;
    // The mask that leaves nothing of the widget visible (empty when some of it shows).
    std::string clippedBy;
    // Nothing of the widget's visible part lies on the screen.
    bool offScreen = false;
};

Rect ScreenBounds()
{
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// The widget's rect on the screen less what the masks above it and the screen's edges hide.
Placement Place(const RectTransform& rt)
{
    Rect visible = ScreenRect(rt);
    // Starts from the centre of the whole rect, which remains the point when a mask hides
    // everything or the rect misses the screen.
    Placement out{visible.center(), {}};
    auto onScreen = [&] {
        const Rect screen = ScreenBounds();
        // Written as negated comparisons so that a NaN size also takes this branch.
        if (!(visible.width > 0.0f) || !(visible.height > 0.0f)) {
            // A rect without area (a container sized by its children) is pressed at its point.
            const Vector2 c = visible.center();
            out.offScreen = c.x < screen.xMin() || c.x > screen.xMax() || c.y < screen.yMin() || c.y > screen.yMax();
            return;
        }
        // The point is the centre of what remains: on a screen 800 wide, a rect from x 700 to 900
        // keeps 700 to 800 and is pressed at 750.
        Rect inside;
        if (!detail::IntersectRects(visible, screen, inside)) {
            out.offScreen = true;
            return;
        }
        out.point = inside.center();
    };
    if (!rt.parent()) {
        onScreen();
        return out;
    }
    // Starts at the parent, so a mask on the widget itself does not clip it. Each mask narrows
    // visible in place, and the first one that leaves nothing is named and ends the walk.
    detail::ForEachComponentUpToSortingCanvas(*rt.parent(), [&](Component& c) {
        std::optional<Rect> clip;
        auto* maskRect = dynamic_cast<RectTransform*>(&c.transform());
        if (auto* m = dynamic_cast<RectMask2D*>(&c); m && m->isActiveAndEnabled() && maskRect)
            clip = ScreenRect(*maskRect);
        // A mask whose graphic is not showing gives an empty rect, which hides everything below
        // it.
        if (auto* m = dynamic_cast<Mask*>(&c); m && m->MaskEnabled() && maskRect)
            clip = m->graphic()->isActiveAndEnabled() ? ScreenRect(*maskRect) : Rect();
        if (!clip) return true;
        if (!detail::IntersectRects(visible, *clip, visible)) {
            out.clippedBy = c.gameObject().name();
            return false;
        }
        return true;
    });
    // The screen's edges are applied to what the masks left, and only if something was left; a
    // clipped widget is reported as clipped even when it is off the screen too.
    if (out.clippedBy.empty()) onScreen();
    return out;
}

// The first enabled canvas group at or above the object failing the test, by name.
template <class F> std::string GroupWhere(const GameObject& go, F fails)
{
    // A group that ignores its parents ends the climb, but only after the other groups on the same
    // object have been tested, as they apply at the same level.
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (fails(*g)) return t->gameObject().name();
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    return {};
}

// Why a press at the widget would not reach it (empty when it would); sets the point it would use.
std::string Obstacle(GameObject& target, const std::string& what, bool needInteractable, Vector2& point)
{
    // The checks run from geometry to routing, and the first failure is the one reported. The
    // point is set once the target is known to have a RectTransform, also when a later check
    // fails.
    auto* rt = dynamic_cast<RectTransform*>(&target.transform());
    if (!rt) return what + " is not a UI object (no RectTransform)";
    Placement place = Place(*rt);
    point = place.point;
    if (!place.clippedBy.empty()) return what + " is clipped by the mask on '" + place.clippedBy + "'";
    if (place.offScreen) {
        const Rect r = ScreenRect(*rt);
        return what + " is off screen (at " + std::to_string(static_cast<int>(point.x)) + "," +
               std::to_string(static_cast<int>(point.y)) + ", " + std::to_string(static_cast<int>(r.width)) + "x" +
               std::to_string(static_cast<int>(r.height)) + "; the screen is " + std::to_string(Screen::width()) + "x" +
               std::to_string(Screen::height()) + ")";
    }
    auto es = EventSystem::current();
    if (!es) return "no enabled EventSystem to route a press on " + what;
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    es->RaycastAll(point, hits);
    const GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    if (!Inside(target, top)) {
        // Tells two failures apart: the target appears further down the hit list, so something
        // lies over it, or it is not in the list at all and the raycast ignores it.
        bool underneath = false;
        for (const auto& h : hits) underneath = underneath || Inside(target, h.gameObject.Get());
        if (underneath) return what + " is covered by '" + top->name() + "'";
        std::string group = GroupWhere(target, [](const CanvasGroup& g) { return !g.blocksRaycasts(); });
        if (!group.empty()) return what + " is in the canvas group on '" + group + "', which blocks no raycasts";
        if (top) return what + " is not a raycast target at its point ('" + top->name() + "' would get the touch)";
        return what + " is not a raycast target at its point";
    }
    if (!needInteractable) return {};
    // Starts from the object hit, not from the target, because the click goes to the nearest
    // handler at or above the hit. Top is not null here, since Inside returned true. A target
    // without any click handler passes.
    auto handler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(const_cast<GameObject*>(top));
    auto selectable = handler ? handler->GetComponent<Selectable>() : Ref<Selectable>();
    if (selectable && !selectable->IsInteractable()) {
        if (!selectable->interactable()) return what + " is not interactable";
        std::string group = GroupWhere(*handler, [](const CanvasGroup& g) { return !g.interactable(); });
        return what + " is not interactable (the canvas group on '" + group + "' is not)";
    }
    return {};
}

// Both ways of pressing end here. The obstacle check comes before BeginTouch, so a refused press
// leaves Input and the finger map untouched.
bool PressObject(GameObject& target, const std::string& what, int32_t finger, bool needInteractable)
{
    Vector2 p;
    std::string why = Obstacle(target, what, needInteractable, p);
    if (!why.empty()) return ReportFailure(why, what, false);
    Input::BeginTouch(finger, p);
    Fingers()[finger] = p;
    return true;
}

bool PressPath(const std::string& path, int32_t finger, bool needInteractable)
{
    Lookup look = Resolve(path);
    if (!look.found) return ReportFailure(Missing(path, look), "'" + path + "'", true);
    return PressObject(*look.found, "'" + path + "'", finger, needInteractable);
}
} // namespace

Ref<GameObject> UIDriver::Find(const std::string& path)
{
    return Ref<GameObject>(Resolve(path).found);
}

Ref<GameObject> UIDriver::FindText(const std::string& text, const std::string& under)
{
    // A scope that does not resolve gives an empty result and does not fall back to searching
    // every scene.
    if (!under.empty()) {
        GameObject* scope = Resolve(under).found;
        return Ref<GameObject>(scope ? FindShowing(*scope, text) : nullptr);
    }
    GameObject* found = nullptr;
    detail::ForEachLoadedObject(false, [&](GameObject& go) {
        // Only roots are searched from here, because FindShowing already descends through the
        // whole subtree.
        if (go.transform().parent()) return true;
        found = FindShowing(go, text);
        return found == nullptr;
    });
    return Ref<GameObject>(found);
}

bool UIDriver::ScreenPointOf(const std::string& path, Vector2& point)
{
    GameObject* go = Resolve(path).found;
    auto* rt = go ? dynamic_cast<RectTransform*>(&go->transform()) : nullptr;
    if (!rt) return false;
    Placement place = Place(*rt);
    // Falls back to the centre of the unmasked rect, so true means that the widget exists, not
    // that a press there would reach it.
    point = place.clippedBy.empty() && !place.offScreen ? place.point : ScreenRect(*rt).center();
    return true;
}

// Skips the interactable test, so a disabled button can still count as reachable. The reason is
// built and dropped, and lastFailure() keeps its value.
bool UIDriver::IsReachable(const std::string& path)
{
    GameObject* go = Resolve(path).found;
    Vector2 p;
    return go && Obstacle(*go, "'" + path + "'", false, p).empty();
}

bool UIDriver::Press(const std::string& path, int32_t finger)
{
    return PressPath(path, finger, true);
}

// Presses the click handler at or above the text, and the obstacle check is then made on that
// handler. The press lands at the handler's visible centre, which need not be on the text.
bool UIDriver::PressText(const std::string& text, const std::string& under, int32_t finger)
{
    std::string what = "the text '" + text + "'" + (under.empty() ? "" : " under '" + under + "'");
    auto shown = FindText(text, under);
    if (!shown) return ReportFailure("nothing shows " + what, what, true);
    auto clickable = ExecuteEvents::GetEventHandler<IPointerClickHandler>(shown.Get());
    if (!clickable) return ReportFailure("nothing clickable at or above " + what, what, false);
    return PressObject(*clickable, "'" + clickable->name() + "' (showing '" + text + "')", finger, true);
}

void UIDriver::MoveTo(int32_t finger, Vector2 point)
{
    Input::MoveTouch(finger, point);
    Fingers()[finger] = point;
}

void UIDriver::Release(int32_t finger)
{
    auto it = Fingers().find(finger);
    // A finger with no recorded point is ended without a position.
    if (it == Fingers().end()) {
        Input::EndTouch(finger);
        return;
    }
    // The stored point is read before the entry is erased, since erasing invalidates the iterator.
    Input::EndTouch(finger, it->second);
    Fingers().erase(it);
}

bool UIDriver::Tap(const std::string& path, float dt)
{
    if (!Press(path)) return false;
    // The frame between press and release lets the touch be routed as held; without it both would
    // be injected before the same step.
    EngineLoop::Step(dt);
    Release();
    EngineLoop::Step(dt);
    return true;
}

bool UIDriver::TapText(const std::string& text, const std::string& under, float dt)
{
    if (!PressText(text, under)) return false;
    EngineLoop::Step(dt);
    Release();
    EngineLoop::Step(dt);
    return true;
}

bool UIDriver::Drag(const std::string& path, Vector2 offset, int32_t frames, float dt)
{
    if (!PressPath(path, 0, false)) return false;
    EngineLoop::Step(dt);
    Vector2 start = Fingers()[0];
    // At least one move, which also keeps the division below from being by zero.
    frames = frames < 1 ? 1 : frames;
    for (int32_t i = 1; i <= frames; ++i) {
        // Each position is computed from the start, so rounding does not add up and the last move
        // lands on the full offset: 100 in 5 frames gives 20, 40, 60, 80, 100.
        MoveTo(0, start + offset * (static_cast<float>(i) / static_cast<float>(frames)));
        EngineLoop::Step(dt);
    }
    Release();
    EngineLoop::Step(dt);
    return true;
}

// An empty predicate gives false without stepping. With maxFrames of zero or less the predicate is
// tested once and no frame runs.
bool UIDriver::StepUntil(const std::function<bool()>& predicate, int32_t maxFrames, float dt)
{
    if (!predicate) return false;
    if (predicate()) return true;
    for (int32_t i = 0; i < maxFrames; ++i) {
        EngineLoop::Step(dt);
        if (predicate()) return true;
    }
    return false;
}

void UIDriver::PressBack()
{
    Input::PressKey(kBackKey);
    Input::ReleaseKey(kBackKey);
}

// Refers to the stored string itself, so a held reference changes with the next failure. A later
// success does not clear it.
const std::string& UIDriver::lastFailure()
{
    return LastFailure();
}

} // namespace Engine
