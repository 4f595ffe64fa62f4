#pragma once
// ScrollBarHint: arrows at the ends of a scroll bar that show there is more in their direction.
// The lower hint hides below a value of 0.1, the upper one above 0.9; a hint fades only when its
// shown state has to change.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Scrollbar;
}
class UIItemFade;

class ScrollBarHint : public Engine::Cloneable<ScrollBarHint, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ScrollBarHint)
    ScrollBarHint() = default;
    ScrollBarHint(const ScrollBarHint& other);

    Engine::Ref<UIItemFade> minHint;
    Engine::Ref<UIItemFade> maxHint;
    Engine::Ref<Engine::Scrollbar> scrollBar;

    void OnValueChanged(float value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription valueSubscription;
};
