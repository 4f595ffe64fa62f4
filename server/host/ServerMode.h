#pragma once
#include <cstdint>

#include "engine/reflection/Enum.h"

namespace Corvane::Zandrel {

// Which host ServerManager creates: the network proxy of online play or the in-process server.
ZANDREL_ENUM(ServerMode, int32_t, (RemoteServer, 0)(LocalServer, 1))

} // namespace Corvane::Zandrel
