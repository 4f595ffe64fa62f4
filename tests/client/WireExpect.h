#pragma once
// Expect: message bits built by hand, from the buffer's own writes and BSON of hand-written JSON,
// to compare what the writers produce with an expectation that does not go through them.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/NetBuffer.h"

namespace Corvane::Zandrel::TestHosting {

// The expected argument bits.
class Expect {
public:
    Expect& U16(uint16_t v)
    {
        return Put([=](Engine::NetBuffer& b) { b.Write(v); });
    }
    Expect& I32(int32_t v)
    {
        return Put([=](Engine::NetBuffer& b) { b.Write(v); });
    }
    Expect& U32(uint32_t v)
    {
        return Put([=](Engine::NetBuffer& b) { b.Write(v); });
    }
    Expect& I64(int64_t v)
    {
        return Put([=](Engine::NetBuffer& b) { b.Write(v); });
    }
    Expect& Bit(bool v)
    {
        return Put([=](Engine::NetBuffer& b) { b.Write(v); });
    }
    Expect& Str(std::string v)
    {
        return Put([=](Engine::NetBuffer& b) { b.Write(v); });
    }
    // One object: a 16-bit byte count, then the BSON document.
    Expect& Obj(const nlohmann::json& j)
    {
        const std::vector<uint8_t> bson = nlohmann::json::to_bson(j);
        return Put([=](Engine::NetBuffer& b) {
            b.Write(uint16_t(bson.size()));
            b.Write(std::span<const uint8_t>(bson));
        });
    }
    Expect& NoObj()
    {
        return Put([](Engine::NetBuffer& b) { b.Write(uint16_t(0)); });
    }

    void WriteTo(Engine::NetBuffer& b) const
    {
        for (const auto& put : puts) put(b);
    }

private:
    Expect& Put(std::function<void(Engine::NetBuffer&)> put)
    {
        puts.push_back(std::move(put));
        return *this;
    }
    std::vector<std::function<void(Engine::NetBuffer&)>> puts;
};

} // namespace Corvane::Zandrel::TestHosting
