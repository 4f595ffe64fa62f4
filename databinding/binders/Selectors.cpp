/*
 * Switches scene objects on and off from bound values in two phases. At start, FindWidgets
 * collects the listed objects and gives each distinct one a bit. After that, each setter clears
 * the bits, selects the lists that match and applies the result in one pass. The bits and the
 * dictionary are shared state, so an object must be numbered before it can be selected.
 * MultiConditionBinder also stores one flag per path and evaluates them together.
 */
#include "databinding/binders/Selectors.h"

#include <algorithm>

#include "databinding/BindingUtility.h"
#include "engine/Format.h"

using namespace Corvane::DataBinding;

ZANDREL_REFLECT(Corvane::DataBinding::BoolSelector, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::BoolSelector;
    setting("path", &S::path);
    setting("inverse", &S::inverse);
    setting("targets", &S::targets);
    setting("inverseTargets", &S::inverseTargets);
    // The getter is a constant: the selector keeps only the resulting bits, not the bound value.
    prop(
        "IsEnabled", [](const BoolSelector&) { return false; }, &BoolSelector::SetIsEnabled);
}
namespace {
// The fields of NumberSelector<V>::Config, whatever V.
template <class C> void NumberConfigFields(Engine::ClassBuilder<C>& table)
{
    table.setting("value", &C::value);
    table.setting("targets", &C::targets);
}
} // namespace

ZANDREL_REFLECT_RECORD(Corvane::DataBinding::NumberSelector<int32_t>::Config)
{
    NumberConfigFields(*this);
}
ZANDREL_REFLECT_RECORD(Corvane::DataBinding::NumberSelector<float>::Config)
{
    NumberConfigFields(*this);
}
ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::StringSelector::Config)
{
    setting("value", &Corvane::DataBinding::StringSelector::Config::value);
    setting("targets", &Corvane::DataBinding::StringSelector::Config::targets);
}
ZANDREL_REFLECT_STRUCT(Corvane::DataBinding::MultiConditionBinder::PathConfig)
{
    setting("path", &Corvane::DataBinding::MultiConditionBinder::PathConfig::path);
    setting("valueInverse", &Corvane::DataBinding::MultiConditionBinder::PathConfig::valueInverse);
}

ZANDREL_REFLECT(Corvane::DataBinding::IntSelector, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::IntSelector;
    setting("path", &S::path);
    setting("testFunction", &S::testFunction);
    setting("configs", &S::configs);
    prop(
        "IntValue", [](const IntSelector&) { return int32_t{0}; }, &IntSelector::SetIntValue);
    method("TestValue", &IntSelector::TestValue);
}
ZANDREL_REFLECT(Corvane::DataBinding::FloatSelector, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::FloatSelector;
    setting("path", &S::path);
    setting("testFunction", &S::testFunction);
    setting("configs", &S::configs);
    prop(
        "FloatValue", [](const FloatSelector&) { return 0.0f; }, &FloatSelector::SetFloatValue);
    method("TestValue", &FloatSelector::TestValue);
}
ZANDREL_REFLECT(Corvane::DataBinding::MutexIntSelector, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::MutexIntSelector;
    setting("path", &S::path);
    setting("testFunction", &S::testFunction);
    setting("configs", &S::configs);
    prop(
        "IntValue", [](const MutexIntSelector&) { return int32_t{0}; }, &MutexIntSelector::SetIntValue);
    method("TestValue", &MutexIntSelector::TestValue);
}
ZANDREL_REFLECT(Corvane::DataBinding::StringSelector, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::StringSelector;
    setting("path", &S::path);
    setting("configs", &S::configs);
    prop(
        "StringValue", [](const StringSelector&) { return Engine::Value(); }, &StringSelector::SetStringValue);
}
ZANDREL_REFLECT(Corvane::DataBinding::MultiConditionBinder, Corvane::DataBinding::BinderBase)
{
    using S = Corvane::DataBinding::MultiConditionBinder;
    setting("type", &S::type);
    setting("paths", &S::paths);
    setting("targets", &S::targets);
    setting("inverseTargets", &S::inverseTargets);
    using M = MultiConditionBinder;
    // The five slots are separate properties because a binding addresses its target by property
    // name. These names must match the table in CreateBindings.
    prop(
        "PathValue0", [](const M& m) { return m.PathValue(0); }, [](M& m, bool v) { m.SetPathValue(0, v); });
    prop(
        "PathValue1", [](const M& m) { return m.PathValue(1); }, [](M& m, bool v) { m.SetPathValue(1, v); });
    prop(
        "PathValue2", [](const M& m) { return m.PathValue(2); }, [](M& m, bool v) { m.SetPathValue(2, v); });
    prop(
        "PathValue3", [](const M& m) { return m.PathValue(3); }, [](M& m, bool v) { m.SetPathValue(3, v); });
    prop(
        "PathValue4", [](const M& m) { return m.PathValue(4); }, [](M& m, bool v) { m.SetPathValue(4, v); });
    prop(
        "IsEnabled", [](const M& m) { return m.Evaluate(); }, &M::SetIsEnabled);
}

namespace Corvane::DataBinding {

// The order of the operands matters: TestValue passes the config value as lhs and the bound value
// as rhs. With Less, a config of 3 is selected by a bound 5 but not by a bound 3. F is a parameter
// because IntSelector and FloatSelector each declare their own enum.
template <class T, class F> bool TestSelectorValue(F function, T lhs, T rhs)
{
    switch (function) {
    case F::Never:
        return false;
    case F::Less:
        return lhs < rhs;
    case F::LessEqual:
        return lhs <= rhs;
    case F::Greater:
        return lhs > rhs;
    case F::GreaterEqual:
        return lhs >= rhs;
    case F::Equal:
        return lhs == rhs;
    case F::NotEqual:
        return lhs != rhs;
    case F::Always:
        return true;
    }
    // Reached only by a number outside the enum, such as 8; the false result leaves that config
    // unselected.
    Engine::Debug::LogError(
        Engine::Format::CompositeIn("", "Unsupported function {0}", static_cast<int32_t>(function)));
    return false;
}

// ---- SelectorBase ----

bool SelectorBase::FindWidgets()
{
    // Starting again renumbers from bit 0, and the bit set is sized only once the final count is
    // known.
    targetDictionary.clear();
    CollectTargets();
    state = BitArraySlim(std::max<int32_t>(1, static_cast<int32_t>(targetDictionary.size())));
    return true;
}

void SelectorBase::Number(const SceneObjects& objects)
{
    for (const auto& object : objects) {
        bool known = false;
        // Compares by object identity. Targets {A, B} followed by inverse targets {B, C} give A
        // bit 0, B bit 1 and C bit 2. The current size is the next free bit, so bits stay dense
        // and fit the size chosen in FindWidgets.
        for (const auto& [o, bit] : targetDictionary) known = known || o.Get() == object.Get();
        if (!known) targetDictionary.emplace_back(object, static_cast<int32_t>(targetDictionary.size()));
    }
}

// Adds to the bits already set, so several lists can be selected in turn. An object that was not
// numbered at start is skipped, so a list extended later has no effect on its new objects.
void SelectorBase::Select(const SceneObjects& objects)
{
    for (const auto& object : objects)
        for (const auto& [o, bit] : targetDictionary)
            if (o.Get() == object.Get()) state.Set(bit, true);
}

// Runs once after all selecting is done, so an object named by both a matching and a non-matching
// list ends up active. Null entries may hold a bit but are passed over here.
void SelectorBase::ApplySelection()
{
    for (const auto& [object, bit] : targetDictionary)
        if (object) BindingUtility::SetObjectActive(*object, state.Get(bit));
}

// ---- BoolSelector ----

void BoolSelector::CollectTargets()
{
    Number(targets);
    Number(inverseTargets);
}

void BoolSelector::CreateBindings()
{
    binding = Add(path, Self(), "IsEnabled");
}

void BoolSelector::SetIsEnabled(bool value)
{
    ClearSelection();
    // With inverse set, false selects targets and true selects inverseTargets. An object in both
    // lists stays active either way.
    Select(value != inverse ? targets : inverseTargets);
    ApplySelection();
}

// ---- IntSelector, FloatSelector, MutexIntSelector ----

void IntSelector::CreateBindings()
{
    binding = Add(path, Self(), "IntValue");
}

bool IntSelector::TestValue(int32_t configValue, int32_t boundValue) const
{
    return TestSelectorValue(testFunction, configValue, boundValue);
}

void FloatSelector::CreateBindings()
{
    binding = Add(path, Self(), "FloatValue");
}

bool FloatSelector::TestValue(float configValue, float boundValue) const
{
    return TestSelectorValue(testFunction, configValue, boundValue);
}

void MutexIntSelector::CreateBindings()
{
    binding = Add(path, Self(), "IntValue");
}

bool MutexIntSelector::TestValue(int32_t configValue, int32_t boundValue) const
{
    return TestSelectorValue(testFunction, configValue, boundValue);
}

// ---- StringSelector ----

void StringSelector::CollectTargets()
{
    for (const Config& c : configs) Number(c.targets);
}

void StringSelector::CreateBindings()
{
    binding = Add(path, Self(), "StringValue");
}

void StringSelector::SetStringValue(const Engine::Value& value)
{
    ClearSelection();
    // A value that yields no string skips the search, and the cleared bits then hide every
    // numbered object.
    if (const std::string* text = value.AsString())
        for (const Config& c : configs)
            if (c.value == *text) {
                Select(c.targets);
                // Later configs with the same string are never reached.
                break;
            }
    ApplySelection();
}

// ---- MultiConditionBinder ----

bool MultiConditionBinder::FindWidgets()
{
    // The base result is always true, so only the path limit decides what is returned.
    SelectorBase::FindWidgets();
    if (static_cast<int32_t>(paths.size()) > MaxPaths) {
        Engine::Debug::LogError("MultiConditionBinder error ", this);
        return false;
    }
    return true;
}

void MultiConditionBinder::CollectTargets()
{
    Number(targets);
    Number(inverseTargets);
}

void MultiConditionBinder::CreateBindings()
{
    static const char* const names[MaxPaths] = {"PathValue0", "PathValue1", "PathValue2", "PathValue3", "PathValue4"};
    // The names table has MaxPaths entries, so this index relies on the limit tested in
    // FindWidgets.
    for (size_t i = 0; i < paths.size(); ++i) Add(paths[i].path, Self(), names[i]);
}

void MultiConditionBinder::SetPathValue(int32_t index, bool value)
{
    if (index < 0 || index >= MaxPaths) return;
    // Inversion is applied when storing, so Evaluate reads the flags as they are. A false arriving
    // on an inverted path is stored as true; a slot with no configured path is stored unchanged.
    const bool inverse = index < static_cast<int32_t>(paths.size()) && paths[index].valueInverse;
    pathValue[index] = value != inverse;
    // Each arriving path re-evaluates the whole condition. A path that has not delivered yet still
    // counts as false, even an inverted one, so And stays false until every configured path has
    // stored true.
    SetIsEnabled(true);
}

bool MultiConditionBinder::Evaluate() const
{
    if (type == CompositeType::And) {
        // Without this, And over no paths would fall through the loop and count as true.
        if (paths.empty()) return false;
        for (size_t i = 0; i < paths.size() && i < MaxPaths; ++i)
            if (!pathValue[i]) return false;
        return true;
    }
    if (type == CompositeType::Or) {
        // Unused slots keep their initial false and do not affect Or unless SetPathValue sets
        // them.
        for (bool v : pathValue)
            if (v) return true;
    }
    return false;
}

void MultiConditionBinder::SetIsEnabled(bool)
{
    ClearSelection();
    // Exactly one of the two lists is selected, so with no condition met the inverse targets are
    // shown.
    Select(Evaluate() ? targets : inverseTargets);
    ApplySelection();
}

} // namespace Corvane::DataBinding
