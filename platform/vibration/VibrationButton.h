#pragma once
// VibrationButton: makes its button vibrate with the "Selection" preset when clicked (only while
// the button is interactable).
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

class VibrationButton : public Engine::Cloneable<VibrationButton, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(VibrationButton)

    // Scene setting: a button of the same object.
    Engine::Ref<Engine::Button> relateButton;

    void PlayVibration();
    void DoInitRelateButton();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription click;
};
