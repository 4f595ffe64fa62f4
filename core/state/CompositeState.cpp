/*
 * Runs a set of sub-states inside one state, forwarding both updates to the current one. Init
 * supplies the names and the default before OnEnter picks the first sub-state; OnStateChange then
 * switches between them, and OnExit leaves none current.
 */
#include "core/state/CompositeState.h"

#include <typeinfo>

#include "core/state/HierarchicalStateMachine.h"
#include "engine/Log.h"

using StateNaming::TextOf;

void CompositeStateBase::Init(const StateList& states, const std::string& defaultStateName)
{
    nameDictionary = StateNaming::IndexByName(states);
    defaultState = defaultStateName;
}

std::shared_ptr<IState> CompositeStateBase::GetStateByName(const std::string& stateName) const
{
    auto it = nameDictionary.find(stateName);
    return it == nameDictionary.end() ? nullptr : it->second;
}

bool CompositeStateBase::Debug() const
{
    return hsm && hsm->enableDebug;
}

void CompositeStateBase::OnEnter()
{
    std::string target = entryState_.value_or(defaultState);
    // The requested entry is used up even if its name proves invalid, so the next entry falls back
    // to the default.
    entryState_.reset();
    auto state = GetStateByName(target);
    if (!state) {
        Engine::Debug::LogError("Invalid state name: " + target);
        return;
    }
    // Assigned before the sub-state's OnEnter, so a state change made inside that call is not
    // overwritten afterwards.
    currentState = state;
    if (Debug()) Engine::Debug::Log("CompositeState::OnEnter " + TextOf(state));
    state->OnEnter();
}

void CompositeStateBase::OnExit()
{
    entryState_.reset();
    if (!currentState) return;
    currentState->OnExit();
    if (Debug()) Engine::Debug::Log("CompositeState::OnExit " + TextOf(currentState));
    currentState.reset();
}

void CompositeStateBase::OnStateChange(const std::string& stateName)
{
    auto next = GetStateByName(stateName);
    if (!next) {
        // Nothing changes: the current sub-state stays and is not exited.
        Engine::Debug::LogError("Invalid state name: " + stateName);
        return;
    }
    // Switching to the sub-state that is already current still exits and re-enters it.
    auto old = currentState;
    if (old) old->OnExit();
    if (Debug()) Engine::Debug::Log("Change sub state from " + TextOf(old) + " to " + TextOf(next));
    currentState = next;
    next->OnEnter();
}

void CompositeStateBase::Update()
{
    if (currentState) currentState->Update();
}

void CompositeStateBase::FixedUpdate()
{
    if (currentState) currentState->FixedUpdate();
}

std::string CompositeStateBase::Name() const
{
    if (!name.empty()) return name;
    // typeid(*this) yields the derived class; the result is cached for later calls.
    if (className_.empty()) className_ = StateNaming::ShortTypeName(typeid(*this));
    return className_;
}

std::string CompositeStateBase::HierachicalName() const
{
    if (!currentState) return Name();
    // A composite named A whose sub-state reports "B::C" gives "A::B::C".
    return Name() + "::" + currentState->HierachicalName();
}
