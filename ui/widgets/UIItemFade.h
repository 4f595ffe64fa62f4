#pragma once
// UIItemFade: fades a canvas group in and out on real time (it goes on while the game is paused).
// Each step lerps from the alpha reached towards the end value by the share of time passed, so a
// fade eases out and ends exactly fadeTime seconds after it began. A fade-out makes the group
// non-interactable at once; a fade-in makes it interactable when it ends. Both do nothing while
// the object is inactive.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class CanvasGroup;
}

class UIItemFade : public Engine::Cloneable<UIItemFade, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UIItemFade)
    UIItemFade() = default;
    UIItemFade(const UIItemFade& other);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float fadeTime = 0.5f;
    Engine::Coroutine fadeRoutine;

    bool IsShowing() const { return isShowing; }
    void SetIsShowing(bool value) { isShowing = value; }

    void DoFadeIn();
    void DoFadeOut();

protected:
    void Awake() override;

private:
    Engine::Routine Fade(float target);
    bool isShowing = false;
};
