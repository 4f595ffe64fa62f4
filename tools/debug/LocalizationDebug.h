#pragma once
// Debug window over the language: shows the current one and switches to any other.
#include "engine/imgui/GUI.h"

class LocalizationDebug : public Engine::Cloneable<LocalizationDebug, Engine::GUIBehaviour> {
public:
    ZANDREL_OBJECT(LocalizationDebug)
    static constexpr const char* Title = "Localization Debug";

    int32_t windowID = 1;
    Engine::Rect windowRect{10, 10, 500, 100};

protected:
    void OnGUI() override;
};
