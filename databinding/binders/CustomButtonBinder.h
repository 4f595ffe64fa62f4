#pragma once
// CustomButtonBinder: ButtonBinder for a CustomButton: a press runs the command (when it can
// execute); a press release cancels it (CancelExecute, without asking CanExecute) while bound with
// a command. Missing button: "Require Button Component".
#include "databinding/binders/CommandButtonBinder.h"
#include "databinding/widgets/CustomButton.h"

namespace Corvane::DataBinding {

class CustomButtonBinder : public Engine::Cloneable<CustomButtonBinder, CommandButtonBinder<CustomButton>> {
public:
    ZANDREL_OBJECT(CustomButtonBinder)
    const std::shared_ptr<ICommand>& Command() const { return command; }

protected:
    std::string_view RequireName() const override { return "Button"; }
    void SubscribeWidgets() override;
};

} // namespace Corvane::DataBinding
