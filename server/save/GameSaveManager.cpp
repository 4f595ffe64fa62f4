/*
 * Carries a save up a chain of format steps. The step whose version matches loads its documents,
 * each later step converts from the one before it, and the last one installs the result. The order
 * of versionList_ is therefore the order of upgrade.
 */
#include "server/save/GameSaveManager.h"

#include "core/log/LoggerFactory.h"
#include "server/save/GameSaveV100.h"

namespace Corvane::Zandrel {

namespace {
Corvane::ILogger& Logger()
{
    static Corvane::ILogger& logger = Corvane::LoggerFactory::GetLogger("Corvane.Zandrel.GameSaveManager");
    return logger;
}
} // namespace

GameSaveManager::GameSaveManager(DatabaseService& store)
{
    versionList_.push_back(std::make_unique<Corvane::Client::GameSaveV100>(store));
}

GameSaveManager::GameSaveManager(std::vector<std::unique_ptr<IGameSave>> steps) : versionList_(std::move(steps)) {}

bool GameSaveManager::UpdateSave(const std::string& versionString)
{
    // The list's size stands for "not found", as no index can equal it.
    size_t found = versionList_.size();
    for (size_t i = 0; i < versionList_.size(); ++i) {
        if (versionList_[i]->VersionString() == versionString) {
            found = i;
            break;
        }
    }
    if (found == versionList_.size()) return false;
    IGameSave* previous = versionList_[found].get();
    if (!previous->Load()) return false;
    // With three steps and a match at index 1, only index 2 runs; a match on the last step skips
    // the loop.
    for (size_t i = found + 1; i < versionList_.size(); ++i) {
        IGameSave& step = *versionList_[i];
        if (!step.Update(*previous)) {
            Logger().Error("Update save failed. from {0} to {1}", previous->VersionString(), step.VersionString());
            return false;
        }
        Logger().Info("Update save files. from {0} to {1}", previous->VersionString(), step.VersionString());
        previous = &step;
    }
    // Reached only after every conversion succeeded, so a failed chain installs nothing.
    previous->Setup();
    return true;
}

} // namespace Corvane::Zandrel
