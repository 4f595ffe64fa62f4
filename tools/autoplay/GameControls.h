#pragma once
// What the autoplay reads and presses on screen: the screen state on top, the open box, bound commands by
// binding source and name, and taps on widgets through the event system.
#include <string>

namespace Zandrel::Autoplay {

// The name of the state on top of the scene's screen stack; empty without a screen manager or state.
std::string TopScreenState();

// The name of the message box open over the screens; empty when none is.
std::string OpenMessageBox();

enum class CommandResult {
    NoSource,  // no binding source of that name is registered
    NoCommand, // the source has no command of that name
    Disabled,  // the command cannot execute now
    Executed,
};

// Executes the command `name` of the binding source `source` when it can execute.
CommandResult ExecuteBoundCommand(const std::string& source, const std::string& name);

// Whether a binding source of that name is registered.
bool HasBindingSource(const std::string& source);

} // namespace Zandrel::Autoplay
