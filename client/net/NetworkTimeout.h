#pragma once
// NetworkTimeout: the one running time-out of a connection, session or log-in component: a
// TimeService action after a number of seconds of real time. Starting one while another runs logs
// the error "Task is already started" and stops the old one first, so no stale time-out is left.
// The time-out is forgotten before its action runs; once the owner (and so this object) is gone,
// a pending action does nothing.
#include <functional>
#include <memory>

namespace Corvane {
class ILogger;
}

namespace Engine {
class IEnumerator;
}

namespace Corvane::Zandrel {

class NetworkTimeout {
public:
    NetworkTimeout();
    ~NetworkTimeout();
    NetworkTimeout(const NetworkTimeout&) = delete;
    NetworkTimeout& operator=(const NetworkTimeout&) = delete;

    void Start(ILogger& logger, float seconds, std::function<void()> onExpiry);
    // Stops the running time-out; false when none was running.
    bool Stop();
    bool Running() const;

private:
    struct Slot {
        std::shared_ptr<Engine::IEnumerator> task;
    };
    std::shared_ptr<Slot> slot;
};

} // namespace Corvane::Zandrel
