#pragma once
// ButtonBinder: runs the bound command when the button on its object is clicked (see
// CommandButtonBinder for the interactable rules).
#include "databinding/binders/CommandButtonBinder.h"
#include "engine/ui/Button.h"

namespace Corvane::DataBinding {

class ButtonBinder : public Engine::Cloneable<ButtonBinder, CommandButtonBinder<Engine::Button>> {
public:
    ZANDREL_OBJECT(ButtonBinder)
    const std::shared_ptr<ICommand>& Command() const { return command; }

protected:
    void SubscribeWidgets() override;
};

} // namespace Corvane::DataBinding
