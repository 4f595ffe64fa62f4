#pragma once
// A message taken from a peer's incoming queue. Its buffer holds the payload: for Data the bytes the
// sender sent, for StatusChanged the status (one byte) and the reason text, for the library notices
// one text. Give it back with NetPeer::Recycle once read.
#include "engine/NetBuffer.h"
#include "engine/net/NetTypes.h"

#include <memory>

namespace Engine {

class NetConnection;

class NetIncomingMessage : public NetBuffer {
public:
    NetIncomingMessageType MessageType() const { return messageType_; }
    // The connection it came from, or none for the library's notices.
    const std::shared_ptr<NetConnection>& SenderConnection() const { return sender_; }
    int SequenceChannel() const { return channel_; }

private:
    friend class NetPeer;
    void Reset()
    {
        Clear();
        messageType_ = NetIncomingMessageType::Error;
        sender_.reset();
        channel_ = 0;
    }

    NetIncomingMessageType messageType_ = NetIncomingMessageType::Error;
    std::shared_ptr<NetConnection> sender_;
    int channel_ = 0;
};

} // namespace Engine
