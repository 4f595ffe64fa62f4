/*
 * Combines pointer, selection and interactable flags into one state and shows it as a tint, sprite
 * or animator trigger. Event handlers record their flag and call EvaluateAndTransition, which
 * skips a look already shown; DoStateTransition applies the rest. Update polls for changes that
 * arrive without an event, such as a canvas group being switched.
 */
#include "engine/ui/Selectable.h"

#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

// Copies settings but not pointer, press or selection flags, so a copy starts in none of the
// original's momentary states.
Selectable::Selectable(const Selectable& o)
    : Cloneable(o), interactable_(o.interactable_), transition_(o.transition_), colors_(o.colors_),
      spriteState_(o.spriteState_), triggers_(o.triggers_), targetGraphic_(o.targetGraphic_)
{
}

void Selectable::SetInteractable(bool i)
{
    if (interactable_ == i) return;
    interactable_ = i;
    if (!i) {
        pointerDown_ = false;
        // Gives up the selection only if the event system still names this object, so another
        // widget's selection is left alone. pointerInside_ is kept, so switching back on under the
        // pointer can show the highlight.
        if (hasSelection_) {
            if (auto es = EventSystem::current(); es && es->currentSelectedGameObject().Get() == &gameObject())
                es->SetSelectedGameObject({});
        }
    }
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const
{
    return interactable_ && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// Empty when the target graphic is of another kind than Image, in which case a sprite swap does
// nothing.
Ref<Image> Selectable::image() const
{
    if (!targetGraphic_) return {};
    return Ref<Image>(dynamic_cast<Image*>(targetGraphic_.Get()));
}

// The order of the tests is the priority: a selected widget under the pointer reads Selected, not
// Highlighted, and a press outranks both. Disabled hides the other flags without clearing them.
Selectable::SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake()
{
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    // Looks again because a graphic may have been added since Awake; a target already set is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable()
{
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    // Forces the next evaluation to apply its look, since shown_ may still hold the state from
    // before disabling.
    shownOnce_ = false;
    // Back to the plain look.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update()
{
    if (currentSelectionState() != shown_) EvaluateAndTransition(false);
}

void Selectable::EvaluateAndTransition(bool instant)
{
    SelectionState s = currentSelectionState();
    // shown_ starts as Normal, so without shownOnce_ a first Normal look would be skipped. An
    // instant request is applied even if the state is the same.
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    // These starting values are the Normal look; its null sprite means a sprite swap sets no
    // override.
    Color tint = colors_.normalColor;
    std::shared_ptr<Sprite> sprite;
    const std::string* trigger = &triggers_.normalTrigger;
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = colors_.highlightedColor;
        sprite = spriteState_.highlightedSprite;
        trigger = &triggers_.highlightedTrigger;
        break;
    case SelectionState::Pressed:
        tint = colors_.pressedColor;
        sprite = spriteState_.pressedSprite;
        trigger = &triggers_.pressedTrigger;
        break;
    case SelectionState::Selected:
        tint = colors_.selectedColor;
        sprite = spriteState_.selectedSprite;
        trigger = &triggers_.selectedTrigger;
        break;
    case SelectionState::Disabled:
        tint = colors_.disabledColor;
        sprite = spriteState_.disabledSprite;
        trigger = &triggers_.disabledTrigger;
        break;
    }
    switch (transition_) {
    case Transition::ColorTint:
        if (targetGraphic_)
            targetGraphic_->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true,
                                           true);
        break;
    case Transition::SpriteSwap:
        if (auto img = image()) img->SetOverrideSprite(sprite);
        break;
    case Transition::Animation:
        // An empty trigger name leaves the animator untouched, including triggers set earlier.
        if (auto anim = GetComponent<Animator>(); anim && anim->isActiveAndEnabled() && !trigger->empty()) {
            // A trigger stays set until a transition uses it, so older ones are cleared first;
            // otherwise a quick press and release could play a stale state afterwards.
            for (const std::string* t :
                 {&triggers_.normalTrigger, &triggers_.highlightedTrigger, &triggers_.pressedTrigger,
                  &triggers_.selectedTrigger, &triggers_.disabledTrigger})
                if (!t->empty()) anim->ResetTrigger(*t);
            anim->SetTrigger(*trigger);
        }
        break;
    case Transition::None:
        break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        if (auto es = EventSystem::current()) es->SetSelectedGameObject(Ref<GameObject>(&gameObject()));
    }
    // Recorded even when not interactable: the state still reads Disabled, but turns to Pressed if
    // a canvas group allows interaction while the button is held.
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Cleared without asking whether the widget is interactable, so a release while it is blocked
    // does not leave it pressed.
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&)
{
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&)
{
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

// Asks the event system and does not touch hasSelection_, which changes in OnSelect. Without a
// current event system nothing happens.
void Selectable::Select()
{
    if (auto es = EventSystem::current()) es->SetSelectedGameObject(Ref<GameObject>(&gameObject()));
}

ZANDREL_REFLECT_STRUCT(ColorBlock)
{
    setting("normalColor", &ColorBlock::normalColor);
    setting("highlightedColor", &ColorBlock::highlightedColor);
    setting("pressedColor", &ColorBlock::pressedColor);
    setting("selectedColor", &ColorBlock::selectedColor);
    setting("disabledColor", &ColorBlock::disabledColor);
    setting("colorMultiplier", &ColorBlock::colorMultiplier);
    setting("fadeDuration", &ColorBlock::fadeDuration);
}

ZANDREL_REFLECT_STRUCT(SpriteState)
{
    setting("highlightedSprite", &SpriteState::highlightedSprite);
    setting("pressedSprite", &SpriteState::pressedSprite);
    setting("selectedSprite", &SpriteState::selectedSprite);
    setting("disabledSprite", &SpriteState::disabledSprite);
}

ZANDREL_REFLECT_STRUCT(AnimationTriggers)
{
    setting("normalTrigger", &AnimationTriggers::normalTrigger);
    setting("highlightedTrigger", &AnimationTriggers::highlightedTrigger);
    setting("pressedTrigger", &AnimationTriggers::pressedTrigger);
    setting("selectedTrigger", &AnimationTriggers::selectedTrigger);
    setting("disabledTrigger", &AnimationTriggers::disabledTrigger);
}

ZANDREL_REFLECT(Selectable, Behaviour)
{
    // SetInteractable updates the look at once if the widget is active. The other setters here
    // just store, so new colors or sprites appear with the next transition.
    setting("interactable", &Selectable::interactable, &Selectable::SetInteractable);
    setting("transition", &Selectable::transition, &Selectable::SetTransition);
    setting("colors", &Selectable::colors, &Selectable::SetColors);
    setting("spriteState", &Selectable::spriteState, &Selectable::SetSpriteState);
    setting("animationTriggers", &Selectable::animationTriggers, &Selectable::SetAnimationTriggers);
    setting("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic);
}

} // namespace Engine
