/*
 * Draws a window with an editable text that can be copied to the system clipboard or replaced from
 * it. The text sits behind a shared pointer because the clipboard hands its content to a callback,
 * not as a return value.
 */
#include "tools/debug/SystemUtilityDebug.h"

#include "engine/reflection/Type.h"
#include "platform/utility/SystemUtility.h"

ZANDREL_REFLECT(SystemUtilityDebug, Engine::GUIBehaviour)
{
    setting("windowID", &SystemUtilityDebug::windowID);
}

void SystemUtilityDebug::OnGUI()
{
    // Redrawn at its default place every pass: the returned rectangle is not kept.
    Engine::GUI::Window(
        windowID, windowRect,
        [this](int32_t) {
            using Engine::GUILayout;
            GUILayout::BeginHorizontal();
            GUILayout::Label("Content");
            *content = GUILayout::TextField(*content);
            GUILayout::EndHorizontal();
            GUILayout::BeginHorizontal();
            GUILayout::Label("Clipboard");
            auto& utility = Corvane::Platform::SystemUtility::Instance();
            if (GUILayout::Button("Copy")) utility.SetClipboard(*content);
            if (GUILayout::Button("Paste")) {
                // The callback holds only a weak reference, so it does not keep the text alive; if
                // the text is gone by the time the clipboard answers, the result is dropped.
                std::weak_ptr<std::string> target = content;
                utility.GetClipboard([target](const std::string& text) {
                    if (auto c = target.lock()) *c = text;
                });
            }
            GUILayout::EndHorizontal();
            Engine::GUI::DragWindow();
        },
        Title);
}
