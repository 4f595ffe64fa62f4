#pragma once
// A real game server over a temp save folder for the rule tests, with one record of what a request
// did, in order: the documents it marked for saving ("save Player"), the pushes ("push Inventory"),
// analytics events, payment notices and the replies that the test subscribes. Documents() is the
// save form of the three documents, so a failing request can be shown to change nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log/ConsoleLogger.h"
#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NetBuffer.h"
#include "engine/Resources.h"
#include "gamedata/model/DocumentJson.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "gamedata/tables/GameDataSet.h"
#include "platform/IAnalyticsService.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/support/TestSupport.h"

namespace RuleTest {

using namespace Corvane::Zandrel;
using Strings = std::vector<std::string>;

// Replaces a table record for the life of the object (the tables are shared by the whole binary).
template <class K, class R> class ScopedRow {
public:
    ScopedRow(RecordIndex<K, R>& index, const K& key, std::function<void(R&)> change) : slot(index.Find(key))
    {
        if (!slot) throw std::invalid_argument("no row to replace");
        original = *slot;
        auto copy = std::make_shared<R>(*original);
        change(*copy);
        *slot = std::move(copy);
    }
    ~ScopedRow() { *slot = original; }
    ScopedRow(const ScopedRow&) = delete;
    ScopedRow& operator=(const ScopedRow&) = delete;

private:
    std::shared_ptr<R>* slot;
    std::shared_ptr<R> original;
};

// The same for a single-record table.
template <class R> class ScopedRecord {
public:
    ScopedRecord(std::shared_ptr<const R>& slot, std::function<void(R&)> change) : slot(slot), original(slot)
    {
        auto copy = std::make_shared<R>(*original);
        change(*copy);
        slot = std::move(copy);
    }
    ~ScopedRecord() { slot = original; }
    ScopedRecord(const ScopedRecord&) = delete;
    ScopedRecord& operator=(const ScopedRecord&) = delete;

private:
    std::shared_ptr<const R>& slot;
    std::shared_ptr<const R> original;
};

// Replaces a whole table index (or any value) for the life of the object.
template <class T> class ScopedValue {
public:
    ScopedValue(T& slot, T value) : slot(slot), original(std::move(slot)) { slot = std::move(value); }
    ~ScopedValue() { slot = std::move(original); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& slot;
    T original;
};

struct Documents {
    std::string player, inventory, state;
    bool operator==(const Documents&) const = default;
};

class RuleTest : public ::testing::Test {
protected:
    struct RecordingAnalytics : IAnalyticsService {
        RuleTest* test = nullptr;
        void SendEvent(const std::string& name, const AnalyticsFields& fields) override
        {
            std::string line = "analytics " + name;
            for (const auto& [key, value] : fields) line += " " + key + "=" + value;
            test->Record(line);
        }
        void StartLevel(const std::string& level) override { test->Record("analytics StartLevel " + level); }
        void FinishLevel(const std::string& level, const std::string& score) override
        {
            test->Record("analytics FinishLevel " + level + " " + score);
        }
        void FailLevel(const std::string& level, const std::string& score) override
        {
            test->Record("analytics FailLevel " + level + " " + score);
        }
    };

    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Application::SetPersistentDataPath(saveDir.Str());
        Engine::GameObject::Create("TimeService")->AddComponent<TimeService>();
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Trace);
        auto settings = EncryptionSettings::Load(TestSupport::ContentDir());
        ASSERT_TRUE(settings);
        encryption = std::make_shared<EncryptionService>(*settings);
        analytics->test = this;
        IAnalyticsService::Install(analytics);
        auto& client = ClientService::Instance();
        subscriptions.push_back(
            client.PushPlayerDataEvent.Subscribe([this](Engine::NetBuffer&) { Record("push Player"); }));
        subscriptions.push_back(
            client.PushInventoryDataEvent.Subscribe([this](Engine::NetBuffer&) { Record("push Inventory"); }));
        subscriptions.push_back(
            client.PushStateDataEvent.Subscribe([this](Engine::NetBuffer&) { Record("push State"); }));
        subscriptions.push_back(client.NotifyPaymentErrorEvent.Subscribe([this](CurrencyType currency, int32_t amount) {
            Record("notice " + Engine::EnumToString(currency) + " " + std::to_string(amount));
        }));
    }
    void TearDown() override
    {
        subscriptions.clear();
        if (server) server->Shutdown();
        IAnalyticsService::Install(nullptr);
        Engine::EngineLoop::Reset();
        Engine::Clock::UseSystemTime();
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Info);
    }

    // Starts a server on a fresh save in the folder (the fixture's own by default), its generator
    // seeded with seed; nothing recorded yet. A server started before is shut down first.
    LocalServerService& Start(uint32_t seed = 7, std::string folder = {})
    {
        if (server) server->Shutdown();
        if (folder.empty()) folder = saveDir.Str();
        LocalServerServiceOptions options;
        options.seed = seed;
        options.database = [this, folder] {
            DatabaseServiceOptions o;
            o.folder = folder;
            o.encryption = encryption;
            o.documents = GameSaveDocuments();
            o.enableDebug = true;
            o.newUserData = [] { return Engine::Resources::LoadText(DatabaseService::NewUserDataTable); };
            if (changeStore) changeStore(o);
            return std::make_shared<DatabaseService>(std::move(o));
        };
        server = std::make_shared<LocalServerService>(std::move(options));
        server->SetClientService(&ClientService::Instance());
        server->Init();
        Take();
        return *server;
    }

    // Subscribes a reply event; each raise is recorded as "reply " + text(arguments).
    template <class Event, class Text> void OnReply(Event& event, Text text)
    {
        subscriptions.push_back(event.Subscribe([this, text](auto&&... args) { Record("reply " + text(args...)); }));
    }

    // Everything recorded since the last Take, in order.
    Strings Take()
    {
        Flush();
        Strings taken = std::move(sequence);
        sequence.clear();
        return taken;
    }

    Documents Saved() const
    {
        return {DocumentJson::ToJson(*server->GetPlayer()), DocumentJson::ToJson(*server->GetInventory()),
                DocumentJson::ToJson(*server->GetState())};
    }

    Player& PlayerDoc() { return *server->GetPlayer(); }
    Inventory& InventoryDoc() { return *server->GetInventory(); }
    State& StateDoc() { return *server->GetState(); }

    void Record(std::string line)
    {
        Flush();
        sequence.push_back(std::move(line));
    }

    static GameDataSet& Data() { return GameDataSet::Instance(); }

    TestSupport::TempDir saveDir{"zandrel-rules"};
    std::shared_ptr<EncryptionService> encryption;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<LocalServerService> server;
    std::vector<Engine::Subscription> subscriptions;
    Engine::LogCapture log;
    // Changes the options of the stores that Start makes.
    std::function<void(DatabaseServiceOptions&)> changeStore;

private:
    // The store's trace lines "Update <document>" since the last look, as "save <document>".
    void Flush()
    {
        const auto messages = log.Messages();
        for (; seen < messages.size(); ++seen) {
            const std::string& line = messages[seen];
            const auto at = line.find("|Update ");
            if (at == std::string::npos) continue;
            const auto from = at + 8;
            const auto to = line.find('<', from);
            sequence.push_back("save " + line.substr(from, to == std::string::npos ? std::string::npos : to - from));
        }
    }

    Strings sequence;
    size_t seen = 0;
};

} // namespace RuleTest
