#pragma once
// ItemEffectModel: the bindable countdown of one item effect. Setting the duration sets
// DisplayCount (a duration of 0 runs until removed and shows no count); setting the timer sets, in
// order, IsTimeEnd (timer below 0 with a duration), DownCount (the whole seconds left, clamped to
// 0..duration, rounded up) and, with a duration, DownCountRatio (the share of the time used). When
// DownCount changes the colour follows it, and at hintCount seconds or fewer HintAnimation fires,
// so the hint fires at 3, 2, 1 and 0.
//
// ItemEffectModelWrapper: a display slot that shows one model at a time and raises again every
// change of the shown model under the same property name. An empty slot shows a fresh empty model
// and reports ValidSource false.
#include "databinding/BindableObject.h"
#include "databinding/INotifyPropertyChanged.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::DataBinding {
class AnimatorTrigger;
}

class ItemEffectModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ItemEffectModel)

    static constexpr Engine::Color normalColor{1, 1, 1, 1};
    static constexpr Engine::Color hintColor{1, 1, 1, 1};
    static constexpr int32_t hintCount = 3;

    ItemEffectModel();
    ~ItemEffectModel() override;

    float EffectDuration() const { return effectDuration; }
    void SetEffectDuration(float value);
    float CurrentTimer() const { return currentTimer; }
    void SetCurrentTimer(float value);
    bool IsTimeEnd() const { return isTimeEnd; }
    void SetIsTimeEnd(bool value) { SetProperty(isTimeEnd, value, "IsTimeEnd"); }
    int32_t DownCount() const { return downCount; }
    void SetDownCount(int32_t value);
    float DownCountRatio() const { return downCountRatio; }
    void SetDownCountRatio(float value) { SetProperty(downCountRatio, value, "DownCountRatio"); }
    bool DisplayCount() const { return displayCount; }
    void SetDisplayCount(bool value) { SetProperty(displayCount, value, "DisplayCount"); }
    Engine::Color DownCountColor() const { return downCountColor; }
    void SetDownCountColor(Engine::Color value) { SetProperty(downCountColor, value, "DownCountColor"); }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& HintAnimation() const { return hintAnimation; }
    const std::string& IconName() const { return iconName; }
    void SetIconName(const std::string& value) { SetProperty(iconName, value, "IconName"); }
    bool DisableIconView() const { return disableIconView; }
    void SetDisableIconView(bool value) { SetProperty(disableIconView, value, "DisableIconView"); }
    // The HUD icon's screen rectangle, written by the view; a change raises IconPositionInit.
    Engine::Rect IconPosition() const { return iconPosition; }
    void SetIconPosition(Engine::Rect value);
    Engine::Event<Engine::Rect> IconPositionInit;

    // Copies every property of `target` and remembers it.
    void Copy(const std::shared_ptr<ItemEffectModel>& target);
    std::shared_ptr<ItemEffectModel> sourceModel;

private:
    float effectDuration = 0.0f;
    float currentTimer = 0.0f;
    bool isTimeEnd = false;
    int32_t downCount = 0;
    float downCountRatio = 0.0f;
    bool displayCount = false;
    Engine::Color downCountColor = normalColor;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> hintAnimation;
    std::string iconName;
    bool disableIconView = false;
    Engine::Rect iconPosition;
};

class ItemEffectModelWrapper : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ItemEffectModelWrapper)

    explicit ItemEffectModelWrapper(std::shared_ptr<ItemEffectModel> source = nullptr);
    ~ItemEffectModelWrapper() override;
    ItemEffectModelWrapper(const ItemEffectModelWrapper&) = delete;
    ItemEffectModelWrapper& operator=(const ItemEffectModelWrapper&) = delete;

    // Shows `source`, or with none a fresh empty model (ValidSource false); announces every property.
    void ReplaceSource(std::shared_ptr<ItemEffectModel> source);

    bool ValidSource() const { return !isDummySource; }
    const std::shared_ptr<ItemEffectModel>& SourceModel() const { return sourceModel; }
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> HintAnimation() const;
    Engine::Color DownCountColor() const { return sourceModel->DownCountColor(); }
    Engine::Rect IconPosition() const { return sourceModel->IconPosition(); }
    bool DisableIconView() const { return sourceModel->DisableIconView(); }
    std::string IconName() const { return sourceModel->IconName(); }
    float EffectDuration() const { return sourceModel->EffectDuration(); }
    bool IsTimeEnd() const { return sourceModel->IsTimeEnd(); }
    float CurrentTimer() const { return sourceModel->CurrentTimer(); }
    float DownCountRatio() const { return sourceModel->DownCountRatio(); }
    int32_t DownCount() const { return sourceModel->DownCount(); }
    bool DisplayCount() const { return sourceModel->DisplayCount(); }

private:
    void OnSourceChanged(Corvane::DataBinding::INotifyPropertyChanged* sender,
                         Corvane::DataBinding::PropertyName propertyName);

    std::shared_ptr<ItemEffectModel> sourceModel;
    bool isDummySource = true;
};
