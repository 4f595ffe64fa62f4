#pragma once
// The keys by which scene objects make themselves known to the tutorial director, and the kinds of
// what a step shows.
#include <cstdint>

#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {

// Highlightable buttons.
ZANDREL_ENUM(ButtonConfig, int32_t,
             (None, 0)(EnterLevelMenu, 1)(StartGameButton, 2)(WorkshopReward, 3)(HomeMarket, 4)(EnterMarket, 5)(
                 MarketSell, 6)(EnterGarage, 7)(EnterGarageCarGachabox,
                                                8)(OpenGarageCarGachabox, 9)(GarageEquipCar, 10)(PreparePutChooseCar,
                                                                                                 11)(ExitChooseCar, 12)(
                 EnterWingman, 13)(EnterWingmanGachabox, 14)(OpenWingmanGachabox, 15)(HomeRadarStation, 16)(
                 EnterDispatch, 17)(DispatchMissionOne, 18)(EnsureDispatchWingman, 19)(EnterLevel1SubLevelMap, 20)(
                 MarketValuableItemCanSell, 21)(FirstCanUnlockCar, 22)(LevelOffLineGrid11, 23)(PutChooseCar0, 24)(
                 LevelOffLineCar0, 25)(FirstCanUnlockWingman, 26)(FirstCanEquipWingman, 27)(DispatchWingman0, 28)(
                 ExitLevelMenu, 29)(EnterHome, 30)(SecondCanUnlockWingman, 31)(SecondCanEquipWingman, 32))

// Hollow targets, display objects and 3D model anchors.
ZANDREL_ENUM(MaskHollowObjectConfig, int32_t, (None, 0)(DispatchMissionOne, 1))
ZANDREL_ENUM(DisplayObjectConfig, int32_t, (None, 0))
ZANDREL_ENUM(TutorialModelConfig, int32_t, (None, 0))

// What a step shows.
ZANDREL_ENUM(TutorialType, int32_t,
             (Text, 0)(Button, 1)(Image, 2)(DisplayObject, 3)(ModelPosition, 4)(MaskHollow, 5)(None, 6))
ZANDREL_ENUM(TutorialMaskHollowType, int32_t, (Circle, 0)(Rectangle, 1))
// Which touches the darkening image catches: all but those inside the hollow, all, or none.
ZANDREL_ENUM(MaskHollowRaycastType, int32_t, (RaycastOutArea, 0)(All, 1)(None, 2))

} // namespace Corvane::Zandrel
