/*
 * Draws a window that acts on whichever ScreenManagerEx the current scene holds, looked up anew on
 * each pass. The stack snapshots are kept in this component instead of the manager, so they last
 * as long as the component does and can be loaded into a manager found later.
 */
#include "tools/debug/MenuDebug.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

#include <fmt/format.h>

ZANDREL_REFLECT(MenuDebug, Engine::GUIBehaviour)
{
    setting("windowID", &MenuDebug::windowID);
}

void MenuDebug::OnGUI()
{
    windowRect = Engine::GUI::Window(
        windowID, windowRect, [this](int32_t) { DrawWindow(); }, Title);
}

void MenuDebug::DrawWindow()
{
    using Engine::GUILayout;
    // The screen manager of the scene, when it has one; a scene without menus shows an empty window.
    auto manager = Engine::Object::FindObjectOfType<ScreenManagerEx>();
    // These controls need a manager; the memento rows further down are drawn without one.
    if (manager) {
        GUILayout::Label("Toggle Panel");
        GUILayout::BeginHorizontal();
        // Null entries are skipped before the button is made, so a gap in the list draws nothing.
        // Panels and states are addressed by name, not by index.
        for (const auto& panel : manager->panels)
            if (panel && GUILayout::Button(panel->name())) manager->TogglePanel(panel->name());
        GUILayout::EndHorizontal();

        GUILayout::Label("Change State");
        GUILayout::BeginHorizontal();
        for (const auto& state : manager->screenStates)
            if (state && GUILayout::Button(state->name)) manager->ChangeState(state->name);
        GUILayout::EndHorizontal();

        GUILayout::BeginHorizontal();
        GUILayout::Label("State Stack");
        GUILayout::Label(fmt::format("Count = {0}", manager->StateStackCount()));
        GUILayout::EndHorizontal();

        GUILayout::BeginHorizontal();
        for (const auto& state : manager->screenStates)
            if (state && GUILayout::Button(fmt::format("Push {0}", state->name))) manager->PushState(state->name);
        if (GUILayout::Button("Pop")) manager->PopState();
        GUILayout::EndHorizontal();
    }

    GUILayout::BeginHorizontal();
    GUILayout::Label("State Memento");
    GUILayout::Label(fmt::format("Count = {0}", mementos.size()));
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    // The button comes first in the condition so that it is drawn even without a manager; a click
    // then does nothing. Numbers are positions in the list, so the first snapshot saved is "Load
    // 0".
    for (size_t i = 0; i < mementos.size(); ++i)
        if (GUILayout::Button(fmt::format("Load {0}", i)) && manager) {
            // Restores from a copy, so the call does not depend on the element staying in place in
            // the list.
            const auto snapshot = mementos[i];
            manager->SetStateStackMemento(snapshot);
        }
    if (GUILayout::Button("Save") && manager) mementos.push_back(manager->GetStateMemento());
    if (GUILayout::Button("Clear")) mementos.clear();
    GUILayout::EndHorizontal();
    Engine::GUI::DragWindow();
}
