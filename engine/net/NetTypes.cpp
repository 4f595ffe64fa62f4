/*
 * Turns message types, connection statuses and send results into their enumerator names. The
 * results are string literals, so they stay valid for the whole run and must not be freed.
 */
#include "engine/net/NetTypes.h"

namespace Engine {

const char* ToString(NetIncomingMessageType type)
{
    switch (type) {
    case NetIncomingMessageType::Error:
        return "Error";
    case NetIncomingMessageType::StatusChanged:
        return "StatusChanged";
    case NetIncomingMessageType::Data:
        return "Data";
    case NetIncomingMessageType::VerboseDebugMessage:
        return "VerboseDebugMessage";
    case NetIncomingMessageType::DebugMessage:
        return "DebugMessage";
    case NetIncomingMessageType::WarningMessage:
        return "WarningMessage";
    case NetIncomingMessageType::ErrorMessage:
        return "ErrorMessage";
    }
    // Reached for a value outside the enumerators, such as 7 cast from a raw byte. The switch has
    // no default, so compilers can warn when a new enumerator lacks a case.
    return "Unknown";
}

const char* ToString(NetConnectionStatus status)
{
    switch (status) {
    case NetConnectionStatus::None:
        return "None";
    case NetConnectionStatus::InitiatedConnect:
        return "InitiatedConnect";
    case NetConnectionStatus::RespondedConnect:
        return "RespondedConnect";
    case NetConnectionStatus::Connected:
        return "Connected";
    case NetConnectionStatus::Disconnecting:
        return "Disconnecting";
    case NetConnectionStatus::Disconnected:
        return "Disconnected";
    }
    // Covers a status byte above 5 cast to the enum.
    return "Unknown";
}

const char* ToString(NetSendResult result)
{
    switch (result) {
    case NetSendResult::FailedNotConnected:
        return "FailedNotConnected";
    case NetSendResult::Sent:
        return "Sent";
    case NetSendResult::Dropped:
        return "Dropped";
    }
    // Covers values above 2.
    return "Unknown";
}

} // namespace Engine
