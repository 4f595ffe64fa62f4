#pragma once
// ImageTweenColor: an image that follows the look of another button (`sourceButton`). With a
// colour tint it takes the button's normal, pressed or disabled colour (cross-faded over the
// button's fade duration on real time, alpha included); with a sprite swap it shows the pressed or
// disabled sprite of `m_SpriteState` as its override sprite. On enable the look is set at once from
// the source's interactable state; each frame a change of that state fades to the new look.
// OnButtonPressed / OnButtonRelease act only while the source is interactable; OnPointerEnter
// shows the pressed look again while the pointer is down; OnPointerExit the resting look.
// Other transition kinds change nothing.
#include "engine/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ImageTweenColor : public Engine::Cloneable<ImageTweenColor, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ImageTweenColor)

    Engine::Ref<Engine::Button> sourceButton;
    Engine::SpriteState m_SpriteState;
    Engine::Selectable::Transition m_Transition = Engine::Selectable::Transition::ColorTint;
    Engine::Ref<Engine::Image> image; // the object's own image when not set
    bool isPointerDown = false;
    bool interactable = false;

    void OnButtonPressed();
    void OnButtonRelease();
    void OnPointerEnter();
    void OnPointerExit();

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Ref<Engine::Image> Target() const;
    bool SourceInteractable() const;
    bool Live() const;
    // The normal or disabled look; at once or faded.
    void ShowResting(bool asInteractable, bool instant);
    void ShowPressed();
    void Tint(Engine::Color color, bool instant);
};
