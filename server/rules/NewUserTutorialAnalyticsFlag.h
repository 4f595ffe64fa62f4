#pragma once
// NewUserTutorialAnalyticsFlag: the new-player milestones. State.GameStorageFlagState keeps one bit
// per member; the analytics event "NewUserTutorialConfig" reports a change by the member's name.
#include <cstdint>

#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {

ZANDREL_FLAGS_ENUM(NewUserTutorialAnalyticsFlag, uint32_t,
                   (TFirstEnterMainMenu, 1)(TFirstEnterLevel, 2)(TFirstFinishLevel, 4)(TFirstClaimWorkshopReward, 8)(
                       TFirstEnterMarket, 16)(TFirstEnterGarage, 32)(TFirstEnterChooseOffLineCar, 64)(
                       TFirstCloseChooseOffLineCar, 128)(TSecondEnterLevel, 256)(TSecondFinishLevel,
                                                                                 512)(TFirstEnterWingmanMenu, 1024)(
                       TFirstUnlockWingman, 2048)(TThirdEnterLevel, 4096)(TThirdFinishLevel,
                                                                          8192)(TSecondEnterWingmanMenu, 16384)(
                       TFirstEnterRadarStation, 32768)(TFirstEnterDispatchMenu, 65536)(TEndCloseWingmanMenu, 131072))

} // namespace Corvane::Zandrel
