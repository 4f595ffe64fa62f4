#pragma once
// UIMeshRenderer: hands a mesh and a material straight to the CanvasRenderer of its object (added
// when the object has none). On
// enable the renderer is cleared, then given the material and the mesh ("Mesh is null." or
// "Material is null." logged, and nothing given, when one is missing); on disable it is cleared.
// `scale` is kept for scenes and not used in drawing.
#include <memory>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Engine {
class CanvasRenderer;
class Material;
class Mesh;
} // namespace Engine

class UIMeshRenderer : public Engine::Cloneable<UIMeshRenderer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(UIMeshRenderer)

    // Settings.
    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<Engine::Material> material;
    float scale = 1.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::CanvasRenderer> canvasRenderer;
};
