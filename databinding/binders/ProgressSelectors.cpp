/*
 * Turns a bound number into object visibility or animator triggers. Each binder binds its path to
 * a property of its own, so a new source value arrives in that property's setter, which updates
 * the targets at once. Only the animator selector remembers the last value, because its triggers
 * depend on the step from old to new.
 */
#include "databinding/binders/ProgressSelectors.h"

#include "databinding/BindingUtility.h"

using Corvane::DataBinding::BindingUtility;

ZANDREL_REFLECT(IntProgressSelector, Corvane::DataBinding::BinderBase)
{
    using S = IntProgressSelector;
    setting("path", &S::path);
    setting("targetItems", &S::targetItems);
    prop(
        "IntValue", [](const IntProgressSelector&) { return int32_t{0}; }, &IntProgressSelector::SetIntValue);
}
ZANDREL_REFLECT(IntProgressAnimatorSelector, Corvane::DataBinding::BinderBase)
{
    using S = IntProgressAnimatorSelector;
    setting("parameterName", &S::parameterName);
    setting("path", &S::path);
    setting("targetItems", &S::targetItems);
    prop(
        "IntValue", [](const IntProgressAnimatorSelector& s) { return s.intValue; },
        &IntProgressAnimatorSelector::SetIntValue);
}
ZANDREL_REFLECT_STRUCT(ObjectFillViewBinder::ViewCondition)
{
    setting("condition", &ObjectFillViewBinder::ViewCondition::condition);
    setting("conditionValue", &ObjectFillViewBinder::ViewCondition::conditionValue);
}

ZANDREL_REFLECT(ObjectFillViewBinder, Corvane::DataBinding::BinderBase)
{
    using S = ObjectFillViewBinder;
    setting("sourcePath", &S::sourcePath);
    setting("viewObject", &S::viewObject);
    setting("fxViewCondition", &S::fxViewCondition);
    setting("testInEditorMode", &S::testInEditorMode);
    prop(
        "FillAmount", [](const ObjectFillViewBinder&) { return 0.0f; }, &ObjectFillViewBinder::SetFillAmount);
    method("ActiveObject", &ObjectFillViewBinder::ActiveObject);
}

void IntProgressSelector::CreateBindings()
{
    binding = Add(path, Self(), "IntValue");
}

void IntProgressSelector::SetIntValue(int32_t value)
{
    // With three items and value 1, items 0 and 1 get isActive and item 2 the opposite; a negative
    // value gives them all the opposite.
    for (size_t i = 0; i < targetItems.size(); ++i)
        if (targetItems[i])
            BindingUtility::SetObjectActive(*targetItems[i], static_cast<int64_t>(i) <= value ? isActive : !isActive);
}

void IntProgressAnimatorSelector::CreateBindings()
{
    binding = Add(path, Self(), "IntValue");
}

void IntProgressAnimatorSelector::SetIntValue(int32_t value)
{
    // -1 marks that no value has come yet. Starting from the new value itself makes the trigger
    // loop below run for that single index.
    if (intValue == -1) intValue = value;
    // Uses the previous value, so items newly reached are left to the triggers below.
    for (size_t i = 0; i < targetItems.size(); ++i)
        if (targetItems[i])
            BindingUtility::SetObjectActive(targetItems[i]->gameObject(),
                                            static_cast<int64_t>(i) <= intValue ? isActive : !isActive);
    const int64_t count = static_cast<int64_t>(targetItems.size());
    // Going from 1 to 3 fires items 1, 2 and 3, the old index included; a falling value fires
    // nothing. The 64-bit counter lets the loop end even when value is the largest int32_t.
    for (int64_t i = intValue; i <= value; ++i)
        if (i >= 0 && i < count && targetItems[i]) targetItems[i]->SetTrigger(parameterName);
    intValue = value;
}

void ObjectFillViewBinder::CreateBindings()
{
    binding = Add(sourcePath, Self(), "FillAmount");
}

void ObjectFillViewBinder::RegisterBindings()
{
    RegisterWithOwnLookup();
}

void ObjectFillViewBinder::ActiveObject(float value)
{
    if (!viewObject) return;
    // One matching condition is enough to hide, and an empty list leaves the object shown. With
    // Less 0.25 and Equal 1, a fill of 0.1 or 1 hides it and 0.5 shows it.
    bool hidden = false;
    for (const ViewCondition& c : fxViewCondition) {
        switch (c.condition) {
        case Condition::Less:
            hidden = hidden || value < c.conditionValue;
            break;
        case Condition::Equal:
            hidden = hidden || value == c.conditionValue;
            break;
        case Condition::Greater:
            hidden = hidden || value > c.conditionValue;
            break;
        }
    }
    BindingUtility::SetObjectActive(*viewObject, !hidden);
}

void ObjectFillViewBinder::Update()
{
    if (testInEditorMode) ActiveObject(testInEditorMode->fillAmount());
}
