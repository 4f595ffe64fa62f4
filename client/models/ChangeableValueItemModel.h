#pragma once
// ChangeableValueItemModel: one animated ability row of the car screen: the value and the shown
// integer before and after the last update, and the trigger fired after each update.
#include <cstdint>
#include <memory>

#include "databinding/BindableObject.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
}

namespace Corvane::Zandrel {

class ChangeableValueItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ChangeableValueItemModel)
    ChangeableValueItemModel();

    const std::shared_ptr<DataBinding::AnimatorTrigger>& ChangeTrigger() const { return changeTrigger; }
    float ChangeStartValue() const { return changeStartValue; }
    void SetChangeStartValue(float value) { SetProperty(changeStartValue, value, "ChangeStartValue"); }
    float ChangeEndValue() const { return changeEndValue; }
    void SetChangeEndValue(float value) { SetProperty(changeEndValue, value, "ChangeEndValue"); }
    int32_t AbilityStartValue() const { return abilityStartValue; }
    void SetAbilityStartValue(int32_t value) { SetProperty(abilityStartValue, value, "AbilityStartValue"); }
    int32_t AbilityValue() const { return abilityValue; }
    void SetAbilityValue(int32_t value) { SetProperty(abilityValue, value, "AbilityValue"); }

    // Moves the row to a new value: the old end becomes the start, the shown integer is the value
    // times scale truncated toward zero; then fires the trigger.
    void ChangeTo(float value, float scale);

private:
    std::shared_ptr<DataBinding::AnimatorTrigger> changeTrigger;
    float changeStartValue = 0.0f;
    float changeEndValue = 0.0f;
    int32_t abilityStartValue = 0;
    int32_t abilityValue = 0;
};

} // namespace Corvane::Zandrel
