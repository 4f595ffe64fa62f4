#include "level/flow/FlowScene.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "level/flow/LevelController.h"

namespace Corvane::Zandrel {

void BuildFlowScene()
{
    auto go = Engine::GameObject::Create("LevelController");
    auto level = go->AddComponent<LevelController>();
    auto group = Engine::GameObject::Create("DynamicGroup");
    group->transform().SetParent(&go->transform(), false);
    level->dynamicGroup = Engine::Ref<Engine::Transform>(&group->transform());
}

} // namespace Corvane::Zandrel
