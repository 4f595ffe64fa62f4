#pragma once
// Debug window over the clipboard: an editable content text, copied to and pasted from the
// clipboard through SystemUtility.
#include "engine/imgui/GUI.h"

#include <memory>
#include <string>

class SystemUtilityDebug : public Engine::Cloneable<SystemUtilityDebug, Engine::GUIBehaviour> {
public:
    ZANDREL_OBJECT(SystemUtilityDebug)
    static constexpr const char* Title = "System Utility Debug";

    int32_t windowID = 2;
    Engine::Rect windowRect{10, 10, 500, 500};

    const std::string& Content() const { return *content; }

protected:
    void OnGUI() override;

private:
    // Shared with a paste callback that may answer after this component is gone.
    std::shared_ptr<std::string> content = std::make_shared<std::string>();
};
