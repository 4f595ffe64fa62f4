/*
 * Moves an animated value from its previous state to a new one and fires a trigger for the view.
 * ChangeTo goes through the setters, so the bound numbers are updated before the trigger starts
 * the animation.
 */
#include "client/models/ChangeableValueItemModel.h"

#include <cmath>
#include <limits>

#include "databinding/AnimatorTrigger.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Zandrel::ChangeableValueItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::ChangeableValueItemModel;
    prop("ChangeTrigger", &M::ChangeTrigger);
    prop("ChangeStartValue", &M::ChangeStartValue, &M::SetChangeStartValue);
    prop("ChangeEndValue", &M::ChangeEndValue, &M::SetChangeEndValue);
    prop("AbilityStartValue", &M::AbilityStartValue, &M::SetAbilityStartValue);
    prop("AbilityValue", &M::AbilityValue, &M::SetAbilityValue);
}

namespace Corvane::Zandrel {

ChangeableValueItemModel::ChangeableValueItemModel() : changeTrigger(std::make_shared<DataBinding::AnimatorTrigger>())
{
}

void ChangeableValueItemModel::ChangeTo(float value, float scale)
{
    // Old end values are copied to the start values before being overwritten; in the other order
    // both ends would be equal.
    SetChangeStartValue(changeEndValue);
    SetChangeEndValue(value);
    SetAbilityStartValue(abilityValue);
    const double shown = std::trunc(static_cast<double>(value) * static_cast<double>(scale));
    // NaN fails the self-comparison and keeps 0. Values past the int32_t range are clamped, as
    // casting them is undefined; 2.5 times 3 gives 7.
    int32_t whole = 0;
    if (shown == shown)
        whole = shown >= std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                : shown <= std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                               : static_cast<int32_t>(shown);
    SetAbilityValue(whole);
    changeTrigger->SetTrigger();
}

} // namespace Corvane::Zandrel
