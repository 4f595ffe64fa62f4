#include "level/camera/CameraScene.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "level/camera/CameraEffectController.h"
#include "level/camera/CameraEffectManager.h"
#include "level/camera/NamedCameraEffects.h"

namespace Corvane::Zandrel {

void RegisterCameraComponents()
{
    // Prefab files name these types only as text: asking for each type keeps its table in the
    // program, so that a file can use it.
    (void)CameraEffectManager::StaticType();
    (void)BaseCameraEffect::StaticType();
    (void)CameraFovEffect::StaticType();
    (void)CameraParticleEffect::StaticType();
    (void)CameraRotateAroundEffect::StaticType();
    (void)CameraRotateEffect::StaticType();
    (void)FocusTargetEffect::StaticType();
    (void)MoveToTargetEffect::StaticType();
    (void)ShakeCameraController::StaticType();
}

void BuildCameraScene(LevelContext& /*context*/)
{
    RegisterCameraComponents();
    Engine::Ref<Engine::Camera> camera;
    if (auto rig = Engine::Resources::LoadPrefab("Level/Camera")) {
        auto placed = Engine::Object::Instantiate(rig);
        placed->SetName("CameraRig");
        camera = placed->GetComponentInChildren<Engine::Camera>();
    }
    // The registry of the named camera effects, on the game camera.
    auto effects = Engine::GameObject::Create("CameraEffectController");
    effects->SetActive(false);
    effects->AddComponent<CameraEffectController>()->targetCamera = camera;
    effects->SetActive(true);
}

} // namespace Corvane::Zandrel
