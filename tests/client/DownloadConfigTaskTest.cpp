// The remote configuration through a loopback content server: only a well-formed configuration
// replaces the previous one, and the step always finishes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client/net/DownloadConfigTask.h"
#include "client/net/MasterServer.h"
#include "core/log/ConsoleLogger.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

namespace {

// The configuration in force before each download. Rows that refuse the new one compare it with
// ToJson's output, so field order and spacing must be exactly what ToJson writes.
constexpr const char* kPrevious =
    R"({"enableGameServer":true,"gameServer":"10.0.0.1","gameServerPort":9000,"enablePatchServer":false,"patchVersions":[]})";
// Differs from the previous one in address, port, patch flag and versions, so a kept configuration
// cannot pass for a replaced one.
constexpr const char* kGood =
    R"({"enableGameServer":true,"gameServer":"::1","gameServerPort":7777,"enablePatchServer":true,"patchVersions":[99,100]})";

// One server answer and its expected outcome. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores.
struct Row {
    const char* name;
    int status;
    std::string body;
    std::string configAfter; // as JSON
    Strings logs;            // after "Download config from <url>"
    std::string cdnUrl = {}; // the loopback server when empty
};

class DownloadConfig : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        // At Trace level the task's informational lines reach the sink too; TearDown sets the
        // level back to Error.
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
            const std::string tag = "|Corvane.Zandrel.DownloadConfigTask|";
            // Lines without this tag are ignored. From the others the text after the tag is kept,
            // less the last eight characters: with a message of 100 characters and the
            // 36-character tag at 20, positions 56 to 91 remain.
            if (auto at = e.message.find(tag); at != std::string::npos)
                logs.push_back(e.message.substr(at + tag.size(), e.message.size() - at - tag.size() - 8));
        });
    }
    void TearDown() override
    {
        // The sink's lambda holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        Engine::Debug::RemoveSink(sink);
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Error);
        Engine::EngineLoop::Reset();
    }
    Strings logs;
    int sink = 0;
};

TEST_P(DownloadConfig, KeepsThePreviousConfigurationUnlessTheNewOneIsSound)
{
    const Row& row = GetParam();
    TestSupport::LoopbackHttpServer server;
    server.Set("/config/serverConfig.json", {row.status, row.body});

    auto go = Engine::GameObject::Create("MasterServer");
    auto master = go->AddComponent<MasterServer>();
    // A row with its own address does not use the loopback server, even though that server would
    // still answer with the row's body.
    master->cdnUrl = row.cdnUrl.empty() ? server.BaseUrl() : row.cdnUrl;
    std::string ignored;
    ASSERT_TRUE(MasterServer::Config::FromJson(kPrevious, *master->currentConfig, ignored));
    auto task = Engine::GameObject::Create("Config")->AddComponent<DownloadConfigTask>();

    task->StartTask();
    // The answer comes over a real connection, so the limit is in wall-clock time: Step advances
    // only the game's time, and yield gives other threads a chance to run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task->IsDone() && std::chrono::steady_clock::now() < deadline) {
        Engine::Step(0.02f);
        std::this_thread::yield();
    }
    ASSERT_TRUE(task->IsDone());
    // Progress ends at 1 for refused configurations as well.
    EXPECT_EQ(task->Progress(), 1.0f);
    EXPECT_EQ(master->currentConfig->ToJson(), row.configAfter);
    // The address is logged in every row, whatever becomes of the download; the row lists only
    // what follows.
    Strings expected{"Download config from " + master->cdnUrl + "/config/serverConfig.json"};
    expected.insert(expected.end(), row.logs.begin(), row.logs.end());
    EXPECT_EQ(logs, expected);
}

// ErrorStatus sends a good body, so the status alone refuses it. JsonNull keeps the previous
// configuration without logging a result. TextInPatchVersions shows that one wrong element refuses
// the whole configuration. With enableGameServer false, an empty address and port 0 are accepted,
// and ToJson writes the absent fields with their defaults.
INSTANTIATE_TEST_SUITE_P(
    Bodies, DownloadConfig,
    ::testing::Values(
        Row{"Good", 200, kGood, kGood, {std::string("Download config success. config=") + kGood}},
        Row{"ErrorStatus", 500, kGood, kPrevious, {"Failed to download config."}},
        Row{"EmptyBody", 200, "", kPrevious, {"Invalid config."}}, Row{"JsonNull", 200, "null", kPrevious, {}},
        Row{"NotJson", 200, "{oops", kPrevious, {"Invalid config."}},
        Row{"HostName",
            200,
            R"({"enableGameServer":true,"gameServer":"game.example.com","gameServerPort":7777})",
            kPrevious,
            {"Invalid config."}},
        Row{"PortZero",
            200,
            R"({"enableGameServer":true,"gameServer":"127.0.0.1","gameServerPort":0})",
            kPrevious,
            {"Invalid config."}},
        Row{"PortTooLarge",
            200,
            R"({"enableGameServer":true,"gameServer":"127.0.0.1","gameServerPort":70000})",
            kPrevious,
            {"Invalid config."}},
        Row{"TextInPatchVersions",
            200,
            R"({"enablePatchServer":true,"patchVersions":[100,"101"]})",
            kPrevious,
            {"Invalid config."}},
        Row{"OfflineWithoutServer",
            200,
            R"({"enableGameServer":false})",
            R"({"enableGameServer":false,"gameServer":"","gameServerPort":0,"enablePatchServer":false,"patchVersions":[]})",
            {R"(Download config success. config={"enableGameServer":false,"gameServer":"","gameServerPort":0,"enablePatchServer":false,"patchVersions":[]})"}},
        Row{"PlainHttpCdn", 200, kGood, kPrevious, {"Invalid config."}, "http://cdn.example.com"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game server's port is a 16-bit port other than 0: both ends of the range are taken, the first
// numbers outside are refused.
TEST(MasterServerConfigTest, ThePortRangeEndsAt1And65535)
{
    // The ports are 64-bit so that values outside the range reach the parser unchanged. Cut to 16
    // bits first, 65536 would turn into 0 and -1 into 65535, which is a valid port.
    for (const auto& [port, accepted] : std::vector<std::pair<int64_t, bool>>{
             {0, false}, {1, true}, {7777, true}, {65535, true}, {65536, false}, {-1, false}}) {
        SCOPED_TRACE(port);
        MasterServer::Config config;
        std::string error;
        const bool read = MasterServer::Config::FromJson(
            R"({"enableGameServer":true,"gameServer":"127.0.0.1","gameServerPort":)" + std::to_string(port) + "}",
            config, error);
        EXPECT_EQ(read, accepted) << error;
        if (accepted) {
            EXPECT_EQ(config.gameServerPort, port);
        } else {
            // Both ends of the range give the same message.
            EXPECT_EQ(error, "gameServerPort out of range");
        }
    }
}

} // namespace
