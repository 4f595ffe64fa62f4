/*
 * Runs the headless GUI pass over one shared state. Constructing a behaviour registers it and
 * hooks the pass into the frame loop after LateUpdate. A pass takes the queued presses, calls
 * OnGUI on the active behaviours, and the window and layout calls made there append controls to
 * the record in progress. At the end that record replaces the last one, and presses that no button
 * took are set aside for the caller.
 */
#include "engine/imgui/GUI.h"

#include "engine/EngineLoop.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace Engine {

ZANDREL_REFLECT(GUIBehaviour, MonoBehaviour) {}

namespace {

constexpr float RowHeight = 20.0f;
constexpr float DefaultWidth = 100.0f;
constexpr float Padding = 4.0f;

struct State {
    // Raw pointers without ownership: the constructors add an entry and the destructor removes it.
    std::vector<GUIBehaviour*> behaviours; // in creation order
    GUIPass current;
    GUIPass last;
    bool inPass = false;
    Color contentColor = Color::white();
    // The window being drawn, and the layout cursor inside it.
    GUIWindow* window = nullptr;
    bool dragged = false;
    float cursorX = 0, cursorY = 0, rowHeight = 0;
    bool horizontal = false;
    int32_t row = 0;
    // Kept apart from row because a vertical placement has already moved row on when Record reads
    // it.
    int32_t placedRow = 0; // the row of the control placed last
    size_t textFieldIndex = 0;
    // Queued input for the next pass, and what the pass in progress consumes.
    std::deque<GUIPress> presses;
    std::vector<std::pair<std::string, Rect>> drags;
    std::vector<std::pair<std::string, std::string>> typed;
    std::vector<GUIPress> passPresses;
    std::vector<GUIPress> unanswered;
    // Gizmo state lies outside the pass: RunPass neither clears the lines nor resets the colour.
    Color gizmoColor = Color::white();
    std::vector<GizmoLine> gizmoLines;
    Subscription passHook;
};

// Built on first use, so a behaviour constructed during static initialisation still finds it
// ready.
State& S()
{
    static State s;
    return s;
}

void InstallPass()
{
    auto& s = S();
    // The check keeps it to one callback however many behaviours are constructed; a second would
    // run the pass twice a frame.
    if (!s.passHook) s.passHook = EngineLoop::AddFrameCallback(FramePhase::PostLateUpdate, [] { GUI::RunPass(); });
}

// Places a control of the given size at the layout cursor of the current window.
Rect Place(float width, float height)
{
    auto& s = S();
    if (width <= 0) width = DefaultWidth;
    if (height <= 0) height = RowHeight;
    Rect r(s.cursorX, s.cursorY, width, height);
    s.placedRow = s.row;
    // In a group only x moves and the row number stays, so its controls share a row; EndHorizontal
    // does the step down. In a column, a default control at y 20 puts the next one at 20 + 20 + 4
    // = 44.
    if (s.horizontal) {
        s.cursorX += width + Padding;
        s.rowHeight = std::max(s.rowHeight, height);
    } else {
        s.cursorY += height + Padding;
        ++s.row;
    }
    return r;
}

// Appends to the open window, or to the screen list when none is open. The reference returned
// holds only until the next control joins the same list.
GUIControl& Record(GUIControlKind kind, const std::string& text, const Rect& rect)
{
    auto& s = S();
    GUIControl c{kind, text, rect, s.contentColor, s.placedRow};
    auto& list = s.window ? s.window->controls : s.current.screen;
    list.push_back(std::move(c));
    return list.back();
}

} // namespace

std::vector<std::string> GUIWindow::Rows() const
{
    std::vector<std::string> rows;
    int32_t row = -1;
    for (const auto& c : controls) {
        const std::string text = c.kind == GUIControlKind::Button      ? "[" + c.text + "]"
                                 : c.kind == GUIControlKind::TextField ? "<" + c.text + ">"
                                                                       : c.text;
        // Only neighbours in drawing order are joined. A label followed by a group of two buttons
        // gives two texts: "Name" and "[A] | [B]".
        if (c.row != row || rows.empty()) {
            rows.push_back(text);
            row = c.row;
        } else {
            rows.back() += " | " + text;
        }
    }
    return rows;
}

bool GUIWindow::HasButton(const std::string& caption) const
{
    return std::any_of(controls.begin(), controls.end(),
                       [&](const GUIControl& c) { return c.kind == GUIControlKind::Button && c.text == caption; });
}

// The first window drawn with the title wins. The pointer refers into this pass and must not
// outlive it.
const GUIWindow* GUIPass::FindWindow(const std::string& title) const
{
    for (const auto& w : windows)
        if (w.title == title) return &w;
    return nullptr;
}

GUIBehaviour::GUIBehaviour()
{
    S().behaviours.push_back(this);
    InstallPass();
}

// A copy is a behaviour of its own and needs its own entry in the list, or its OnGUI would not be
// called.
GUIBehaviour::GUIBehaviour(const GUIBehaviour& other) : MonoBehaviour(other)
{
    S().behaviours.push_back(this);
    InstallPass();
}

GUIBehaviour::~GUIBehaviour()
{
    auto& list = S().behaviours;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Rect GUI::Window(int32_t id, const Rect& rect, const std::function<void(int32_t)>& fn, const std::string& title)
{
    auto& s = S();
    // Refusing a nested window also keeps s.window valid: a second push_back could reallocate the
    // vector it points into.
    if (s.window) return rect; // windows do not nest
    s.current.windows.push_back(GUIWindow{id, title, rect, false, {}});
    s.window = &s.current.windows.back();
    s.dragged = false;
    s.cursorX = rect.x + Padding;
    // The first control starts one row height below the top edge and one padding in from the left.
    s.cursorY = rect.y + RowHeight;
    s.horizontal = false;
    s.row = 0;
    s.textFieldIndex = 0;
    // A colour set inside the window's function ends with the window.
    const Color saved = s.contentColor;
    if (fn) fn(id);
    s.contentColor = saved;
    Rect result = rect;
    // A drag is used only if fn called DragWindow. One call takes the oldest drag queued for the
    // title; the others stay queued, even across passes, until the window takes them.
    if (s.dragged) {
        for (auto it = s.drags.begin(); it != s.drags.end(); ++it) {
            if (it->first == title) {
                result = it->second;
                s.drags.erase(it);
                break;
            }
        }
    }
    // The controls were already placed from the old rectangle, so they follow the move in a later
    // pass, once the caller passes the returned rectangle back in.
    s.window->rect = result;
    s.window = nullptr;
    return result;
}

void GUI::DragWindow()
{
    auto& s = S();
    if (!s.window) return;
    s.window->draggable = true;
    s.dragged = true;
}

void GUI::Label(const Rect& rect, const std::string& text)
{
    auto& s = S();
    // Uses the caller's rectangle and leaves the layout cursor alone.
    s.placedRow = s.row++; // a placed label is a row of its own
    Record(GUIControlKind::Label, text, rect);
}

Color GUI::contentColor()
{
    return S().contentColor;
}

void GUI::SetContentColor(const Color& color)
{
    S().contentColor = color;
}

void GUI::Press(const std::string& window, const std::string& caption)
{
    S().presses.push_back({window, caption});
}

void GUI::Drag(const std::string& window, const Rect& to)
{
    S().drags.emplace_back(window, to);
}

void GUI::TypeText(const std::string& window, const std::string& text)
{
    S().typed.emplace_back(window, text);
}

// The reference stays the same, but its contents change when the next pass ends. During OnGUI it
// still shows the previous pass.
const GUIPass& GUI::LastPass()
{
    return S().last;
}

// Unanswered presses pile up over passes until taken here or dropped by Reset.
std::vector<GUIPress> GUI::TakeUnansweredPresses()
{
    return std::exchange(S().unanswered, {});
}

void GUI::RunPass()
{
    auto& s = S();
    // An OnGUI that calls RunPass must not restart the record being built.
    if (s.inPass) return;
    s.inPass = true;
    s.current = GUIPass{};
    s.current.frame = Time::frameCount();
    // Works on a copy, so a press queued from within OnGUI waits for the next pass.
    s.passPresses.assign(s.presses.begin(), s.presses.end());
    s.presses.clear();
    s.contentColor = Color::white();
    // OnGUI may create or destroy behaviours, which changes the list. The copy keeps the loop
    // valid; the search below skips a pointer whose object has since been deleted, and must come
    // before any use of b. Behaviours created now first draw in the next pass.
    const auto snapshot = s.behaviours;
    for (GUIBehaviour* b : snapshot) {
        if (std::find(s.behaviours.begin(), s.behaviours.end(), b) == s.behaviours.end()) continue;
        if (b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
        try {
            b->OnGUI();
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
        // An exception can leave a window or a group open; closing both keeps the next behaviour
        // out of them.
        s.window = nullptr;
        s.horizontal = false;
    }
    for (auto& p : s.passPresses) s.unanswered.push_back(std::move(p));
    s.passPresses.clear();
    // Typed text lasts for one pass, whether a field took it or not, unlike drags.
    s.typed.clear();
    s.last = std::move(s.current);
    s.current = GUIPass{};
    s.inPass = false;
}

// Registered behaviours and the frame callback stay, so the next pass draws as usual.
void GUI::Reset()
{
    auto& s = S();
    s.current = GUIPass{};
    s.last = GUIPass{};
    s.presses.clear();
    s.drags.clear();
    s.typed.clear();
    s.passPresses.clear();
    s.unanswered.clear();
    s.contentColor = Color::white();
    s.gizmoLines.clear();
    s.gizmoColor = Color::white();
}

void GUILayout::Label(const std::string& text)
{
    Record(GUIControlKind::Label, text, Place(0, 0));
}

bool GUILayout::Button(const std::string& caption, float width, float height)
{
    auto& s = S();
    // Place runs first, as an argument, and sets the row that Record stores.
    Record(GUIControlKind::Button, caption, Place(width, height));
    const std::string title = s.window ? s.window->title : std::string();
    for (auto it = s.passPresses.begin(); it != s.passPresses.end(); ++it) {
        if (it->window == title && it->caption == caption) {
            // One press answers one button. With two equal captions in a window, the first drawn
            // takes the first press and a second press reaches the other.
            s.passPresses.erase(it);
            return true;
        }
    }
    return false;
}

std::string GUILayout::TextField(const std::string& text)
{
    auto& s = S();
    std::string value = text;
    const std::string title = s.window ? s.window->title : std::string();
    // Each field takes one entry, so two texts queued for a window fill its first two fields in
    // drawing order.
    for (auto it = s.typed.begin(); it != s.typed.end(); ++it) {
        if (it->first == title) {
            value = it->second;
            s.typed.erase(it);
            break;
        }
    }
    Record(GUIControlKind::TextField, value, Place(0, 0));
    return value;
}

void GUILayout::BeginHorizontal()
{
    auto& s = S();
    // A nested call is ignored, so the first EndHorizontal closes the whole group.
    if (s.horizontal) return;
    s.horizontal = true;
    s.rowHeight = 0;
}

void GUILayout::EndHorizontal()
{
    auto& s = S();
    if (!s.horizontal) return;
    s.horizontal = false;
    s.cursorX = (s.window ? s.window->rect.x : 0) + Padding;
    // Steps down by the tallest control: heights 20 and 30 move y by 34. An empty group still
    // takes a default row.
    s.cursorY += (s.rowHeight > 0 ? s.rowHeight : RowHeight) + Padding;
    ++s.row;
}

Color Gizmos::color()
{
    return S().gizmoColor;
}

void Gizmos::SetColor(const Color& c)
{
    S().gizmoColor = c;
}

void Gizmos::DrawLine(const Vector3& from, const Vector3& to)
{
    // The colour is stored with the line, so a later SetColor leaves earlier lines as they are.
    S().gizmoLines.push_back({from, to, S().gizmoColor});
}

const std::vector<GizmoLine>& Gizmos::Lines()
{
    return S().gizmoLines;
}

void Gizmos::Clear()
{
    S().gizmoLines.clear();
}

} // namespace Engine
