/*
 * Turns the UI on the screen into text, one line per object. Capture refreshes the canvases, takes
 * the objects in drawing order and hands each to Line, which starts with the path and rect and
 * then lets helpers append the values of the enabled components to the same string. Last on the
 * line comes the result of a raycast at the object's centre, for objects that handle taps. The
 * helpers keep no state between calls, and LogWarning builds its message from Capture.
 */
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
#include <string_view>

namespace Engine {

namespace {
// Fixed decimals with the trailing zeros (and a bare point) cut; never "-0".
std::string Num(float v, int decimals = 3)
{
    // Infinities and NaN have no decimals to trim, so they return before the formatting.
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    std::string s = fmt::format("{:.{}f}", static_cast<double>(v), decimals);
    // Trimming depends on a point being present: with decimals 0, "100" would otherwise lose its
    // zeros and become "1".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        // 2.5 is formatted as "2.500" and ends as "2.5"; 3 becomes "3." after the zeros go and
        // loses the point here.
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.0001 is formatted as "-0.000" and trimmed to "-0", which would
    // read as different from a plain zero.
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
        // Unsigned, a UTF-8 byte of 0x80 or more passes through unescaped. A plain char may be
        // signed, and such a byte would then be negative and count as a control character.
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
    // A component that is not a Behaviour has no enabled state to ask for and counts as enabled.
    auto* b = dynamic_cast<Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

// An object a tap is meant for: an enabled click, down or drag handler on it.
bool TakesTaps(const GameObject& go)
{
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        // A null component fails these casts as well and is skipped, so Enabled gets a valid
        // reference.
        if (!dynamic_cast<IPointerClickHandler*>(c) && !dynamic_cast<IPointerDownHandler*>(c) &&
            !dynamic_cast<IBeginDragHandler*>(c))
            continue;
        if (Enabled(*c)) return true;
    }
    return false;
}

// Appends " key=value".
void Field(std::string& out, std::string_view key, std::string_view value)
{
    out += ' ';
    out += key;
    out += '=';
    out += value;
}

// Appends " <type name>".
void Kind(std::string& out, const Object& o)
{
    out += ' ';
    out += o.GetTypeName();
}

// Appends nothing when a tap at the centre of the object's rect reaches it or something below it;
// otherwise " covered" or " covered=<path of what the raycast meets>".
void Covered(std::string& out, const EventSystem& es, const RectTransform& rt)
{
    std::array<Vector3, 4> c;
    rt.GetWorldCorners(c);
    auto canvas = rt.gameObject().GetComponentInParent<Canvas>();
    // Corners 0 and 2 are diagonally opposite, so half their sum is the centre even when the rect
    // is rotated. Without a canvas above, the point is converted with a null camera.
    Vector2 centre =
        RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, (c[0] + c[2]) * 0.5f);
    RaycastResult top = es.RaycastTop(centre);
    if (!top.gameObject) {
        out += " covered";
        return;
    }
    // Climbing from the hit object lets a descendant stand for its ancestor: if a label inside a
    // button takes the ray, the button still counts as reached.
    for (Transform* t = &top.gameObject->transform(); t; t = t->parent())
        if (t == &rt) return;
    Field(out, "covered", detail::UIPathOf(*top.gameObject));
}

void SelectableValues(std::string& out, Selectable& s)
{
    Kind(out, s);
    // Separate tests, not a chain: a selectable that matches none of them shows just its type name
    // and the interactable value.
    if (auto* t = dynamic_cast<Toggle*>(&s)) Field(out, "isOn", Bool(t->isOn()));
    if (auto* sl = dynamic_cast<Slider*>(&s)) Field(out, "value", Num(sl->value()));
    if (auto* sb = dynamic_cast<Scrollbar*>(&s)) Field(out, "value", Num(sb->value()));
    if (auto* d = dynamic_cast<Dropdown*>(&s)) Field(out, "value", std::to_string(d->value()));
    if (auto* f = dynamic_cast<InputField*>(&s)) Field(out, "text", Quote(f->text()));
    Field(out, "interactable", Bool(s.IsInteractable()));
}

void GraphicValues(std::string& out, Graphic& g)
{
    Kind(out, g);
    // Text and Image are tried before the general case because they are graphics too and would
    // otherwise lose their own fields. A text gets no color field.
    if (auto* text = dynamic_cast<Text*>(&g)) {
        Field(out, "text", Quote(text->text()));
    } else if (auto* image = dynamic_cast<Image*>(&g)) {
        const auto& sprite = image->activeSprite();
        // Field copies the characters before this expression ends, so the view need not outlive
        // the call.
        Field(out, "sprite", sprite ? std::string_view(sprite->name()) : std::string_view("none"));
        Field(out, "color", Hex(image->color()));
        if (image->type() == Image::Type::Filled) Field(out, "fill", Num(image->fillAmount()));
    } else {
        Field(out, "color", Hex(g.color()));
    }
    if (auto r = g.GetComponent<CanvasRenderer>(); r && r->cull()) out += " culled";
}

std::string Line(GameObject& go, const EventSystem* es)
{
    std::string line = detail::UIPathOf(go);
    auto* rt = dynamic_cast<RectTransform*>(&go.transform());
    if (rt) {
        Rect r = detail::ScreenRectOf(*rt);
        Field(line, "rect", fmt::format("{},{},{},{}", Num(r.x, 1), Num(r.y, 1), Num(r.width, 1), Num(r.height, 1)));
    }
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (!c || !Enabled(*c)) continue;
        // The first matching case wins, so a component gets one entry at most, and one that
        // matches no case leaves nothing on the line.
        if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            line += " Canvas";
            Field(line, "order", std::to_string(canvas->effectiveSortingOrder()));
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            line += " CanvasGroup";
            Field(line, "alpha", Num(group->alpha()));
            Field(line, "interactable", Bool(group->interactable()));
            Field(line, "blocksRaycasts", Bool(group->blocksRaycasts()));
            if (group->ignoreParentGroups()) Field(line, "ignoreParentGroups", "true");
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            GraphicValues(line, *g);
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            SelectableValues(line, *s);
        } else if (auto* scroll = dynamic_cast<ScrollRect*>(c)) {
            Vector2 p = scroll->normalizedPosition();
            line += " ScrollRect";
            Field(line, "position", fmt::format("{},{}", Num(p.x), Num(p.y)));
        } else if (dynamic_cast<RectMask2D*>(c)) {
            line += " RectMask2D";
        }
    }
    // Runs after the loop so that the flag closes the line. Objects without a tap handler are not
    // tested, so a decorative image lying under another is not reported.
    if (es && rt && TakesTaps(go)) Covered(line, *es, *rt);
    return line;
}
} // namespace

std::string UITreeDump::Capture()
{
    // Has to come before the collection and the lines, which read rects, sorting orders and cull
    // flags as they stand.
    Canvas::ForceUpdateCanvases();
    auto es = EventSystem::current();
    std::string out;
    // The items hold raw pointers into the object model, so the list is used up here and not kept
    // between captures.
    for (const auto& item : detail::CollectUIDrawOrder()) {
        out += Line(*item.object, es.Get());
        out += '\n';
    }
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
    std::string message = heading;
    message += '\n';
    message += dump;
    Debug::LogWarning(message);
}

} // namespace Engine
