/*
 * Builds a command from stored callbacks; the constructor guarantees that the execute callback is
 * present, so Execute can call it unchecked. CommandOf recovers an ICommand from a reflected
 * value, trying the held object itself first and then a boxed shared pointer.
 */
#include "databinding/RelayCommand.h"

#include "engine/reflection/Type.h"
#include "engine/reflection/Value.h"

#include <stdexcept>

ZANDREL_REFLECT_INTERFACE(Corvane::DataBinding::ICommand)
{
    method("CanExecute", &Corvane::DataBinding::ICommand::CanExecute);
    method("Execute", &Corvane::DataBinding::ICommand::Execute);
    method("CancelExecute", &Corvane::DataBinding::ICommand::CancelExecute);
}

ZANDREL_REFLECT(Corvane::DataBinding::RelayCommand)
{
    implements<Corvane::DataBinding::ICommand>();
}

namespace Corvane::DataBinding {

RelayCommand::RelayCommand(std::function<void()> execute, std::function<bool()> canExecute,
                           std::function<void()> cancelExecute)
    : executeAction(std::move(execute)), cancelExecuteAction(std::move(cancelExecute)),
      canExecuteAction(std::move(canExecute))
{
    // This tests the member, because the parameter has already been moved from.
    if (!executeAction) throw std::invalid_argument("execute");
}

bool RelayCommand::CanExecute()
{
    return canExecuteAction ? canExecuteAction() : true;
}

void RelayCommand::Execute()
{
    // CanExecute is not consulted here, so a caller that wants the gate must ask it first.
    executeAction();
}

void RelayCommand::CancelExecute()
{
    if (cancelExecuteAction) cancelExecuteAction();
}

std::shared_ptr<ICommand> CommandOf(const Engine::Value& value)
{
    if (auto command = std::dynamic_pointer_cast<ICommand>(value.AsObject())) return command;
    const auto* boxed = value.TryGet<Engine::BoxedValue>();
    // The box must be typed exactly as ICommand; a box recorded under a derived class gives null.
    if (!boxed || !boxed->ptr || boxed->type != &Engine::Type::Of<ICommand>()) return nullptr;
    // The box holds the ICommand itself (the shared pointer's own address): alias its ownership.
    return std::shared_ptr<ICommand>(boxed->ptr, const_cast<ICommand*>(static_cast<const ICommand*>(boxed->ptr.get())));
}

} // namespace Corvane::DataBinding
