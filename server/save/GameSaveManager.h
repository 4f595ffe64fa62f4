#pragma once
// The upgrade steps of the save format, oldest first.
#include "server/save/IGameSave.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Zandrel {

class DatabaseService;

class GameSaveManager {
public:
    // Holds the one step there is: GameSaveV100 ("1.0.0").
    explicit GameSaveManager(DatabaseService& store);
    // Steps given outright (tests).
    explicit GameSaveManager(std::vector<std::unique_ptr<IGameSave>> steps);

    // Upgrades a save of versionString: finds its step, loads it, runs every later step on the
    // result, installs the last one. False (documents untouched) when no step reads that version,
    // the step's documents do not load, or a later step fails ("Update save failed. from {0} to {1}").
    bool UpdateSave(const std::string& versionString);

    const std::vector<std::unique_ptr<IGameSave>>& versionList() const { return versionList_; }

private:
    std::vector<std::unique_ptr<IGameSave>> versionList_;
};

} // namespace Corvane::Zandrel
