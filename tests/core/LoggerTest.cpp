/*
 * Checks the console logger by capturing what reaches the engine log and comparing whole lines,
 * colour tags included. A message gets there only if its level reaches the shared threshold and
 * the logger's class name contains the shared filter text. Threshold and filter are static and act
 * on every logger, so the fixture saves them before each test and puts them back afterwards. The
 * remaining tests cover placeholders, colours, exceptions, the factory and the level names.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/log/ConsoleLogger.h"
#include "core/log/LoggerFactory.h"
#include "engine/Log.h"
#include "engine/math/Color.h"

using Corvane::ConsoleLogger;
using Corvane::LoggerFactory;
using Corvane::LogLevel;
using Engine::LogCapture;
using Engine::LogType;

namespace {

// Restores the shared threshold and filter after each test.
class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLevel_ = ConsoleLogger::GetLogLevel();
        savedFilter_ = ConsoleLogger::GetTypeFilter();
        // Turns off the console copy during a test; LogCapture still receives the entries.
        Engine::Debug::SetConsoleOutput(false);
    }
    // Also runs after a failed assertion, so a test that stops early does not leave its threshold
    // or filter to the next one.
    void TearDown() override
    {
        ConsoleLogger::SetLogLevel(savedLevel_);
        ConsoleLogger::SetTypeFilter(savedFilter_);
        Engine::Debug::SetConsoleOutput(true);
    }

    // Writes one message per level, from lowest to highest. The letter and number differ each
    // time, so a captured line shows which call it came from.
    static void LogAllLevels(Corvane::ILogger& logger)
    {
        logger.Trace("t {0}", 1);
        logger.Debug("d {0}", 2);
        logger.Info("i {0}", 3);
        logger.Warn("w {0}", 4);
        logger.Error("e {0}", 5);
        logger.Fatal("f {0}", 6);
    }

private:
    LogLevel savedLevel_ = LogLevel::Error;
    std::string savedFilter_;
};

TEST_F(LoggerTest, StartingThresholdIsErrorAndWritesTheDocumentedLine)
{
    // Holds only while the threshold is untouched, which is why the other tests must restore it.
    EXPECT_EQ(ConsoleLogger::GetLogLevel(), LogLevel::Error);
    EXPECT_EQ(ConsoleLogger::GetTypeFilter(), "");
    ConsoleLogger logger("Corvane.Zandrel.GameDataSet");
    LogCapture capture;
    logger.Error("Invalid itemID {0}", 7);
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, LogType::Error);
    EXPECT_EQ(entries[0].message, "<color=#FF0000>Error|Corvane.Zandrel.GameDataSet|Invalid itemID 7</color>");

    // Without this the first error would still be among the messages. Of the six calls that
    // follow, just Error and Fatal pass.
    capture.Clear();
    LogAllLevels(logger);
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"<color=#FF0000>Error|Corvane.Zandrel.GameDataSet|e 5</color>",
                                        "<color=#FF00FF>Fatal|Corvane.Zandrel.GameDataSet|f 6</color>"}));
}

TEST_F(LoggerTest, EveryLevelHasItsColourNameAndLogKind)
{
    struct Row {
        LogType type;
        const char* line;
    };
    const std::vector<Row> expected{
        {LogType::Log, "<color=#FFFFFF>Trace|Corvane.X|t 1</color>"},
        {LogType::Log, "<color=#00FF00>Debug|Corvane.X|d 2</color>"},
        {LogType::Log, "<color=#0000FF>Info|Corvane.X|i 3</color>"},
        {LogType::Warning, "<color=#FFEB04>Warn|Corvane.X|w 4</color>"},
        {LogType::Error, "<color=#FF0000>Error|Corvane.X|e 5</color>"},
        {LogType::Error, "<color=#FF00FF>Fatal|Corvane.X|f 6</color>"},
    };
    ConsoleLogger logger("Corvane.X");
    // A threshold of n drops the first n rows. At 3, three entries remain, and entries[0] is
    // compared with expected[3], the Warn row.
    for (int threshold = 0; threshold <= 5; ++threshold) {
        SCOPED_TRACE(threshold);
        ConsoleLogger::SetLogLevel(static_cast<LogLevel>(threshold));
        LogCapture capture;
        LogAllLevels(logger);
        auto entries = capture.Entries();
        // Stops the test on a wrong count, since the loop below uses the count to index the
        // expected rows.
        ASSERT_EQ(entries.size(), expected.size() - threshold);
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].type, expected[i + threshold].type);
            EXPECT_EQ(entries[i].message, expected[i + threshold].line);
        }
    }
}

TEST_F(LoggerTest, ClassFilterIsACaseSensitiveSubstringOfTheFullName)
{
    ConsoleLogger server("Corvane.Zandrel.LocalServerService");
    ConsoleLogger data("Corvane.Zandrel.GameDataSet");
    ConsoleLogger lower("Corvane.Zandrel.serverish");
    LogCapture capture;
    // Matches inside "LocalServerService" but not "serverish", whose s is lower case. GameDataSet
    // does not contain it at all.
    ConsoleLogger::SetTypeFilter("Server");
    server.Error("a");
    data.Error("b");
    lower.Error("c");
    EXPECT_EQ(capture.Messages(),
              std::vector<std::string>{"<color=#FF0000>Error|Corvane.Zandrel.LocalServerService|a</color>"});
    capture.Clear();
    // An empty filter lets every class name through.
    ConsoleLogger::SetTypeFilter("");
    server.Error("a");
    data.Error("b");
    lower.Error("c");
    EXPECT_EQ(capture.Entries().size(), 3u);
}

TEST_F(LoggerTest, OutsideTextWithBracesIsNeverReadAsAPattern)
{
    ConsoleLogger logger("Corvane.Net");
    ConsoleLogger::SetLogLevel(LogLevel::Trace);
    LogCapture capture;
    // Holds a placeholder, a named one, unbalanced braces and doubled braces, so filling the text
    // in a second time would change it or fail.
    const std::string reason = "kicked {0} by {admin} }{ {{x}}";
    // As an argument: filled once, the argument's braces stay as they are.
    logger.Warn("Disconnected: {0} ({1})", reason, 3);
    // Alone, without arguments: plain text, no placeholder is touched.
    logger.Error(reason);
    logger.Info("{0} literally");
    // A broken pattern with arguments falls back to the text as given instead of throwing.
    logger.Error("{0} {", 1);
    // Well formed, but asks for a sixth argument where one is given, so this too is written as it
    // stands.
    logger.Error("{5}", 1);
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{
                  "<color=#FFEB04>Warn|Corvane.Net|Disconnected: kicked {0} by {admin} }{ {{x}} (3)</color>",
                  "<color=#FF0000>Error|Corvane.Net|kicked {0} by {admin} }{ {{x}}</color>",
                  "<color=#0000FF>Info|Corvane.Net|{0} literally</color>",
                  "<color=#FF0000>Error|Corvane.Net|{0} {</color>",
                  "<color=#FF0000>Error|Corvane.Net|{5}</color>",
              }));
}

TEST_F(LoggerTest, ATypeNameWithBracesIsWrittenAsData)
{
    // The class name stands in the same line as the message. If it were part of the pattern, its
    // {0} would be replaced by 2.
    ConsoleLogger logger("Corvane.List{0}`1");
    LogCapture capture;
    logger.Error("n={0}", 2);
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"<color=#FF0000>Error|Corvane.List{0}`1|n=2</color>"});
}

TEST_F(LoggerTest, ColoursAreTruncatedClampedAndReplaceable)
{
    // 0.5 times 255 is 127.5, cut to 127, which is 7F; rounding would give 80. The alpha part is
    // not written.
    EXPECT_EQ(ConsoleLogger::ColorText(Engine::Color(0.5f, 0.5f, 0.5f, 0.5f)), "7F7F7F");
    // 2.0 is limited to FF and -1.0 to 00; 0.999 times 255 is about 254.7, cut to 254, which is
    // FE.
    EXPECT_EQ(ConsoleLogger::ColorText(Engine::Color(2.0f, -1.0f, 0.999f, 1.0f)), "FF00FE");
    EXPECT_EQ(ConsoleLogger::ColorText(Engine::Color::yellow()), "FFEB04");

    ConsoleLogger logger("Corvane.X");
    logger.SetLogLevelColors(LogLevel::Error, Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(logger.LevelColor(LogLevel::Error), "7F7F7F");
    LogCapture capture;
    logger.Error("x");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"<color=#7F7F7F>Error|Corvane.X|x</color>"});
}

TEST_F(LoggerTest, ExceptionsGoToTheExceptionLogOnlyWhenTheLevelPasses)
{
    ConsoleLogger logger("Corvane.X");
    // The braces show that the exception's text is not treated as a pattern either.
    const std::runtime_error ex("boom {0}");
    {
        ConsoleLogger::SetLogLevel(LogLevel::Fatal);
        LogCapture capture;
        // Error lies below the Fatal threshold, so nothing is logged; the same exception sent
        // through Fatal gets through.
        logger.Error(ex);
        EXPECT_TRUE(capture.Entries().empty());
        logger.Fatal(ex);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].type, LogType::Exception);
        // An exception entry carries just the what() text, without the colour, level and class
        // name of ordinary lines.
        EXPECT_EQ(capture.Entries()[0].message, "boom {0}");
    }
    {
        ConsoleLogger::SetLogLevel(LogLevel::Error);
        // The level passes this time, so an empty capture shows that the class filter applies to
        // exceptions too.
        ConsoleLogger::SetTypeFilter("Other");
        LogCapture capture;
        logger.Error(ex);
        EXPECT_TRUE(capture.Entries().empty());
    }
}

TEST_F(LoggerTest, FactoryGivesOneLoggerPerClassName)
{
    auto& a = LoggerFactory::GetLogger("Corvane.Zandrel.Inventory");
    auto& b = LoggerFactory::GetLogger("Corvane.Zandrel.Inventory");
    auto& c = LoggerFactory::GetLogger("Corvane.Zandrel.Mission");
    // Compares addresses: the same name must give the very same object and not an equal one.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &c);
    LogCapture capture;
    a.Error("x {0}", std::string("y"));
    EXPECT_EQ(capture.Messages(),
              std::vector<std::string>{"<color=#FF0000>Error|Corvane.Zandrel.Inventory|x y</color>"});
}

TEST(LogLevelTest, NamesReadBack)
{
    for (int i = 0; i <= 5; ++i) {
        // Starts as Fatal, so for the five lower levels a parse that reported success without
        // storing a result would be noticed.
        LogLevel parsed = LogLevel::Fatal;
        ASSERT_TRUE(Corvane::TryParseLogLevel(Corvane::LogLevelName(static_cast<LogLevel>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    LogLevel level = LogLevel::Info;
    // Names are case sensitive, and a failed parse leaves the caller's value as it was.
    EXPECT_FALSE(Corvane::TryParseLogLevel("error", level));
    EXPECT_EQ(level, LogLevel::Info);
    // A number outside 0 to 5 gets a fixed name instead of failing.
    EXPECT_EQ(Corvane::LogLevelName(static_cast<LogLevel>(9)), "Unknown");
}

} // namespace
