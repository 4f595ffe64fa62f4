#pragma once
// GameMenuViewModel: the level HUD's view model. What the road reads of it so far: the current
// endless zone (from 0, one more per endless boss zone).
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>

class GameMenuViewModel : public Engine::Cloneable<GameMenuViewModel, Engine::MonoBehaviour> {
public:
    // The stored live component, else the one in the scene; none logs
    // "Can not find GameMenuViewModel instance".
    static Engine::Ref<GameMenuViewModel> Instance();

    int32_t CurEndlessZone = 0;

protected:
    void Awake() override;
    void OnDisable() override;
};
