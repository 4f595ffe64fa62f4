#pragma once
// TutorialAlphaRaycastImage: the darkening image of a hollow step. It decides per touch whether the
// touch hits it: with RaycastOutArea a touch strictly inside the hollow (a rectangle or a circle,
// in screen pixels) passes through to the target under it and every other touch is caught; All
// catches every touch, None none. Its own button (nextButton) continues a step whose target is not
// itself clickable.
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Enum.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/tutorial/TutorialConfigs.h"

namespace Engine {
class Button;
}

namespace Corvane::Zandrel {

class TutorialAlphaRaycastImage : public Engine::Cloneable<TutorialAlphaRaycastImage, Engine::Image> {
public:
    ZANDREL_OBJECT(TutorialAlphaRaycastImage)
    ZANDREL_NESTED_ENUM(AreaType, int32_t, (Circle, 0)(Rectangle, 1))
    TutorialAlphaRaycastImage() = default;
    TutorialAlphaRaycastImage(const TutorialAlphaRaycastImage& other);

    void SetIgoneRaycastEventCircleArea(Engine::Vector2 center, float radius, MaskHollowRaycastType raycastArea);
    void SetIgnoreRaycastEventRectangleArea(Engine::Vector2 center, float w, float h,
                                            MaskHollowRaycastType raycastArea);
    void SetNextButtonEnable(bool enable);

    // Whether a touch at the screen point hits the image (before the image's own tests).
    bool HitsHollowFilter(Engine::Vector2 screenPoint) const;
    bool Raycast(Engine::Vector2 screenPoint, const Engine::Camera* eventCamera) const override;

    AreaType curIgnoreType = AreaType::Circle;
    Engine::Vector2 centerPos;
    float width = 0.0f;
    float height = 0.0f;
    float range = 0.0f;
    MaskHollowRaycastType raycastAreaType = MaskHollowRaycastType::RaycastOutArea;

    // The button on the same object (looked up on first use: an image that starts inactive has not
    // woken yet when the director wires its button).
    Engine::Ref<Engine::Button> NextButton();

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Button> nextButton;
};

} // namespace Corvane::Zandrel
