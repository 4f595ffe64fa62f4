#pragma once
// Engine side of the render layer (not for game code).
namespace Engine::detail {

// Clears shader globals and keywords, fog, lightmaps, quality, device facts, draw records and the
// camera and trail registries (EngineLoop::Reset).
void ResetRenderState();
void ResetRenderRegistries();
// The per-frame render pass, after PostLateUpdate: trails sample their positions, then every
// enabled camera, by depth, calls its object's pre-cull and image-effect hooks.
void RenderFrame();

} // namespace Engine::detail
