/*
 * Prints screen changes, server requests and server replies as the game runs. Requests are caught
 * by a wrapper that stands in for the client's server service and passes each call on, replies by
 * subscriptions to the client's events, and screen changes by comparing the current state's name
 * at each frame end. The wrapper is put in place at construction, checked again at every frame end
 * and taken out by the destructor.
 */
#include "app/RunTrace.h"

#include "engine/EngineLoop.h"
#include "engine/Event.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/model/Reward.h"
#include "server/clientservice/ClientService.h"
#include "ui/shell/ScreenManagerEx.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Zandrel::App {

namespace {

void PrintLine(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A reply's first argument when it is a result code: " result=<name>".
template <class T> std::string ResultOf(const T& first)
{
    using V = std::remove_cvref_t<T>;
    // The branch is chosen at compile time, so EnumToString is never instantiated for a first
    // argument that is not a reflected enum; such replies print their name alone.
    if constexpr (Engine::ReflectedEnum<V>)
        return " result=" + Engine::EnumToString(first);
    else
        return {};
}
template <class... A> std::string ResultOfArgs(const A&... args)
{
    if constexpr (sizeof...(A) == 0) {
        return {};
    } else {
        return [](const auto& first, const auto&...) { return ResultOf(first); }(args...);
    }
}

// The request queue of the game server with a line printed for each request.
class TracedServerService final : public Corvane::Zandrel::IServerService {
public:
    explicit TracedServerService(std::shared_ptr<Corvane::Zandrel::IServerService> inner) : inner(std::move(inner)) {}
    const std::shared_ptr<Corvane::Zandrel::IServerService>& Inner() const { return inner; }

// Expands to one override per operation in the interface's list: print the name, then forward the
// same arguments. An operation added to that list is traced without a change here.
#define ZANDREL_TRACED_OP(Name, Reply, Params, Args)                                                                   \
    void Name Params override                                                                                          \
    {                                                                                                                  \
        PrintLine("request: " #Name);                                                                                  \
        inner->Name Args;                                                                                              \
    }
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_TRACED_OP)
#undef ZANDREL_TRACED_OP

private:
    std::shared_ptr<Corvane::Zandrel::IServerService> inner;
};

} // namespace

struct RunTrace::State {
    std::vector<Engine::Subscription> replies;
    Engine::Subscription frameEnd;
    std::string screenState;

    // Puts the printing queue in front of whatever server service the client was given.
    static void WrapServerService()
    {
        auto& client = Corvane::Zandrel::ClientService::Instance();
        const auto& current = client.ServerServicePtr();
        // Without the cast test each frame end would wrap the wrapper again, and one request would
        // print several lines.
        if (!current || std::dynamic_pointer_cast<TracedServerService>(current)) return;
        client.SetServerService(std::make_shared<TracedServerService>(current));
    }
    // The unwrapped service goes back when the run ends.
    static void UnwrapServerService()
    {
        auto& client = Corvane::Zandrel::ClientService::Instance();
        if (const auto traced = std::dynamic_pointer_cast<TracedServerService>(client.ServerServicePtr()))
            client.SetServerService(traced->Inner());
    }
    void WatchScreens()
    {
        const auto screens = ScreenManagerEx::Instance();
        const std::string top = screens && screens->CurrentState() ? screens->CurrentState()->name : std::string();
        // Only a change prints. An empty name is remembered but not printed, so going from Menu to
        // no state and back to Menu prints Menu twice.
        if (top == screenState) return;
        screenState = top;
        if (!top.empty()) PrintLine("screen state: " + top);
    }
};

RunTrace::RunTrace() : state(std::make_unique<State>())
{
    auto& client = Corvane::Zandrel::ClientService::Instance();
    // Replies, "ReplayPowerupItem" among them.
    constexpr std::string_view replyPrefix = "Repl";
// Each listed event gets the name test, and those that pass get a subscription. The prefix stops
// at Repl because ReplayPowerupItem does not begin with Reply. The generic lambda accepts whatever
// arguments an event carries.
#define ZANDREL_TRACED_REPLY(Name, Params, Args)                                                                       \
    if (std::string_view(#Name).substr(0, replyPrefix.size()) == replyPrefix)                                          \
        state->replies.push_back(client.Name##Event.Subscribe(                                                         \
            [](const auto&... args) { PrintLine("reply: " #Name + ResultOfArgs(args...)); }));
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_TRACED_REPLY)
#undef ZANDREL_TRACED_REPLY
    State* s = state.get();
    // A service given to the client during a frame is wrapped at the end of that frame, so
    // requests sent through it before then are not printed.
    state->frameEnd = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::FrameEnd, [s] {
        State::WrapServerService();
        s->WatchScreens();
    });
    State::WrapServerService();
}

RunTrace::~RunTrace()
{
    State::UnwrapServerService();
}

} // namespace Zandrel::App
