#include "level/enemies/EnemiesScene.h"

#include "engine/GameObject.h"
#include "level/enemies/AISpawnerManager.h"

namespace Corvane::Zandrel {

void BuildEnemiesScene()
{
    Engine::GameObject::Create("AISpawnerManager")->AddComponent<AISpawnerManager>();
}

} // namespace Corvane::Zandrel
