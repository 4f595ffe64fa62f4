#pragma once
// GuideStageConfig: the ids of the guided tutorial's stages. A stage's saved bit is 1 << its id
// (TutorialStorageFlag names each bit; the two are separate types). Ids 11 to 23 are not used.
#include <cstdint>

#include "engine/reflection/Enum.h"

ZANDREL_ENUM(GuideStageConfig, int32_t,
             (None, 0)(FirstGame, 1)(IntroWorkshop, 2)(IntroMarket, 3)(GarageCarGachabox, 4)(PutLevelOffLineCar, 5)(
                 HomeCarAnimAndSecondGame, 6)(WingmanGachaboxOne, 7)(ThirdGame, 8)(WingmanGachaboxTwo, 9)(
                 IntroDispatchMission, 10)(LeaveStage4UnlockCarAndEquip, 24)(Stage4GoUnlockCarAndEquip, 25)(
                 LeaveState5EnterHome, 26)(LeaveStage7UnlockWingmanAndEquip, 27)(Stage7GoUnlockWingmanAndEquip, 28)(
                 LeaveStage9UnlockWingmanAndEquip, 29)(Stage9GoUnlockWingmanAndEquip, 30))
