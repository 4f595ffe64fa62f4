/*
 * Turns each call on the server interface into a stored closure and runs the closures later, in
 * call order. Calls land in writeQueue; RunQueued swaps it with readQueue and empties that half,
 * so the two trade roles on each drain.
 */
#include "server/host/ServerServiceWrapper.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "gamedata/model/ReplyRecords.h"

namespace Corvane::Zandrel {

ServerServiceWrapper::ServerServiceWrapper(std::shared_ptr<IServerService> serverService)
    : serverService(std::move(serverService))
{
}

// Each request keeps the wrapped server alive and copies its arguments ([=]): strings by value,
// records by their shared pointer.
#define ZANDREL_WRAPPER_OP_DEF(Name, Reply, Params, Args)                                                              \
    void ServerServiceWrapper::Name Params                                                                             \
    {                                                                                                                  \
        SendMessage([=, service = serverService] { service->Name Args; }, #Name);                                      \
    }
// The operation name is a string literal, so the view held in Request stays valid until the action
// runs. Other callers of SendMessage must pass a name that lives as long.
ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_WRAPPER_OP_DEF)
#undef ZANDREL_WRAPPER_OP_DEF

void ServerServiceWrapper::SendMessage(Action action, std::string_view name)
{
    writeQueue.push_back(Request{name, std::move(action)});
}

ServerServiceWrapper::Queue& ServerServiceWrapper::GetQueue()
{
    // Expects readQueue to be drained: entries left in it would move to the write half, ahead of
    // newer requests.
    writeQueue.swap(readQueue);
    return readQueue;
}

void ServerServiceWrapper::Clear()
{
    writeQueue.clear();
    readQueue.clear();
}

size_t ServerServiceWrapper::RunQueued()
{
    Queue& queue = GetQueue();
    size_t ran = 0;
    while (!queue.empty()) {
        // Taken out of the queue before it runs, so an action that calls Clear does not destroy
        // itself; the loop then ends.
        Request request = std::move(queue.front());
        queue.pop_front();
        // Counts empty and failing actions too: three requests of which the second throws give 3.
        ++ran;
        if (!request.action) continue;
        try {
            request.action();
        } catch (const std::exception& e) {
            Engine::Debug::LogError("Request " + std::string(request.name) + " failed: " + e.what());
        } catch (...) {
            Engine::Debug::LogError("Request " + std::string(request.name) + " failed: unknown error");
        }
    }
    return ran;
}

} // namespace Corvane::Zandrel
