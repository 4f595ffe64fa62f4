#include "engine/ui/UIDriver.h"

#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITreeDump.h"

#include <map>

namespace Engine {

namespace {
std::map<int32_t, Vector2>& Fingers()
{
    static auto* m = new std::map<int32_t, Vector2>();
    return *m;
}
} // namespace

bool UIDriver::ScreenPointOf(const std::string& name, Vector2& point)
{
    auto go = GameObject::Find(name);
    if (!go) return false;
    auto* rt = dynamic_cast<RectTransform*>(&go->transform());
    if (!rt) return false;
    std::array<Vector3, 4> c;
    rt->GetWorldCorners(c);
    Vector3 centre = (c[0] + c[2]) * 0.5f;
    auto canvas = go->GetComponentInParent<Canvas>();
    point = RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, centre);
    return true;
}

bool UIDriver::IsReachable(const std::string& name)
{
    Vector2 p;
    auto es = EventSystem::current();
    if (!es || !ScreenPointOf(name, p)) return false;
    Canvas::ForceUpdateCanvases();
    RaycastResult top = es->RaycastTop(p);
    auto target = GameObject::Find(name);
    for (Transform* t = top.gameObject ? &top.gameObject->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == target.Get()) return true;
    return false;
}

bool UIDriver::Press(const std::string& name, int32_t finger)
{
    Vector2 p;
    if (!ScreenPointOf(name, p)) {
        Debug::LogWarning("UIDriver: no widget named '" + name + "'");
        UITreeDump::LogWarning("UIDriver: the screen when '" + name + "' was not found:");
        return false;
    }
    if (!IsReachable(name)) {
        Debug::LogWarning("UIDriver: '" + name + "' is covered or not a raycast target");
        UITreeDump::LogWarning("UIDriver: the screen when '" + name + "' could not be pressed:");
        return false;
    }
    Input::BeginTouch(finger, p);
    Fingers()[finger] = p;
    return true;
}

void UIDriver::MoveTo(int32_t finger, Vector2 point)
{
    Input::MoveTouch(finger, point);
    Fingers()[finger] = point;
}

void UIDriver::Release(int32_t finger)
{
    auto it = Fingers().find(finger);
    if (it == Fingers().end()) {
        Input::EndTouch(finger);
        return;
    }
    Input::EndTouch(finger, it->second);
    Fingers().erase(it);
}

bool UIDriver::Tap(const std::string& name, float dt)
{
    if (!Press(name)) return false;
    EngineLoop::Step(dt);
    Release();
    EngineLoop::Step(dt);
    return true;
}

bool UIDriver::Drag(const std::string& name, Vector2 offset, int32_t frames, float dt)
{
    if (!Press(name)) return false;
    EngineLoop::Step(dt);
    Vector2 start = Fingers()[0];
    frames = frames < 1 ? 1 : frames;
    for (int32_t i = 1; i <= frames; ++i) {
        MoveTo(0, start + offset * (static_cast<float>(i) / static_cast<float>(frames)));
        EngineLoop::Step(dt);
    }
    Release();
    EngineLoop::Step(dt);
    return true;
}

} // namespace Engine
