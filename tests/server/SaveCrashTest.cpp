// A process that saves in a loop is killed (SIGKILL) at random moments; after every kill the save
// loads, and each document is whole and either the last generation marked or the one before. And a
// game save played on is killed 200 times, each kill followed by a start on the same folder: every
// start loads, and no step older than the last one saved is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/Log.h"
#include "server/save/DatabaseService.h"
#include "tests/server/SaveTestSupport.h"
#include "tests/support/TestSupport.h"

extern char** environ;

using namespace Corvane::Zandrel;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;

    // Reads what is there, waiting up to timeout for more; false at end of stream.
    bool Read(std::chrono::milliseconds timeout)
    {
        pollfd p{out, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, static_cast<size_t>(n));
        return true;
    }
    std::vector<int64_t> Marks(const std::string& wanted = "M") const
    {
        std::vector<int64_t> marks;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string tag;
            int64_t value = 0;
            if (fields >> tag >> value && tag == wanted) marks.push_back(value);
        }
        return marks;
    }
    // The numbers of the first line with that tag (empty when there is none).
    std::vector<int64_t> Line(const std::string& wanted) const
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string tag;
            if (!(fields >> tag) || tag != wanted) continue;
            std::vector<int64_t> values;
            for (int64_t v = 0; fields >> v;) values.push_back(v);
            return values;
        }
        return {};
    }
};

Child Spawn(const std::string& folder, const std::string& program = ZANDREL_PROGRAM_SaveCrashChild)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string content = TestSupport::ContentDir().string();
    std::vector<char*> args = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()),
                               const_cast<char*>(content.c_str()), nullptr};
    Child c;
    const int rc = posix_spawn(&c.pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(rc));
    c.out = pipeFds[0];
    return c;
}

} // namespace

TEST(SaveCrashTest, KilledWhileSavingLosesNothing)
{
    TestSupport::TempDir dir("save-crash");
    const auto enc = SaveTest::ContentEncryption(TestSupport::ContentDir());
    SaveTest::WriteCompleteSave(dir.Path(), *enc, 1);
    std::array<int64_t, 3> previous = {1, 1, 1};

    std::mt19937 random(12345);
    const auto start = std::chrono::steady_clock::now();
    int kills = 0, mixed = 0, killedMidWrite = 0;
    constexpr int MaxKills = 60;
    const auto budget = 15s;
    while (kills < MaxKills && std::chrono::steady_clock::now() - start < budget) {
        Child child = Spawn(dir.Str());
        // Wait for the child's first mark, then let it save for a random while.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (child.Marks().empty() && child.text.find("E ") == std::string::npos &&
               std::chrono::steady_clock::now() < until && child.Read(50ms)) {
        }
        ASSERT_EQ(child.text.find("E "), std::string::npos) << "the child could not load the save: " << child.text;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        while (child.Read(1000ms)) {
        }
        ::close(child.out);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << child.text;
        ++kills;

        for (const auto* name :
             {"Player.json.tmp", "Inventory.json.tmp", "State.json.tmp", "Metadata.json.tmp", "Version.json.tmp"})
            if (fs::exists(dir.Path() / name)) {
                ++killedMidWrite;
                break;
            }

        const std::vector<int64_t> marks = child.Marks();
        ASSERT_FALSE(marks.empty());
        Engine::LogCapture log;
        DatabaseService store(SaveTest::StandInOptions(dir.Str(), enc));
        EXPECT_FALSE(store.Load());
        ASSERT_EQ(store.LoadResult(), SaveLoadResult::Loaded) << "kill " << kills;
        EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u) << "kill " << kills;
        std::array<int64_t, 3> now{};
        const SaveDocKind kinds[] = {SaveDocKind::Player, SaveDocKind::Inventory, SaveDocKind::State};
        for (size_t k = 0; k < 3; ++k) {
            const auto& doc = *store.Find<SaveTest::StandInDoc>(kinds[k]);
            EXPECT_TRUE(doc.Whole()) << "kill " << kills << " document " << k;
            const int64_t last = marks.back();
            const int64_t before = marks.size() > 1 ? last - 1 : previous[k];
            EXPECT_TRUE(doc.gen == last || doc.gen == before)
                << "kill " << kills << " document " << k << ": generation " << doc.gen << ", last mark " << last;
            now[k] = doc.gen;
        }
        if (now[0] != now[1] || now[1] != now[2]) ++mixed;
        previous = now;
        store.Shutdown();
        for (const auto& name : SaveTest::FileNames(dir.Path()))
            ASSERT_EQ(name.find(".bad-"), std::string::npos) << "a fresh save replaced the save: " << name;
    }
    EXPECT_GE(kills, 10);
    std::printf("[ info ] %d kills in %.1f s; %d while a file was being written; %d left documents of two "
                "generations\n",
                kills, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), killedMidWrite,
                mixed);
}

TEST(SaveCrashTest, AGamePlayedOnAndKilledTwoHundredTimesLoadsAtEveryStartAndKeepsEverySavedStep)
{
    TestSupport::TempDir dir("save-meta-crash");
    std::mt19937 random(2024);
    const auto start = std::chrono::steady_clock::now();
    constexpr int Kills = 200;
    const auto cap = 240s; // a bound on the test's time on a very slow machine
    int kills = 0, killedMidWrite = 0;
    int64_t lastSaved = 0, lastMarked = 0;
    for (; kills < Kills && std::chrono::steady_clock::now() - start < cap; ++kills) {
        Child child = Spawn(dir.Str(), ZANDREL_PROGRAM_SaveMetaChild);
        // Wait for the child's start (the first child: until its fresh save is on disk), then let it
        // play for a random while: up to a few saves.
        const auto until = std::chrono::steady_clock::now() + 20s;
        const char* awaited = kills == 0 ? "S" : "L";
        while (child.Line(awaited).empty() && child.text.find("E ") == std::string::npos &&
               std::chrono::steady_clock::now() < until && child.Read(20ms)) {
        }
        const std::vector<int64_t> loaded = child.Line("L");
        ASSERT_EQ(loaded.size(), 4u) << "start " << kills + 1 << ": " << child.text;
        // Every start but the first loads the save; none makes a new one.
        ASSERT_EQ(loaded[0], static_cast<int64_t>(kills == 0 ? SaveLoadResult::Created : SaveLoadResult::Loaded))
            << "start " << kills + 1;
        for (size_t d = 1; kills > 0 && d < 4; ++d) {
            EXPECT_GE(loaded[d], lastSaved)
                << "start " << kills + 1 << " document " << d - 1 << ": a saved step was lost";
            EXPECT_LE(loaded[d], lastMarked) << "start " << kills + 1 << " document " << d - 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        while (child.Read(1000ms)) {
        }
        ::close(child.out);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << child.text;
        for (const auto& name : SaveTest::FileNames(dir.Path())) {
            ASSERT_EQ(name.find(".bad-"), std::string::npos) << "a save was put aside: " << name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) ++killedMidWrite;
        }
        if (const auto saved = child.Marks("S"); !saved.empty()) lastSaved = saved.back();
        if (const auto marked = child.Marks("M"); !marked.empty()) lastMarked = marked.back();
    }
    EXPECT_GE(kills, 20);
    std::printf("[ info ] %d kills and starts in %.1f s; %d while a file was being written; last saved step %lld\n",
                kills, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), killedMidWrite,
                static_cast<long long>(lastSaved));
}
