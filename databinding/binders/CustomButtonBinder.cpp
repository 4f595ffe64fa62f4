/*
 * Connects a button's press and release events to the bound command. A release acts on the command
 * held at that moment, not on the one that was pressed.
 */
#include "databinding/binders/CustomButtonBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::CustomButtonBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::CustomButtonBinder;
    setting("path", &S::path);
    using Corvane::DataBinding::CustomButtonBinder;
    prop(
        "Command", [](const CustomButtonBinder&) { return Engine::Value(); },
        [](CustomButtonBinder& b, const Engine::Value& v) { b.SetCommand(v); });
}

namespace Corvane::DataBinding {

void CustomButtonBinder::SubscribeWidgets()
{
    Listen(target->onPress.Subscribe([this] { OnClicked(); }));
    Listen(target->onPressRelease.Subscribe([this] {
        // Ready() guards the dereference of command.
        if (Ready()) command->CancelExecute();
    }));
}

} // namespace Corvane::DataBinding
