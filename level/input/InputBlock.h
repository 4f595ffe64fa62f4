#pragma once
// The reasons for which the level's touch input is blocked, as bit flags: while any is set, no
// drag, press or release reaches the player car.
#include "engine/reflection/Enum.h"

#include <cstdint>

ZANDREL_FLAGS_ENUM(InputBlock, uint32_t,
                   (Dead, 1)(Settlement, 2)(Revive, 4)(ShowBossAnim, 8)(ShowKingAnim, 16)(PauseGame, 32)(
                       InTutorial, 64)(InWaitStartState, 128)(WaitChooseChallengeKing, 256)(TutorialChunkSettlement,
                                                                                            512))
