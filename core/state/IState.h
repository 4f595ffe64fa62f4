#pragma once
// One state of a HierarchicalStateMachine. Plain states derive from State<T>, states with
// sub-states from CompositeState<T>.
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class IState {
public:
    virtual ~IState() = default;

    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    // Changes the sub-state (composite states only).
    virtual void OnStateChange(const std::string& newState) = 0;
    // Per-frame work.
    virtual void Update() = 0;
    // Per-physics-step work; the machine never calls it, owners forward it themselves.
    virtual void FixedUpdate() = 0;
    virtual std::string Name() const = 0;
    // The name followed by the current sub-state path ("Outer::Inner").
    virtual std::string HierachicalName() const = 0;
    // Text form used in log lines.
    virtual std::string ToString() const { return Name(); }
};

namespace StateNaming {
// Short name of a class: no namespace, no enclosing class ("Game::Car::DriveState" -> "DriveState").
std::string ShortTypeName(const std::type_info& type);
// A state's text form for log lines; empty for no state.
std::string TextOf(const std::shared_ptr<IState>& state);
// The states by name, null entries skipped. A name given twice throws std::invalid_argument
// ("An item with the same key has already been added. Key: " + name).
std::unordered_map<std::string, std::shared_ptr<IState>>
IndexByName(const std::vector<std::shared_ptr<IState>>& states);
} // namespace StateNaming
