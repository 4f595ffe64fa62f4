#pragma once
// The render objects of "GameScene" ("Level/Render"): the owner of the fog, bend and sky globals
// (RenderController), the ambient styles of the road's sky triggers (AmbientManager), the simulated
// light and detail limit (GlobalShaderController), the sky box and the directional light.
namespace Corvane::Zandrel {

struct LevelContext;

// Makes the render components and the material and shader forms known to prefab files.
void RegisterRenderComponents();
void BuildRenderScene(LevelContext& context);

} // namespace Corvane::Zandrel
