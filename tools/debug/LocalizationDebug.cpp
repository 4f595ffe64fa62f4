/*
 * Draws a draggable window that reads the shared Localization instance on each pass and writes the
 * chosen language straight back to it, keeping no copy of its own.
 */
#include "tools/debug/LocalizationDebug.h"

#include "engine/reflection/Enum.h"
#include "engine/reflection/Type.h"
#include "gamedata/text/Language.h"
#include "gamedata/text/Localization.h"

ZANDREL_REFLECT(LocalizationDebug, Engine::GUIBehaviour)
{
    setting("windowID", &LocalizationDebug::windowID);
}

void LocalizationDebug::OnGUI()
{
    // The returned rectangle is stored because it carries a drag over to the next pass.
    windowRect = Engine::GUI::Window(
        windowID, windowRect,
        [](int32_t) {
            using Engine::GUILayout;
            auto& localization = Localization::Instance();
            GUILayout::BeginHorizontal();
            GUILayout::Label("Current Language");
            GUILayout::Label(std::string(Engine::EnumName(localization.Language())));
            GUILayout::EndHorizontal();
            GUILayout::BeginHorizontal();
            // The buttons come from the enum's reflected members, so a language added there needs
            // no change here. The label above has already been given its text when a click is
            // handled, so it shows the new name on the next pass.
            for (const auto& member : Engine::EnumMembers<Language>())
                if (GUILayout::Button(std::string(member.name)))
                    localization.SetLanguage(static_cast<Language>(member.value));
            GUILayout::EndHorizontal();
            Engine::GUI::DragWindow();
        },
        Title);
}
