// Helper of SaveCrashTest: a game save folder played on and on until the process is killed. At
// start it loads the folder with the game documents and writes "L <load result> <player> <inventory>
// <state>" (the step each document holds); then, step after step, it changes all three documents
// (the player's gold, a weapon's level, the state's storage flags, each set to the step number),
// writes "M <step>" before marking them and "S <step>" once that step is on disk.
//
//   SaveMetaChild <save folder> <content folder>
#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "server/save/DatabaseService.h"
#include "tests/server/SaveTestSupport.h"

using namespace Corvane::Zandrel;
using namespace std::chrono_literals;

namespace {
void Say(const std::string& line)
{
    const std::string text = line + "\n";
    (void)!::write(1, text.data(), text.size()); // one write per line, below PIPE_BUF
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: SaveMetaChild <save folder> <content folder>\n");
        return 2;
    }
    Engine::Debug::SetConsoleOutput(false);
    Engine::Resources::SetContentFolder(argv[2]);
    DatabaseService store(SaveTest::GameOptions(argv[1], SaveTest::ContentEncryption(argv[2])));
    store.Load();
    auto player = store.FindPlayer();
    auto inventory = store.FindInventory();
    auto state = store.FindState();
    auto weapon = inventory ? inventory->GetWeaponItem("C1_Master") : nullptr;
    if (!player || !weapon || !state) {
        Say("E " + std::to_string(static_cast<int>(store.LoadResult())));
        return 3;
    }
    const int64_t held[3] = {player->Gold(), weapon->Level(), static_cast<int64_t>(state->GameStorageFlagState())};
    Say("L " + std::to_string(static_cast<int>(store.LoadResult())) + " " + std::to_string(held[0]) + " " +
        std::to_string(held[1]) + " " + std::to_string(held[2]));
    int64_t step = std::max({held[0], held[1], held[2]});
    for (++step;; ++step) {
        Say("M " + std::to_string(step));
        player->SetGold(step);
        weapon->SetLevel(static_cast<int32_t>(step));
        state->SetGameStorageFlagState(static_cast<uint32_t>(step));
        for (const auto kind : {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State}) store.Update(kind);
        if (!store.WaitForSaved(10s)) {
            Say("F " + std::to_string(step));
            return 4;
        }
        Say("S " + std::to_string(step));
    }
}
