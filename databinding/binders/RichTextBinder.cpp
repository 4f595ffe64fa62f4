/*
 * Routes the bound value through the binder's own Text property, so that SetText can format it
 * before it reaches the widget.
 */
#include "databinding/binders/RichTextBinder.h"

ZANDREL_REFLECT(RichTextBinder, Corvane::DataBinding::BinderBase)
{
    using S = RichTextBinder;
    setting("path", &S::path);
    setting("formatString", &S::formatString);
    prop(
        "Text", [](const RichTextBinder&) { return Engine::Value(); }, &RichTextBinder::SetText);
    method("SetText", &RichTextBinder::SetText);
}

void RichTextBinder::CreateBindings()
{
    binding = Add(path, Self(), "Text");
}

void RichTextBinder::SetText(const Engine::Value& value)
{
    // Without a target the value is dropped, not kept for later.
    if (target) target->SetText(FormatValue(formatString, value));
}
