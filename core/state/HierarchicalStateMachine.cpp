/*
 * Applies state changes by name, with the registered states held in a dictionary and the current
 * and previous ones as shared pointers. Init, ForceChangeState and Update all end in
 * DoChangeState, which splits the name, checks every part before touching anything, then runs the
 * exit and enter hooks and raises the event. ChangeState fills a single pending slot, guarded by
 * an overwrite flag, and Update empties it. Init has to come first, because until then the
 * dictionary is empty and every name is refused.
 */
#include "core/state/HierarchicalStateMachine.h"

#include <fmt/format.h>

#include "core/state/CompositeState.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

using StateNaming::TextOf;

namespace {
// "a::b" -> {"a", "b"}; empty pieces are dropped ("a::" -> {"a"}).
std::vector<std::string> SplitStateName(const std::string& stateName)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t pos = stateName.find("::", start);
        // After a trailing "::" start equals the string's length, which substr accepts and answers
        // with an empty piece. An empty name therefore gives no pieces at all, and DoChangeState
        // reports it as invalid.
        std::string piece = stateName.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        if (!piece.empty()) pieces.push_back(std::move(piece));
        if (pos == std::string::npos) break;
        start = pos + 2;
    }
    return pieces;
}

std::string OwnerName(const Engine::Ref<Engine::Object>& owner)
{
    const Engine::Object* object = owner.Get();
    return object ? object->name() : std::string();
}
} // namespace

HierarchicalStateMachine::HierarchicalStateMachine(bool enableDebug, Engine::Ref<Engine::Object> owner)
    : enableDebug(enableDebug), owner_(std::move(owner))
{
}

void HierarchicalStateMachine::Init(const StateList& states, const std::string& defaultState)
{
    // A duplicate name throws here, before the assignment, so the old dictionary survives. On a
    // second Init the state still current from the first one is exited by the change below, even
    // if it is no longer registered.
    nameDictionary_ = StateNaming::IndexByName(states);
    DoChangeState(defaultState);
}

void HierarchicalStateMachine::ChangeState(const std::string& stateName, bool overwriteFlag)
{
    // The flag belongs to the request already waiting, not to the new one. After "A" with false, a
    // request for "B" is refused even if it passes true; after "A" with true, "B" takes its place
    // and brings its own flag.
    if (currentOverwriteFlag_) {
        if (enableDebug && pendingStateChange_)
            Engine::Debug::LogWarning("ChangeState will replace state " + *pendingStateChange_ + " with " + stateName,
                                      owner_.Get());
    } else if (pendingStateChange_) {
        if (enableDebug)
            Engine::Debug::LogWarning("Reject state changing from " + *pendingStateChange_ + " to " + stateName,
                                      owner_.Get());
        return;
    }
    pendingStateChange_ = stateName;
    currentOverwriteFlag_ = overwriteFlag;
}

void HierarchicalStateMachine::ForceChangeState(const std::string& stateName)
{
    DoChangeState(stateName);
    // Cleaning up last also drops requests made by the exit and enter hooks. The pending request
    // is lost even when stateName was invalid.
    CleanPendingState();
}

void HierarchicalStateMachine::CleanPendingState()
{
    pendingStateChange_.reset();
    currentOverwriteFlag_ = true;
}

void HierarchicalStateMachine::Update()
{
    if (pendingStateChange_) {
        // A copy is needed because a hook may call ChangeState and reassign the pending string
        // while DoChangeState still holds a reference to its argument.
        std::string request = *pendingStateChange_;
        DoChangeState(request);
        // Cleared after the change: a request made while the change runs is dropped with it.
        pendingStateChange_.reset();
    }
    // With the slot empty the flag returns to true, so a request made from the state's Update
    // below is accepted and waits for the next call.
    currentOverwriteFlag_ = true;
    if (currentState_) currentState_->Update();
}

std::string HierarchicalStateMachine::CurrentStateName() const
{
    return currentState_ ? currentState_->HierachicalName() : std::string();
}

std::string HierarchicalStateMachine::PreviousStateName() const
{
    return previousState_ ? previousState_->HierachicalName() : std::string();
}

std::shared_ptr<IState> HierarchicalStateMachine::GetStateByName(const std::string& stateName) const
{
    auto it = nameDictionary_.find(stateName);
    return it == nameDictionary_.end() ? nullptr : it->second;
}

bool HierarchicalStateMachine::In(const std::vector<std::string>& stateNames) const
{
    if (!currentState_) return false;
    // Only the top-level name is compared: with sub-state "Fast" of "Drive" current, "Drive"
    // matches and "Drive::Fast" does not. An empty list gives false.
    const std::string current = currentState_->Name();
    for (const auto& name : stateNames)
        if (name == current) return true;
    return false;
}

void HierarchicalStateMachine::DoChangeState(const std::string& stateName)
{
    const auto pieces = SplitStateName(stateName);
    if (pieces.size() == 1) {
        auto next = GetStateByName(pieces[0]);
        if (!next) {
            Engine::Debug::LogError("Invalid state name: " + pieces[0], owner_.Get());
            return;
        }
        // Recorded before OnExit, so during that hook the previous and current state are the same
        // object. Asking for the state that is already current exits and enters it again.
        previousState_ = currentState_;
        if (currentState_) currentState_->OnExit();
        if (enableDebug)
            Engine::Debug::Log("Change state from " + TextOf(currentState_) + " to " + TextOf(next) + " \n " +
                                   OwnerName(owner_) +
                                   "Time: " + fmt::format("{}", Engine::Time::realtimeSinceStartup()),
                               owner_.Get());
        // Set before OnEnter so that code called from the hook already sees the new state as
        // current.
        currentState_ = next;
        next->OnEnter();
        RaiseStateChanged();
        return;
    }
    if (pieces.size() == 2) {
        auto target = GetStateByName(pieces[0]);
        if (!target) {
            Engine::Debug::LogError("Invalid state name: " + pieces[0], owner_.Get());
            return;
        }
        auto* composite = dynamic_cast<CompositeStateBase*>(target.get());
        if (!composite) {
            // A plain state has no sub-states.
            Engine::Debug::LogError("Invalid state name: " + stateName, owner_.Get());
            return;
        }
        // The sub-state is checked before anything is exited, so a wrong name leaves the machine
        // untouched.
        if (!composite->GetStateByName(pieces[1])) {
            Engine::Debug::LogError("Invalid state name: " + pieces[1], owner_.Get());
            return;
        }
        previousState_ = currentState_;
        // When the composite is already current, only its sub-state changes; the composite itself
        // is neither exited nor entered.
        if (currentState_ == target) {
            composite->OnStateChange(pieces[1]);
        } else {
            // Leave the current state and enter the composite directly on the requested sub-state.
            if (currentState_) {
                currentState_->OnExit();
                Engine::Debug::LogWarning("Transfer to internal state" + currentState_->Name(), owner_.Get());
            }
            // Must precede OnEnter, which would otherwise pick the default sub-state.
            composite->SetEntryState(pieces[1]);
            currentState_ = target;
            target->OnEnter();
        }
        RaiseStateChanged();
        return;
    }
    // Reached with no pieces or with more than two, such as "A::B::C", since only one level of
    // nesting can be addressed.
    Engine::Debug::LogError("Invalid state name: " + stateName, owner_.Get());
}

void HierarchicalStateMachine::RaiseStateChanged()
{
    if (!StateChanged.HasSubscribers()) return;
    // Both names are built from the live states. After a change inside one composite both pointers
    // refer to the same object, so the two strings are equal.
    const std::string oldName = PreviousStateName();
    const std::string newName = CurrentStateName();
    StateChanged.Raise(oldName, newName);
}
