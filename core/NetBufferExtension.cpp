/*
 * Carries dates, time spans and BSON objects through a NetBuffer, and holds the functions that
 * raise its errors. Dates and spans travel as one integer each, read back as 64 bits; an object
 * travels as a 16-bit byte count followed by its bytes.
 */
#include "core/NetBufferExtension.h"

namespace Corvane {

namespace NetBufferDetail {

void ThrowCountExceeded()
{
    throw std::invalid_argument("Count exceed max value");
}
void ThrowInvalidKey(const std::string& keyText)
{
    throw std::invalid_argument("Invalid key " + keyText);
}
void ThrowDuplicateKey(const std::string& keyText)
{
    throw std::invalid_argument("An item with the same key has already been added. Key: " + keyText);
}
void ThrowMissingMessage(const std::string& where)
{
    throw std::invalid_argument("No message to write for " + where);
}
void ThrowAbsentValue()
{
    throw Engine::NetBufferReadError("Text runs past the end of the message buffer");
}
void ThrowEnumOverflow()
{
    throw std::overflow_error("Value was either too large or too small for an Int32.");
}

} // namespace NetBufferDetail

void NetBufferExtension::Write(NetBuffer& buffer, const Engine::DateTime& value)
{
    buffer.Write(value.ToBinary());
}

Engine::DateTime NetBufferExtension::ReadDateTime(NetBuffer& buffer)
{
    return Engine::DateTime::FromBinary(buffer.ReadInt64());
}

void NetBufferExtension::Write(NetBuffer& buffer, Engine::TimeSpan value)
{
    buffer.Write(value.Ticks());
}

Engine::TimeSpan NetBufferExtension::ReadTimeSpan(NetBuffer& buffer)
{
    return Engine::TimeSpan(buffer.ReadInt64());
}

void NetBufferExtension::WriteBson(NetBuffer& buffer, std::span<const uint8_t> bson)
{
    // Checked before the first write, so a rejected object leaves the buffer as it was.
    if (bson.size() > MaxObjectSize) throw std::invalid_argument("Object exceed max size");
    buffer.Write(static_cast<uint16_t>(bson.size()));
    buffer.Write(bson);
}

std::optional<std::vector<uint8_t>> NetBufferExtension::ReadBson(NetBuffer& buffer)
{
    const size_t start = buffer.Position();
    const uint16_t length = buffer.ReadUInt16();
    // A zero count means no object, so an empty span written by WriteBson comes back as nullopt,
    // not as an empty vector.
    if (length == 0) return std::nullopt;
    // The count is in bytes and the remainder in bits: 10 bytes need 80 bits. On failure the
    // position returns to the count, as before the call.
    if (size_t(length) * 8 > buffer.RemainingBits()) {
        buffer.SetPosition(start);
        throw Engine::NetBufferReadError("Object of " + std::to_string(length) +
                                         " bytes runs past the end of the message buffer");
    }
    return buffer.ReadBytes(length);
}

} // namespace Corvane
