#pragma once
// GameMenuViewModel: the level HUD's view model. What the road and the player car read of it so
// far: the current endless zone, the level record, starting the settlement, the completion hint and
// the boss section's messages.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>
#include <memory>

namespace Corvane::DataBinding {
class AnimatorTrigger;
}
namespace Corvane::Zandrel {
struct LevelData;
}

class GameMenuViewModel : public Engine::Cloneable<GameMenuViewModel, Engine::MonoBehaviour> {
public:
    GameMenuViewModel();
    // The stored live component, else the one in the scene; none logs
    // "Can not find GameMenuViewModel instance".
    static Engine::Ref<GameMenuViewModel> Instance();

    // The current endless zone, from 0, raised by one per endless boss zone.
    int32_t CurEndlessZone = 0;
    // The level's record.
    std::shared_ptr<const Corvane::Zandrel::LevelData> curLevelData;
    // Fired when the level's completion hint shows.
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> ComplateHintTrigger;

    // Starts the level settlement.
    virtual void SettlementGame() {}
    // The boss section's and king battle's hint messages and the king win box.
    virtual void ShowBossHintMessage() {}
    virtual void ShowKingHintMessage() {}
    virtual void OpenBattleWinKingMessage() {}

protected:
    void Awake() override;
    void OnDisable() override;
};
