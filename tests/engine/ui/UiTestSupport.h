#pragma once
// UI test helpers: a canvas on the default screen and rect children placed on it.
#include "../EngineTestFixture.h"
#include "../MathAssertions.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace UiTest {

inline Engine::Ref<Engine::RectTransform> AddRect(Engine::Transform& parent, const std::string& name,
                                                  Engine::Vector2 size, Engine::Vector2 anchored = {})
{
    auto go = Engine::GameObject::Create(name);
    auto rt = go->AddComponent<Engine::RectTransform>();
    rt->SetParent(&parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchored);
    return rt;
}

// An overlay canvas on a 1000 x 500 screen: world units are pixels, (0, 0) the bottom-left.
inline Engine::Ref<Engine::Canvas> MakeCanvas(const std::string& name = "Canvas", int32_t order = 0)
{
    Engine::Screen::SetResolution(1000, 500);
    auto go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::RectTransform>();
    auto c = go->AddComponent<Engine::Canvas>();
    c->SetSortingOrder(order);
    return c;
}

// A fresh engine with an event system and MakeCanvas's canvas.
class CanvasFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        MakeScene();
    }
    // The event system and the canvas (again, after an EngineLoop::Reset).
    void MakeScene()
    {
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        canvas = MakeCanvas();
    }
    Engine::Ref<Engine::Canvas> canvas;
};

} // namespace UiTest
