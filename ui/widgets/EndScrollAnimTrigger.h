#pragma once
// EndScrollAnimTrigger: an overlay (a detail panel) that gets out of the way while the pages of a
// HorizontalScrollSnap move: it hides when a page change starts and shows again when it ends,
// then hides by itself ("AutoHide") after 2 seconds of real time. The animator's bool
// "HideState" mirrors `hide`; "EnableAuto" tells whether the automatic hiding is on.
#include <string>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {
class Animator;
class HorizontalScrollSnap;
} // namespace Engine

class EndScrollAnimTrigger : public Engine::Cloneable<EndScrollAnimTrigger, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(EndScrollAnimTrigger)
    EndScrollAnimTrigger() = default;
    EndScrollAnimTrigger(const EndScrollAnimTrigger& other);

    Engine::Ref<Engine::HorizontalScrollSnap> targetScroll;
    Engine::Ref<Engine::Animator> targetAnimator;
    std::string startAnimTrigger;
    std::string endAnimTrigger;
    bool autoEnd = false;
    bool canDoAutoEnd = false;
    bool hide = false;
    Engine::Coroutine autoHideRoutine;

    void OnStartScroll();
    void OnEndScroll(int32_t page);
    void OnClickDetailButton();
    void ForceHide();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetHidden(bool value);
    void StopAutoHide();
    Engine::Routine AutoHide();
    Engine::Subscription startSubscription;
    Engine::Subscription endSubscription;
};
