#pragma once
// A small screen for the dump and snapshot tests, on a 400 x 300 screen:
//   Background (sorting order -1): a dark image over the whole screen;
//   Canvas: Panel (blue, 20,20 360x260) with Title (text "Garage"), Fuel (an atlas sprite filled to
//   a quarter), Sound (a toggle, off), Play (a button that Popup covers), Shop (a group that is not
//   interactable) with Buy (a button), Slots with two children named "Slot" (one tinted), and
//   Clip (a RectMask2D) with a red bar twice as wide as it; Popup (half-transparent black).
#include "UiTestSupport.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>

namespace UiTest {

struct SampleScreen {
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Text> title;
    Engine::Ref<Engine::Image> fuel;
    Engine::Ref<Engine::Toggle> sound;
    Engine::Ref<Engine::Button> play;
    Engine::Ref<Engine::Image> popup;
    Engine::Ref<Engine::Button> buy;
    Engine::Ref<Engine::Image> clipped;
};

inline Engine::Ref<Engine::Image> AddImage(Engine::Transform& parent, const std::string& name, Engine::Vector2 size,
                                           Engine::Vector2 at, Engine::Color color)
{
    auto image = AddRect(parent, name, size, at)->gameObject().AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

inline SampleScreen MakeSampleScreen()
{
    using namespace Engine;
    SampleScreen s;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    s.canvas = MakeCanvas("Canvas");
    Screen::SetResolution(400, 300);
    Transform& root = s.canvas->rectTransform();

    auto panel = AddImage(root, "Panel", {360, 260}, {}, Color(0.2f, 0.4f, 0.8f, 1.0f));
    Transform& p = panel->rectTransform();
    s.title = AddRect(p, "Title", {300, 40}, {0, 100})->gameObject().AddComponent<Text>("Garage");
    s.title->SetFontSize(32);
    s.title->SetAlignment(TextAnchor::MiddleCenter);
    s.fuel = AddImage(p, "Fuel", {200, 20}, {0, 60}, Color(1.0f, 0.5f, 0.0f, 1.0f));
    s.fuel->SetSprite(std::make_shared<Sprite>("bar", nullptr, SpriteGeometry()));
    s.fuel->SetType(Image::Type::Filled);
    s.fuel->SetFillMethod(Image::FillMethod::Horizontal);
    s.fuel->SetFillAmount(0.25f);
    auto sound = AddImage(p, "Sound", {60, 30}, {-100, 10}, Color::white());
    s.sound = sound->gameObject().AddComponent<Toggle>();
    s.sound->SetIsOn(false);
    s.play = AddImage(p, "Play", {120, 40}, {0, -50}, Color::green())->gameObject().AddComponent<Button>();
    auto shop = AddRect(p, "Shop", {100, 30}, {110, 10});
    shop->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);
    s.buy = AddImage(*shop, "Buy", {100, 30}, {}, Color::white())->gameObject().AddComponent<Button>();
    auto slots = AddRect(p, "Slots", {100, 20}, {-110, -100});
    AddImage(*slots, "Slot", {40, 20}, {-30, 0}, Color::white());
    AddImage(*slots, "Slot", {40, 20}, {30, 0}, Color::yellow());
    auto clip = AddRect(p, "Clip", {60, 20}, {110, -100});
    clip->gameObject().AddComponent<RectMask2D>();
    s.clipped = AddImage(*clip, "Bar", {120, 20}, {30, 0}, Color::red());
    s.popup = AddImage(root, "Popup", {140, 60}, {0, -50}, Color(0, 0, 0, 0.5f));

    // Made after Canvas but drawn first: its sorting order is lower.
    auto back = GameObject::Create("Background");
    back->AddComponent<RectTransform>();
    back->AddComponent<Canvas>()->SetSortingOrder(-1);
    auto backImage = AddImage(back->transform(), "Fill", {400, 300}, {}, Color(0.1f, 0.1f, 0.1f, 1.0f));
    backImage->SetRaycastTarget(false);
    return s;
}

} // namespace UiTest
