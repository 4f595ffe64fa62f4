#pragma once
// ServerMode (RemoteServer 0, LocalServer 1): which host ServerManager creates. Declared with the
// shared game enums.
#include "gamedata/model/Enums.h"
