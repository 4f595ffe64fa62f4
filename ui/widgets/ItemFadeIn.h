#pragma once
// ItemFadeIn: a list item that appears after a delay. DoFadeIn hides the group at once (alpha 0,
// not interactable), waits delayTime seconds of real time, makes it interactable and raises the
// alpha linearly to 1 over fadeInTime seconds of real time. ActiveItem shows it at once.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class CanvasGroup;
}

class ItemFadeIn : public Engine::Cloneable<ItemFadeIn, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ItemFadeIn)
    ItemFadeIn() = default;
    ItemFadeIn(const ItemFadeIn& other);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float delayTime = 0.0f;
    float fadeInTime = 0.0f;
    Engine::Coroutine fadeRoutine;

    void DoFadeIn();
    void ActiveItem();

private:
    Engine::Routine FadeIn();
};
