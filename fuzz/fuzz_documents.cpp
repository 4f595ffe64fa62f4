// The two ways a document arrives from outside: the client mirrors read pushed bytes, and the save
// store loads saved JSON text into a fresh document. The first byte picks the reader:
//   0, 1, 2: the rest is a push buffer for InventoryMessage, PlayerMessage or StateMessage, read
//            push after push until it is used up;
//   3, 4, 5: the rest is JSON text loaded into a fresh Player, Inventory or State.
// A read may fail with a std::exception (a cut or malformed buffer, text that is not a document);
// anything else (a crash, a sanitizer report) is a bug. Text that loads is written again, and that
// JSON loads into a document whose JSON is the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/InventoryMessage.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/State.h"
#include "gamedata/model/StateMessage.h"

namespace {

using namespace Corvane::Zandrel;

void Check(bool ok)
{
    if (!ok) std::abort();
}

template <class M> void ReadPushes(std::span<const uint8_t> bytes)
{
    M mirror;
    auto buffer = Engine::NetBuffer::FromBytes(bytes);
    while (buffer.RemainingBits() > 0) {
        const size_t before = buffer.Position();
        try {
            mirror.Deserialize(buffer);
        } catch (const std::exception&) {
            return;
        }
        if (buffer.Position() == before) return;
    }
}

template <class D> void LoadText(std::string_view text)
{
    std::string written;
    try {
        written = DocumentJson::ToJson(*DocumentJson::Load<D>(text));
    } catch (const std::exception&) {
        return;
    }
    // What the store writes it reads back to the same document.
    std::string again;
    try {
        again = DocumentJson::ToJson(*DocumentJson::Load<D>(written));
    } catch (const std::exception&) {
        Check(false);
    }
    Check(again == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Engine::Debug::SetConsoleOutput(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 6) {
    case 0:
        ReadPushes<InventoryMessage>(rest);
        break;
    case 1:
        ReadPushes<PlayerMessage>(rest);
        break;
    case 2:
        ReadPushes<StateMessage>(rest);
        break;
    case 3:
        LoadText<Player>(text);
        break;
    case 4:
        LoadText<Inventory>(text);
        break;
    default:
        LoadText<State>(text);
        break;
    }
    return 0;
}
