#pragma once
// ICommand: an action a model exposes for a button to run.
#include <memory>

#include "engine/reflection/IReflectable.h"

namespace Engine {
class Value;
}

namespace Corvane::DataBinding {

class ICommand {
public:
    ZANDREL_TYPE(ICommand)
    virtual ~ICommand() = default;
    virtual bool CanExecute() = 0;
    // Runs the action; checking CanExecute first is the caller's task.
    virtual void Execute() = 0;
    virtual void CancelExecute() = 0;
};

// The command a bound value holds: an object that is an ICommand, or a command held by its
// interface (a property of type std::shared_ptr<ICommand>, boxed as an ICommand); null otherwise.
std::shared_ptr<ICommand> CommandOf(const Engine::Value& value);

} // namespace Corvane::DataBinding
