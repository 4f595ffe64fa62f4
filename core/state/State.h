#pragma once
// A plain state of a HierarchicalStateMachine, owned by a component of type T. Derive from it
// and override what the state needs; everything does nothing by default.
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/state/IState.h"

class HierarchicalStateMachine;

template <typename T> class State : public IState {
public:
    // The state is named after its own class (short name, without namespace or enclosing class).
    State(T* owner, HierarchicalStateMachine* hsm) : owner(owner), hsm(hsm) {}
    State(T* owner, HierarchicalStateMachine* hsm, std::string name) : name(std::move(name)), owner(owner), hsm(hsm) {}

    void OnEnter() override {}
    void OnExit() override {}
    // Plain states have no sub-states.
    void OnStateChange(const std::string&) override
    {
        throw std::logic_error("The method or operation is not implemented.");
    }
    void Update() override {}
    void FixedUpdate() override {}
    std::string Name() const override
    {
        if (!name.empty()) return name;
        // typeid(*this) names the most derived class only after construction, hence the lazy form.
        if (className_.empty()) className_ = StateNaming::ShortTypeName(typeid(*this));
        return className_;
    }
    std::string HierachicalName() const override { return Name(); }
    std::string ToString() const override { return Name(); }

protected:
    // The name given to the constructor; empty when the state is named after its class (use Name()).
    std::string name;
    T* owner = nullptr;
    HierarchicalStateMachine* hsm = nullptr;

private:
    mutable std::string className_;
};
