#pragma once
// ICommand: an action a model exposes for a button to run.
#include "engine/reflection/IReflectable.h"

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

} // namespace Corvane::DataBinding
