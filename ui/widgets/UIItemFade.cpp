/*
 * Runs each fade as a coroutine that moves a canvas group's alpha towards 0 or 1. Starting a fade
 * stops the one before it, and the new one goes on from the alpha reached. The showing flag holds
 * the direction last asked for, not whether the fade has ended.
 */
#include "ui/widgets/UIItemFade.h"
#include "engine/reflection/Type.h"

#include "core/numbers/MathUtility.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace {
constexpr float AlphaEpsilon = 0.001f;
}

UIItemFade::UIItemFade(const UIItemFade& other)
    : Engine::Cloneable<UIItemFade, Engine::MonoBehaviour>(other), canvasGroup(other.canvasGroup),
      fadeTime(other.fadeTime)
{
}

void UIItemFade::Awake()
{
    isShowing = canvasGroup && MathUtility::Approximately(canvasGroup->alpha(), 1.0f, AlphaEpsilon);
}

void UIItemFade::DoFadeIn()
{
    if (!gameObject().activeInHierarchy()) return;
    isShowing = true;
    if (!canvasGroup || MathUtility::Approximately(canvasGroup->alpha(), 1.0f, AlphaEpsilon)) return;
    StopCoroutine(fadeRoutine);
    fadeRoutine = StartCoroutine(Fade(1.0f));
}

void UIItemFade::DoFadeOut()
{
    if (!gameObject().activeInHierarchy()) return;
    isShowing = false;
    if (!canvasGroup || MathUtility::Approximately(canvasGroup->alpha(), 0.0f, AlphaEpsilon)) return;
    canvasGroup->SetInteractable(false);
    StopCoroutine(fadeRoutine);
    fadeRoutine = StartCoroutine(Fade(0.0f));
}

Engine::Routine UIItemFade::Fade(float target)
{
    float t = 0.0f;
    while (t < fadeTime) {
        co_yield nullptr;
        // The group may have gone during the wait, so it is tested again after each yield.
        if (!canvasGroup) co_return;
        t += Engine::Time::unscaledDeltaTime();
        // With fadeTime 0.5 and steps of 0.1 from alpha 0 towards 1, the alpha runs 0.2, 0.52,
        // 0.808.
        canvasGroup->SetAlpha(Engine::Mathf::Lerp(canvasGroup->alpha(), target, t / fadeTime));
    }
    if (!canvasGroup) co_return;
    // A fadeTime of 0 skips the loop and lands here at once, without a division by zero.
    canvasGroup->SetAlpha(target);
    if (target >= 1.0f) canvasGroup->SetInteractable(true);
}

ZANDREL_REFLECT(UIItemFade, Engine::MonoBehaviour)
{
    setting("canvasGroup", &UIItemFade::canvasGroup);
    setting("fadeTime", &UIItemFade::fadeTime);
}
