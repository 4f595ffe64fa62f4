#include "level/items/ItemsScene.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "level/hud/GameGUIInstance.h"
#include "level/items/DropManager.h"
#include "level/items/GameElementSplineMove.h"

namespace Corvane::Zandrel {

namespace {
constexpr const char* VariantPickupPath = "Items/DropItem_Sprint";
}

void BuildItemsScene()
{
    auto go = Engine::GameObject::Create("ItemManagers");
    auto drops = go->AddComponent<DropManager>();
    // The variant pickup: one on the road at a time.
    if (auto variant = Engine::Resources::LoadPrefab(VariantPickupPath)) drops->configs.push_back({variant, 0.0f, 1});
    auto mover = go->AddComponent<GameElementSplineMove>();
    mover->lerpTime = 0.8f;

    auto gui = Engine::Object::FindObjectOfType<GameGUIInstance>();
    if (!gui || !gui->collectItemFlyConfig.empty()) return;
    mover->fxParent = Engine::Ref<Engine::Transform>(&gui->transform());
    for (const auto& [type, name] : {std::pair{GameElementSplineMoveItemType::Diamond, "DiamondFlyTarget"},
                                     std::pair{GameElementSplineMoveItemType::Ruble, "RubleFlyTarget"}}) {
        auto target = Engine::GameObject::Create(name);
        target->transform().SetParent(Engine::Ref<Engine::Transform>(&gui->transform()), false);
        gui->collectItemFlyConfig.push_back({type, Engine::Ref<Engine::Transform>(&target->transform())});
    }
}

} // namespace Corvane::Zandrel
