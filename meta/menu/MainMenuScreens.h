#pragma once
// The builders of the main menu's screens, one per screen, each copying its prefab from Resources
// "UI/MainMenu/<name>" under the canvas. Names follow the rules in meta/README.md: a screen's root
// after its state or box, a bar button after its command.
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Corvane::Zandrel::MainMenuScreens {

constexpr const char* PrefabFolder = "UI/MainMenu/";
// The screen states of the menu, bottom state first; the bar and the top bar show with the first three.
extern const std::vector<std::string> StateNames;
// The message boxes the menu's screens open (empty panels until their screens fill them).
extern const std::vector<std::string> MessageBoxNames;
// The panel the stack opens by name.
constexpr const char* HeadPanel = "HeadPanel";
constexpr const char* MainMenuBar = "MainMenuBar";
// The power-up panel's screen state.
constexpr const char* PowerupMenu = "PowerupMenu";

// A copy of "UI/MainMenu/<prefab>" under the parent, named `name`; empty (logged) when the prefab is missing.
Engine::Ref<Engine::GameObject> Copy(const std::string& prefab, const std::string& name, Engine::Transform& parent);

Engine::Ref<Engine::GameObject> BuildHomeScreen(Engine::Transform& canvas);
Engine::Ref<Engine::GameObject> BuildMainMenuBar(Engine::Transform& canvas);
Engine::Ref<Engine::GameObject> BuildHeadPanel(Engine::Transform& canvas);
// The toasts over every screen (the ToastController and its list view).
Engine::Ref<Engine::GameObject> BuildToasts(Engine::Transform& canvas);
// A state or box without content of its own yet: the shared empty panel under its name.
Engine::Ref<Engine::GameObject> BuildEmptyScreen(Engine::Transform& canvas, const std::string& name);
// A message box: its own prefab "UI/MainMenu/<name>" when there is one, else the empty panel.
Engine::Ref<Engine::GameObject> BuildMessageBox(Engine::Transform& canvas, const std::string& name);

} // namespace Corvane::Zandrel::MainMenuScreens
