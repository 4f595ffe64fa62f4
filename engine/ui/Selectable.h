#pragma once
// Selectable: the base of pressable widgets. It is interactable when its own flag and every
// canvas group above allow it; its look follows its state (normal, highlighted while the pointer
// is over it, pressed, selected, disabled) by its transition: a colour tint of targetGraphic
// (cross-faded over colors.fadeDuration of real time), a sprite swap of the target image's
// overrideSprite, or an animator trigger. The look is re-evaluated each frame, so a group change
// shows in the next one.
#include "engine/math/Color.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

namespace Engine {

class Sprite;
class Animator;

struct ColorBlock {
    ZANDREL_TYPE(ColorBlock)
    Color normalColor = Color::white();
    Color highlightedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1);
    Color pressedColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 1);
    Color selectedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1);
    Color disabledColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 0.5f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    static ColorBlock defaultColorBlock() { return ColorBlock(); }
};

struct SpriteState {
    ZANDREL_TYPE(SpriteState)
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

struct AnimationTriggers {
    ZANDREL_TYPE(AnimationTriggers)
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

class Selectable : public Cloneable<Selectable, MonoBehaviour>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    ZANDREL_OBJECT(Selectable)
    ZANDREL_NESTED_ENUM(Transition, int32_t, (None, 0)(ColorTint, 1)(SpriteSwap, 2)(Animation, 3))
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable() = default;
    Selectable(const Selectable& o);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool i);
    // Its own flag, active and enabled, and every canvas group above it.
    bool IsInteractable() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& s) { spriteState_ = s; }
    const AnimationTriggers& animationTriggers() const { return triggers_; }
    void SetAnimationTriggers(const AnimationTriggers& t) { triggers_ = t; }
    // The graphic that shows the state (default: a graphic on the same object, found when enabled).
    const Ref<Graphic>& targetGraphic() const { return targetGraphic_; }
    void SetTargetGraphic(Ref<Graphic> g) { targetGraphic_ = std::move(g); }
    Ref<Image> image() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void Select();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    AnimationTriggers triggers_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

} // namespace Engine
