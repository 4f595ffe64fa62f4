// Texts with icon tags, as item models write them and as they come from translation tables: every
// text is matched and its tag values read; a value that is not a number is logged and counts as
// absent. Never a crash, and every tag points at a character of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "ui/widgets/EmojiEffect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t characters = Engine::Text::CharacterIndex(text, text.size());
    for (const auto& tag : EmojiEffect::MatchTags(text)) {
        if (tag.charIndex < EmojiEffect::TagOffset || tag.charIndex >= characters) std::abort();
        if (tag.spriteName.empty()) std::abort();
    }
    (void)EmojiEffect::ReadTagNumber(text);
    return 0;
}
