#pragma once
// A state that holds its own sub-states. Entering it enters its default sub-state (or the
// sub-state a "Composite::Sub" change asked for); Update and FixedUpdate go to the current
// sub-state. Its hierarchical name is "Name::SubHierarchicalName" while a sub-state is current.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/state/IState.h"

class HierarchicalStateMachine;

// The part of CompositeState<T> that does not depend on the owner's type; the machine talks to it.
class CompositeStateBase : public IState {
public:
    using StateList = std::vector<std::shared_ptr<IState>>;

    // Registers the sub-states by Name() and remembers the default one; enters nothing. A
    // duplicate name throws std::invalid_argument and leaves the state as it was.
    void Init(const StateList& states, const std::string& defaultState);
    std::shared_ptr<IState> GetStateByName(const std::string& stateName) const;
    std::shared_ptr<IState> CurrentState() const { return currentState; }
    bool IsCompositeState() const { return true; }
    // Makes the next OnEnter enter this sub-state instead of the default one (used by the machine
    // when a "Composite::Sub" change arrives while the composite is not current).
    void SetEntryState(const std::string& subState) { entryState_ = subState; }

    void OnEnter() override;
    void OnExit() override;
    void OnStateChange(const std::string& stateName) override;
    void Update() override;
    void FixedUpdate() override;
    std::string Name() const override;
    std::string HierachicalName() const override;
    std::string ToString() const override { return HierachicalName(); }

protected:
    CompositeStateBase(HierarchicalStateMachine* hsm, std::string name) : name(std::move(name)), hsm(hsm) {}

    // The name given to the constructor; empty when the state is named after its class (use Name()).
    std::string name;
    HierarchicalStateMachine* hsm = nullptr;
    std::unordered_map<std::string, std::shared_ptr<IState>> nameDictionary;
    std::string defaultState;
    std::shared_ptr<IState> currentState;

private:
    bool Debug() const;
    std::optional<std::string> entryState_;
    mutable std::string className_;
};

template <typename T> class CompositeState : public CompositeStateBase {
public:
    // The state is named after its own class (short name, without namespace or enclosing class).
    CompositeState(T* owner, HierarchicalStateMachine* hsm) : CompositeStateBase(hsm, std::string()), owner(owner) {}
    CompositeState(T* owner, HierarchicalStateMachine* hsm, std::string name)
        : CompositeStateBase(hsm, std::move(name)), owner(owner)
    {
    }

protected:
    T* owner = nullptr;
};
