#pragma once
// The luck spin, the main menu's screen state "LuckSpinMenu".
//
//   LuckySpin         the wheel component: its pointer turns at `speed` degrees a second; a stop at a
//                     wheel position decelerates evenly from that speed to rest inside the position
//                     after `rotationCount` more turns (a jitter of up to 0.3 of a slot from its
//                     middle, from Engine::Random), on scaled game time; `selectedWaitTime` later the
//                     stop's callback runs.
//   LuckSpinViewModel the screen (binding source "LuckSpinViewModel"): the slots, the free, video and
//                     paid spins, the free spin's count-down. A spin sends LuckSpin and blocks touch;
//                     the server names the slot, the wheel stops there, the slot is selected and
//                     DelayAddGachaboxReward asks the server to credit its drawn prize; its answer
//                     frees touch. The prize reaches the documents by push; the screen opens no box.
//                     A video spin without any answer frees touch after 10 s of real time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/tasks/Timer.h"
#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/TimeSpan.h"
#include "gamedata/model/Enums.h"
#include "gamedata/model/ResultCodes.h"

namespace Engine {
class GameObject;
class IEnumerator;
} // namespace Engine

namespace Corvane::DataBinding {
class RelayCommand;
}

namespace Corvane::Zandrel {

class LuckSpinItemModel;
class GachaboxReplyMessage;
class FreeGachaboxCountdownMessage;

class LuckySpin : public Engine::Cloneable<LuckySpin, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LuckySpin)

    // Scene settings.
    float speed = 720.0f;       // degrees a second
    float rotationCount = 3.0f; // full turns added before the stop
    int32_t rewardCount = 8;    // slots on the wheel
    Engine::Ref<Engine::GameObject> pointer;
    float selectedWaitTime = 0.5f;
    // The slots' views: each entry of the container is named "Slot<Index>" and placed on a circle of
    // slotRadius at the middle of its wheel position (counter-clockwise from the top, as the pointer
    // turns).
    Engine::Ref<Engine::GameObject> slots;
    float slotRadius = 260.0f;

    bool CanDraw() const { return canDraw; }
    // Turns the pointer freely (when it can draw and has a pointer).
    void StartSpin();
    // Stops at the 0-based wheel position; the callback runs when the pointer has stopped and the
    // wait after it has passed.
    void StopSpin(int32_t index, std::function<void()> callback);
    // At rest at angle 0, ready to draw.
    void ResetDraw();
    // A stop at position 5 (a developer's check).
    void Test();

    // The pointer's angle in degrees, not wrapped: a stop ends at
    // jitter + slot * (index + 0.5) + 360 * rotationCount.
    float Angle() const { return angle; }
    // The last stop's distance and duration (0 before the first stop).
    float StopDistance() const { return stopDistance; }
    float StopDuration() const { return stopTimer.Duration(); }

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    enum class Phase { Idle, Stopping, Waiting };
    void ApplyAngle();

    bool canDraw = true;
    bool rotationFlag = false;
    std::function<void()> callback;
    Phase phase = Phase::Idle;
    Timer stopTimer;
    Timer waitTimer;
    float angle = 0.0f;
    float startAngle = 0.0f;
    float deceleration = 0.0f;
    float stopDistance = 0.0f;
};

class LuckSpinViewModel : public Engine::Cloneable<LuckSpinViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(LuckSpinViewModel)
    using List = Corvane::DataBinding::ObservableList<std::shared_ptr<LuckSpinItemModel>>;
    using Command = std::shared_ptr<Corvane::DataBinding::RelayCommand>;
    static constexpr const char* BindName = "LuckSpinViewModel";
    // Real seconds after which a video spin without an answer frees touch.
    static constexpr double AdTimeoutSeconds = 10.0;

    LuckSpinViewModel();
    LuckSpinViewModel(const LuckSpinViewModel& other);
    ~LuckSpinViewModel() override;

    // The stored screen, else the first one in the loaded scenes; logs "Can not find
    // LuckSpinViewModel instance" and is empty when there is none.
    static Engine::Ref<LuckSpinViewModel> Instance();

    const std::shared_ptr<List>& ItemModels() const { return itemModels; }
    const Engine::Ref<Engine::GameObject>& DrawView() const { return drawView; }
    // A different, present node also takes its wheel.
    void SetDrawView(Engine::Ref<Engine::GameObject> value);
    const Engine::Ref<LuckySpin>& Wheel() const { return luckySpin; }
    bool CanAdsOpenGachabox() const;
    bool LuckSpinAdAvalible() const { return luckSpinAdAvalible; }
    void SetLuckSpinAdAvalible(bool value);
    int32_t Price() const;
    bool FreeOpen() const { return freeOpen; }
    void SetFreeOpen(bool value);
    const std::string& CountDown() const { return countDown; }
    void SetCountDown(const std::string& value);
    bool CountdownFinish() const { return countdownFinish; }
    void SetCountdownFinish(bool value);
    const Command& ClaimCommand() const { return claimCommand; }
    const Command& AdClaimCommand() const { return adClaimCommand; }
    const Command& PaymentCommand() const { return paymentCommand; }
    const Command& CloseCommand() const { return closeCommand; }
    // Pushes "LuckSpinMenu" (the home panel's button).
    const Command& OpenLuckSpinCommand() const { return openCommand; }

    bool AdTimeoutRunning() const { return timeoutTask != nullptr; }
    // Whether the player holds the paid spin's price (a toast or the ad offer when not).
    bool CanPay() const;
    // Asks the server for the free spin's remaining time.
    void RequestFreeCountdown();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Spin(GachaOpenType type);
    void OnLuckSpin(GachaboxResult result, int32_t index, const std::shared_ptr<GachaboxReplyMessage>& reply);
    void OnStopped(int32_t index, const std::shared_ptr<GachaboxReplyMessage>& reply);
    void OnCountdown(GachaboxResult result, const std::shared_ptr<FreeGachaboxCountdownMessage>& reply);
    void StopAdTimeout();
    void RefreshRedPoint();
    void Announce();
    void SelectAll(int32_t index);
    static void Block(bool on);

    std::shared_ptr<Engine::IEnumerator> timeoutTask;
    std::shared_ptr<List> itemModels;
    Engine::Ref<LuckySpin> luckySpin;
    Engine::Ref<Engine::GameObject> drawView;
    std::string countDown;
    bool freeOpen = false;
    float timer = 0.0f;
    float countdownTimer = 0.0f;
    Engine::TimeSpan remaining;
    bool countdownKnown = false;
    bool countdownFinish = false;
    bool luckSpinAdAvalible = false;
    Command claimCommand, adClaimCommand, paymentCommand, closeCommand, openCommand;
    Engine::Subscription spinReply;
    Engine::Subscription rewardReply;
    Engine::Subscription countdownReply;
    bool sourceAdded = false;
};

} // namespace Corvane::Zandrel
