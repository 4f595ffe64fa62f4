#include "level/items/ItemsScene.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "level/hud/GameGUIInstance.h"
#include "level/items/DropManager.h"
#include "level/items/GameElementSplineMove.h"

namespace Corvane::Zandrel {

namespace {
constexpr const char* VariantPickupPath = "Items/DropItem_Sprint";
constexpr float TrailCameraSize = 5.0f;

// The sideways easings of the coin flights: straight, early and late.
std::vector<Engine::AnimationCurve> FlightCurves()
{
    using Curve = Engine::AnimationCurve;
    using Key = Engine::Keyframe;
    return {Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f), Curve{Key(0.0f, 0.0f), Key(0.4f, 0.8f), Key(1.0f, 1.0f)},
            Curve{Key(0.0f, 0.0f), Key(0.6f, 0.2f), Key(1.0f, 1.0f)}};
}

// An orthographic camera riding on the game camera: the flights' screen points become world points
// just in front of it.
Engine::Ref<Engine::Camera> MakeFlightCamera(const char* name, Engine::Transform* parent)
{
    auto go = Engine::GameObject::Create(name);
    if (parent) go->transform().SetParent(parent, false);
    auto camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(TrailCameraSize);
    camera->SetDepth(1.0f);
    return camera;
}
} // namespace

void BuildItemsScene(LevelContext& /*context*/)
{
    auto go = Engine::GameObject::Create("ItemManagers");
    auto drops = go->AddComponent<DropManager>();
    // The variant pickup: one on the road at a time.
    if (auto variant = Engine::Resources::LoadPrefab(VariantPickupPath)) drops->configs.push_back({variant, 0.0f, 1});
    auto mover = go->AddComponent<GameElementSplineMove>();
    mover->lerpTime = 0.8f;
    mover->xAxisCurve = FlightCurves();
    Engine::Transform* gameCamera = nullptr;
    if (auto tagged = Engine::GameObject::FindWithTag("MainCamera")) gameCamera = &tagged->transform();
    mover->trailCamera = MakeFlightCamera("FlightTrailCamera", gameCamera);

    auto gui = Engine::Object::FindObjectOfType<GameGUIInstance>();
    if (!gui || !gui->collectItemFlyConfig.empty()) return;
    mover->fxParent = Engine::Ref<Engine::Transform>(&gui->transform());
    // The HUD's fly targets are seen through a camera of the same kind.
    if (!gui->uiCamera) gui->uiCamera = MakeFlightCamera("HudCamera", gameCamera);
    for (const auto& [type, name] : {std::pair{GameElementSplineMoveItemType::Diamond, "DiamondFlyTarget"},
                                     std::pair{GameElementSplineMoveItemType::Ruble, "RubleFlyTarget"}}) {
        auto target = Engine::GameObject::Create(name);
        target->transform().SetParent(Engine::Ref<Engine::Transform>(&gui->transform()), false);
        gui->collectItemFlyConfig.push_back({type, Engine::Ref<Engine::Transform>(&target->transform())});
    }
}

} // namespace Corvane::Zandrel
