#pragma once
// Selectors: show and hide scene objects by a bound value.
//
// The bit-set selectors (BoolSelector, IntSelector, FloatSelector, MutexIntSelector,
// StringSelector, MultiConditionBinder) number their objects when they start (config by config,
// object by object; `targets` before `inverseTargets`; an object listed twice keeps its first bit)
// and on every value recompute the whole selection: each object is active exactly when a selected
// list names it (BindingUtility::SetObjectActive touches only objects whose state differs).
//   BoolSelector      `targets` when the value differs from `inverse`, else `inverseTargets`;
//   IntSelector, FloatSelector  every config whose TestValue(config value, bound value) holds;
//   MutexIntSelector  only the first such config;
//   StringSelector    the first config whose value equals the string (none when no config does);
//   MultiConditionBinder  up to five bool paths (each may be inverted) joined by And (the paths
//                     given) or Or (all five flags): `targets` when true, else `inverseTargets`.
// TestValue: Never, Less (config < bound), LessEqual, Greater, GreaterEqual, Equal (exact),
// NotEqual, Always; another value logs "Unsupported function {0}" and counts as false.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "databinding/BitArraySlim.h"
#include "databinding/binders/BinderBase.h"
#include "engine/reflection/Enum.h"

namespace Corvane::DataBinding {

using SceneObjects = std::vector<Engine::Ref<Engine::GameObject>>;

class SelectorBase : public BinderBase {
public:
    SelectorBase() = default;
    SelectorBase(const SelectorBase& other) : BinderBase(other) {}

    // Each object with its bit, in numbering order.
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, int32_t>> targetDictionary;
    BitArraySlim state{1}; // sized when the selector starts (a bit set holds at least one bit)

protected:
    bool FindWidgets() override;
    // Numbers the objects of every list (called when the selector starts).
    virtual void CollectTargets() = 0;
    void Number(const SceneObjects& objects);
    void ClearSelection() { state.SetAll(false); }
    void Select(const SceneObjects& objects);
    // Makes every numbered object active exactly when its bit is set.
    void ApplySelection();
};

class BoolSelector : public Engine::Cloneable<BoolSelector, SelectorBase> {
public:
    ZANDREL_OBJECT(BoolSelector)
    std::string path;
    bool inverse = false;
    SceneObjects targets;
    SceneObjects inverseTargets;

    void SetIsEnabled(bool value);

protected:
    void CollectTargets() override;
    void CreateBindings() override;
};

// The shared part of the number selectors: configs of a value and its objects.
template <class V> class NumberSelector : public SelectorBase {
public:
    struct Config {
        V value{};
        SceneObjects targets;
    };
    NumberSelector() = default;
    NumberSelector(const NumberSelector& other) : SelectorBase(other), path(other.path), configs(other.configs) {}

    std::string path;
    std::vector<Config> configs;

    virtual bool TestValue(V configValue, V boundValue) const = 0;

protected:
    void CollectTargets() override
    {
        for (const Config& c : configs) Number(c.targets);
    }
    // Every config whose test holds, or only the first one.
    void SelectMatching(V value, bool firstOnly)
    {
        ClearSelection();
        for (const Config& c : configs)
            if (TestValue(c.value, value)) {
                Select(c.targets);
                if (firstOnly) break;
            }
        ApplySelection();
    }
};

class IntSelector : public Engine::Cloneable<IntSelector, NumberSelector<int32_t>> {
public:
    ZANDREL_OBJECT(IntSelector)
    ZANDREL_NESTED_ENUM(TestFunction, int32_t,
                        (Never, 0)(Less, 1)(LessEqual, 2)(Greater, 3)(GreaterEqual, 4)(Equal, 5)(NotEqual, 6)(Always,
                                                                                                              7))
    TestFunction testFunction = TestFunction::Never;

    void SetIntValue(int32_t value) { SelectMatching(value, false); }
    bool TestValue(int32_t configValue, int32_t boundValue) const override;

protected:
    void CreateBindings() override;
};

class FloatSelector : public Engine::Cloneable<FloatSelector, NumberSelector<float>> {
public:
    ZANDREL_OBJECT(FloatSelector)
    ZANDREL_NESTED_ENUM(TestFunction, int32_t,
                        (Never, 0)(Less, 1)(LessEqual, 2)(Greater, 3)(GreaterEqual, 4)(Equal, 5)(NotEqual, 6)(Always,
                                                                                                              7))
    TestFunction testFunction = TestFunction::Never;

    void SetFloatValue(float value) { SelectMatching(value, false); }
    bool TestValue(float configValue, float boundValue) const override;

protected:
    void CreateBindings() override;
};

class MutexIntSelector : public Engine::Cloneable<MutexIntSelector, NumberSelector<int32_t>> {
public:
    ZANDREL_OBJECT(MutexIntSelector)
    IntSelector::TestFunction testFunction = IntSelector::TestFunction::Never;

    void SetIntValue(int32_t value) { SelectMatching(value, true); }
    bool TestValue(int32_t configValue, int32_t boundValue) const override;

protected:
    void CreateBindings() override;
};

class StringSelector : public Engine::Cloneable<StringSelector, SelectorBase> {
public:
    ZANDREL_OBJECT(StringSelector)
    struct Config {
        ZANDREL_TYPE(Config)
        std::string value;
        SceneObjects targets;
    };
    std::string path;
    std::vector<Config> configs;

    // A null value matches no config.
    void SetStringValue(const Engine::Value& value);

protected:
    void CollectTargets() override;
    void CreateBindings() override;
};

class MultiConditionBinder : public Engine::Cloneable<MultiConditionBinder, SelectorBase> {
public:
    ZANDREL_OBJECT(MultiConditionBinder)
    ZANDREL_NESTED_ENUM(CompositeType, int32_t, (Or, 0)(And, 1))
    struct PathConfig {
        ZANDREL_TYPE(PathConfig)
        std::string path;
        bool valueInverse = false;
    };
    static constexpr int32_t MaxPaths = 5;

    CompositeType type = CompositeType::Or;
    std::vector<PathConfig> paths;
    SceneObjects targets;
    SceneObjects inverseTargets;
    bool pathValue[MaxPaths] = {false, false, false, false, false};

    bool PathValue(int32_t index) const { return pathValue[index]; }
    void SetPathValue(int32_t index, bool value);
    // The argument is ignored: setting re-evaluates.
    void SetIsEnabled(bool value);
    bool Evaluate() const;

protected:
    bool FindWidgets() override;
    void CollectTargets() override;
    void CreateBindings() override;
    void RegisterBindings() override { RegisterWithOwnLookup(); }
};

} // namespace Corvane::DataBinding
