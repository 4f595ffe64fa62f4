/*
 * Turns level events into the bound values and animator triggers of the combo display. Start
 * subscribes to kills, the fever start and injuries; kills raise an internal count that is
 * published once it reaches the minimum, while titles wait in a queue that Update drains. The
 * callbacks capture this, so OnDestroy must drop the subscriptions before the component is gone.
 */
#include "level/hud/ComboController.h"

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "gamedata/text/Localization.h"
#include "level/flow/LevelContext.h"
#include "level/player/PlayerController.h"

ZANDREL_REFLECT(Corvane::Zandrel::ComboController, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::ComboController;
    prop("RemainFill", &C::RemainFill, &C::SetRemainFill);
    prop("ComboActive", &C::ComboActive, &C::SetComboActive);
    prop("ComboNumber", &C::ComboNumber, &C::SetComboNumber);
    prop("DamageTrigger", &C::DamageTrigger);
    prop("ComboTitleName", &C::ComboTitleName, &C::SetComboTitleName);
    prop("ComboTitleTrigger", &C::ComboTitleTrigger);
    method("AddComboNumber", &C::AddComboNumber);
    method("ShowFeverTimeHint", &C::ShowFeverTimeHint);
    method("AnimDo_EndOfShowComboTitle", &C::AnimDo_EndOfShowComboTitle);
}

namespace Corvane::Zandrel {

using Corvane::DataBinding::AnimatorTrigger;

ComboController::ComboController()
    : damageTrigger(std::make_shared<AnimatorTrigger>()), comboTitleTrigger(std::make_shared<AnimatorTrigger>())
{
}

// The copy makes its own trigger objects; copying the shared pointers would leave both components
// firing the same two triggers.
ComboController::ComboController(const ComboController& other)
    : Cloneable(other), minComboNumber(other.minComboNumber), maxWaitTime(other.maxWaitTime),
      comboTitleConfig(other.comboTitleConfig), damageTrigger(std::make_shared<AnimatorTrigger>()),
      comboTitleTrigger(std::make_shared<AnimatorTrigger>())
{
}

ComboController::~ComboController() = default;

void ComboController::Start()
{
    waitTimer = Timer(maxWaitTime, false);
    comboCountToTitleDic.clear();
    for (const ComboTitleConfig& row : comboTitleConfig) {
        // Counts must be distinct: a repeated one is refused and the first row keeps the count.
        if (!comboCountToTitleDic.emplace(row.comboCount, row.comboTitleName).second)
            Engine::Debug::LogError("Duplicate combo title count " + std::to_string(row.comboCount) + ": " +
                                        row.comboTitleName + " ignored",
                                    this);
    }
    comboTitleQueue.clear();
    if (auto car = PlayerController::Find())
        playerBeInjured = car->OnPlayerBeInjured.Subscribe([this] { OnPlayerBeInjured(); });
    auto& events = LevelContext::Current().events;
    killScored = events.KillScored.Subscribe([this] { AddComboNumber(); });
    feverStarted = events.FeverStarted.Subscribe([this] { ShowFeverTimeHint(); });
    BindUtility::AddSource(*this, BindName);
}

void ComboController::OnDestroy()
{
    playerBeInjured.Reset();
    killScored.Reset();
    feverStarted.Reset();
    BindUtility::RemoveSource(*this);
}

void ComboController::AddComboNumber()
{
    // Kills below the minimum still count. With minComboNumber 3, the first two kills change only
    // this counter and the third publishes 3. A title row for a count under the minimum is
    // therefore never queued.
    ++validComboNumber;
    if (validComboNumber < minComboNumber) return;
    SetComboNumber(validComboNumber);
    damageTrigger->SetTrigger();
    waitTimer.Reset();
    if (auto it = comboCountToTitleDic.find(validComboNumber); it != comboCountToTitleDic.end())
        comboTitleQueue.push_back(it->second);
}

void ComboController::ShowFeverTimeHint()
{
    comboTitleQueue.push_back(feverTimeHintName);
}

void ComboController::AnimDo_EndOfShowComboTitle()
{
    // An empty name marks the title slot as free; until it is cleared, Update holds back the
    // queued titles.
    SetComboTitleName(std::string());
}

void ComboController::Update()
{
    if (comboTitleQueue.empty() || !comboTitleName.empty()) return;
    // Moved into a local because pop_front destroys the element, and the key is still needed for
    // the lookup.
    const std::string key = std::move(comboTitleQueue.front());
    comboTitleQueue.pop_front();
    // The name is set before the trigger fires, so the new image name is already in place when the
    // animation is started.
    SetComboTitleName(Localization::Instance().GetLocalizedImageName(key));
    comboTitleTrigger->SetTrigger();
}

void ComboController::OnPlayerBeInjured()
{
    // Titles already queued still get their turn. Counting starts over, so a count reached again
    // queues its title again.
    validComboNumber = 0;
}

} // namespace Corvane::Zandrel
