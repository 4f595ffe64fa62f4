#pragma once
// Button: a clickable widget's state. Click() (the headless pointer's click) raises onClick when
// the button is interactable: its own switch on, the component enabled and its object active.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"

namespace Engine {

class Button : public Cloneable<Button, MonoBehaviour> {
public:
    ZANDREL_OBJECT(Button)

    // Scene setting.
    bool interactable = true;

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }

    // A click on the button: raises onClick when it is interactable; returns whether it did.
    bool Click();

    Event<> onClick;

    void CopySettingsFrom(const Button& other) { interactable = other.interactable; }
};

} // namespace Engine
