#pragma once
// CommandButtonBinder<B>: the shared part of ButtonBinder and CustomButtonBinder. `path` binds the
// command (own Command property, ResetTargetValue: unbinding clears it). Each frame, while bound
// with a command, the button's interactable state follows CanExecute(); every change raises
// interactableEvent once. A click runs Execute() only while bound, with a command that can execute.
// Unbinding leaves the button's last interactable state.
#include <memory>
#include <string>

#include "databinding/ICommand.h"
#include "databinding/binders/BinderBase.h"

namespace Corvane::DataBinding {

template <class B> class CommandButtonBinder : public WidgetBinder<B> {
public:
    class ButtonInteractableEvent : public Engine::Event<> {};

    CommandButtonBinder() = default;
    CommandButtonBinder(const CommandButtonBinder& other) : WidgetBinder<B>(other), path(other.path) {}

    std::string path;
    ButtonInteractableEvent interactableEvent;

    // Keeps the command (anything that is not an ICommand counts as none; see CommandOf).
    void SetCommand(const Engine::Value& value) { command = CommandOf(value); }

protected:
    void CreateBindings() override
    {
        this->binding = this->AddWithFlags(Binding::ControlFlags::ResetTargetValue, path, this->Self(), "Command");
    }
    void Update() override
    {
        if (!this->target || !Ready()) return;
        const bool canExecute = command->CanExecute();
        if (this->target->interactable() == canExecute) return;
        this->target->SetInteractable(canExecute);
        interactableEvent.Raise();
    }
    bool Ready() const { return this->binding && this->binding->IsBound() && command; }
    void OnClicked()
    {
        if (Ready() && command->CanExecute()) command->Execute();
    }

    std::shared_ptr<ICommand> command;
};

} // namespace Corvane::DataBinding
