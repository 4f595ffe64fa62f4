#pragma once
// A buffer to be written and sent (NetPeer::CreateMessage). It is an ordinary NetBuffer, so a local
// reader can also read it back.
#include "engine/NetBuffer.h"

namespace Engine {

class NetOutgoingMessage : public NetBuffer {
public:
    NetOutgoingMessage() = default;
    explicit NetOutgoingMessage(size_t initialCapacityBytes) : NetBuffer(initialCapacityBytes) {}
};

} // namespace Engine
