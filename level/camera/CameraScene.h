#pragma once
// The camera objects of "GameScene": the rig ("Level/Camera") with its pivot, the main camera and
// its screen effects, the named camera effects of CameraEffectManager and the sprint effect. The
// screen effects' types are the render part's: they are registered before this builder runs.
namespace Corvane::Zandrel {

struct LevelContext;

// Makes the camera effect components known to prefab files.
void RegisterCameraComponents();
void BuildCameraScene(LevelContext& context);

} // namespace Corvane::Zandrel
