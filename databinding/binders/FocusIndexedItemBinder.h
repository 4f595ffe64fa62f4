#pragma once
// FocusIndexedItemBinder: glides the content of the ScrollRect on its object so that the item at
// the bound index (path) comes into view, over lerpDuration seconds of game time. A vertical list
// (fixedCount 0) or grid (fixedCount per row) moves to the item's row less topOffset, at most to
// the content's height less downOffset; a horizontal one (fixedCount per column, at least 1)
// centres the item's column within -leftOffset and the content's end plus rightOffset. An index
// of -1 leaves the view alone; a notice of all properties does not move it. protectGroup, when
// set, catches touches while the glide runs.
#include <memory>
#include <string>

#include "databinding/binders/BinderBase.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"

class NonDrawingGraphic;

class FocusIndexedItemBinder
    : public Engine::Cloneable<FocusIndexedItemBinder, Corvane::DataBinding::WidgetBinder<Engine::ScrollRect>> {
public:
    ZANDREL_OBJECT(FocusIndexedItemBinder)
    FocusIndexedItemBinder() = default;
    FocusIndexedItemBinder(const FocusIndexedItemBinder& other);

    int32_t SelectIndex() const { return selectIndex; }
    void SetSelectIndex(int32_t value);
    void OnIndexChanged();
    void CalculateVerticalTargetPosition();
    void CalculateHorizontalTargetPosition();
    bool Gliding() const { return enableLerp; }
    Engine::Vector2 TargetPosition() const { return targetPosition; }

    // Settings.
    std::string path;
    int32_t fixedCount = 0;
    float topOffset = 0.0f;
    float downOffset = 0.0f;
    float leftOffset = 0.0f;
    float rightOffset = 0.0f;
    Engine::Vector2 itemSize;
    float lerpDuration = 0.0f;
    Engine::Ref<NonDrawingGraphic> protectGroup;

protected:
    void CreateBindings() override;
    void Update() override;

private:
    void Protect(bool on);

    int32_t selectIndex = -1;
    float timer = 0.0f;
    bool enableLerp = false;
    Engine::Vector2 targetPosition;
    Engine::Vector2 startPosition;
};
