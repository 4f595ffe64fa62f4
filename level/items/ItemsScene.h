#pragma once
// The pickups' part of "GameScene": the drop manager, the coins' fly-to-HUD mover, and the HUD's
// diamond and ruble fly targets when the HUD anchors have none.
namespace Corvane::Zandrel {

struct LevelContext;

void BuildItemsScene(LevelContext& context);

} // namespace Corvane::Zandrel
