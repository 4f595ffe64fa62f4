#pragma once
// The developer tools of a run started with debug tools: one object, kept across scene loads, with
// the menu, language, frame-rate and touch windows; and the texts the runner prints of a window.
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Zandrel::Tools {

static constexpr const char* DebugToolsObjectName = "DebugTools";

// Makes the object (once; a second call returns the first).
Engine::Ref<Engine::GameObject> CreateDebugTools();

// The rows of a window as the last GUI pass drew it, then, for the menu window, the state stack
// from bottom to top. Empty when no window has that title.
std::vector<std::string> WindowReport(const std::string& title);

} // namespace Zandrel::Tools
