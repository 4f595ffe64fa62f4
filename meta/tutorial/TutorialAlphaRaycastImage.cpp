/*
 * Stores one hollow shape at a time and tests touches against it. The two area setters record
 * shape, centre, size and touch mode, and Raycast consults them before it asks the base image. The
 * button on the same object is looked up on demand, so it can be switched before Awake has run.
 */
#include "meta/tutorial/TutorialAlphaRaycastImage.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Button.h"

ZANDREL_REFLECT(Corvane::Zandrel::TutorialAlphaRaycastImage, Engine::Image)
{
    using C = Corvane::Zandrel::TutorialAlphaRaycastImage;
    setting("raycastAreaType", &C::raycastAreaType);
}

namespace Corvane::Zandrel {

// The button reference is left out on purpose of the copy, which then finds the button on its own
// object.
TutorialAlphaRaycastImage::TutorialAlphaRaycastImage(const TutorialAlphaRaycastImage& other)
    : Cloneable(other), curIgnoreType(other.curIgnoreType), centerPos(other.centerPos), width(other.width),
      height(other.height), range(other.range), raycastAreaType(other.raycastAreaType)
{
}

void TutorialAlphaRaycastImage::Awake()
{
    Image::Awake();
    NextButton();
}

Engine::Ref<Engine::Button> TutorialAlphaRaycastImage::NextButton()
{
    // An empty result is not final: the lookup runs again on the next call until a button is
    // found.
    if (!nextButton) nextButton = gameObject().GetComponent<Engine::Button>();
    return nextButton;
}

void TutorialAlphaRaycastImage::SetIgoneRaycastEventCircleArea(Engine::Vector2 center, float radius,
                                                               MaskHollowRaycastType raycastArea)
{
    curIgnoreType = AreaType::Circle;
    centerPos = center;
    range = radius;
    raycastAreaType = raycastArea;
}

void TutorialAlphaRaycastImage::SetIgnoreRaycastEventRectangleArea(Engine::Vector2 center, float w, float h,
                                                                   MaskHollowRaycastType raycastArea)
{
    curIgnoreType = AreaType::Rectangle;
    centerPos = center;
    width = w;
    height = h;
    raycastAreaType = raycastArea;
}

void TutorialAlphaRaycastImage::SetNextButtonEnable(bool enable)
{
    if (const auto button = NextButton()) button->SetEnabled(enable);
}

bool TutorialAlphaRaycastImage::HitsHollowFilter(Engine::Vector2 p) const
{
    switch (raycastAreaType) {
    case MaskHollowRaycastType::All:
        return true;
    case MaskHollowRaycastType::None:
        return false;
    case MaskHollowRaycastType::RaycastOutArea:
        break;
    }
    // The edge counts as outside: with centre x 100 and width 40, x = 81 can be inside but x = 80
    // is caught.
    if (curIgnoreType == AreaType::Rectangle) {
        const bool inside = centerPos.x - width / 2 < p.x && p.x < centerPos.x + width / 2 &&
                            centerPos.y - height / 2 < p.y && p.y < centerPos.y + height / 2;
        return !inside;
    }
    const float dx = p.x - centerPos.x;
    const float dy = p.y - centerPos.y;
    // Compares squares, so no root is needed. With radius 5, an offset of (3, 4) gives 25 >= 25
    // and the rim is caught; radius 0 leaves no hole.
    return dx * dx + dy * dy >= range * range;
}

bool TutorialAlphaRaycastImage::Raycast(Engine::Vector2 screenPoint, const Engine::Camera* eventCamera) const
{
    return HitsHollowFilter(screenPoint) && Image::Raycast(screenPoint, eventCamera);
}

} // namespace Corvane::Zandrel
