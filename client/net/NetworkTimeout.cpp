/*
 * Keeps the pending task in a shared slot that the scheduled action sees only weakly, so the
 * action can tell whether its owner still exists.
 */
#include "client/net/NetworkTimeout.h"

#include "core/log/ILogger.h"
#include "core/tasks/TimeService.h"

namespace Corvane::Zandrel {

NetworkTimeout::NetworkTimeout() : slot(std::make_shared<Slot>()) {}

NetworkTimeout::~NetworkTimeout()
{
    Stop();
}

void NetworkTimeout::Start(ILogger& logger, float seconds, std::function<void()> onExpiry)
{
    if (slot->task) {
        logger.Error("Task is already started");
        Stop();
    }
    auto service = TimeService::Instance();
    // Without a TimeService nothing is scheduled: Running stays false and onExpiry is not called.
    if (!service) return;
    std::weak_ptr<Slot> weak = slot;
    slot->task = TimeService::CreateScheduledAction(
        [weak, onExpiry = std::move(onExpiry)] {
            auto owner = weak.lock();
            if (!owner) return;
            // Emptied before the callback, so onExpiry may call Start again without the "already
            // started" error, and Running is already false inside it.
            owner->task.reset();
            if (onExpiry) onExpiry();
        },
        Engine::TimeSpan::FromSeconds(seconds));
    service->StartTask(slot->task);
}

bool NetworkTimeout::Stop()
{
    if (!slot->task) return false;
    auto task = std::move(slot->task);
    slot->task.reset();
    if (auto service = TimeService::Instance()) service->StopTask(task);
    return true;
}

bool NetworkTimeout::Running() const
{
    return static_cast<bool>(slot->task);
}

} // namespace Corvane::Zandrel
