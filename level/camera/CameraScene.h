#pragma once
// The camera objects of "GameScene": the rig ("Level/Camera") with its pivot, the main camera and
// its screen effects, the named camera effects of CameraEffectManager and the sprint effect.
namespace Corvane::Zandrel {

// Makes the camera effect components known to prefab files.
void RegisterCameraComponents();
void BuildCameraScene();

} // namespace Corvane::Zandrel
