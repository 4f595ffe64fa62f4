#pragma once
// RelayCommand: an ICommand made of callbacks. `execute` is required (an empty one throws
// std::invalid_argument("execute")); `canExecute` (default: always true) and `cancelExecute`
// (default: nothing) may be empty.
#include "databinding/ICommand.h"

#include <functional>

namespace Corvane::DataBinding {

class RelayCommand : public Engine::IReflectable, public ICommand {
public:
    ZANDREL_OBJECT(RelayCommand)

    explicit RelayCommand(std::function<void()> execute, std::function<bool()> canExecute = nullptr,
                          std::function<void()> cancelExecute = nullptr);

    bool CanExecute() override;
    void Execute() override;
    void CancelExecute() override;

private:
    std::function<void()> executeAction;
    std::function<void()> cancelExecuteAction;
    std::function<bool()> canExecuteAction;
};

} // namespace Corvane::DataBinding
