#pragma once
// Debug window over the menu state stack: toggles panels, changes, pushes and pops states, and keeps
// snapshots of the stack to restore.
#include "engine/imgui/GUI.h"
#include "ui/shell/ScreenManagerEx.h"

#include <vector>

class MenuDebug : public Engine::Cloneable<MenuDebug, Engine::GUIBehaviour> {
public:
    ZANDREL_OBJECT(MenuDebug)
    static constexpr const char* Title = "Menu Debug";

    int32_t windowID = 0;
    Engine::Rect windowRect{10, 10, 500, 500};

    const std::vector<ScreenManagerEx::StateMemento>& Mementos() const { return mementos; }

protected:
    void OnGUI() override;

private:
    void DrawWindow();
    std::vector<ScreenManagerEx::StateMemento> mementos;
};
