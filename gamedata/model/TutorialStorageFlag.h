#pragma once
// TutorialStorageFlag: the bits the guided tutorial saves, one per stage (bit = 1 << stage id). The
// server keeps the set as a plain 32-bit unsigned integer and never reads single bits.
#include <cstdint>

#include "engine/reflection/Enum.h"

ZANDREL_FLAGS_ENUM(TutorialStorageFlag, uint32_t,
                   (None, 0)(FirstGame, 1u << 1)(IntroWorkshop, 1u << 2)(IntroMarket, 1u << 3)(
                       GarageCarGachabox, 1u << 4)(PutLevelOffLineCar, 1u << 5)(HomeCarAnimAndSecondGame, 1u << 6)(
                       WingmanGachaboxOne, 1u << 7)(ThirdGame, 1u << 8)(WingmanGachaboxTwo,
                                                                        1u << 9)(IntroDispatchMission, 1u << 10)(
                       Leave4StageUnlockCarAndEquip,
                       1u << 24)(EnterGarageUnlockCarAndEquip,
                                 1u << 25)(Leave5StateEnterHome, 1u << 26)(LeaveStage7UnlockWingmanAndEquip, 1u << 27)(
                       Stage7GoUnlockWingmanAndEquip, 1u << 28)(LeaveStage9UnlockWingmanAndEquip,
                                                                1u << 29)(Stage9GoUnlockWingmanAndEquip, 1u << 30))
