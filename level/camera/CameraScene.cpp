#include "level/camera/CameraScene.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "level/render/RenderContent.h"

namespace Corvane::Zandrel {

void BuildCameraScene()
{
    RenderContent::RegisterForms();
    if (auto rig = Engine::Resources::LoadPrefab("Level/Camera"))
        Engine::Object::Instantiate(rig)->SetName("CameraRig");
}

} // namespace Corvane::Zandrel
