#pragma once
// SkydomeRenderer draws the sky dome for its own camera just before that camera culls, at `offset`
// of its own local space, turned by `rotation` and scaled evenly by `scale`; without a mesh or a
// material it warns ("No mesh", "No material") and switches itself off.
//
// AmbientController is the older ambient set-up: it switches the engine's own fog (and gives every
// sky dome its material) when the scene starts, clears it when disabled, and switches the camera
// effect manager's screen effect `sceneEffectName` to match.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Material;
class Mesh;
} // namespace Engine

class SkydomeRenderer : public Engine::Cloneable<SkydomeRenderer, Engine::MonoBehaviour>, public Engine::ICameraHook {
public:
    ZANDREL_OBJECT(SkydomeRenderer)

    std::shared_ptr<Engine::Mesh> skydomeMesh;
    std::shared_ptr<Engine::Material> skydomeMaterial;
    float scale = 1.0f;
    Engine::Vector3 offset;
    Engine::Quaternion rotation;
    // A layer mask; its integer value is the drawing layer.
    int32_t layer = 0;
    Engine::Ref<Engine::Camera> camera;

    void OnPreCull() override;

protected:
    void OnEnable() override;
};

class AmbientController : public Engine::Cloneable<AmbientController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AmbientController)

    Engine::Color fogColor = Engine::Color::white();
    Engine::FogMode fogMode = Engine::FogMode::Linear;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    std::string sceneEffectName;
    std::shared_ptr<Engine::Material> skyDomeMaterial;

    void SetEnable(bool enable);
    void ApplyFogSetting() { SetEnable(true); }

protected:
    void Start() override;
    void OnDisable() override;
};
