#pragma once
// ConductionButton: a click on the button of its own object (`ownerButton`, found when it starts)
// raises the click event of `button`.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/ui/Button.h"

class ConductionButton : public Engine::Cloneable<ConductionButton, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ConductionButton)
    ConductionButton() = default;
    ConductionButton(const ConductionButton& other) : Cloneable(other), button(other.button) {}

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Button> ownerButton;

    void OnClickedButton();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription clickSubscription;
};
