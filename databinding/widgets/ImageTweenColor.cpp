/*
 * Drives the image from two directions: Update polls the source's interactable state, while the
 * press, release, enter and exit methods are called from outside. They end in ShowResting or
 * ShowPressed, or for a release in the normal look, and these choose between override sprite and
 * tint by m_Transition. `isPointerDown` links the calls, so that leaving and re-entering during a
 * press brings the pressed look back.
 */
#include "databinding/widgets/ImageTweenColor.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ImageTweenColor, Engine::MonoBehaviour)
{
    using S = ImageTweenColor;
    setting("sourceButton", &S::sourceButton);
    setting("m_SpriteState", &S::m_SpriteState);
    setting("m_Transition", &S::m_Transition);
    setting("image", &S::image);
    // The class does not subscribe to sourceButton, so these four have to be wired to its events
    // elsewhere.
    method("OnButtonPressed", &ImageTweenColor::OnButtonPressed);
    method("OnButtonRelease", &ImageTweenColor::OnButtonRelease);
    method("OnPointerEnter", &ImageTweenColor::OnPointerEnter);
    method("OnPointerExit", &ImageTweenColor::OnPointerExit);
}

using Transition = Engine::Selectable::Transition;

// Looked up again on each call, so a changed `image` takes effect at once. The result is empty
// when neither image exists, which is why callers test it.
Engine::Ref<Engine::Image> ImageTweenColor::Target() const
{
    return image ? image : gameObject().GetComponent<Engine::Image>();
}

// The button's own flag: a canvas group that locks the button does not change the look.
bool ImageTweenColor::SourceInteractable() const
{
    return sourceButton && sourceButton->interactable();
}

bool ImageTweenColor::Live() const
{
    return isActiveAndEnabled();
}

void ImageTweenColor::OnEnable()
{
    // A release that arrives while the component is disabled is ignored, so a press from before
    // must be forgotten here.
    isPointerDown = false;
    interactable = SourceInteractable();
    ShowResting(interactable, true);
}

void ImageTweenColor::Update()
{
    const bool now = SourceInteractable();
    // Acting only on a change keeps the resting look from overwriting the pressed one on each
    // frame.
    if (now == interactable) return;
    interactable = now;
    ShowResting(interactable, false);
}

void ImageTweenColor::OnButtonPressed()
{
    if (!Live() || !SourceInteractable()) return;
    isPointerDown = true;
    ShowPressed();
}

void ImageTweenColor::OnButtonRelease()
{
    // The source is known to be interactable past this point, so the code below sets the normal
    // look directly, as ShowResting(true, false) would.
    if (!Live() || !SourceInteractable()) return;
    isPointerDown = false;
    if (m_Transition == Transition::SpriteSwap) {
        if (auto img = Target()) img->SetOverrideSprite(nullptr);
    } else if (m_Transition == Transition::ColorTint && sourceButton) {
        Tint(sourceButton->colors().normalColor, false);
    }
}

void ImageTweenColor::OnPointerEnter()
{
    if (Live() && isPointerDown) ShowPressed();
}

void ImageTweenColor::OnPointerExit()
{
    // `isPointerDown` is left as it is: press, drag out and drag back in gives pressed, resting,
    // pressed.
    if (Live()) ShowResting(SourceInteractable(), false);
}

void ImageTweenColor::ShowResting(bool asInteractable, bool instant)
{
    if (m_Transition == Transition::SpriteSwap) {
        if (auto img = Target()) img->SetOverrideSprite(asInteractable ? nullptr : m_SpriteState.disabledSprite);
    } else if (m_Transition == Transition::ColorTint && sourceButton) {
        const Engine::ColorBlock& colors = sourceButton->colors();
        Tint(asInteractable ? colors.normalColor : colors.disabledColor, instant);
    }
}

void ImageTweenColor::ShowPressed()
{
    if (m_Transition == Transition::SpriteSwap) {
        if (auto img = Target()) img->SetOverrideSprite(m_SpriteState.pressedSprite);
    } else if (m_Transition == Transition::ColorTint && sourceButton) {
        Tint(sourceButton->colors().pressedColor, false);
    }
}

// Callers check sourceButton first, because a fade reads its duration from there. With a
// fadeDuration of 0.2, an instant change passes 0 and any other passes 0.2.
void ImageTweenColor::Tint(Engine::Color color, bool instant)
{
    if (auto img = Target())
        img->CrossFadeColor(color, instant ? 0.0f : sourceButton->colors().fadeDuration, true, true);
}
