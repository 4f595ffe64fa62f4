#pragma once
// ServerServiceWrapper: the request queue in front of the in-process server. Every request is
// captured as an action (numbers, enums and strings by value, record arguments shared) and appended
// to the write half; nothing runs inside the call. Once per frame the host swaps the halves and runs
// the read half in call order (RunQueued), so a request made while the queue drains (by a listener of
// a reply, say) runs one frame later. An action that throws is logged ("Request <name> failed: ...")
// and the ones behind it still run, in order, in the same drain.
//
// Main thread only; the queues hold no limit.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>

#include "gamedata/model/IServerService.h"

namespace Corvane::Zandrel {

class ServerServiceWrapper final : public IServerService {
public:
    using Action = std::function<void()>;
    struct Request {
        std::string_view name; // the operation, for the log
        Action action;
    };
    using Queue = std::deque<Request>;

    explicit ServerServiceWrapper(std::shared_ptr<IServerService> serverService);

#define ZANDREL_WRAPPER_OP(Name, Reply, Params, Args) void Name Params override;
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_WRAPPER_OP)
#undef ZANDREL_WRAPPER_OP

    // Appends the action to the write half.
    void SendMessage(Action action, std::string_view name = "Action");
    // Swaps the halves (nothing is copied) and returns the read half: the requests made since the
    // previous swap.
    Queue& GetQueue();
    // Swaps, then runs every action of the read half in order, each under its own catch. Returns how
    // many ran.
    size_t RunQueued();

    // Drops every queued request (both halves).
    void Clear();

    size_t PendingCount() const
    {
        return writeQueue.size();
    }
    const std::shared_ptr<IServerService>& Wrapped() const
    {
        return serverService;
    }

private:
    std::shared_ptr<IServerService> serverService;
    Queue writeQueue;
    Queue readQueue;
};

} // namespace Corvane::Zandrel
