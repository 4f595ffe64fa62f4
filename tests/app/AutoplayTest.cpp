// The runner playing the game from a script (--autoplay): a story level from the main menu and back,
// the same result from the same seed, and scripts that cannot complete.
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct RunOutput {
    int exitCode = -1;
    std::string out;
};

// Starts the runner with its output going to a file, so that several runs can go at once.
class RunnerProcess {
public:
    RunnerProcess(const std::string& args, const std::filesystem::path& output) : output(output)
    {
        const std::string cmd = std::string(ZANDREL_RUNNER_PATH) + " " + args + " > '" + output.string() + "' 2>&1";
        pipe = popen(cmd.c_str(), "r");
    }
    ~RunnerProcess()
    {
        if (pipe) pclose(pipe);
    }
    RunnerProcess(const RunnerProcess&) = delete;
    RunnerProcess& operator=(const RunnerProcess&) = delete;

    RunOutput Wait()
    {
        RunOutput r;
        if (!pipe) return r;
        const int status = pclose(pipe);
        pipe = nullptr;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(output);
        std::ostringstream text;
        text << in.rdbuf();
        r.out = text.str();
        return r;
    }

private:
    std::filesystem::path output;
    FILE* pipe = nullptr;
};

std::string Script(const std::string& name)
{
    return (TestSupport::ContentDir() / "autoplay" / name).string();
}

std::string Common(const std::string& save, const std::string& frames)
{
    return "--frames " + frames + " --dt 0.1 --seed 7 --clock 2024-03-01T08:00:00 --log-level none --content " +
           TestSupport::ContentDir().string() + " --save-dir " + save;
}

// The text after the prefix on the first line that starts with it; empty when none does.
std::string LineAfter(const std::string& out, const std::string& prefix)
{
    const std::string text = "\n" + out;
    auto at = text.find("\n" + prefix);
    if (at == std::string::npos) return {};
    at += 1 + prefix.size();
    return text.substr(at, text.find('\n', at) - at);
}

std::vector<std::string> LinesStartingWith(const std::string& out, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

std::string Field(const std::string& line, const std::string& key)
{
    const std::regex pattern("(^| )" + key + "=([^ ]*)");
    std::smatch m;
    return std::regex_search(line, m, pattern) ? m[2].str() : std::string();
}

// One entry of "levels: 1=Unlock,2=Lock" or "sub-levels: 101=Finish,...".
std::string StateOf(const std::string& list, const std::string& id)
{
    const std::regex pattern("(^|,)" + id + "=([A-Za-z]+)");
    std::smatch m;
    return std::regex_search(list, m, pattern) ? m[2].str() : std::string("absent");
}

// The two runs of a script on fresh save folders with the same flags: both must do the same.
void ExpectSameRuns(const RunOutput& a, const RunOutput& b)
{
    const std::string hash = LineAfter(a.out, "document hash: ");
    EXPECT_EQ(hash.size(), 32u) << a.out;
    EXPECT_EQ(LineAfter(b.out, "document hash: "), hash);
    EXPECT_EQ(LinesStartingWith(b.out, "level run: "), LinesStartingWith(a.out, "level run: "));
}

} // namespace

TEST(AutoplayTest, PlaysSubLevel101FromTheMainMenuAndBackAndRepeatsWithTheSeed)
{
    TestSupport::TempDir first("zandrel-autoplay"), second("zandrel-autoplay"), logs("zandrel-autoplay-out");
    const std::string args = "--autoplay " + Script("level101.json") + " ";
    RunnerProcess one(args + Common(first.Str(), "30000"), logs.Path() / "one.txt");
    RunnerProcess two(args + Common(second.Str(), "30000"), logs.Path() / "two.txt");
    const RunOutput a = one.Wait();
    const RunOutput b = two.Wait();
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(b.exitCode, 0) << b.out;

    const std::string summary = LineAfter(a.out, "run finished: ");
    EXPECT_EQ(Field(summary, "result"), "ok") << summary;
    EXPECT_EQ(Field(summary, "scenes"), "Splash,Start,MainMenu,LevelLoader,GameScene,LevelLoader,MainMenu") << summary;
    const auto runs = LinesStartingWith(a.out, "level run: ");
    ASSERT_EQ(runs.size(), 1u) << a.out;
    EXPECT_EQ(Field(runs[0], "level"), "101");
    EXPECT_EQ(Field(runs[0], "type"), "Normal");
    EXPECT_EQ(Field(runs[0], "result"), "Success");
    EXPECT_NE(Field(runs[0], "battleWinType").find("EnoughScore"), std::string::npos) << runs[0];
    // The requests and replies of the run, in their order.
    const auto start = a.out.find("request: StartStoryLevel\n");
    const auto started = a.out.find("reply: ReplyStartStoryLevel result=Success\n");
    const auto end = a.out.find("request: EndStoryLevel\n");
    const auto ended = a.out.find("reply: ReplyEndStoryLevel result=Success\n");
    ASSERT_NE(ended, std::string::npos) << a.out;
    EXPECT_LT(start, started);
    EXPECT_LT(started, end);
    EXPECT_LT(end, ended);
    EXPECT_NE(a.out.find("screen state: SettlementMenu\n"), std::string::npos);
    // What was saved: 101 cleared, 102 open, 103 still locked.
    EXPECT_NE(LineAfter(a.out, "saves written: ").find("State.json"), std::string::npos);
    const std::string subLevels = LineAfter(a.out, "sub-levels: ");
    EXPECT_EQ(StateOf(subLevels, "101"), "Finish") << subLevels;
    EXPECT_EQ(StateOf(subLevels, "102"), "Unlock") << subLevels;
    EXPECT_NE(StateOf(subLevels, "103"), "Unlock") << subLevels;

    ExpectSameRuns(a, b);
}

// Scripts that cannot complete end the run with a clear line and a failing exit, never a hang.
TEST(AutoplayTest, ScriptsThatCannotCompleteFail)
{
    struct Case {
        const char* name;
        const char* steps;
        const char* frames;
        const char* line;   // a line the output must hold
        const char* result; // of the closing summary
    };
    const Case cases[] = {
        {"a missing command times out",
         R"([{"do": "waitScene", "scene": "MainMenu", "frames": 2000},
             {"do": "command", "command": "NoSuchViewModel.NoSuchCommand", "frames": 20}])",
         "5000", "autoplay: step 2 timed out: command NoSuchViewModel.NoSuchCommand", "error"},
        {"a scene that never comes times out", R"([{"do": "waitScene", "scene": "NoSuchScene", "frames": 40}])", "5000",
         "autoplay: step 1 timed out: scene NoSuchScene", "error"},
        {"the frames end before the script", R"([{"do": "wait", "frames": 500}])", "30", nullptr, "timeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir save("zandrel-autoplay"), folder("zandrel-autoplay-script");
        const auto script = folder.Path() / "script.json";
        std::ofstream(script) << R"({"steps": )" << c.steps << "}";
        RunnerProcess run("--autoplay " + script.string() + " " + Common(save.Str(), c.frames),
                          folder.Path() / "out.txt");
        const RunOutput r = run.Wait();
        EXPECT_NE(r.exitCode, 0) << r.out;
        if (c.line) EXPECT_NE(r.out.find(std::string(c.line) + "\n"), std::string::npos) << r.out;
        EXPECT_EQ(Field(LineAfter(r.out, "run finished: "), "result"), c.result) << r.out;
    }
}

TEST(AutoplayTest, AMissingOrMalformedScriptIsOneLineAndExit2)
{
    TestSupport::TempDir save("zandrel-autoplay"), folder("zandrel-autoplay-script");
    std::ofstream(folder.Path() / "broken.json") << R"({"steps": [{"do": "fly"}]})";
    for (const std::string& file :
         {(folder.Path() / "absent.json").string(), (folder.Path() / "broken.json").string()}) {
        SCOPED_TRACE(file);
        RunnerProcess run("--autoplay " + file + " " + Common(save.Str(), "10"), folder.Path() / "out.txt");
        const RunOutput r = run.Wait();
        EXPECT_EQ(r.exitCode, 2) << r.out;
        ASSERT_FALSE(r.out.empty());
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
        EXPECT_NE(r.out.find(file), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("scene loaded"), std::string::npos) << r.out;
    }
}

// The level player at the game's own frame rate on the first three sub-levels, each given the
// 45,000 frames of a stage: it reaches the first sub-level's target score by play, and where a target
// is out of reach in that time it gives up and lets the car be destroyed, so every run ends.
TEST(AutoplayTest, TheLevelPlayerWinsByScoreAndGivesUpOnATargetOutOfReach)
{
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "runs at 60 frames a second play in the Release suite";
#endif
    TestSupport::TempDir save("zandrel-autoplay"), folder("zandrel-autoplay-script");
    std::string steps = R"({"do": "waitScene", "scene": "MainMenu", "frames": 1800})";
    for (const char* level : {"101", "102", "103"})
        steps += std::string(R"(, {"do": "waitState", "state": "HomeMessageBox", "frames": 1200},
            {"do": "startLevel", "level": )") +
                 level + R"(, "frames": 900}, {"do": "waitScene", "scene": "GameScene", "frames": 1800},
            {"do": "playLevel", "frames": 45000}, {"do": "waitScene", "scene": "MainMenu", "frames": 1800})";
    const auto script = folder.Path() / "stages.json";
    std::ofstream(script) << R"({"steps": [)" << steps << "]}";
    RunnerProcess run("--autoplay " + script.string() +
                          " --frames 400000 --dt 0.016666667 --seed 7 --clock 2024-03-01T08:00:00 --log-level none "
                          "--content " +
                          TestSupport::ContentDir().string() + " --save-dir " + save.Str(),
                      folder.Path() / "out.txt");
    const RunOutput r = run.Wait();
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto runs = LinesStartingWith(r.out, "level run: ");
    ASSERT_EQ(runs.size(), 3u) << r.out;
    EXPECT_EQ(Field(runs[0], "level"), "101");
    EXPECT_EQ(Field(runs[0], "score"), "800") << "the target of 101, reached by play: " << runs[0];
    EXPECT_NE(Field(runs[0], "battleWinType").find("EnoughScore"), std::string::npos) << runs[0];
    EXPECT_LT(std::stoi(Field(runs[0], "frames")), 30000) << runs[0];
    EXPECT_FALSE(LinesStartingWith(r.out, "autoplay: give up at ").empty()) << r.out;
}

// The whole first chapter, four sub-levels and the boss of the fourth, twice with one seed. It runs
// in the Release suite (make test-release); a Debug build with sanitizers is too slow for it.
TEST(AutoplayTest, PlaysChapter1ThroughItsBossTwiceWithOneHash)
{
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the full chapter runs in the Release suite";
#endif
    TestSupport::TempDir first("zandrel-autoplay"), second("zandrel-autoplay"), logs("zandrel-autoplay-out");
    const std::string args = "--autoplay " + Script("chapter1.json") + " ";
    RunnerProcess one(args + Common(first.Str(), "400000"), logs.Path() / "one.txt");
    RunnerProcess two(args + Common(second.Str(), "400000"), logs.Path() / "two.txt");
    const RunOutput a = one.Wait();
    const RunOutput b = two.Wait();
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(b.exitCode, 0) << b.out;
    const auto runs = LinesStartingWith(a.out, "level run: ");
    ASSERT_EQ(runs.size(), 4u) << a.out;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(Field(runs[i], "level"), std::to_string(101 + i)) << runs[i];
        EXPECT_EQ(Field(runs[i], "result"), "Success") << runs[i];
    }
    EXPECT_NE(Field(runs[3], "battleWinType").find("BattleWinBoss"), std::string::npos) << runs[3];
    EXPECT_EQ(StateOf(LineAfter(a.out, "sub-levels: "), "104"), "Finish");
    EXPECT_EQ(StateOf(LineAfter(a.out, "levels: "), "2"), "Unlock") << LineAfter(a.out, "levels: ");
    EXPECT_NE(a.out.find("scene loaded: MainMenu\n", a.out.rfind("level run: ")), std::string::npos);
    ExpectSameRuns(a, b);
}

// The meta-game played by the runner for a day from a fresh save, the tutorial and its first runs
// included, twice with one seed and clock: both runs exit 0 and say and save the same. It runs in the
// Release suite, as the chapter does.
TEST(AutoplayTest, PlaysTheMetaGameForADayTwiceWithOneTraceAndHash)
{
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a day with its runs plays in the Release suite";
#endif
    TestSupport::TempDir first("zandrel-autoplay"), second("zandrel-autoplay"), logs("zandrel-autoplay-out");
    const auto args = [](const std::string& save) {
        return "--autoplay meta:days=1 --dt 0.05 --seed 21 --clock 2024-03-04T08:00:00 --log-level warning --content " +
               TestSupport::ContentDir().string() + " --save-dir " + save;
    };
    RunnerProcess one(args(first.Str()), logs.Path() / "one.txt");
    RunnerProcess two(args(second.Str()), logs.Path() / "two.txt");
    const RunOutput a = one.Wait();
    const RunOutput b = two.Wait();
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(b.exitCode, 0) << b.out;
    EXPECT_FALSE(LinesStartingWith(a.out, "level run: ").empty()) << a.out;
    for (const char* prefix : {"day ", "goal ", "press ", "request ", "reply ", "level run: "})
        EXPECT_EQ(LinesStartingWith(b.out, prefix), LinesStartingWith(a.out, prefix)) << prefix;
    const std::string hash = LineAfter(a.out, "document hash: ");
    EXPECT_EQ(hash.size(), 32u) << a.out;
    EXPECT_EQ(LineAfter(b.out, "document hash: "), hash);
}
