#pragma once
// The presentation step of a frame: animators, then particle systems, then audio sources, each
// advanced by its frame time. Called by the frame loop after the routines, before LateUpdate.
namespace Engine::detail {
void StepPresentation();
// Back to the state of a fresh start (EngineLoop::Reset).
void ResetPresentation();
} // namespace Engine::detail
