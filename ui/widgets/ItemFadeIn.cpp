/*
 * Fades a canvas group in on unscaled time. DoFadeIn makes it transparent and non-interactable,
 * then starts the FadeIn coroutine, replacing one still running; ActiveItem shows the item at once
 * but does not stop a running fade.
 */
#include "ui/widgets/ItemFadeIn.h"
#include "engine/reflection/Type.h"

#include <memory>

#include "core/tasks/WaitForRealSeconds.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

ItemFadeIn::ItemFadeIn(const ItemFadeIn& other)
    : Engine::Cloneable<ItemFadeIn, Engine::MonoBehaviour>(other), canvasGroup(other.canvasGroup),
      delayTime(other.delayTime), fadeInTime(other.fadeInTime)
{
}

void ItemFadeIn::DoFadeIn()
{
    if (!gameObject().activeInHierarchy() || !canvasGroup) return;
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->SetInteractable(false);
    StopCoroutine(fadeRoutine);
    fadeRoutine = StartCoroutine(FadeIn());
}

void ItemFadeIn::ActiveItem()
{
    if (!canvasGroup) return;
    canvasGroup->SetInteractable(true);
    canvasGroup->SetAlpha(1.0f);
}

Engine::Routine ItemFadeIn::FadeIn()
{
    co_yield std::make_shared<Corvane::Zandrel::WaitForRealSeconds>(delayTime);
    if (!canvasGroup) co_return;
    // Input is accepted as soon as the delay ends, while the item is still transparent.
    canvasGroup->SetInteractable(true);
    float t = 0.0f;
    // With fadeInTime 0.5, alpha is 0.5 after 0.25 seconds. A time of 0 skips the loop and its
    // division.
    while (t < fadeInTime) {
        co_yield nullptr;
        if (!canvasGroup) co_return;
        t += Engine::Time::unscaledDeltaTime();
        canvasGroup->SetAlpha(t / fadeInTime);
    }
    // The last step may overshoot, so alpha is set to exactly 1.
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

ZANDREL_REFLECT(ItemFadeIn, Engine::MonoBehaviour)
{
    setting("canvasGroup", &ItemFadeIn::canvasGroup);
    setting("delayTime", &ItemFadeIn::delayTime);
    setting("fadeInTime", &ItemFadeIn::fadeInTime);
}
