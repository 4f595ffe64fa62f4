#pragma once
// Every delta message of the game model (see DeltaMessage.h for the mechanism).
#include "gamedata/model/AccountMessages.h"
#include "gamedata/model/DailyCounterMessages.h"
#include "gamedata/model/HomeBuildMessages.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/model/ShopMessages.h"
