#pragma once
// ComboController (binding source "ComboController"): the kill combo of the level HUD.
//
// Every scored kill counts (AddComboNumber, from the HUD's kill-score adder); from minComboNumber
// kills on the count is shown (ComboNumber, DamageTrigger fires, waitTimer restarts), and a count
// that has a row in comboTitleConfig queues that row's title image. Fever time queues the fever
// title (ShowFeverTimeHint). Titles show one at a time, oldest first: a queued one starts in a frame
// where none is on screen (ComboTitleName is its localised image name, ComboTitleTrigger fires) and
// stays until the HUD animation calls AnimDo_EndOfShowComboTitle; at most one starts per frame.
// An injury of the player car puts the kill count back to 0; the shown ComboNumber stays until the
// count reaches minComboNumber again.
//
// The controller follows the player car's OnPlayerBeInjured from its start (without a car in the
// scene the combo never resets), and hears the level's scored kills and the fever's start.
//
// waitTimer runs on scaled time with maxWaitTime and is restarted at each shown count; nothing
// advances or reads it, and RemainFill and ComboActive stay at 0 and false: a combo lasts until the
// next injury.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tasks/Timer.h"
#include "databinding/BindableComponent.h"
#include "engine/Event.h"

namespace Corvane::DataBinding {
class AnimatorTrigger;
}

namespace Corvane::Zandrel {

class ComboController : public Engine::Cloneable<ComboController, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ComboController)

    static constexpr const char* BindName = "ComboController";
    // The image key of the fever-time title.
    static constexpr const char* feverTimeHintName = "TNT_jili_7";

    struct ComboTitleConfig {
        int32_t comboCount = 0;
        std::string comboTitleName; // an image key
    };

    ComboController();
    // A copy takes the scene settings; its counts, queue and triggers start new.
    ComboController(const ComboController& other);
    ~ComboController() override;

    // ---- scene settings ----
    int32_t minComboNumber = 0;
    float maxWaitTime = 0.0f;
    std::vector<ComboTitleConfig> comboTitleConfig;

    // One scored kill.
    void AddComboNumber();
    // Queues the fever-time title behind any waiting titles.
    void ShowFeverTimeHint();
    // The end of the HUD's title animation: the title leaves the screen.
    void AnimDo_EndOfShowComboTitle();

    // ---- bindable ----
    float RemainFill() const { return remainFill; }
    void SetRemainFill(float value) { SetProperty(remainFill, value, "RemainFill"); }
    bool ComboActive() const { return comboActive; }
    void SetComboActive(bool value) { SetProperty(comboActive, value, "ComboActive"); }
    int32_t ComboNumber() const { return comboNumber; }
    void SetComboNumber(int32_t value) { SetProperty(comboNumber, value, "ComboNumber"); }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& DamageTrigger() const { return damageTrigger; }
    const std::string& ComboTitleName() const { return comboTitleName; }
    void SetComboTitleName(const std::string& value) { SetProperty(comboTitleName, value, "ComboTitleName"); }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& ComboTitleTrigger() const
    {
        return comboTitleTrigger;
    }

    // ---- state, for the HUD and tests ----
    int32_t ValidComboNumber() const { return validComboNumber; }
    const Timer& WaitTimer() const { return waitTimer; }
    const std::map<int32_t, std::string>& ComboCountToTitleDic() const { return comboCountToTitleDic; }
    const std::deque<std::string>& ComboTitleQueue() const { return comboTitleQueue; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlayerBeInjured();

    Timer waitTimer;
    std::map<int32_t, std::string> comboCountToTitleDic;
    std::deque<std::string> comboTitleQueue;
    float remainFill = 0.0f;
    bool comboActive = false;
    int32_t comboNumber = 0;
    int32_t validComboNumber = 0;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> damageTrigger;
    std::string comboTitleName;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> comboTitleTrigger;
    Engine::Subscription playerBeInjured;
    Engine::Subscription killScored;
    Engine::Subscription feverStarted;
};

} // namespace Corvane::Zandrel
