// Web GETs: files and loopback http answer at a frame begin after the call; unsafe or unknown
// addresses are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/EngineLoop.h"
#include "engine/web/WebRequest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs 20 ms frames until the request is done or ten seconds of wall-clock time have passed. It
// returns isDone() and not a plain true, so a request that never finishes fails the caller's
// ASSERT_TRUE and doesn't hang the test run.
bool StepUntilDone(const Engine::WebRequest& request)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        Engine::Step(0.02f);
        // The frames take no real time by themselves, so the loop gives up its time slice to let
        // other threads get on.
        std::this_thread::yield();
    }
    return request.isDone();
}

struct Row {
    const char* name;
    std::string url; // "{http}" and "{dir}" are replaced
    std::string error;
    std::string body;
    int64_t status;
};

class WebRequestTest : public ::testing::TestWithParam<Row> {};

TEST_P(WebRequestTest, AnswersAtALaterFrameBegin)
{
    TestSupport::TempDir dir("web");
    std::ofstream(dir.Path() / "config.json") << R"({"a":1})";
    TestSupport::LoopbackHttpServer server;
    server.Set("/config.json", {200, "served"});
    server.Set("/broken", {500, "oops"});

    std::string url = GetParam().url;
    // Replaces the first occurrence of a key. A key that isn't in the address leaves it unchanged,
    // so each row may use whichever placeholders it needs.
    auto replace = [&](const std::string& key, const std::string& value) {
        if (auto at = url.find(key); at != std::string::npos) url.replace(at, key.size(), value);
    };
    replace("{http}", server.BaseUrl());
    replace("{port}", std::to_string(server.Port()));
    replace("{dir}", dir.Str());

    auto request = Engine::WebRequest::Get(url);
    // Checked before the first Step, so refused addresses must also report their error in a later
    // frame, just like real answers.
    EXPECT_FALSE(request->isDone()) << "never answered inside Get";
    ASSERT_TRUE(StepUntilDone(*request));
    EXPECT_EQ(request->error(), GetParam().error);
    EXPECT_EQ(request->text(), GetParam().body);
    // The status is 0 when no http answer came, as for files and refused addresses. An http error
    // keeps both its status and its body: "/missing" gives 404, "HTTP 404" and "not found".
    EXPECT_EQ(request->responseCode(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebRequestTest,
    ::testing::Values(Row{"File", "file://{dir}/config.json", "", R"({"a":1})", 0},
                      Row{"PlainPath", "{dir}/config.json", "", R"({"a":1})", 0},
                      Row{"Http", "{http}/config.json?v=1", "", "served", 200},
                      Row{"Localhost", "http://localhost:{port}/config.json", "", "served", 200},
                      Row{"NotFound", "{http}/missing", "HTTP 404", "not found", 404},
                      Row{"ServerError", "{http}/broken", "HTTP 500", "oops", 500},
                      Row{"PlainHttpOutside", "http://example.com/a",
                          "Plain http is only allowed to a loopback host: http://example.com/a", "", 0},
                      Row{"LoopbackNameInUser", "http://127.0.0.1@example.com/a",
                          "Plain http is only allowed to a loopback host: http://127.0.0.1@example.com/a", "", 0},
                      Row{"OtherScheme", "ftp://127.0.0.1/a", "Unsupported address: ftp://127.0.0.1/a", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebRequestErrors, MissingFileNamesThePath)
{
    TestSupport::TempDir dir("web");
    auto request = Engine::WebRequest::Get("file://" + dir.Str() + "/none.json");
    ASSERT_TRUE(StepUntilDone(*request));
    EXPECT_EQ(request->error(), "Cannot read file: " + dir.Str() + "/none.json");
}

TEST(WebRequestErrors, RefusedConnectionIsAnError)
{
    int port;
    {
        // The server lives only inside this block. Its port number outlives it, and the request is
        // made after the server has been destroyed.
        TestSupport::LoopbackHttpServer closed;
        port = closed.Port();
    }
    auto request = Engine::WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    ASSERT_TRUE(StepUntilDone(*request));
    // Only the presence of an error is required here; its wording is left open.
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->responseCode(), 0);
}

} // namespace
