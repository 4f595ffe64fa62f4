#pragma once
// A record that writes itself to and reads itself from a message buffer.
// Wire form (shared by every message): the flag word (MarkableObject::FlagWordBits of the number of
// the record's own fields: nothing, one byte, or a 32-bit integer), each field whose bit is set in
// field order, then the dirty bits are cleared, then each nested message in place, then each
// message-dictionary delta. Deserialize mirrors it and assigns through the public setters.

namespace Engine {
class NetBuffer;
}

namespace Corvane {

class IMessage {
public:
    virtual ~IMessage() = default;
    virtual void Deserialize(Engine::NetBuffer& buffer) = 0;
    virtual void Serialize(Engine::NetBuffer& buffer) = 0;
};

} // namespace Corvane
