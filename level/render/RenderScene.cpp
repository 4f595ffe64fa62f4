#include "level/render/RenderScene.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "level/render/RenderContent.h"

namespace Corvane::Zandrel {

void BuildRenderScene()
{
    RenderContent::RegisterForms();
    if (auto render = Engine::Resources::LoadPrefab("Level/Render"))
        Engine::Object::Instantiate(render)->SetName("Render");
}

} // namespace Corvane::Zandrel
