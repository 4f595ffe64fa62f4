#pragma once
// ReviveViewModel: the revive screen. What the player car uses so far: opening and closing it,
// whether it shows an ad now, the countdown it shows, and its speed-up request.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <cstdint>

class ReviveViewModel : public Engine::Cloneable<ReviveViewModel, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ReviveViewModel)
    // The stored live component, else the one in the scene; none logs
    // "Can not find ReviveViewModel instance".
    static Engine::Ref<ReviveViewModel> Instance();
    ReviveViewModel() = default;
    ReviveViewModel(const ReviveViewModel&) : ReviveViewModel() {}

    virtual void ShowReviveMenu() {}
    virtual void CloseReviveMenu() {}
    // True while the screen shows an ad.
    bool DuringShowReviveAd = false;
    // The countdown shown, in whole seconds.
    int32_t ReviveCountDown = 0;
    // Raised when the player asks to speed the countdown up.
    Engine::Event<> SpeedUpReviveCountDownCallBack;

protected:
    void Awake() override;
    void OnDisable() override;
};
