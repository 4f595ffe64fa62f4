/*
 * Runs the client's online start-up frame by frame on the test's own thread, so that a test can
 * set the host's answers and read back what the client did. SetUp prepares the shared engine state
 * and the log sink, and a test then calls the Make methods it needs. StepUntil and Steps drive
 * everything: they pump the account host, if there is one, before each engine step. Results gather
 * in the log and event lists, the recording server and the begin-game counter. Much of what is
 * touched here is static or a singleton, so TearDown has to put it back for the next test.
 */
#pragma once
// The online start-up's test bed: the account test host on 127.0.0.1, a local server host whose
// network client reaches it, a TimeService, and the connection and session controllers on one
// object. Log lines of the online classes are collected without their colour frame; time passes
// in steps of 0.02 s of real time.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/net/ClientNetworkService.h"
#include "client/net/ConnectionController.h"
#include "client/net/NetworkServices.h"
#include "client/net/SessionController.h"
#include "core/log/ConsoleLogger.h"
#include "core/net/NetworkCore.h"
#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "tests/client/RemoteTestHost.h"
#include "tests/server/RecordingServerService.h"

namespace OnlineTesting {

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

class OnlineFixture : public ::testing::Test {
public:
    static constexpr const char* kDeviceId = "device-secret-4711";
    static constexpr const char* kToken = "tok-SECRET-99";

protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        // At trace level the controllers' detailed lines reach the sink too; TearDown sets the
        // level back to Error.
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
        // The sink goes in before any controller exists, so their first lines are caught as well.
        // It keeps each message twice over: raw in `all`, and cut down in `lines` when it comes
        // from one of the three classes.
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
            all.push_back(e.message);
            for (const char* cls : {"ConnectionController", "SessionController", "GameLogin"}) {
                const std::string tag = std::string("|Corvane.Zandrel.") + cls + "|";
                // Everything up to the end of the tag and the last eight characters are cut off,
                // and the class name is put in front: a tag for GameLogin followed by "ready" and
                // the frame's end becomes "GameLogin: ready".
                if (auto at = e.message.find(tag); at != std::string::npos)
                    lines.push_back(std::string(cls) + ": " +
                                    e.message.substr(at + tag.size(), e.message.size() - at - tag.size() - 8));
            }
        });
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Application::SetDeviceUniqueIdentifier(kDeviceId);
        InstallNetworkServices();
        Engine::GameObject::Create("TimeService")->AddComponent<TimeService>();
    }
    void TearDown() override
    {
        // The sink's lambda captures this fixture, so it is removed first, and the shutdown below
        // adds nothing to the lists. The network is shut down while the account host still exists.
        Engine::Debug::RemoveSink(sink);
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Error);
        NetworkCore::Instance().Shutdown();
        host.reset();
        Engine::EngineLoop::Reset();
        ServerManager::SetHostFactory(ServerMode::RemoteServer, nullptr);
        LocalServer::SetAccountServiceSetup(nullptr);
        // The factory set by MakeLocalHost captures this fixture too and would outlive it if it
        // stayed installed.
        LocalServer::SetDefaultSessionFactory(nullptr);
        NetworkCore::SetMessageIdNamer(nullptr);
        ClientService::Instance().SetServerService(nullptr);
        ClientNetworkService::Instance().SetServerService(nullptr);
        NetworkCore::Instance().Handlers().ClearHandler();
    }

    // The two controllers on the object "Connection".
    void MakeControllers()
    {
        auto go = Engine::GameObject::Create("Connection");
        // The object is inactive while the components are added, so neither controller becomes
        // active before the other is there. The subscriptions follow activation, so `events`
        // starts after it.
        go->SetActive(false);
        connection = go->AddComponent<ConnectionController>();
        session = go->AddComponent<SessionController>();
        go->SetActive(true);
        subscriptions += connection->Connected.Subscribe([this] { events.push_back("Connected"); });
        subscriptions += connection->Disconnected.Subscribe([this] { events.push_back("Disconnected"); });
        subscriptions += connection->Reconnected.Subscribe([this] { events.push_back("Reconnected"); });
        subscriptions += connection->ConnectionTimeout.Subscribe([this] { events.push_back("ConnectionTimeout"); });
        subscriptions += connection->ReconnectionFailed.Subscribe([this] { events.push_back("ReconnectionFailed"); });
    }

    // Steps (pumping the host while there is one) until done() or the real-time bound.
    bool StepUntil(const std::function<bool()>& done, int maxSteps = 1500)
    {
        // Two bounds apply: 1500 steps are 30 seconds of engine time, and the steady clock ends
        // the wait after 20 real seconds, however slow the frames are.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < maxSteps && std::chrono::steady_clock::now() < deadline; ++i) {
            if (done()) return true;
            if (host) host->Pump();
            Engine::Step(0.02f);
            std::this_thread::yield();
        }
        // The last step may have met the condition after the check at the top of the loop, so it
        // is asked once more.
        return done();
    }
    // Exactly n steps of 0.02 s.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            if (host) host->Pump();
            Engine::Step(0.02f);
        }
    }

    Strings Lines(const std::string& prefix) const
    {
        Strings out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    size_t Count(const std::string& event) const { return size_t(std::count(events.begin(), events.end(), event)); }

    // A local server host over a recording server (begin-game calls counted) whose network client
    // goes to the account host, made when the test asks for one.
    void MakeLocalHost()
    {
        auto requests = std::make_shared<ServerTestSupport::RecordingServerService>();
        recorded = requests;
        // The factory holds its own reference to the recorder, so each session it makes reports to
        // the same object that the test reads through `recorded`. It is installed before the
        // manager is created.
        LocalServer::SetDefaultSessionFactory([this, requests] {
            LocalServerSession s;
            s.service = requests;
            s.beginGame = [this] { ++beginGames; };
            return s;
        });
        manager = ServerManager::CreateObject(ServerMode::LocalServer);
    }
    void MakeAccountHost()
    {
        host = TestHosting::RemoteTestHost::Account();
        for (auto& [type, answer] : TestHosting::RemoteTestHost::DefaultAccountAnswers(1, kToken))
            host->SetAnswer(type, answer);
    }

    void ExpectNoSecretLogged(const std::string& token = kToken) const
    {
        // Searches the raw messages, not the cut-down ones, so classes outside the three are
        // covered as well.
        for (const auto& line : all) {
            EXPECT_EQ(line.find(kDeviceId), std::string::npos) << line;
            EXPECT_EQ(line.find(token), std::string::npos) << line;
        }
    }

    std::unique_ptr<TestHosting::RemoteTestHost> host;
    std::shared_ptr<ServerTestSupport::RecordingServerService> recorded;
    Engine::Ref<ServerManager> manager;
    int beginGames = 0;
    Engine::Ref<ConnectionController> connection;
    Engine::Ref<SessionController> session;
    Strings lines, all, events;
    Engine::SubscriptionSet subscriptions;
    int sink = 0;
};

} // namespace OnlineTesting
