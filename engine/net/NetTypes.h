#pragma once
// Small value types of the reliable-UDP messaging layer.
#include <cstdint>

namespace Engine {

// What an incoming message carries.
enum class NetIncomingMessageType : uint8_t {
    Error = 0,         // never delivered; marks a message that was not filled in
    StatusChanged = 1, // a connection's status changed: status (one byte), then the reason text
    Data = 2,          // application data from a connected peer
    VerboseDebugMessage = 3,
    DebugMessage = 4,
    WarningMessage = 5,
    ErrorMessage = 6, // the four library notices carry one text
};

enum class NetConnectionStatus : uint8_t {
    None = 0,
    InitiatedConnect = 1, // we asked to connect
    RespondedConnect = 2, // the remote end reached us and is being checked
    Connected = 3,
    Disconnecting = 4,
    Disconnected = 5,
};

enum class NetPeerStatus : uint8_t { NotRunning = 0, Running = 1 };

enum class NetDeliveryMethod : uint8_t {
    Unreliable = 0,          // may be lost, duplicated in order of arrival
    UnreliableSequenced = 1, // may be lost; late ones are dropped
    ReliableOrdered = 2,     // delivered once, in the order sent, per channel
};

enum class NetSendResult : uint8_t { FailedNotConnected = 0, Sent = 1, Dropped = 2 };

const char* ToString(NetIncomingMessageType type);
const char* ToString(NetConnectionStatus status);
const char* ToString(NetSendResult result);

} // namespace Engine
