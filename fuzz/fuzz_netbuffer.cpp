// Feeds arbitrary bytes to every read of the message buffer and to the readers of the game's
// encodings (counted collections, dictionary deltas, the message dictionary delta). A read may throw
// NetBufferReadError, an argument error for a bad key or value (std::invalid_argument), or give an
// absent text; anything else (a crash, a sanitizer report, another exception, a read position past
// the end) is a bug.
#include "engine/NetBuffer.h"

#include "core/records/IMessage.h"
#include "core/records/MarkableObject.h"
#include "core/records/NetBufferExtension.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>

namespace {

using Engine::NetBuffer;

void Check(bool ok)
{
    if (!ok) std::abort();
}

// One read chosen by op; returns false once the buffer reported an error.
bool ReadOne(NetBuffer& b, uint8_t op)
{
    try {
        switch (op % 14) {
        case 0:
            b.ReadBoolean();
            break;
        case 1:
            b.ReadByte();
            break;
        case 2:
            b.ReadUInt16();
            break;
        case 3:
            b.ReadInt32();
            break;
        case 4:
            b.ReadUInt32();
            break;
        case 5:
            b.ReadInt64();
            break;
        case 6:
            b.ReadUInt64();
            break;
        case 7:
            b.ReadFloat();
            break;
        case 8: {
            auto text = b.ReadString();
            if (!text) Check(b.RemainingBits() == 0);
            break;
        }
        case 9:
            b.ReadBytes(1 + op / 14);
            break;
        case 10:
            b.ReadIPEndPoint();
            break;
        case 11:
            b.ReadVariableUInt32();
            break;
        case 12:
            b.ReadBits(1 + op % 64);
            break;
        default:
            b.ReadBits(1 + (op / 14) % 7);
            break;
        }
    } catch (const Engine::NetBufferReadError&) {
        return false;
    }
    Check(b.Position() <= b.LengthBits());
    return true;
}

// A message with a flag byte and three fields, like the game's.
class FuzzItem : public Corvane::MarkableObject, public Corvane::IMessage {
public:
    void Serialize(NetBuffer& b) override
    {
        b.Write(uint8_t(dirtyFlags));
        if (IsDirty(0)) b.Write(level);
        if (IsDirty(1)) b.Write(name);
        if (IsDirty(2)) b.Write(flag);
        ClearDirty();
    }
    void Deserialize(NetBuffer& b) override
    {
        const uint8_t flags = b.ReadByte();
        if (flags & 1) SetProperty(level, b.ReadInt32(), 0);
        if (flags & 2) SetProperty(name, b.ReadString(), 1);
        if (flags & 4) SetProperty(flag, b.ReadBoolean(), 2);
    }
    int32_t level = 0;
    std::optional<std::string> name;
    bool flag = false;
};

struct FuzzRecord {
    int32_t id = 0;
    std::string text;
    std::vector<int64_t> values;
    bool operator==(const FuzzRecord&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FuzzRecord, id, text, values)

const Corvane::AllowedTypeRegistry& Registry()
{
    static Corvane::AllowedTypeRegistry registry;
    static const bool once = (registry.Register<FuzzRecord>("Fuzz.Record"), true);
    (void)once;
    return registry;
}

template <class F> void Guarded(F&& read)
{
    try {
        read();
    } catch (const Engine::NetBufferReadError&) {
    } catch (const std::invalid_argument&) {
    } catch (const nlohmann::json::exception&) { // malformed BSON or JSON inside an object
    }
}

template <class K> void DeltaTwice(std::span<const uint8_t> input)
{
    // Read into a dictionary that already holds a few keys, twice over the same bytes, so that updates,
    // removals and duplicate additions all meet existing entries.
    std::unordered_map<K, std::shared_ptr<FuzzItem>> mirror;
    NetBuffer b = NetBuffer::FromBytes(input);
    for (int round = 0; round < 2; ++round) {
        Guarded([&] { Corvane::NetBufferExtension::ReadMessageDictionaryDelta(b, mirror); });
        Check(b.Position() <= b.LengthBits());
    }
    for (const auto& [key, message] : mirror) Check(message != nullptr);
}

void ExtensionReads(std::span<const uint8_t> input)
{
    using Corvane::NetBufferExtension;
    DeltaTwice<int32_t>(input);
    DeltaTwice<int64_t>(input);
    DeltaTwice<std::string>(input);
    {
        NetBuffer b = NetBuffer::FromBytes(input);
        std::map<std::string, int32_t> dict = {{"a", 1}};
        Guarded([&] { NetBufferExtension::ReadPrimitiveDictionaryDelta(b, dict); });
        std::vector<int64_t> list;
        Guarded([&] { NetBufferExtension::ReadPrimitiveCollectionDelta(b, list); });
        std::vector<std::shared_ptr<FuzzItem>> items;
        Guarded([&] { NetBufferExtension::ReadMessageCollection(b, items); });
        Guarded([&] { NetBufferExtension::ReadBson(b); });
        Guarded([&] { NetBufferExtension::ReadDateTime(b); });
        Guarded([&] { NetBufferExtension::ReadTimeSpan(b); });
    }
    {
        // Objects, object wrappers and boxed values.
        NetBuffer b = NetBuffer::FromBytes(input);
        Guarded([&] { NetBufferExtension::ReadObject<std::shared_ptr<FuzzRecord>>(b); });
        Guarded([&] { NetBufferExtension::ReadObjectWrapper(b, &Registry()); });
        std::map<int32_t, FuzzRecord> records;
        Guarded([&] { NetBufferExtension::ReadDictionaryDelta(b, records); });
        std::vector<std::shared_ptr<FuzzRecord>> list;
        Guarded([&] { NetBufferExtension::ReadCollectionDelta(b, list); });
        for (const Engine::Type* type : {&Engine::Type::Of<std::string>(), &Engine::Type::Of<Engine::DateTime>(),
                                         &Engine::Type::Of<Engine::NetEndPoint>(), &Engine::Type::Of<int64_t>()})
            Guarded([&] { NetBufferExtension::ReadBoxedObject(b, *type); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> input(data, size);

    // 1. Every read alone, repeated over the whole input until it runs out.
    for (uint8_t op = 0; op < 14; ++op) {
        NetBuffer b = NetBuffer::FromBytes(input);
        size_t before;
        do {
            before = b.Position();
        } while (ReadOne(b, op) && b.Position() > before);
    }

    // 2. A mixed sequence: the first byte says how many op bytes follow; the rest is the message.
    if (!input.empty()) {
        size_t ops = std::min<size_t>(input[0] % 32, input.size() - 1);
        NetBuffer b = NetBuffer::FromBytes(input.subspan(1 + ops));
        for (size_t round = 0; round < 4; ++round)
            for (size_t i = 0; i < ops; ++i) ReadOne(b, input[1 + i]);
    }

    // 3. The game's encodings.
    ExtensionReads(input);
    return 0;
}
