#include "level/input/InputScene.h"

#include "engine/GameObject.h"
#include "level/input/GameInput.h"
#include "level/input/InputControl.h"
#include "level/input/TouchInput.h"

namespace Corvane::Zandrel {

void BuildInputScene(LevelContext& /*context*/)
{
    auto go = Engine::GameObject::Create("GameInput");
    go->AddComponent<InputControl>();
    auto touches = go->AddComponent<TouchInput>();
    // The hub subscribes to its gestures when it is created: the reader is set before.
    go->SetActive(false);
    go->AddComponent<GameInput>()->touchInput = touches;
    go->SetActive(true);
}

} // namespace Corvane::Zandrel
