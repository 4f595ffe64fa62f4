#pragma once
// The weapons' part of "GameScene": the boss's and the king's equipment (weapon prefabs under
// "Weapons/Boss/", listed by "Weapons/EquipmentConfigs") handed to the level controller.
namespace Corvane::Zandrel {

struct LevelContext;
void BuildWeaponsScene(LevelContext& context);
} // namespace Corvane::Zandrel
