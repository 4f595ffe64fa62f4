// Helper of SaveCrashTest: loads the save of a folder and then saves new generations of the three
// documents in a loop until it is killed. Before marking generation g it writes the line "M g" to
// standard output, and it marks the next generation only once the previous one is on disk.
//
//   SaveCrashChild <save folder> <content folder>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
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
        std::fprintf(stderr, "usage: SaveCrashChild <save folder> <content folder>\n");
        return 2;
    }
    Engine::Debug::SetConsoleOutput(false);
    constexpr size_t ItemCount = 600; // about 10 KB of JSON per document
    DatabaseService store(SaveTest::StandInOptions(argv[1], SaveTest::ContentEncryption(argv[2]), 0, ItemCount));
    store.Load();
    if (store.LoadResult() != SaveLoadResult::Loaded) {
        Say("E " + std::to_string(static_cast<int>(store.LoadResult())));
        return 3;
    }
    const SaveDocKind kinds[] = {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State};
    int64_t gen = 0;
    for (const auto kind : kinds) gen = std::max(gen, store.Find<SaveTest::StandInDoc>(kind)->gen);
    for (++gen;; ++gen) {
        Say("M " + std::to_string(gen));
        for (const auto kind : kinds) {
            auto& doc = *store.Find<SaveTest::StandInDoc>(kind);
            doc = SaveTest::StandInDoc::Make(doc.name, gen, ItemCount);
            store.Update(kind);
        }
        if (!store.WaitForSaved(10s)) {
            Say("F " + std::to_string(gen));
            return 4;
        }
    }
}
