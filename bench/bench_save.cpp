// The save path on the real documents of a seeded fresh save after its start of play, every figure
// against its floor measured pair by pair in the same run (bench/BenchPairs.h):
//
//   - each document turned into its save text, against a plain dump of the same JSON tree;
//   - the main-thread cost of a request that changes the State document (the request queue drained
//     by the host, its save and its push), against a plain dump of the State tree;
//   - the save passes (and fsyncs) that one rule marking Player, Inventory and State gives;
//   - a save pass (three documents marked, written with the metadata, the folder flushed), against
//     its floor: the plain dumps of the same trees, the same encryption, the same files written
//     through a flushed temporary file and a rename, one folder flush;
//   - the load of the save, against reading, checking, decrypting and parsing the same files.
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchPairs.h"
#include "core/tasks/TimeService.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerServiceWrapper.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/SaveHelper.h"
#include "tests/server/SaveTestSupport.h"

using namespace Corvane::Zandrel;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void WriteDurably(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    const std::string temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) std::abort();
}

void FlushFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) std::abort();
    ::close(fd);
}

std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::vector<uint8_t> bytes(fs::file_size(path));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
    return bytes;
}

// The total of the write counters: how many document files the passes wrote.
int64_t Writes(const SaveMetadata& m)
{
    return int64_t{m.playerDocVersion} + m.inventoryDocVersion + m.stateDocVersion + m.versionDocVersion;
}

volatile size_t sink = 0;

} // namespace

int main()
{
    const Bench::GameRun run("bench-save");
    const fs::path& dir = run.root;
    const auto& enc = run.encryption;
    Engine::GameObject::Create("TimeService")->AddComponent<TimeService>();

    // A seeded fresh save, after its start of play.
    LocalServerService server(run.ServerOptions());
    LocalServer host(server.Session());
    host.Init();
    host.BeginGame();
    DatabaseService& store = *server.Database();
    if (!store.WaitForSaved(30s)) std::abort();

    const auto& player = *server.GetPlayer();
    const auto& inventory = *server.GetInventory();
    const auto& state = *server.GetState();
    const nlohmann::ordered_json trees[3] = {nlohmann::ordered_json::parse(DocumentJson::ToJson(player)),
                                             nlohmann::ordered_json::parse(DocumentJson::ToJson(inventory)),
                                             nlohmann::ordered_json::parse(DocumentJson::ToJson(state))};
    const std::string texts[3] = {trees[0].dump(), trees[1].dump(), trees[2].dump()};
    std::printf("documents of a fresh save after its start of play: Player %zu, Inventory %zu, State %zu bytes of "
                "JSON\n",
                texts[0].size(), texts[1].size(), texts[2].size());

    // 1. Each document to its save text.
    const int jsonRuns = 301;
    const char* names[3] = {"Player", "Inventory", "State"};
    for (int k = 0; k < 3; ++k) {
        const auto p = Bench::TimePaired(
            jsonRuns,
            [&](int) {
                sink = sink + (k == 0   ? DocumentJson::ToJson(player)
                               : k == 1 ? DocumentJson::ToJson(inventory)
                                        : DocumentJson::ToJson(state))
                                  .size();
            },
            [&](int) { sink = sink + trees[k].dump().size(); });
        char label[80];
        std::snprintf(label, sizeof label, "%s to its save text, against a plain dump", names[k]);
        Bench::Print(label, p, " (goal 1.3x or less)");
    }

    // 2. A State request, its main-thread cost: queued, then the host drains the queue.
    IServerService& requests = ClientService::Instance().ServerService();
    const uint32_t flags = state.GameStorageFlagState();
    const auto request = Bench::TimePaired(
        jsonRuns,
        [&](int i) {
            requests.SetGameStorageFlagState(flags ^ (i % 2 == 0 ? 1u << 24 : 0u));
            host.Update();
        },
        [&](int) { sink = sink + trees[2].dump().size(); });
    Bench::Print("State request (queued, drained, saved, pushed) vs plain dump", request);
    if (!store.WaitForSaved(30s)) std::abort();
    std::this_thread::sleep_for(50ms);

    // 3. Passes and fsyncs of one rule that marks Player, Inventory and State.
    const int rules = 20;
    int64_t passes = 0, writes = 0;
    for (int i = 0; i < rules; ++i) {
        const int64_t passesBefore = store.PassCount();
        const int64_t writesBefore = Writes(store.Metadata());
        host.Wrapper()->SendMessage(
            [&] {
                using Doc = LocalServerService::Doc;
                server.SaveThenPush({Doc::Player, Doc::Inventory, Doc::State});
            },
            "Commit");
        host.Update();
        if (!store.WaitForSaved(30s)) std::abort();
        std::this_thread::sleep_for(30ms); // signals the last pass did not take run their own passes
        passes += store.PassCount() - passesBefore;
        writes += Writes(store.Metadata()) - writesBefore;
    }
    // Each document written, the metadata of each pass and the folder at the end of each pass.
    std::printf("one rule marking Player, Inventory and State: %.2f save passes, %.2f fsyncs (goal 1 pass, 5 "
                "fsyncs)\n",
                static_cast<double>(passes) / rules, static_cast<double>(writes + 2 * passes) / rules);

    // 4. A save pass against its floor.
    const fs::path floorDir = dir / "floor";
    fs::create_directories(floorDir);
    const std::string metadataText =
        R"({"playerDocVersion":10,"inventoryDocVersion":10,"stateDocVersion":10,"versionDocVersion":1})";
    const int passRuns = 41;
    const auto pass = Bench::TimePaired(
        passRuns,
        [&](int) {
            store.Update(SaveDocKind::Player);
            store.Update(SaveDocKind::Inventory);
            store.Update(SaveDocKind::State);
            if (!store.WaitForSaved(30s)) std::abort();
        },
        [&](int) {
            for (int k = 0; k < 3; ++k) WriteDurably(floorDir / names[k], SaveHelper::Encode(trees[k].dump(), *enc));
            WriteDurably(floorDir / "Metadata", SaveHelper::Encode(metadataText, *enc));
            FlushFolder(floorDir);
        },
        [&](int) { std::this_thread::sleep_for(20ms); });
    Bench::Print("save pass (3 documents + metadata) vs plain dumps + writes", pass, " (goal 1.3x or less)");

    // 5. The load of the same save (a copy of the folder), against the same files read by hand.
    if (!store.WaitForSaved(30s)) std::abort();
    std::this_thread::sleep_for(50ms);
    const fs::path loadDir = dir / "load";
    fs::create_directories(loadDir);
    for (const char* file : {DatabaseService::PlayerFile, DatabaseService::InventoryFile, DatabaseService::StateFile,
                             DatabaseService::VersionFile, DatabaseService::MetadataFile})
        fs::copy_file(dir / "save" / file, loadDir / file, fs::copy_options::overwrite_existing);
    std::unique_ptr<DatabaseService> loaded;
    const auto load = Bench::TimePaired(
        passRuns,
        [&](int) {
            loaded = std::make_unique<DatabaseService>(SaveTest::GameOptions(loadDir.string(), enc));
            loaded->Load();
        },
        [&](int) {
            for (const char* file :
                 {DatabaseService::PlayerFile, DatabaseService::InventoryFile, DatabaseService::StateFile,
                  DatabaseService::VersionFile, DatabaseService::MetadataFile}) {
                const auto bytes = ReadAll(loadDir / file);
                const std::span<const uint8_t> all(bytes);
                const auto body = all.first(bytes.size() - SaveHelper::HMAC_LENGTH);
                if (!enc->VerifyHmac(body, all.subspan(body.size()))) std::abort();
                sink = sink + nlohmann::json::parse(enc->DecodeString(body)).size();
            }
        },
        [&](int) {
            if (loaded && loaded->LoadResult() != SaveLoadResult::Loaded) std::abort();
            loaded.reset();
        });
    Bench::Print("load (store made, 5 files read, checked, parsed) vs by hand", load);

    host.Shutdown();
    return 0;
}
