/*
 * Connects a panel's back key to a command found through data binding. Start builds a binding that
 * delivers the command into the Command property, OnPhysicExit runs whatever has arrived there,
 * and OnDestroy takes the binding out again with the same dataContext.
 */
#include "ui/shell/MenuPanelItem.h"

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "databinding/ICommand.h"
#include "databinding/RelayCommand.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(MenuPanelItem, Engine::MonoBehaviour)
{
    setting("supportPhysicExit", &MenuPanelItem::supportPhysicExit);
    setting("exitCommandPath", &MenuPanelItem::exitCommandPath);
    prop("Command", &MenuPanelItem::Command, &MenuPanelItem::SetCommand);
}

void MenuPanelItem::SetCommand(std::shared_ptr<Corvane::DataBinding::RelayCommand> value)
{
    command = std::move(value);
}

std::shared_ptr<Corvane::DataBinding::RelayCommand> MenuPanelItem::Command() const
{
    // The field is an ICommand, so the cast gives null when it is empty or holds another kind of
    // command.
    return std::dynamic_pointer_cast<Corvane::DataBinding::RelayCommand>(command);
}

void MenuPanelItem::OnPhysicExit()
{
    if (binding && binding->IsBound() && command && command->CanExecute()) command->Execute();
}

void MenuPanelItem::Start()
{
    using Corvane::DataBinding::Binding;
    if (exitCommandPath.empty()) return;
    binding =
        std::make_shared<Binding>(exitCommandPath, Corvane::DataBinding::BindingUtility::ObjectValue(*this), "Command");
    binding->SetFlags(Binding::ControlFlags::ResetTargetValue);
    // An unset contextPoint is filled in for good, so the field names the own transform from here
    // on.
    if (!contextPoint) contextPoint = Engine::Ref<Engine::Transform>(&transform());
    Corvane::DataBinding::BindingUtility::AddBinding(binding, *contextPoint, dataContext);
}

void MenuPanelItem::OnDestroy()
{
    if (exitCommandPath.empty() || !binding) return;
    Corvane::DataBinding::BindingUtility::RemoveBinding(binding, dataContext);
}
