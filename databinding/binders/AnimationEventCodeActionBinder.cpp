/*
 * Connects a bound path to the Target property and passes animation events on to whichever object
 * is bound when the event arrives. SetTarget stores the object, and AnimationCodeFunction drops
 * the event while there is none.
 */
#include "databinding/binders/AnimationEventCodeActionBinder.h"

#include "databinding/BindingUtility.h"

ZANDREL_REFLECT(Corvane::DataBinding::AnimationEventCodeActionBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::AnimationEventCodeActionBinder;
    setting("path", &S::path);
    setting("target", &S::target);
    using B = Corvane::DataBinding::AnimationEventCodeActionBinder;
    // CreateBindings refers to this property by the same string, so the two must change together.
    prop("Target", &B::Target, &B::SetTarget);
    method("AnimationCodeFunction", &B::AnimationCodeFunction);
}

namespace Corvane::DataBinding {

void AnimationEventCodeActionBinder::CreateBindings()
{
    binding = Add(path, Self(), "Target");
}

Engine::Value AnimationEventCodeActionBinder::Target() const
{
    return target ? BindingUtility::ObjectValue(*target) : Engine::Value();
}

void AnimationEventCodeActionBinder::SetTarget(const Engine::Value& value)
{
    if (auto go = value.To<Engine::Ref<Engine::GameObject>>())
        target = *go;
    else
        target = {};
}

void AnimationEventCodeActionBinder::AnimationCodeFunction(std::string key)
{
    if (target) target->SendMessage(key);
}

} // namespace Corvane::DataBinding
