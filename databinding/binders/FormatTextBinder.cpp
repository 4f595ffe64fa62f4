/*
 * Builds a text from up to two bound values and a format string. CreateBindings resets the slots
 * in texts and binds each path that is set; SetText stores a value in its slot and formats the
 * whole string again from both slots, so a change to one value keeps the other.
 */
#include "databinding/binders/FormatTextBinder.h"

#include <array>

#include "engine/Format.h"

ZANDREL_REFLECT(Corvane::DataBinding::FormatTextBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::FormatTextBinder;
    setting("path1", &S::path1);
    setting("path2", &S::path2);
    setting("formatString", &S::formatString);
    using Corvane::DataBinding::FormatTextBinder;
    prop(
        "Text1", [](const FormatTextBinder&) { return Engine::Value(); }, &FormatTextBinder::SetText1);
    prop(
        "Text2", [](const FormatTextBinder&) { return Engine::Value(); }, &FormatTextBinder::SetText2);
}

namespace Corvane::DataBinding {

FormatTextBinder::FormatTextBinder(const FormatTextBinder& other)
    : Engine::Cloneable<FormatTextBinder, WidgetBinder<Engine::Text>>(other), path1(other.path1), path2(other.path2),
      formatString(other.formatString)
{
}

void FormatTextBinder::CreateBindings()
{
    texts.clear();
    if (!path1.empty()) {
        // Made before Add, so the slot exists as a null until a value comes; an empty path leaves
        // no slot.
        texts[0] = std::nullopt;
        Add(path1, Self(), "Text1");
    }
    if (!path2.empty()) {
        texts[1] = std::nullopt;
        Add(path2, Self(), "Text2");
    }
}

void FormatTextBinder::SetText(int index, const Engine::Value& value)
{
    texts[index] = value.IsNull() ? std::nullopt : std::optional<std::string>(value.ToString());
    if (!target) return;
    std::array<Engine::FormatArg, 2> args;
    for (int i = 0; i < 2; ++i) {
        auto it = texts.find(i);
        // No slot means the path is not used and gives empty text; a slot without a value is
        // passed on as a null argument instead.
        args[i] = it == texts.end() ? Engine::FormatArg("") : Engine::FormatArg(it->second);
    }
    target->SetText(Engine::Format::CompositeList(Engine::Format::Current(), formatString, args));
}

} // namespace Corvane::DataBinding
