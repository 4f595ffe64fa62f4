/*
 * Builds the developer tools as components on one lasting object, and turns a drawn window into
 * lines of text. The two functions share no data: the report finds its window by title in the last
 * recorded GUI pass, so it shows what that pass drew, not the live state of a tool.
 */
#include "tools/debug/DebugTools.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/imgui/GUI.h"
#include "level/input/TouchInput.h"
#include "tools/debug/FPSDisplay.h"
#include "tools/debug/FrameDebug.h"
#include "tools/debug/LocalizationDebug.h"
#include "tools/debug/MenuDebug.h"
#include "tools/debug/TouchInputDebug.h"
#include "ui/shell/ScreenManagerEx.h"

namespace Zandrel::Tools {

Engine::Ref<Engine::GameObject> CreateDebugTools()
{
    static Engine::Ref<Engine::GameObject> tools;
    // The static reference is what makes later calls return the same object; when it tests false,
    // the object is built again.
    if (tools) return tools;
    tools = Engine::GameObject::Create(DebugToolsObjectName);
    Engine::Object::DontDestroyOnLoad(tools);
    tools->AddComponent<MenuDebug>();
    tools->AddComponent<LocalizationDebug>();
    tools->AddComponent<FPSDisplay>();
    tools->AddComponent<FrameDebug>();
    tools->AddComponent<TouchInput>();
    tools->AddComponent<TouchInputDebug>();
    return tools;
}

std::vector<std::string> WindowReport(const std::string& title)
{
    const Engine::GUIWindow* window = Engine::GUI::LastPass().FindWindow(title);
    if (!window) return {};
    std::vector<std::string> lines = window->Rows();
    if (title == MenuDebug::Title) {
        std::string stack;
        // Names are joined in ToList order, so states A and B give "A > B". Without a screen
        // manager the text stays empty and the line says "(empty)", just as for an empty stack.
        if (auto manager = Engine::Object::FindObjectOfType<ScreenManagerEx>())
            for (const auto& name : manager->StateStack().ToList()) stack += (stack.empty() ? "" : " > ") + name;
        lines.push_back("state stack: " + (stack.empty() ? std::string("(empty)") : stack));
    }
    return lines;
}

} // namespace Zandrel::Tools
