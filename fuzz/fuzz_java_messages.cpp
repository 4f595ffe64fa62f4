// Text that the Java side sends back: the utility's {"method","args"} messages and the SDK's
// object answers. Every input either decodes or is refused, and what decodes reads back the same
// after the ASCII writer has written it out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/reflection/Value.h"
#include "platform/sdk/ParduneJson.h"
#include "platform/utility/JavaMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Corvane::Platform::JavaMessage;
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto message = JavaMessage::Parse(text)) {
        const std::string again = "{\"method\":" + ParduneJson::Quote(message->method) +
                                  ",\"args\":" + ParduneJson::Quote(message->args) + "}";
        const auto back = JavaMessage::Parse(again);
        if (!back || back->method != message->method || back->args != message->args) std::abort();
    }

    if (const auto map = ParduneJson::ParseObject(text)) {
        ParduneLabels labels;
        for (const auto& [key, value] : *map)
            if (const auto* s = value.TryGet<std::string>()) labels.emplace_back(key, *s);
        const auto back = ParduneJson::ParseObject(ParduneJson::Object(labels));
        if (!back || back->size() != labels.size()) std::abort();
        for (const auto& [key, value] : labels)
            if (back->at(key) != Engine::Value(value)) std::abort();
    }
    return 0;
}
