#pragma once
// A state machine with named states and one level of nesting.
//
// States are registered by name with Init; a sub-state of a composite state is addressed as
// "Composite::Sub". ChangeState only records the request; the next Update applies it before the
// current state's per-frame work, so a state never changes in the middle of another state's
// Update. StateChanged(oldName, newName) follows every applied change; both names are
// hierarchical names read after the change (the old name is empty for the very first change).
//
// A change to a name that is not registered is logged as "Invalid state name: <name>" and changes
// nothing: the current state stays current and is not exited.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/state/IState.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace Engine {
class Object;
}

class HierarchicalStateMachine {
public:
    using StateList = std::vector<std::shared_ptr<IState>>;

    // owner: the scene object that owns the machine (log context, named in debug lines); may be empty.
    HierarchicalStateMachine(bool enableDebug, Engine::Ref<Engine::Object> owner);
    HierarchicalStateMachine(const HierarchicalStateMachine&) = delete;
    HierarchicalStateMachine& operator=(const HierarchicalStateMachine&) = delete;

    // Registers the top-level states by Name() and applies defaultState at once. A duplicate name
    // throws std::invalid_argument and leaves the machine as it was.
    void Init(const StateList& states, const std::string& defaultState);

    // Requests a change for the next Update. A pending request made with overwriteFlag false
    // rejects later requests until that Update applies it.
    void ChangeState(const std::string& stateName, bool overwriteFlag);
    // Applies the change now and drops any pending request.
    void ForceChangeState(const std::string& stateName);
    // Drops the pending request.
    void CleanPendingState();
    // Applies a pending request, then runs the current state's Update.
    void Update();

    std::shared_ptr<IState> CurrentState() const { return currentState_; }
    std::shared_ptr<IState> PreviousState() const { return previousState_; }
    std::string CurrentStateName() const;
    std::string PreviousStateName() const;
    std::shared_ptr<IState> GetStateByName(const std::string& stateName) const;

    // True when the current top-level state's Name (not its hierarchical name) is one of the names.
    template <typename... Names> bool In(const Names&... stateNames) const
    {
        static_assert(sizeof...(Names) > 0, "In needs at least one name");
        if (!currentState_) return false;
        const std::string current = currentState_->Name();
        return ((current == std::string_view(stateNames)) || ...);
    }
    bool In(const std::vector<std::string>& stateNames) const;

    const std::optional<std::string>& PendingStateChange() const { return pendingStateChange_; }
    bool CurrentOverwriteFlag() const { return currentOverwriteFlag_; }
    const Engine::Ref<Engine::Object>& Owner() const { return owner_; }

    // Switches the debug log lines of the machine and its composite states.
    bool enableDebug = false;

    // (old hierarchical name, new hierarchical name)
    Engine::Event<const std::string&, const std::string&> StateChanged;

private:
    void DoChangeState(const std::string& stateName);
    void RaiseStateChanged();

    Engine::Ref<Engine::Object> owner_;
    std::shared_ptr<IState> currentState_;
    std::shared_ptr<IState> previousState_;
    std::unordered_map<std::string, std::shared_ptr<IState>> nameDictionary_;
    std::optional<std::string> pendingStateChange_;
    bool currentOverwriteFlag_ = true;
};
