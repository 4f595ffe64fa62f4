/*
 * Routes the bound value through the binder's own "Text" property instead of straight to the mesh,
 * so that SetText can apply formatString first.
 */
#include "databinding/binders/WorldTextBinder.h"

ZANDREL_REFLECT(Corvane::DataBinding::WorldTextBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::WorldTextBinder;
    setting("path", &S::path);
    setting("formatString", &S::formatString);
    using Corvane::DataBinding::WorldTextBinder;
    // Only the formatted text goes to the mesh and the raw value is not kept, so reading gives an
    // empty Value.
    prop(
        "Text", [](const WorldTextBinder&) { return Engine::Value(); }, &WorldTextBinder::SetText);
    method("SetText", &WorldTextBinder::SetText);
}

namespace Corvane::DataBinding {

void WorldTextBinder::CreateBindings()
{
    binding = Add(path, Self(), "Text");
}

void WorldTextBinder::SetText(const Engine::Value& value)
{
    if (target) target->SetText(FormatValue(formatString, value));
}

} // namespace Corvane::DataBinding
