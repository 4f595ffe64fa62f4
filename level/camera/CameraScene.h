#pragma once
// The camera objects of "GameScene": the rig ("Level/Camera") with its pivot, the main camera and
// its screen effects, the named camera effects of CameraEffectManager and the sprint effect.
namespace Corvane::Zandrel {

void BuildCameraScene();

} // namespace Corvane::Zandrel
