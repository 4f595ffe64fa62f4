/*
 * Lets a binding set the command through the reflected Command property, whose getter yields an
 * empty value, and passes button clicks to OnClicked, which checks the command first.
 */
#include "databinding/binders/ButtonBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::ButtonBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::ButtonBinder;
    setting("path", &S::path);
    using Corvane::DataBinding::ButtonBinder;
    prop(
        "Command", [](const ButtonBinder&) { return Engine::Value(); },
        [](ButtonBinder& b, const Engine::Value& v) { b.SetCommand(v); });
}

namespace Corvane::DataBinding {

void ButtonBinder::SubscribeWidgets()
{
    Listen(target->onClick.Subscribe([this] { OnClicked(); }));
}

} // namespace Corvane::DataBinding
