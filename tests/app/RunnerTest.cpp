// Runs the zandrel executable as a user would and checks what it prints and returns.
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {
// The exit code starts at -1 and keeps that value when popen fails, so a runner that never started
// can't pass for one that returned 0, 1 or 2, the codes the tests expect.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// The arguments go through popen, so a shell splits them: a caller must put quotes around any
// argument that holds spaces, as the --debug-press tests do.
RunResult RunZandrel(const std::string& args)
{
    // Standard error is folded into standard output, so the tests can search one string for both
    // and compare where messages stand in it.
    std::string cmd = std::string(ZANDREL_RUNNER_PATH) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The output is read to its end before pclose waits for the process; waiting first could hang
    // or cut off a runner that still has text to write.
    int status = pclose(p);
    // WEXITSTATUS has a meaning only after a normal exit. Another status becomes -1, which fails
    // the exit code checks.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
} // namespace

TEST(RunnerTest, LoadsBootStepsAndPrintsSummary)
{
    TestSupport::TempDir save("zandrel-run");
    auto r = RunZandrel("--scene Boot --frames 30 --dt 0.05 --seed 7 --content " + TestSupport::ContentDir().string() +
                        " --save-dir " + save.Str() + " --clock 2024-01-01T00:00:00 --autoplay none --log-level error");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("scene loaded: Boot\n"), std::string::npos) << r.out;
    // The game time is the frame count times the step: 30 frames of 0.05 s give 1.500.
    EXPECT_NE(r.out.find("run finished: result=ok frames=30 game-time=1.500"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("seed=7"), std::string::npos) << r.out;
    // The wall clock starts at --clock and follows the stepped real time.
    EXPECT_NE(r.out.find("clock=2024-01-01T00:00:01.5000000Z"), std::string::npos) << r.out;
}

// The line of the output that starts with the prefix, without it; empty when there is none.
std::string LineAfter(const std::string& out, const std::string& prefix)
{
    // The prefix is searched with a newline in front, so it matches only at the start of a line
    // and never on the very first line of the text. A caller that wants the first line too must
    // prepend "\n".
    auto at = out.find("\n" + prefix);
    if (at == std::string::npos) return {};
    at += 1 + prefix.size();
    // For "a\nsave: created\n" and the prefix "save: " the newline is at 1, at moves on by 1 + 6
    // to 8, the next newline is at 15, and 7 characters remain: "created". When no newline
    // follows, substr clamps the huge count and returns the rest of the text.
    return out.substr(at, out.find('\n', at) - at);
}

TEST(RunnerTest, StartsFromTheSplashToTheMainMenuAndRepeatsWithASeed)
{
    // The two save folders let the second run start as fresh as the first, while the third run
    // goes back to the first folder to find what was saved there.
    TestSupport::TempDir first("zandrel-run"), second("zandrel-run");
    const std::string common =
        "--frames 120 --dt 0.05 --seed 11 --clock 2024-03-01T08:00:00 --log-level error --content " +
        TestSupport::ContentDir().string() + " --save-dir ";
    auto a = RunZandrel(common + first.Str());
    ASSERT_EQ(a.exitCode, 0) << a.out;
    const auto splash = a.out.find("scene loaded: Splash\n");
    const auto start = a.out.find("scene loaded: Start\n");
    const auto menu = a.out.find("scene loaded: MainMenu\n");
    // Only the menu line needs its own check. find returns npos, the largest size_t, for a missing
    // line, so a missing Splash or Start fails one of the two order checks below.
    ASSERT_NE(menu, std::string::npos) << a.out;
    EXPECT_LT(splash, start);
    EXPECT_LT(start, menu);
    EXPECT_EQ(LineAfter(a.out, "save: "), "created") << a.out;
    EXPECT_NE(LineAfter(a.out, "saves written: ").find("Player.json"), std::string::npos) << a.out;
    EXPECT_FALSE(LineAfter(a.out, "currencies before: ").empty()) << a.out;
    EXPECT_FALSE(LineAfter(a.out, "currencies after: ").empty()) << a.out;
    const std::string hash = LineAfter(a.out, "document hash: ");
    // The length check also gives the comparisons below their worth: LineAfter returns an empty
    // string for a missing line, and two empty strings would compare equal.
    EXPECT_EQ(hash.size(), 32u) << a.out;

    auto b = RunZandrel(common + second.Str());
    EXPECT_EQ(LineAfter(b.out, "document hash: "), hash) << "same seed, clock and frames";

    // Same arguments on the folder the first run wrote to: the save must now be loaded, and its
    // opening currencies must equal the closing ones of that first run.
    auto again = RunZandrel(common + first.Str());
    EXPECT_EQ(LineAfter(again.out, "save: "), "loaded") << again.out;
    EXPECT_EQ(LineAfter(again.out, "currencies before: "), LineAfter(a.out, "currencies after: "));
}

TEST(RunnerTest, SecondsAndFramesPickTheSmaller)
{
    // 0.5 s in steps of 0.1 s makes 5 frames. The space after "frames=5 " in the check keeps a
    // count such as 50 from matching.
    auto r = RunZandrel("--scene Boot --seconds 0.5 --dt 0.1 --log-level none");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("frames=5 "), std::string::npos) << r.out;
    // Here both limits are given and the frame limit is the one reached first, so the summary must
    // count 3 frames.
    r = RunZandrel("--scene Boot --seconds 10 --frames 3 --log-level none");
    EXPECT_NE(r.out.find("frames=3 "), std::string::npos) << r.out;
}

TEST(RunnerTest, BadCommandLinesExitWithTwo)
{
    // Each entry is a whole command line for a run of its own: values left out, negative, zero or
    // not a number, an unknown option, names that don't exist, and options in a form the runner
    // refuses.
    const char* cases[] = {"--frames",      "--frames -1",      "--frames ten",    "--dt 0",
                           "--bogus",       "--log-level loud", "--scene Nowhere", "--clock yesterday",
                           "--dump-ui=yes", "--dump-ui-at -1",  "--snapshot-at 5", "--snapshot-ui"};
    for (const char* c : cases) {
        auto r = RunZandrel(c);
        EXPECT_EQ(r.exitCode, 2) << c << ": " << r.out;
        // The exit code alone doesn't show that the user was told anything, so the message prefix
        // is checked as well.
        EXPECT_NE(r.out.find("zandrel: "), std::string::npos) << c;
    }
}

// The lines of the output that carry a log line of the given type ("[Warning] ...").
std::string LogLines(const std::string& out, const std::string& type)
{
    // Each piece runs from the tag to the end of its line, so whatever stands before the tag is
    // dropped. The result is empty when no line has the tag.
    std::string lines;
    const std::string tag = "[" + type + "]";
    // The search goes on one character past the last hit, which is what lets the loop advance; a
    // line that holds the tag twice is therefore added twice.
    for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1))
        lines += out.substr(at, out.find('\n', at) - at) + "\n";
    return lines;
}

TEST(RunnerTest, AFreshStartOnTheShippedContentLogsNoWarningAndNoError)
{
    TestSupport::TempDir save("zandrel-run");
    // A first start on the shipped content: a fresh save folder, 600 frames.
    auto r = RunZandrel("--frames 600 --log-level warning --content " + TestSupport::ContentDir().string() +
                        " --save-dir " + save.Str());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("run finished: result=ok "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene loaded: MainMenu\n"), std::string::npos) << r.out;
    EXPECT_EQ(LineAfter(r.out, "save: "), "created") << r.out;
    // Comparing the collected lines with an empty string, rather than checking a flag, makes a
    // failure print the very lines that were logged.
    EXPECT_EQ(LogLines(r.out, "Warning"), "");
    EXPECT_EQ(LogLines(r.out, "Error"), "");
    EXPECT_EQ(LogLines(r.out, "Exception"), "");
}

TEST(RunnerTest, SeededRunsWithoutAClockStartAtOneInstantAndRepeat)
{
    // Separate folders keep the second run from loading the first one's save, which would make it
    // a different start.
    TestSupport::TempDir first("zandrel-run"), second("zandrel-run");
    const std::string common =
        "--frames 200 --seed 23 --log-level error --content " + TestSupport::ContentDir().string() + " --save-dir ";
    auto a = RunZandrel(common + first.Str());
    auto b = RunZandrel(common + second.Str());
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(b.exitCode, 0) << b.out;
    // With a seed and no --clock the start instant is fixed, and that is what lets the two
    // document hashes below agree.
    EXPECT_NE(a.out.find(" seed=23 start-clock=2024-01-01T00:00:00.0000000Z "), std::string::npos) << a.out;
    const std::string hash = LineAfter(a.out, "document hash: ");
    EXPECT_EQ(hash.size(), 32u) << a.out;
    EXPECT_EQ(LineAfter(b.out, "document hash: "), hash) << "same seed, fresh folders, no --clock";

    // Without a seed the clock is the machine's, and the summary says there was no seed.
    auto unseeded = RunZandrel("--scene Boot --frames 2 --log-level none");
    EXPECT_NE(unseeded.out.find(" seed=none start-clock="), std::string::npos) << unseeded.out;
    // The fixed instant belongs to seeded runs, so it must not show up here.
    EXPECT_EQ(unseeded.out.find("start-clock=2024-01-01T00:00:00"), std::string::npos) << unseeded.out;
}

TEST(RunnerTest, AMissingContentFolderEndsTheRunWithOneLine)
{
    TestSupport::TempDir dir("zandrel-run");
    // An empty regular file gives a path that exists but is no folder, the second of the two
    // causes below.
    const std::string file = (dir.Path() / "not-a-folder").string();
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const struct {
        std::string folder, cause;
    } cases[] = {{"/nowhere", "content folder not found: /nowhere"}, {file, "content folder is not a folder: " + file}};
    for (const auto& c : cases) {
        auto r = RunZandrel("--content " + c.folder + " --save-dir " + dir.Str());
        // A content folder that can't be used ends with 1, unlike a bad command line, which ends
        // with 2.
        EXPECT_EQ(r.exitCode, 1) << r.out;
        // The whole output is compared, so a single extra log line fails the test, even at the
        // default log level.
        EXPECT_EQ(r.out, "run finished: result=error cause=" + c.cause + "\n");
    }
}

// A copy of the shipped content without one file: the run starts, the game can not, and the run says
// why with the first error it logged.
TEST(RunnerTest, TablesThatFailToLoadOrAServerThatCanNotStartEndTheRunWithAnError)
{
    // Each case names the file to take away, the fault the summary must give, and the start of the
    // first error. The second error text stops before its variable end, so it is matched as a
    // prefix.
    const struct {
        std::string removed, fault, firstError;
    } cases[] = {
        {"Resources/Data/Common/LuckSpinData.json", "the configuration tables could not be loaded",
         "File Data/Common/LuckSpinData is not found."},
        {"settings/save.json", "the game server could not start", "Save settings not found: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        // Both folders are made anew for each case, so the file removed in one is present again in
        // the next and the shipped content stays untouched.
        TestSupport::TempDir content("zandrel-content"), save("zandrel-run");
        std::filesystem::copy(TestSupport::ContentDir(), content.Path(), std::filesystem::copy_options::recursive);
        // remove returns false when there was nothing to delete. Without the assertion, a file
        // that had been renamed in the content would leave the copy complete and the case would
        // test nothing.
        ASSERT_TRUE(std::filesystem::remove(content.Path() / c.removed));
        auto r = RunZandrel("--frames 600 --log-level none --content " + content.Str() + " --save-dir " + save.Str());
        EXPECT_EQ(r.exitCode, 1) << r.out;
        const std::string summary = LineAfter(r.out, "run finished: ");
        // rfind with position 0 can match only at the start, so this asks whether the summary
        // begins with the text.
        EXPECT_EQ(summary.rfind("result=error ", 0), 0u) << r.out;
        // The run uses --log-level none, yet the summary must still carry the first error.
        EXPECT_NE(summary.find(" cause=" + c.fault + "; first error: " + c.firstError), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("frames=600 "), std::string::npos) << "the run stops when the game can not start";
    }
}

namespace {
// The blocks "ui dump after frame N:" ... "end of ui dump" of the output, by frame.
std::map<int, std::string> UiDumps(const std::string& out)
{
    // The output is read line by line with frame as the state: -1 means outside a block, any other
    // value is the frame whose block is being collected. A block that never reaches its end line
    // is dropped.
    std::map<int, std::string> dumps;
    std::istringstream in(out);
    int frame = -1;
    std::string block;
    for (std::string line; std::getline(in, line);) {
        int f = 0;
        char colon = 0;
        // Both conversions must succeed and the character after the number must be a colon: "ui
        // dump after frame 30:" gives f = 30 and opens a block.
        if (frame < 0 && std::sscanf(line.c_str(), "ui dump after frame %d%c", &f, &colon) == 2 && colon == ':') {
            frame = f;
            block.clear();
        } else if (frame >= 0 && line == "end of ui dump") {
            // A second dump of the same frame replaces the first, so the map holds one entry per
            // frame however often it was printed.
            dumps[frame] = block;
            frame = -1;
        } else if (frame >= 0) {
            block += line + "\n";
        }
    }
    return dumps;
}

// The size of a PNG file (0 x 0 when it does not read as one).
std::pair<uint32_t, uint32_t> PngSize(const std::string& file)
{
    png_image image{};
    // libpng's simplified API needs the version set, and the rest zeroed, before the read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {0, 0};
    std::pair<uint32_t, uint32_t> size{image.width, image.height};
    // Only the header is read here. As png_image_finish_read is not called, the reader has to be
    // released by hand, after the size has been copied out.
    png_image_free(&image);
    return size;
}
} // namespace

TEST(RunnerTest, DumpsAndDrawsTheScreen)
{
    TestSupport::TempDir save("zandrel-run"), shots("zandrel-shots");
    const std::string shot = (shots.Path() / "screen.png").string();
    std::string args = "--frames 80 --dt 0.05 --seed 3 --clock 2024-03-01T08:00:00 --log-level error --content " +
                       TestSupport::ContentDir().string() + " --save-dir " + save.Str() + " --dump-ui --snapshot-ui " +
                       shot + " --snapshot-at 30";
    // Frames 0 to 80 inclusive make 81 requests, one dump before any step counted as frame 0 and
    // one for each frame after it.
    for (int f = 0; f <= 80; ++f) args += " --dump-ui-at " + std::to_string(f);
    auto r = RunZandrel(args);
    ASSERT_EQ(r.exitCode, 0) << r.out;

    // The frames each scene was shown in: a dump follows the frame's scene loads.
    const auto start = r.out.find("scene loaded: Start\n"), menu = r.out.find("scene loaded: MainMenu\n");
    ASSERT_NE(menu, std::string::npos) << r.out;
    auto dumps = UiDumps(r.out);
    // The output holds 82 blocks, as --dump-ui prints frame 80 once more, but both share one key
    // and the map has 81 entries.
    ASSERT_EQ(dumps.size(), 81u) << r.out;
    int startDumps = 0;
    for (const auto& [frame, dump] : dumps) {
        // The colon and newline keep frame 8 from matching frame 80. The position in the output
        // then tells which scene was up: after the Start line and before the MainMenu line.
        const auto at = r.out.find("ui dump after frame " + std::to_string(frame) + ":\n");
        if (at > start && at < menu) {
            ++startDumps;
            // The start scene's canvas over the whole screen (its message boxes hidden).
            EXPECT_NE(("\n" + dump).find("\nCanvas rect=0,0,1080,1920 Canvas order=0"), std::string::npos)
                << "frame " << frame << ":\n"
                << dump;
        }
        // Every line is a widget with its place, or says that nothing is shown.
        static const std::regex line(R"(([^ ]+ rect=-?[0-9.]+,-?[0-9.]+,[0-9.]+,[0-9.]+( .*)?|\(no canvas\)))");
        // The pattern allows a minus sign for the position but not for the width or height, and
        // regex_match needs the whole line to fit, not just a part of it.
        std::istringstream in(dump);
        for (std::string l; std::getline(in, l);) EXPECT_TRUE(std::regex_match(l, line)) << frame << ": " << l;
    }
    // The canvas check above sits inside a condition; this makes sure that it ran at least once.
    EXPECT_GT(startDumps, 0) << r.out;
    // --dump-ui: the menu as the run ends, after the last frame's own dump.
    EXPECT_NE(r.out.find("ui dump after frame 80:\n" + dumps[80] + "end of ui dump\nui dump after frame 80:\n"),
              std::string::npos)
        << r.out;

    // The snapshots: after frame 30 beside the file, and the file itself after the last frame.
    const std::string at30 = (shots.Path() / "screen-30.png").string();
    // The snapshot of a chosen frame takes the --snapshot-ui name with the frame before the
    // extension: screen.png becomes screen-30.png.
    EXPECT_NE(r.out.find("ui snapshot after frame 30: " + at30 + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ui snapshot after frame 80: " + shot + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(PngSize(at30), (std::pair<uint32_t, uint32_t>{1080, 1920}));
    EXPECT_EQ(PngSize(shot), (std::pair<uint32_t, uint32_t>{1080, 1920}));
    EXPECT_LT(r.out.find("ui snapshot after frame 80:"), r.out.find("run finished:")) << "before the summary";
}

TEST(RunnerTest, NamesTheViewsItNeverReached)
{
    // The run has 3 frames, so the dump asked for frame 2 is printed and the one for frame 5 is
    // reported as not reached, without turning the run into a failure. The later frame is given
    // first, so the order of the options must not matter.
    auto r = RunZandrel("--scene Boot --frames 3 --log-level none --dump-ui-at 5 --dump-ui-at 2");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("ui dump after frame 2:\n(no canvas)\nend of ui dump\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ui dump after frame 5: not reached\n"), std::string::npos) << r.out;
}

TEST(RunnerTest, TheMainMenuDumpListsTheBarAndTheHomePanelsTexts)
{
    TestSupport::TempDir save("zandrel-run");
    auto r = RunZandrel("--frames 120 --seed 5 --log-level error --content " + TestSupport::ContentDir().string() +
                        " --save-dir " + save.Str() + " --dump-ui");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The text from the last frame's dump onward is kept, so scene and log lines printed earlier
    // can't satisfy the searches. A missing marker makes substr throw, which fails the test.
    const auto dump = r.out.substr(r.out.find("ui dump after frame 120:\n"));
    // Every bar button by its command, with the label under it; the home panel's texts filled in.
    for (const char* command : {"HomeCommand", "GarageCommand", "UAVCommand", "DefGarageCommand", "ShopCommand",
                                "MapCommand", "StoryCommand", "SettingCommand"}) {
        // [^\n]* keeps each match within one line, so the button's state can't be taken from
        // another widget further down.
        const std::regex button("\nMainMenuCanvas/MainMenuBar/" + std::string(command) +
                                " rect=[^\n]* Button interactable=true\n");
        EXPECT_TRUE(std::regex_search(dump, button)) << command << "\n" << dump;
        // [^\"]+ asks for at least one character, so a label that is there but empty fails.
        const std::regex label("\nMainMenuCanvas/MainMenuBar/" + std::string(command) +
                               "/Label rect=[^\n]* Text text=\"[^\"]+\"\n");
        EXPECT_TRUE(std::regex_search(dump, label)) << command << "\n" << dump;
    }
    for (const char* text : {"Title", "PlayerName", "PlayerLevel"}) {
        const std::regex line("\nMainMenuCanvas/HomeMessageBox/" + std::string(text) +
                              " rect=[^\n]* Text text=\"[^\"]+\"\n");
        EXPECT_TRUE(std::regex_search(dump, line)) << text << "\n" << dump;
    }
    EXPECT_NE(dump.find("MainMenuCanvas/HeadPanel/Heart/Value "), std::string::npos) << dump;
    // No message box is shown over the menu of a fresh save.
    const std::regex box("\nMainMenuCanvas/[A-Za-z]+Message[Bb]ox rect");
    // One match is expected, which leaves room for the home panel, HomeMessageBox. Its children
    // don't add to the count, because " rect" must follow the box name directly and theirs goes on
    // with a slash.
    EXPECT_EQ(std::distance(std::sregex_iterator(dump.begin(), dump.end(), box), std::sregex_iterator()), 1) << dump;
}

TEST(RunnerTest, TheLevelSceneReadsItsRenderAndCameraPrefabs)
{
    // Prefab files name component types as text only: the runner must still know every one.
    TestSupport::TempDir save("zandrel-run");
    auto r = RunZandrel("--scene GameScene --frames 5 --log-level warning --content " +
                        TestSupport::ContentDir().string() + " --save-dir " + save.Str());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("scene loaded: GameScene\n"), std::string::npos) << r.out;
    // These three checks look for messages that must be absent, so the run asks for the warning
    // level; at a quieter level they could pass without showing anything.
    EXPECT_EQ(r.out.find("Prefab Level/"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Render/Materials"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Can not find RenderController instance"), std::string::npos) << r.out;
}

TEST(RunnerTest, DebugPressPushesAMenuStateWithoutChangingTheDocuments)
{
    TestSupport::TempDir first("zandrel-run"), second("zandrel-run");
    const std::string common =
        "--frames 240 --dt 0.05 --seed 11 --clock 2024-03-01T08:00:00 --log-level error --content " +
        TestSupport::ContentDir().string() + " --save-dir ";
    // The inner quotes keep the window name, the button caption and the frame after the @ together
    // as one shell argument.
    auto pressed =
        RunZandrel(common + first.Str() + " --debug-tools --debug-press \"Menu Debug/Push LevelMapMenu@200\"");
    ASSERT_EQ(pressed.exitCode, 0) << pressed.out;
    // The press is asked for at 200 and reported in frame 201, the frame that follows the 200
    // already run.
    EXPECT_NE(pressed.out.find("debug press: Menu Debug/Push LevelMapMenu pressed in frame 201\n"), std::string::npos)
        << pressed.out;
    const std::string stack = LineAfter(pressed.out, "  state stack: ");
    // "LevelMapMenu" has 12 characters. A shorter stack would make size() - 12 wrap around below
    // zero, so the length is asserted before the last entry is cut out.
    ASSERT_GE(stack.size(), 12u) << pressed.out;
    EXPECT_EQ(stack.substr(stack.size() - 12), "LevelMapMenu") << pressed.out;
    EXPECT_NE(pressed.out.find("  [Save] | [Clear]\n"), std::string::npos) << pressed.out;

    // The same run with the tools on but nothing pressed; together with the third run, without the
    // tools, it separates the effect of the press from that of the tools themselves.
    auto plain = RunZandrel(common + second.Str() + " --debug-tools");
    ASSERT_EQ(plain.exitCode, 0) << plain.out;
    EXPECT_EQ(plain.out.find("debug press"), std::string::npos);
    const std::string hash = LineAfter(pressed.out, "document hash: ");
    EXPECT_EQ(hash.size(), 32u) << pressed.out;
    EXPECT_EQ(LineAfter(plain.out, "document hash: "), hash);
    TestSupport::TempDir third("zandrel-run");
    auto without = RunZandrel(common + third.Str());
    EXPECT_EQ(LineAfter(without.out, "document hash: "), hash) << "the tools change no document";
}

TEST(RunnerTest, DebugPressOfACaptionNoWindowShowsExitsWithTwo)
{
    TestSupport::TempDir save("zandrel-run");
    auto r = RunZandrel("--frames 60 --dt 0.05 --log-level none --content " + TestSupport::ContentDir().string() +
                        " --save-dir " + save.Str() + " --debug-tools --debug-press \"Menu Debug/Launch Rockets@10\"");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    // The run breaks off at the failed press, so no summary may follow.
    EXPECT_EQ(r.out.find("run finished"), std::string::npos) << r.out;
    // The message may be the first line of the output, where LineAfter finds nothing, hence the
    // newline put in front.
    const std::string line = LineAfter("\n" + r.out, "zandrel: ");
    EXPECT_EQ(line, "--debug-press Menu Debug/Launch Rockets@10: no window \"Menu Debug\" shows a button \"Launch "
                    "Rockets\"")
        << r.out;
    // In turn: a press without --debug-tools, a press with no slash between window and button, one
    // with no frame, and a generator name that doesn't exist.
    for (const char* bad : {"--debug-press \"Menu Debug/Pop@1\"", "--debug-tools --debug-press NoSlash@3",
                            "--debug-tools --debug-press \"Menu Debug/Pop\"", "--generate everything"}) {
        auto b = RunZandrel(std::string("--log-level none ") + bad);
        EXPECT_EQ(b.exitCode, 2) << bad << ": " << b.out;
    }
}

TEST(RunnerTest, GeneratePrintsTheGeneratorsText)
{
    auto r = RunZandrel("--generate model-wrapper --log-level none");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.rfind("public class RewardItemModelWrapper : BindableObject\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("public void CopyFrom(RewardItemModel source)"), std::string::npos) << r.out;
    auto audio = RunZandrel("--generate audio-names --log-level none --content " + TestSupport::ContentDir().string());
    ASSERT_EQ(audio.exitCode, 0) << audio.out;
    // Compared as a whole: the shipped content yields a class with no names in it, and nothing
    // else may be printed around the generated text.
    EXPECT_EQ(audio.out, "public class AudioName\n{\n}\n");
}
