/*
 * Runs the level's game time through five state objects that act on their shared owner: its
 * helpers switch input, set the time-scale factor and set the input block, and its events tell the
 * listeners. Awake builds the states and enters the first, and the component's Update drives the
 * current one. InitState moves on by itself; the other states stay until ChangeState forces a
 * change from outside. The two pause states stop time in different ways but share LeavePause as
 * their exit.
 */
#include "level/flow/LevelStateMachine.h"

#include "core/state/State.h"
#include "core/tasks/Timer.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "level/input/GameInput.h"
#include "level/input/InputControl.h"
#include "level/flow/TimeController.h"

#include <cmath>

ZANDREL_REFLECT(LevelStateMachine, Engine::MonoBehaviour)
{
    setting("preloadDuration", &LevelStateMachine::preloadDuration);
    setting("enableGameIntro", &LevelStateMachine::enableGameIntro);
    setting("pauseCurve", &LevelStateMachine::pauseCurve);
    setting("curveDuration", &LevelStateMachine::curveDuration);
    setting("enableDebug", &LevelStateMachine::enableDebug);
    setting("preloadResourceList", &LevelStateMachine::preloadResourceList);
    prop("IsPaused", &LevelStateMachine::IsPaused);
    prop("GameTimeFrozon", &LevelStateMachine::GameTimeFrozon);
    prop("CurrentStateName", &LevelStateMachine::CurrentStateName);
    method("ChangeState", &LevelStateMachine::ChangeState);
    method("PauseGame", &LevelStateMachine::PauseGame);
    method("ResetPauseGame", &LevelStateMachine::ResetPauseGame);
}

// ---- states ----

class LevelStateMachine::InitState : public State<LevelStateMachine> {
public:
    InitState(LevelStateMachine* owner, HierarchicalStateMachine* hsm)
        : State(owner, hsm, MachineState::InitState), timer(owner->preloadDuration, false)
    {
    }
    void OnEnter() override
    {
        Engine::Resources::UnloadUnusedAssets();
        timer.Reset();
    }
    void Update() override
    {
        timer.Update();
        if (!timer.IsEnd()) return;
        // Raised before the change, so that listeners still find the machine in InitState.
        owner->GameInitialized.Raise();
        hsm->ChangeState(owner->enableGameIntro ? MachineState::IntroState : MachineState::NormalState, true);
    }

private:
    Timer timer;
};

// Needs no steps of its own: the pause states and IntroState put input and time back in their own
// exits.
class LevelStateMachine::NormalState : public State<LevelStateMachine> {
public:
    NormalState(LevelStateMachine* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, MachineState::NormalState)
    {
    }
};

class LevelStateMachine::PauseState : public State<LevelStateMachine> {
public:
    PauseState(LevelStateMachine* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, MachineState::PauseState) {}
    void OnEnter() override
    {
        owner->SetInputEnabled(false);
        owner->SetScaleFactor(0.0f);
        // Listeners hear of the pause after the factor was set to 0 and input was turned off, but
        // before the PauseGame block is set.
        owner->GamePaused.Raise();
        owner->SetPauseBlock(true);
    }
    void OnExit() override { owner->LeavePause(); }
};

class LevelStateMachine::IntroState : public State<LevelStateMachine> {
public:
    IntroState(LevelStateMachine* owner, HierarchicalStateMachine* hsm) : State(owner, hsm, MachineState::IntroState) {}
    void OnEnter() override { owner->SetInputEnabled(false); }
    void Update() override
    {
        if (!owner->isIntroEnd) return;
        owner->GameStarted.Raise();
        // Cleared so that GameStarted is raised once for each end of an intro. The state itself
        // stays, with input off, until a change comes from outside and OnExit turns input on.
        owner->isIntroEnd = false;
    }
    void OnExit() override { owner->SetInputEnabled(true); }
};

class LevelStateMachine::CurvedPauseState : public State<LevelStateMachine> {
public:
    CurvedPauseState(LevelStateMachine* owner, HierarchicalStateMachine* hsm)
        : State(owner, hsm, CurvedPauseStateName), timer(owner->curveDuration, true)
    {
    }
    void OnEnter() override
    {
        timer.Reset();
        owner->SetInputEnabled(false);
        // The state object is reused for each curved pause. A flag left true by the last one would
        // skip the end step, and with it the input block.
        endHandled = false;
    }
    void Update() override
    {
        // Real time: the curve runs its full length although it slows the game down.
        timer.Update(Engine::Time::unscaledDeltaTime());
        // With a curve that falls in a straight line from 1 to 0 and a curveDuration of 2, the
        // factor is 0.75 after half a second.
        const float value = owner->pauseCurve.Evaluate(timer.NormalizedTime());
        // Past the end step the curve's value is written again in each frame, so holding the pause
        // rests on the curve giving 0 there.
        if (!timer.IsEnd() || endHandled) {
            owner->SetScaleFactor(value);
            return;
        }
        endHandled = true;
        owner->SetScaleFactor(0.0f);
        // The block comes only at the end; while the game slows down, input is held off by
        // SetInputEnabled alone.
        owner->SetPauseBlock(true);
    }
    void OnExit() override { owner->LeavePause(); }

private:
    Timer timer;
    bool endHandled = false;
};

// ---- the component ----

LevelStateMachine::LevelStateMachine() = default;
LevelStateMachine::~LevelStateMachine() = default;

Engine::Ref<LevelStateMachine> LevelStateMachine::GetInstance()
{
    return Engine::SceneInstance<LevelStateMachine>::Get({.name = "LevelStateMachine"});
}

void LevelStateMachine::Awake()
{
    Engine::SceneInstance<LevelStateMachine>::Register(this);
    // Built before the states, because each of them takes the machine's raw pointer.
    hsm = std::make_unique<HierarchicalStateMachine>(enableDebug, Engine::Ref<Engine::Object>(&gameObject()));
    const HierarchicalStateMachine::StateList states{
        std::make_shared<InitState>(this, hsm.get()),        std::make_shared<NormalState>(this, hsm.get()),
        std::make_shared<PauseState>(this, hsm.get()),       std::make_shared<IntroState>(this, hsm.get()),
        std::make_shared<CurvedPauseState>(this, hsm.get()),
    };
    // Instantiated before Init, since InitState unloads unused assets on entry and the preloaded
    // ones should be in use by then.
    for (const auto& resource : preloadResourceList)
        if (resource) Engine::Object::Instantiate(resource);
    hsm->Init(states, MachineState::InitState);
}

void LevelStateMachine::OnDisable()
{
    Engine::SceneInstance<LevelStateMachine>::Unregister(this);
}

void LevelStateMachine::Update()
{
    if (hsm) hsm->Update();
}

void LevelStateMachine::ChangeState(const std::string& state)
{
    // Before Awake there is no machine, and a request made then is dropped, not kept for later.
    if (hsm) hsm->ForceChangeState(state);
}

void LevelStateMachine::PauseGame()
{
    // A call while already paused runs LeavePause first, so listeners get GameResumed and then
    // GamePaused again.
    ChangeState(MachineState::PauseState);
}

void LevelStateMachine::ResetPauseGame()
{
    ChangeState(MachineState::NormalState);
}

bool LevelStateMachine::IsPaused() const
{
    return hsm && hsm->In(MachineState::PauseState);
}

bool LevelStateMachine::GameTimeFrozon() const
{
    // Compared with a margin instead of exactly 0: a scale of 0.0005 counts as frozen, 0.01 does
    // not.
    return std::abs(Engine::Time::timeScale()) < 0.001f;
}

std::string LevelStateMachine::CurrentStateName() const
{
    return hsm ? hsm->CurrentStateName() : std::string();
}

void LevelStateMachine::StartUnloadAssets(std::vector<std::shared_ptr<Engine::TextAsset>> assets)
{
    StartCoroutine(UnloadAssetsLater(std::move(assets)));
}

// The list is taken by value because the coroutine outlives the call: its own pointers keep the
// assets alive through the wait. The wait counts game time, so a pause stretches it.
Engine::Routine LevelStateMachine::UnloadAssetsLater(std::vector<std::shared_ptr<Engine::TextAsset>> assets)
{
    co_yield Engine::WaitForSeconds(2.0f);
    for (const auto& asset : assets)
        if (asset) Engine::Resources::UnloadAsset(asset);
}

// Input and time are back before GameResumed is raised, so listeners act in a running game; the
// block is lifted after them. A curved pause also ends here, so GameResumed can come without a
// GamePaused before it.
void LevelStateMachine::LeavePause()
{
    SetInputEnabled(true);
    SetScaleFactor(1.0f);
    GameResumed.Raise();
    SetPauseBlock(false);
}

void LevelStateMachine::SetInputEnabled(bool enabled) const
{
    if (const auto input = GameInput::Instance()) input->SetEnableInput(enabled);
}

void LevelStateMachine::SetPauseBlock(bool blocked) const
{
    const auto control = InputControl::Instance();
    if (!control) return;
    if (blocked)
        control->SetInputBlockState(InputBlock::PauseGame);
    else
        control->RemoveInputBlockState(InputBlock::PauseGame);
}

void LevelStateMachine::SetScaleFactor(float value) const
{
    // A scene without a TimeController is logged by GetInstance; the state changes all the same.
    if (auto controller = TimeController::GetInstance())
        controller->SetTimeScale(TimeController::LevelStateMachineScaleName, value);
}
