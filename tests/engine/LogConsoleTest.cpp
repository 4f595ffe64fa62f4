// The console form of log lines: rich-text colour tags as terminal colours, or left out, while the
// sinks keep the message as written.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Engine;

namespace {
// The terminal sequences for a 24-bit foreground colour (38;2;r;g;b) and for going back to the
// default foreground (39).
const std::string Red = "\x1b[38;2;255;0;0m", Blue = "\x1b[38;2;0;0;255m", Default = "\x1b[39m";
}

TEST(LogConsole, ColourTagsBecomeTerminalColoursOrAreLeftOut)
{
    // Each message is listed with its coloured and its plain form. In the nested case the inner
    // closing tag writes red again, not the default, because the outer colour is still open.
    const struct {
        const char* name;
        std::string message, ansi, plain;
    } cases[] = {
        {"a logger's line", "<color=#FF0000>Error|Corvane.X|bad</color>", Red + "Error|Corvane.X|bad" + Default,
         "Error|Corvane.X|bad"},
        {"nested: a closing tag goes back to the enclosing colour",
         "<color=red>a<color='#0000ffcc'>b</color>c</color>d", Red + "a" + Blue + "b" + Red + "c" + Default + "d",
         "abcd"},
        {"left open: the line ends in the terminal's colour", "x <color=blue>y", "x " + Blue + "y" + Default, "x y"},
        {"a value that does not parse stays", "<color=#12>x</color>", "<color=#12>x</color>", "<color=#12>x</color>"},
        {"a closing tag with nothing open stays", "a</color> b", "a</color> b", "a</color> b"},
        {"other markup and angle brackets stay", "<b>1 < 2</b> <size=3>, a<", "<b>1 < 2</b> <size=3>, a<",
         "<b>1 < 2</b> <size=3>, a<"},
        {"a quad inside a clear colour keeps its tag", "<color=\"#00000000\"><quad name=i size=70 /></color>t",
         "\x1b[38;2;0;0;0m<quad name=i size=70 />" + Default + "t", "<quad name=i size=70 />t"},
        {"no markup", "plain {0} text", "plain {0} text", "plain {0} text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Debug::ConsoleText(c.message, true), c.ansi);
        EXPECT_EQ(Debug::ConsoleText(c.message, false), c.plain);
    }
}

// Standard error goes to a file for the test's lines: a file is no terminal.
class StderrToFile {
public:
    // Flushing first sends text buffered so far to the old target. The file can be closed after
    // dup2 because descriptor 2 is then its own reference to it.
    explicit StderrToFile(const std::string& path)
    {
        std::fflush(stderr);
        // Keeps the real standard error open under another number, so the destructor can put it
        // back.
        saved = dup(STDERR_FILENO);
        std::FILE* f = std::fopen(path.c_str(), "w");
        dup2(fileno(f), STDERR_FILENO);
        std::fclose(f);
    }
    ~StderrToFile()
    {
        // Must come before the switch back, or text still buffered for the file would go to the
        // real standard error.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

private:
    int saved = -1;
};

TEST(LogConsole, TheConsoleShowsPlainTextOffATerminalAndSinksKeepTheTags)
{
    TestSupport::TempDir dir("zandrel-log");
    const std::string path = (dir.Path() / "stderr.txt").string();
    const std::string message = "<color=#FF0000>Error|Corvane.X|bad</color>";
    LogCapture capture;
    Debug::SetConsoleOutput(true);
    Debug::SetConsoleLevel(LogType::Log);
    {
        // The inner scope ends the redirection, and with it flushes the text, before the file is
        // read.
        StderrToFile redirect(path);
        // No colour mode has been chosen in this test yet; with a file as target the tags are
        // expected to be left out.
        Debug::LogError(message);
        // Ansi forces colour codes even into a file.
        Debug::SetConsoleColors(ConsoleColors::Ansi);
        Debug::LogWarning(message);
        Debug::SetConsoleColors(ConsoleColors::Plain);
        Debug::Log(message);
        // Puts the global setting back to automatic choice for whatever logs next.
        Debug::SetConsoleColors(ConsoleColors::Auto);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[Error] Error|Corvane.X|bad\n[Warning] " + Red + "Error|Corvane.X|bad" + Default +
                              "\n[Log] Error|Corvane.X|bad\n");
    // The colour mode affects the console alone: the capture holds the tagged message three times.
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{message, message, message}));
}
