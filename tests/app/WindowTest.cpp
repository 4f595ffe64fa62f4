// The runner with a window (--window), on an Xvfb display of the test's own (or SDL's offscreen
// driver where none starts): the main menu drawn in it, a tap on the story button opening the map,
// and in a level the Right key moving the player's car, its colour going right on the screen. The
// window's events come from a --window-script tied to frames, and its pixels are read back from it.
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

RunResult RunZandrel(const std::string& args)
{
    const std::string cmd = std::string(ZANDREL_RUNNER_PATH) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint32_t At(uint32_t x, uint32_t y) const // rows from the top, 0xRRGGBB
    {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return (uint32_t{rgba[i]} << 16) | (uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
    }
};

Picture ReadPng(const std::string& file)
{
    Picture out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    out.width = image.width;
    out.height = image.height;
    return out;
}

// Distinct colours in a band of rows, counted on 16 levels a channel.
size_t Colours(const Picture& pic, uint32_t fromRow, uint32_t toRow)
{
    std::set<uint32_t> seen;
    for (uint32_t y = fromRow; y < toRow && y < pic.height; ++y)
        for (uint32_t x = 0; x < pic.width; ++x) seen.insert(pic.At(x, y) & 0xF0F0F0);
    return seen.size();
}

// The mean column of the pixels close to a colour, and how many there are.
std::pair<double, int> ColumnOf(const Picture& pic, uint32_t colour)
{
    double sum = 0;
    int count = 0;
    for (uint32_t y = 0; y < pic.height; ++y)
        for (uint32_t x = 0; x < pic.width; ++x) {
            const uint32_t p = pic.At(x, y);
            bool near = true;
            for (int shift : {16, 8, 0}) {
                // Flat shading scales a colour by half to whole: compare the hue, not the brightness.
                const double a = static_cast<double>((p >> shift) & 0xFF),
                             b = static_cast<double>((colour >> shift) & 0xFF);
                const double pl = 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
                const double cl =
                    0.299 * ((colour >> 16) & 0xFF) + 0.587 * ((colour >> 8) & 0xFF) + 0.114 * (colour & 0xFF);
                if (pl < 1 || std::abs(a / pl - b / cl) > 0.12) near = false;
            }
            if (near) {
                sum += x;
                ++count;
            }
        }
    return {count ? sum / count : -1.0, count};
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

class WindowRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = new TestSupport::VirtualDisplay(); }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }
    std::string Common(const TestSupport::TempDir& save) const
    {
        return "--window --dt 0.05 --seed 5 --clock 2024-03-01T08:00:00 --log-level error --content " +
               TestSupport::ContentDir().string() + " --save-dir " + save.Str();
    }
    static TestSupport::VirtualDisplay* display;
    TestSupport::TempDir files{"zandrel-window"};
};

TestSupport::VirtualDisplay* WindowRunTest::display = nullptr;

} // namespace

TEST_F(WindowRunTest, ShowsTheMainMenuAndATapOnStoryOpensTheMap)
{
    TestSupport::TempDir save("zandrel-window-save");
    const auto menu = (files.Path() / "menu.png").string(), map = (files.Path() / "map.png").string();
    const auto shot = (files.Path() / "shot.png").string();
    WriteFile(files.Path() / "tap.txt",
              "100 snapshot " + menu + "\n100 tap Story progress\n140 snapshot " + map + "\n");
    const RunResult run = RunZandrel(Common(save) + " --frames 150 --dump-ui-at 100 --snapshot-ui " + shot +
                                     " --window-script " + (files.Path() / "tap.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("window: 540x960"), std::string::npos) << run.out;
    // The menu as the window shows it: the screen is the window's, the bar and the home panel drawn.
    const auto shown = run.out.find("window snapshot after frame 100: " + menu + "\n");
    ASSERT_NE(shown, std::string::npos) << run.out;
    EXPECT_LT(run.out.find("scene loaded: MainMenu\n"), shown);
    EXPECT_NE(run.out.find("\nMainMenuCanvas rect=0,0,540,960 Canvas"), std::string::npos) << "the window's screen";
    const Picture pic = ReadPng(menu);
    ASSERT_EQ(pic.width, 540u);
    ASSERT_EQ(pic.height, 960u);
    EXPECT_GT(Colours(pic, 0, 480), 12u);
    EXPECT_GT(Colours(pic, 480, 960), 12u);
    EXPECT_EQ(ReadPng(shot).width, 540u) << "--snapshot-ui reads the window too";

    // The tap on the bar's story button opens the story map, and only then.
    const auto opened = run.out.find("screen state: StoryMessageBox\n");
    ASSERT_NE(opened, std::string::npos) << run.out;
    EXPECT_GT(opened, shown);
    const Picture mapPic = ReadPng(map);
    ASSERT_EQ(mapPic.width, 540u);
    EXPECT_NE(mapPic.rgba, pic.rgba) << "the map is on the screen";
}

TEST_F(WindowRunTest, InALevelTheRightKeyMovesTheCarAndItsColourOnTheScreen)
{
    TestSupport::TempDir save("zandrel-window-save");
    WriteFile(files.Path() / "level.json", R"({"steps": [
        {"do": "waitScene", "scene": "MainMenu", "frames": 1800},
        {"do": "waitState", "state": "HomeMessageBox", "frames": 1200},
        {"do": "startLevel", "level": 101, "frames": 900},
        {"do": "waitScene", "scene": "GameScene", "frames": 1800},
        {"do": "command", "command": "StartGamePropViewModel.StartGameCommand", "frames": 600},
        {"do": "wait", "frames": 180}]})");
    const auto before = (files.Path() / "before.png").string(), after = (files.Path() / "after.png").string();
    // The run starts as the autoplay starts it (the boost box's command); then the window's keys play:
    // the first Right answers the tutorial's "swipe to
    // change lanes", the second changes the lane.
    WriteFile(files.Path() / "keys.txt", "GameScene+131 key Right\nGameScene+150 snapshot " + before +
                                             "\nGameScene+151 key Right\nGameScene+175 snapshot " + after + "\n");
    const RunResult run =
        RunZandrel(Common(save) + " --frames 1500 --autoplay " + (files.Path() / "level.json").string() +
                   " --window-script " + (files.Path() / "keys.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_NE(run.out.find("window snapshot after frame"), std::string::npos) << run.out;
    const Picture a = ReadPng(before), b = ReadPng(after);
    ASSERT_EQ(a.width, 540u);
    ASSERT_EQ(b.width, 540u);
    // The road under the HUD: many colours in the lower two thirds.
    EXPECT_GT(Colours(a, 320, 960), 8u);
    // The player's body colour (content/render/WorldColors.json, "BodySensor").
    const auto [from, seenBefore] = ColumnOf(a, 0x2F8CFF);
    const auto [to, seenAfter] = ColumnOf(b, 0x2F8CFF);
    ASSERT_GT(seenBefore, 200) << "the car is on the screen";
    ASSERT_GT(seenAfter, 200);
    EXPECT_GT(to, from + 20.0) << "one lane to the right: " << from << " -> " << to;
}
