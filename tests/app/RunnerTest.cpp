// Runs the zandrel executable as a user would and checks what it prints and returns.
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {
struct RunResult {
    int exitCode = -1;
    std::string out;
};

RunResult RunZandrel(const std::string& args)
{
    std::string cmd = std::string(ZANDREL_RUNNER_PATH) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
} // namespace

TEST(RunnerTest, LoadsBootStepsAndPrintsSummary)
{
    TestSupport::TempDir save("zandrel-run");
    auto r = RunZandrel("--frames 30 --dt 0.05 --seed 7 --content " + TestSupport::ContentDir().string() +
                        " --save-dir " + save.Str() + " --clock 2024-01-01T00:00:00 --autoplay none --log-level error");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("scene loaded: Boot\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("run finished: result=ok frames=30 game-time=1.500"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("seed=7"), std::string::npos) << r.out;
    // The wall clock starts at --clock and follows the stepped real time.
    EXPECT_NE(r.out.find("clock=2024-01-01T00:00:01.5000000Z"), std::string::npos) << r.out;
}

TEST(RunnerTest, SecondsAndFramesPickTheSmaller)
{
    auto r = RunZandrel("--seconds 0.5 --dt 0.1 --log-level none");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("frames=5 "), std::string::npos) << r.out;
    r = RunZandrel("--seconds 10 --frames 3 --log-level none");
    EXPECT_NE(r.out.find("frames=3 "), std::string::npos) << r.out;
}

TEST(RunnerTest, BadCommandLinesExitWithTwo)
{
    const char* cases[] = {"--frames", "--frames -1",      "--frames ten",    "--dt 0",
                           "--bogus",  "--log-level loud", "--scene Nowhere", "--clock yesterday"};
    for (const char* c : cases) {
        auto r = RunZandrel(c);
        EXPECT_EQ(r.exitCode, 2) << c << ": " << r.out;
        EXPECT_NE(r.out.find("zandrel: "), std::string::npos) << c;
    }
}
