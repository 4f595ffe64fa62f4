#pragma once
// ShowMessageButtonControl: a click on the button of its object shows a toast with the current
// language's text of `translateID`.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace Engine {
class Button;
}

class ShowMessageButtonControl : public Engine::Cloneable<ShowMessageButtonControl, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ShowMessageButtonControl)
    ShowMessageButtonControl() = default;
    explicit ShowMessageButtonControl(std::string translateID) : translateID(std::move(translateID)) {}
    ShowMessageButtonControl(const ShowMessageButtonControl& other) : Cloneable(other), translateID(other.translateID)
    {
    }

    std::string translateID;
    Engine::Ref<Engine::Button> requireButton;

    void OnButtonClicked();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Subscription click_;
};
