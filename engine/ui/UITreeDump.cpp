#include "engine/ui/UITreeDump.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/detail/UIDrawOrder.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace Engine {

namespace {
// Fixed decimals with the trailing zeros (and a bare point) cut; never "-0".
std::string Num(float v, int decimals = 3)
{
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    std::string s = fmt::format("{:.{}f}", static_cast<double>(v), decimals);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string Bool(bool b)
{
    return b ? "true" : "false";
}

std::string Hex(Color c)
{
    Color32 c32 = c;
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c32.r, c32.g, c32.b, c32.a);
}

std::string Quote(const std::string& text)
{
    std::string out = "\"";
    for (char ch : text) {
        auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            out += fmt::format("\\x{:02X}", u);
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

bool Enabled(Component& c)
{
    auto* b = dynamic_cast<Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

// An object a tap is meant for: an enabled click, down or drag handler on it.
bool TakesTaps(const GameObject& go)
{
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (!dynamic_cast<IPointerClickHandler*>(c) && !dynamic_cast<IPointerDownHandler*>(c) &&
            !dynamic_cast<IBeginDragHandler*>(c))
            continue;
        if (Enabled(*c)) return true;
    }
    return false;
}

// "" when a tap at the centre of the object's rect reaches it or something below it; otherwise
// " covered" or " covered=<path of what the raycast meets>".
std::string Covered(const EventSystem& es, const RectTransform& rt)
{
    std::array<Vector3, 4> c;
    rt.GetWorldCorners(c);
    auto canvas = rt.gameObject().GetComponentInParent<Canvas>();
    Vector2 centre =
        RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, (c[0] + c[2]) * 0.5f);
    RaycastResult top = es.RaycastTop(centre);
    if (!top.gameObject) return " covered";
    for (Transform* t = &top.gameObject->transform(); t; t = t->parent())
        if (t == &rt) return "";
    return " covered=" + detail::UIPathOf(*top.gameObject);
}

std::string SelectableValues(Selectable& s)
{
    std::string out = " " + s.GetTypeName();
    if (auto* t = dynamic_cast<Toggle*>(&s)) out += " isOn=" + Bool(t->isOn());
    if (auto* sl = dynamic_cast<Slider*>(&s)) out += " value=" + Num(sl->value());
    if (auto* sb = dynamic_cast<Scrollbar*>(&s)) out += " value=" + Num(sb->value());
    if (auto* d = dynamic_cast<Dropdown*>(&s)) out += " value=" + std::to_string(d->value());
    if (auto* f = dynamic_cast<InputField*>(&s)) out += " text=" + Quote(f->text());
    return out + " interactable=" + Bool(s.IsInteractable());
}

std::string GraphicValues(Graphic& g)
{
    std::string out = " " + g.GetTypeName();
    if (auto* text = dynamic_cast<Text*>(&g)) {
        out += " text=" + Quote(text->text());
    } else if (auto* image = dynamic_cast<Image*>(&g)) {
        const auto& sprite = image->activeSprite();
        out += " sprite=" + (sprite ? sprite->name() : std::string("none"));
        out += " color=" + Hex(image->color());
        if (image->type() == Image::Type::Filled) out += " fill=" + Num(image->fillAmount());
    } else {
        out += " color=" + Hex(g.color());
    }
    if (auto r = g.GetComponent<CanvasRenderer>(); r && r->cull()) out += " culled";
    return out;
}

std::string Line(GameObject& go, const EventSystem* es)
{
    std::string line = detail::UIPathOf(go);
    auto* rt = dynamic_cast<RectTransform*>(&go.transform());
    if (rt) {
        Rect r = detail::ScreenRectOf(*rt);
        line += " rect=" + Num(r.x, 1) + "," + Num(r.y, 1) + "," + Num(r.width, 1) + "," + Num(r.height, 1);
    }
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (!c || !Enabled(*c)) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            line += " Canvas order=" + std::to_string(canvas->effectiveSortingOrder());
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            line += " CanvasGroup alpha=" + Num(group->alpha()) + " interactable=" + Bool(group->interactable()) +
                    " blocksRaycasts=" + Bool(group->blocksRaycasts());
            if (group->ignoreParentGroups()) line += " ignoreParentGroups=true";
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            line += GraphicValues(*g);
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            line += SelectableValues(*s);
        } else if (auto* scroll = dynamic_cast<ScrollRect*>(c)) {
            Vector2 p = scroll->normalizedPosition();
            line += " ScrollRect position=" + Num(p.x) + "," + Num(p.y);
        } else if (dynamic_cast<RectMask2D*>(c)) {
            line += " RectMask2D";
        }
    }
    if (es && rt && TakesTaps(go)) line += Covered(*es, *rt);
    return line;
}
} // namespace

std::string UITreeDump::Capture()
{
    Canvas::ForceUpdateCanvases();
    auto es = EventSystem::current();
    std::string out;
    for (const auto& item : detail::CollectUIDrawOrder()) out += Line(*item.object, es.Get()) + "\n";
    return out;
}

std::string UITreeDump::PathOf(const GameObject& go)
{
    return detail::UIPathOf(go);
}

void UITreeDump::LogWarning(const std::string& heading)
{
    std::string dump = Capture();
    if (dump.empty()) dump = "(no canvas)\n";
    dump.pop_back();
    Debug::LogWarning(heading + "\n" + dump);
}

} // namespace Engine
