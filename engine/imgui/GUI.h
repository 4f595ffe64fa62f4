#pragma once
// The immediate-mode GUI, headless. Behaviours derived from GUIBehaviour get OnGUI once per frame, in
// the GUI pass after LateUpdate. Nothing is drawn: each pass records its windows and their controls
// (kind, text, rectangle, content colour), and the record of the last pass is what tests and the
// runner read. Input for a pass is queued before it: a button pressed by its caption answers true in
// the next pass that draws it; a window dragged to a rectangle returns that rectangle from
// GUI::Window when its function calls GUI::DragWindow; a text typed into a window's text field is
// what that field returns.
#include "engine/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class GUIControlKind { Label, Button, TextField };

struct GUIControl {
    GUIControlKind kind = GUIControlKind::Label;
    std::string text; // caption, label or field text
    Rect rect;
    Color color = Color::white();
    int32_t row = 0; // controls of one horizontal group share a row
};

struct GUIWindow {
    int32_t id = 0;
    std::string title;
    Rect rect;
    bool draggable = false;
    std::vector<GUIControl> controls;
    // One text per row, the controls of a horizontal group joined by " | ".
    std::vector<std::string> Rows() const;
    bool HasButton(const std::string& caption) const;
};

// What one GUI pass drew: its windows in drawing order, and the controls drawn outside any window.
struct GUIPass {
    int32_t frame = 0;
    std::vector<GUIWindow> windows;
    std::vector<GUIControl> screen;
    const GUIWindow* FindWindow(const std::string& title) const;
};

struct GUIPress {
    std::string window;
    std::string caption;
};

class GUIBehaviour : public MonoBehaviour {
public:
    ZANDREL_OBJECT(GUIBehaviour)
    GUIBehaviour();
    ~GUIBehaviour() override;
    GUIBehaviour(const GUIBehaviour&);
    GUIBehaviour& operator=(const GUIBehaviour&) = default;

protected:
    virtual void OnGUI() {}

private:
    friend class GUI;
};

class GUI {
public:
    // Draws a window; fn(id) draws its contents. Returns the rectangle after the pass: the dragged
    // one when a drag was queued for the window and fn called DragWindow, else `rect`.
    static Rect Window(int32_t id, const Rect& rect, const std::function<void(int32_t)>& fn, const std::string& title);
    static void DragWindow();
    static void Label(const Rect& rect, const std::string& text);
    static Color contentColor();
    static void SetContentColor(const Color& color);

    // Input for the next pass.
    static void Press(const std::string& window, const std::string& caption);
    static void Drag(const std::string& window, const Rect& to);
    static void TypeText(const std::string& window, const std::string& text);

    // The record of the last finished pass; presses no button of that pass answered (taken away).
    static const GUIPass& LastPass();
    static std::vector<GUIPress> TakeUnansweredPresses();
    // Runs a GUI pass now (the frame loop runs one per frame).
    static void RunPass();
    // Forgets the record and the queued input (tests call it between cases).
    static void Reset();

private:
    friend class GUILayout;
    friend class GUIBehaviour;
};

class GUILayout {
public:
    static void Label(const std::string& text);
    // True when the button was pressed for this pass. Width and height 0: the default size.
    static bool Button(const std::string& caption, float width = 0, float height = 0);
    static std::string TextField(const std::string& text);
    static void BeginHorizontal();
    static void EndHorizontal();
};

// Gizmo lines, recorded: what an editor's scene view would draw.
struct GizmoLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class Gizmos {
public:
    static Color color();
    static void SetColor(const Color& c);
    static void DrawLine(const Vector3& from, const Vector3& to);
    static const std::vector<GizmoLine>& Lines();
    static void Clear();
};

} // namespace Engine
