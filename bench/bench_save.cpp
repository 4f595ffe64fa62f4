// One save pass and one load of typical documents, each against its floor measured in the same run.
//
// A save pass writes the marked documents and the metadata, each through a flushed temporary file and
// a rename, then flushes the folder once. Its floor is what any durable encrypted save of the same
// documents must do: their JSON text, AES and HMAC of the same bytes, and the same bytes written to
// as many files through a flushed temporary file and a rename, with one folder flush. The load's
// floor reads the same files, checks, decrypts and parses them. A ratio near 1 means the store adds
// little of its own; the bare crypto is printed too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/SaveHelper.h"
#include "tests/server/SaveTestSupport.h"

using namespace Corvane::Zandrel;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double TimeMedianUs(int runs, F&& f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto a = Clock::now();
        f(i);
        t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - a).count());
    }
    return Median(t);
}

// The durable write of one file as the store does it, without its checks: temp file, write, fsync,
// rename.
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

} // namespace

int main()
{
    Engine::Debug::SetConsoleOutput(false);
    const auto enc = SaveTest::ContentEncryption(ZANDREL_CONTENT_DIR);
    const fs::path dir = fs::temp_directory_path() / ("bench-save-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    // Typical sizes: a small player, a larger inventory and state.
    const size_t counts[3] = {400, 3500, 5000};
    std::vector<std::string> texts;
    {
        DatabaseService store(SaveTest::StandInOptions(dir.string(), enc));
        store.Load();
        const SaveDocKind kinds[] = {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State};
        for (size_t k = 0; k < 3; ++k) {
            auto& doc = *store.Find<SaveTest::StandInDoc>(kinds[k]);
            doc = SaveTest::StandInDoc::Make(doc.name, 1, counts[k]);
            texts.push_back(SaveTest::ToJson(doc));
        }
        texts.push_back(R"({"saveVersion":"1.0.6"})");
        texts.push_back(
            R"({"playerDocVersion":10,"inventoryDocVersion":10,"stateDocVersion":10,"versionDocVersion":1})");
        store.WaitForSaved(std::chrono::seconds(10));

        const int runs = 40;
        const double pass = TimeMedianUs(runs, [&](int i) {
            for (size_t k = 0; k < 3; ++k) {
                auto& doc = *store.Find<SaveTest::StandInDoc>(kinds[k]);
                doc.gen = 2 + i;
                store.Update(kinds[k]);
            }
            store.Update(SaveDocKind::Version);
            store.WaitForSaved(std::chrono::seconds(10));
        });
        store.Shutdown();

        size_t bytes = 0;
        for (const auto& t : texts) bytes += t.size();
        // The floor of the pass: JSON text, encryption and the durable writes of the same documents.
        const fs::path floorDir = dir / "floor";
        fs::create_directories(floorDir);
        std::vector<SaveTest::StandInDoc> docs;
        const char* names[3] = {"Player", "Inventory", "State"};
        for (size_t k = 0; k < 3; ++k) docs.push_back(SaveTest::StandInDoc::Make(names[k], 1, counts[k]));
        const double floorSave = TimeMedianUs(runs, [&](int i) {
            for (size_t k = 0; k < texts.size(); ++k) {
                std::string json = texts[k];
                if (k < 3) {
                    docs[k].gen = 2 + i;
                    json = SaveTest::ToJson(docs[k]);
                }
                WriteDurably(floorDir / ("file" + std::to_string(k)), SaveHelper::Encode(json, *enc));
            }
            FlushFolder(floorDir);
        });

        const double cryptoSave = TimeMedianUs(runs * 5, [&](int) {
            for (const auto& t : texts) {
                const auto body = enc->EncodeString(t);
                volatile auto tag = enc->GetHmac(body)[0];
                (void)tag;
            }
        });

        // The store's creation (it starts its worker) and Load; its shut-down is not counted.
        std::vector<double> loads;
        for (int i = 0; i < runs; ++i) {
            const auto a = Clock::now();
            auto again = std::make_unique<DatabaseService>(SaveTest::StandInOptions(dir.string(), enc));
            again->Load();
            loads.push_back(std::chrono::duration<double, std::micro>(Clock::now() - a).count());
            if (again->LoadResult() != SaveLoadResult::Loaded) std::abort();
        }
        const double load = Median(loads);
        std::vector<std::vector<uint8_t>> files;
        for (const auto& t : texts) files.push_back(SaveHelper::Encode(t, *enc));
        // The floor of the load: read, check, decrypt and parse the same files.
        const double floorLoad = TimeMedianUs(runs, [&](int) {
            for (size_t k = 0; k < files.size(); ++k) {
                const auto bytes = ReadAll(floorDir / ("file" + std::to_string(k)));
                const std::span<const uint8_t> all(bytes);
                const auto body = all.first(bytes.size() - SaveHelper::HMAC_LENGTH);
                if (!enc->VerifyHmac(body, all.subspan(body.size()))) std::abort();
                const auto json = nlohmann::json::parse(enc->DecodeString(body));
                if (!json.is_object()) std::abort();
            }
        });
        const double cryptoLoad = TimeMedianUs(runs * 5, [&](int) {
            for (const auto& f : files) {
                const std::span<const uint8_t> all(f);
                const auto body = all.first(f.size() - SaveHelper::HMAC_LENGTH);
                if (!enc->VerifyHmac(body, all.subspan(body.size()))) std::abort();
                volatile auto c = enc->DecodeString(body)[0];
                (void)c;
            }
        });

        std::printf("save documents: %zu bytes of JSON in 5 files (Player %zu, Inventory %zu, State %zu)\n", bytes,
                    texts[0].size(), texts[1].size(), texts[2].size());
        std::printf("save pass (mark 4 documents, worker writes them and the metadata): %9.1f us\n", pass);
        std::printf("  floor: JSON + AES + HMAC + 5 durable writes, 1 folder flush:      %9.1f us   ratio %6.2fx"
                    " (goal 1.3x or less)\n",
                    floorSave, pass / floorSave);
        std::printf("  bare AES-CBC + HMAC-SHA1 of the same bytes:                       %9.1f us   ratio %6.1fx\n",
                    cryptoSave, pass / cryptoSave);
        std::printf("load (store created, 5 files read, checked, decrypted, parsed):      %9.1f us\n", load);
        std::printf("  floor: 5 files read, HMAC check, AES decrypt, JSON parse:         %9.1f us   ratio %6.2fx"
                    " (goal 1.3x or less)\n",
                    floorLoad, load / floorLoad);
        std::printf("  bare HMAC-SHA1 check + AES-CBC decrypt of the same bytes:          %9.1f us   ratio %6.1fx\n",
                    cryptoLoad, load / cryptoLoad);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
