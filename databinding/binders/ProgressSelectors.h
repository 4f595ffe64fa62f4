#pragma once
// Progress selectors.
//   IntProgressSelector: item i is active (= isActive) when i <= the bound value, else the opposite.
//   IntProgressAnimatorSelector: shows the items up to the previous value the same way, then fires
//     the trigger `parameterName` on the animators from the previous value up to the new one (the
//     first value fires only its own); indexes outside the array fire nothing.
//   ObjectFillViewBinder: `viewObject` is active exactly when none of its conditions holds for the
//     bound fill (Less, Equal (exact), Greater than conditionValue); with `testInEditorMode` set the
//     image's fill is tested every frame instead.
#include <cstdint>
#include <string>
#include <vector>

#include "databinding/binders/BinderBase.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/Image.h"

class IntProgressSelector : public Engine::Cloneable<IntProgressSelector, Corvane::DataBinding::BinderBase> {
public:
    ZANDREL_OBJECT(IntProgressSelector)
    bool isActive = true;
    std::string path;
    std::vector<Engine::Ref<Engine::GameObject>> targetItems;

    void SetIntValue(int32_t value);

protected:
    void CreateBindings() override;
};

class IntProgressAnimatorSelector
    : public Engine::Cloneable<IntProgressAnimatorSelector, Corvane::DataBinding::BinderBase> {
public:
    ZANDREL_OBJECT(IntProgressAnimatorSelector)
    std::string parameterName;
    bool isActive = true;
    std::string path;
    std::vector<Engine::Ref<Engine::Animator>> targetItems;
    int32_t intValue = -1;

    void SetIntValue(int32_t value);

protected:
    void CreateBindings() override;
};

class ObjectFillViewBinder : public Engine::Cloneable<ObjectFillViewBinder, Corvane::DataBinding::BinderBase> {
public:
    ZANDREL_OBJECT(ObjectFillViewBinder)
    ZANDREL_NESTED_ENUM(Condition, int32_t, (Less, 0)(Equal, 1)(Greater, 2))
    struct ViewCondition {
        ZANDREL_TYPE(ViewCondition)
        Condition condition = Condition::Less;
        float conditionValue = 0.0f;
    };
    std::string sourcePath;
    Engine::Ref<Engine::GameObject> viewObject;
    std::vector<ViewCondition> fxViewCondition;
    Engine::Ref<Engine::Image> testInEditorMode;

    void SetFillAmount(float value) { ActiveObject(value); }
    void ActiveObject(float value);

protected:
    void CreateBindings() override;
    void RegisterBindings() override;
    void Update() override;
};
