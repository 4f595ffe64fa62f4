/*
 * Derives from an effect's duration and remaining time what the HUD binds to: end flag,
 * whole-second count, used share, colour and hint. SetCurrentTimer feeds the other setters, and a
 * chain stops where a value did not change. The duration must be set before the timer, because a
 * later change of duration does not redo the timer's results. The wrapper listens to one model at
 * a time and forwards its notices, so bindings survive a swap of models.
 */
#include "level/items/ItemEffectModel.h"

#include "databinding/AnimatorTrigger.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <cmath>

ZANDREL_REFLECT(ItemEffectModel, Corvane::DataBinding::BindableObject)
{
    using C = ItemEffectModel;
    prop("EffectDuration", &C::EffectDuration, &C::SetEffectDuration);
    prop("CurrentTimer", &C::CurrentTimer, &C::SetCurrentTimer);
    prop("IsTimeEnd", &C::IsTimeEnd, &C::SetIsTimeEnd);
    prop("DownCount", &C::DownCount, &C::SetDownCount);
    prop("DownCountRatio", &C::DownCountRatio, &C::SetDownCountRatio);
    prop("DisplayCount", &C::DisplayCount, &C::SetDisplayCount);
    prop("DownCountColor", &C::DownCountColor, &C::SetDownCountColor);
    prop("HintAnimation", &C::HintAnimation);
    prop("IconName", &C::IconName, &C::SetIconName);
    prop("DisableIconView", &C::DisableIconView, &C::SetDisableIconView);
    prop("IconPosition", &C::IconPosition, &C::SetIconPosition);
}

ZANDREL_REFLECT(ItemEffectModelWrapper, Corvane::DataBinding::BindableObject)
{
    using C = ItemEffectModelWrapper;
    prop("ValidSource", &C::ValidSource);
    prop("SourceModel", &C::SourceModel);
    prop("HintAnimation", &C::HintAnimation);
    prop("DownCountColor", &C::DownCountColor);
    prop("IconPosition", &C::IconPosition);
    prop("DisableIconView", &C::DisableIconView);
    prop("IconName", &C::IconName);
    prop("EffectDuration", &C::EffectDuration);
    prop("IsTimeEnd", &C::IsTimeEnd);
    prop("CurrentTimer", &C::CurrentTimer);
    prop("DownCountRatio", &C::DownCountRatio);
    prop("DownCount", &C::DownCount);
    prop("DisplayCount", &C::DisplayCount);
}

ItemEffectModel::ItemEffectModel() : hintAnimation(std::make_shared<Corvane::DataBinding::AnimatorTrigger>()) {}

ItemEffectModel::~ItemEffectModel() = default;

void ItemEffectModel::SetEffectDuration(float value)
{
    if (SetProperty(effectDuration, value, "EffectDuration")) SetDisplayCount(effectDuration != 0.0f);
}

// With a duration of 10, a timer of 2.4 gives a count of 3 and a ratio of 0.76. At -0.1 the end
// flag is set, the count is 0 and the ratio 1; at exactly 0 the time has not ended yet.
void ItemEffectModel::SetCurrentTimer(float value)
{
    if (!SetProperty(currentTimer, value, "CurrentTimer")) return;
    SetIsTimeEnd(currentTimer < 0.0f && effectDuration != 0.0f);
    SetDownCount(static_cast<int32_t>(std::ceil(std::clamp(currentTimer, 0.0f, std::max(effectDuration, 0.0f)))));
    // Guards the division; with a duration of 0 the ratio keeps its old value.
    if (effectDuration != 0.0f)
        SetDownCountRatio(Engine::Mathf::Clamp01(1.0f - Engine::Mathf::Clamp01(currentTimer / effectDuration)));
}

void ItemEffectModel::SetDownCount(int32_t value)
{
    // Several timer values share one count, so leaving here keeps the hint from firing again
    // between, say, 2.9 and 2.1.
    if (!SetProperty(downCount, value, "DownCount")) return;
    if (downCount > hintCount) {
        SetDownCountColor(normalColor);
    } else {
        SetDownCountColor(hintColor);
        hintAnimation->SetTrigger();
    }
}

void ItemEffectModel::SetIconPosition(Engine::Rect value)
{
    if (SetProperty(iconPosition, value, "IconPosition")) IconPositionInit.Raise(iconPosition);
}

// The setters notify as usual and may fire this model's own hint trigger, which is not copied. The
// sets after duration and timer replace what those two derived. A null target changes nothing.
void ItemEffectModel::Copy(const std::shared_ptr<ItemEffectModel>& target)
{
    if (!target) return;
    sourceModel = target;
    SetEffectDuration(target->effectDuration);
    SetCurrentTimer(target->currentTimer);
    SetIsTimeEnd(target->isTimeEnd);
    SetDownCount(target->downCount);
    SetDownCountRatio(target->downCountRatio);
    SetDisplayCount(target->displayCount);
    SetDownCountColor(target->downCountColor);
    SetIconName(target->iconName);
    SetDisableIconView(target->disableIconView);
    SetIconPosition(target->iconPosition);
}

// ---- ItemEffectModelWrapper ----

ItemEffectModelWrapper::ItemEffectModelWrapper(std::shared_ptr<ItemEffectModel> source)
{
    ReplaceSource(std::move(source));
}

ItemEffectModelWrapper::~ItemEffectModelWrapper()
{
    // The model is shared and can outlive this slot, so it must not keep a handler pointing here.
    if (sourceModel)
        sourceModel->RemovePropertyChanged(
            Corvane::DataBinding::PropertyChangedHandler(this, &ItemEffectModelWrapper::OnSourceChanged));
}

void ItemEffectModelWrapper::ReplaceSource(std::shared_ptr<ItemEffectModel> source)
{
    const Corvane::DataBinding::PropertyChangedHandler handler(this, &ItemEffectModelWrapper::OnSourceChanged);
    if (sourceModel) sourceModel->RemovePropertyChanged(handler);
    // Read before the move below, which empties source and would make a real model count as a
    // dummy. After that line sourceModel is never null, as the getters require.
    isDummySource = !source;
    sourceModel = source ? std::move(source) : std::make_shared<ItemEffectModel>();
    sourceModel->AddPropertyChanged(handler);
    NotifyAllPropertiesChanged();
}

std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> ItemEffectModelWrapper::HintAnimation() const
{
    return sourceModel->HintAnimation();
}

void ItemEffectModelWrapper::OnSourceChanged(Corvane::DataBinding::INotifyPropertyChanged*,
                                             Corvane::DataBinding::PropertyName propertyName)
{
    NotifyPropertyChanged(propertyName);
}
