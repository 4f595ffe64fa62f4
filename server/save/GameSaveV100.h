#pragma once
// The save format "1.0.0": the same documents as today's, taken over unchanged.
#include "server/save/IGameSave.h"

#include <memory>

namespace Corvane::Zandrel {
class DatabaseService;
}

namespace Corvane::Client {

class GameSaveV100 : public Corvane::Zandrel::IGameSave {
public:
    explicit GameSaveV100(Corvane::Zandrel::DatabaseService& store) : store_(store) {}

    std::string VersionString() const override { return "1.0.0"; }
    // Player, Inventory and State from their files, each with backup fallback.
    bool Load() override;
    bool Update(IGameSave&) override { return true; }
    // Installs the three documents as the store's live documents.
    void Setup() override;

private:
    Corvane::Zandrel::DatabaseService& store_;
    std::shared_ptr<void> playerDoc;
    std::shared_ptr<void> inventoryDoc;
    std::shared_ptr<void> stateDoc;
};

} // namespace Corvane::Client
