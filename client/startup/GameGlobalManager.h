#pragma once
// GameGlobalManager: the record of the level about to be played, written by the level map before
// it loads a level and read by the level scene. Its object has to survive the loads in between.
// A scene singleton: stored when created, forgotten when disabled.
#include <cstdint>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

class GameGlobalManager : public Engine::Cloneable<GameGlobalManager, Engine::MonoBehaviour> {
public:
    struct GlobalLevelMessage {
        int32_t curLevelID = 0;
        StartLevelType curStartLevelType = StartLevelType::None;
        int32_t battleWinFlag = 0;
        std::string sceneName;
    };

    // The stored live component, else the one in the scene; else logs "Can not find
    // GameGlobalManager instance" and returns an empty Ref.
    static Engine::Ref<GameGlobalManager> Instance();

    const GlobalLevelMessage& GlobalLevelInfo() const { return globalLevelInfo; }
    void SetGlobalLevelInfo(GlobalLevelMessage info) { globalLevelInfo = std::move(info); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    GlobalLevelMessage globalLevelInfo;
};

} // namespace Corvane::Zandrel
