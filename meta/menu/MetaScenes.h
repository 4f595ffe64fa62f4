#pragma once
// The main-menu scene "MainMenu", registered by RegisterMetaScenes (the runner calls it before
// RegisterStartupScenes, which then keeps it). Each screen is a prefab under
// Resources "UI/MainMenu/" copied by its own builder (MainMenuScreens.h); the recipe puts them on one
// canvas with the event system, the screen stack, the message boxes, the toasts, the red dots, the
// registry, the backdrops and the bar's view model.
namespace Corvane::Zandrel {

void RegisterMetaScenes();

} // namespace Corvane::Zandrel
