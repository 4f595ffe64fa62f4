#pragma once
// ReviveViewModel (binding source "ReviveViewModel"): the revive screen, the screen state
// "ReviveMenu" that the player car's dead state opens. While it is open the dead state counts down
// (ReviveCountDown, in whole seconds) unless an ad plays (DuringShowReviveAd), and the speed-up
// command calls the handlers of SpeedUpReviveCountDownCallBack.
//
// The first revive of a run may be paid with a rewarded video (ReviveGame, shown by the server through
// ViewAd), when a video was ready as the screen opened; every other revive costs 2 to the power (paid revives + 2)
// diamonds: 4, 8, 16 ... A revive sends ReviveOnGame (0 after a finished video, else the cost); its reply, on Success,
// counts the revive, closes the screen, revives the car through the level controller and fires the car's revive drop.
// Another result leaves the screen open. While a request waits for its reply the revive command cannot execute, so one
// tap never pays twice; a video that is not ready at the tap shows the toast 406. GameOverCommand closes the screen and
// sends the car to its settlement.
//
// A scene singleton: stored when created, forgotten when disabled.
#include "databinding/BindableComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::DataBinding {
class ICommand;
}

class ReviveViewModel : public Engine::Cloneable<ReviveViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ReviveViewModel)
    static constexpr const char* BindName = "ReviveViewModel";
    // The screen state.
    static constexpr const char* ReviveMenu = "ReviveMenu";

    // The stored live component, else the one in the scene; none logs
    // "Can not find ReviveViewModel instance".
    static Engine::Ref<ReviveViewModel> Instance();
    ReviveViewModel() = default;
    ReviveViewModel(const ReviveViewModel& other) : Cloneable(other) {}
    ~ReviveViewModel() override;

    virtual void ShowReviveMenu();
    virtual void CloseReviveMenu();

    // True while a revive video plays; the countdown holds meanwhile.
    bool DuringShowReviveAd = false;
    // A revive video was ready when the screen opened.
    bool ReviveADAvailable = false;
    // Handlers that shorten the countdown (the dead state's).
    Engine::Event<> SpeedUpReviveCountDownCallBack;

    // The countdown shown, in whole seconds.
    int32_t ReviveCountDown() const { return reviveCountDown; }
    void SetReviveCountDown(int32_t value) { SetProperty(reviveCountDown, value, "ReviveCountDown"); }
    bool ViewAd() const { return viewAd; }
    int32_t RevivedCount() const { return revivedCount; }
    int32_t TotalRevivedCount() const { return totalRevivedCount; }
    // The ad revive is offered: a video was ready at the opening and no revive was granted yet.
    bool ShowADReviveButton() const { return ReviveADAvailable && totalRevivedCount == 0; }
    // 0 while the ad revive is offered, else 2 ^ (paid revives + 2) diamonds.
    int32_t ReviveCost() const;
    // The localised revive text (87) while the ad revive is offered, else the cost.
    std::string ReviveDesc() const;
    bool InTutorialRevive() const { return false; }
    bool ShowLowCarHintOnRevive() const { return false; }
    // A revive request waits for its reply.
    bool RequestPending() const { return requestPending; }

    const std::shared_ptr<Corvane::DataBinding::ICommand>& SpeedUpReviveCountDownCommand() const
    {
        return speedUpReviveCountDownCommand;
    }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& ReviveCommand() const { return reviveCommand; }
    const std::shared_ptr<Corvane::DataBinding::ICommand>& GameOverCommand() const { return gameOverCommand; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanRevive() const;
    void Revive();
    void SendRevive(int32_t cost, bool byAd);
    void OnReviveReply(int32_t result);
    void OnEnterReviveMenu();

    int32_t totalRevivedCount = 0;
    bool viewAd = false;
    int32_t revivedCount = 0;
    int32_t reviveCountDown = 0;
    bool requestPending = false;
    bool pendingByAd = false;
    std::shared_ptr<Corvane::DataBinding::ICommand> speedUpReviveCountDownCommand;
    std::shared_ptr<Corvane::DataBinding::ICommand> reviveCommand;
    std::shared_ptr<Corvane::DataBinding::ICommand> gameOverCommand;
    Engine::Subscription reviveReply;
    Engine::Subscription reviveAdReply;
    bool sourceAdded = false;
    bool stateWired = false;
};
