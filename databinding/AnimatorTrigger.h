#pragma once
// AnimatorTrigger: a one-shot signal a model exposes as a property (level-up, unlock, refresh
// effects); animator binders subscribe to its two events.
#include "engine/Event.h"
#include "engine/reflection/IReflectable.h"

namespace Corvane::DataBinding {

class AnimatorTrigger : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(AnimatorTrigger)

    Engine::Event<> SetEvent;
    Engine::Event<> ResetEvent;

    // Raise the matching event; nothing happens when it has no handlers.
    void SetTrigger() const { SetEvent.Raise(); }
    void ResetTrigger() const { ResetEvent.Raise(); }
};

} // namespace Corvane::DataBinding
