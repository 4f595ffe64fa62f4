#pragma once
// A game server on a temp save folder (the rule tests' fixture) with the three client mirrors
// created on top, so that the server's real pushes reach them. Requests the mirrors send are
// recorded, not run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "server/clientservice/ClientService.h"
#include "tests/server/RecordingServerService.h"
#include "tests/server/RuleTestSupport.h"

namespace MirrorTest {

using namespace Corvane::Zandrel;

class MirrorTest : public RuleTest::RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        Start();
        ClientService::Instance().SetServerService(requests);
        PlayerCharacter::Instance().CreateInstance();
        GameStateManager::Instance().CreateInstance();
        BagManager::Instance().CreateInstance();
    }
    void TearDown() override
    {
        BagManager::Instance().ClearInstance();
        GameStateManager::Instance().ClearInstance();
        PlayerCharacter::Instance().ClearInstance();
        ClientService::Instance().SetServerService(nullptr);
        RuleTest::TearDown();
    }

    // The three document requests, answered at once by their pushes.
    void PushAll()
    {
        server->GetPlayerData();
        server->GetInventoryData();
        server->GetStateData();
    }

    static PlayerCharacter& Character() { return PlayerCharacter::Instance(); }
    static BagManager& Bag() { return BagManager::Instance(); }
    static GameStateManager& GameState() { return GameStateManager::Instance(); }

    std::shared_ptr<ServerTestSupport::RecordingServerService> requests =
        std::make_shared<ServerTestSupport::RecordingServerService>();
};

// "<prefix>.<Property>" for every property change of the watched sources; the handlers are taken
// off again when the log goes (the mirrors outlive a test).
class PropertyLog {
public:
    std::vector<std::string> lines;

    PropertyLog() = default;
    PropertyLog(const PropertyLog&) = delete;
    PropertyLog& operator=(const PropertyLog&) = delete;
    ~PropertyLog()
    {
        for (auto& [source, handler] : watched) source->RemovePropertyChanged(handler);
    }
    void Watch(Corvane::DataBinding::INotifyPropertyChanged& source, const std::string& prefix)
    {
        Corvane::DataBinding::PropertyChangedHandler handler(
            [this, prefix](Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyName name) {
                lines.push_back(prefix.empty() ? std::string(name ? *name : "*")
                                               : prefix + "." + std::string(name ? *name : "*"));
            });
        source.AddPropertyChanged(handler);
        watched.emplace_back(&source, handler);
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

private:
    std::vector<std::pair<Corvane::DataBinding::INotifyPropertyChanged*, Corvane::DataBinding::PropertyChangedHandler>>
        watched;
};

} // namespace MirrorTest
