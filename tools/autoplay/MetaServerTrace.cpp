/*
 * Sits on both sides of the client service: a forwarding wrapper notes each request on its way to
 * the server, and listeners on the reply events note what comes back. Both meet in State, where a
 * queue for each reply event pairs a reply with its request. Update puts the wrapper in place, and
 * NotePress opens the window of frames whose requests are put down to the driver. Counts and
 * faults build up over the whole run, while open requests last only until a restart.
 */
#include "tools/autoplay/MetaServerTrace.h"

#include "engine/Event.h"
#include "engine/Time.h"
#include "engine/reflection/Enum.h"
#include "gamedata/model/IServerService.h"
#include "gamedata/model/ResultCodes.h"
#include "gamedata/model/Reward.h"
#include "server/clientservice/ClientService.h"

#include <cstring>
#include <deque>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Zandrel::Autoplay {

namespace Z = Corvane::Zandrel;

namespace {

// The text of a reply's first argument, and whether it is a refusal (a result code other than 0).
template <class T> std::pair<std::string, bool> ResultOf(const T& value)
{
    using V = std::decay_t<T>;
    if constexpr (std::is_enum_v<V>) {
        const auto code = static_cast<int64_t>(value);
        std::string text = std::to_string(code);
        // An enum type without EnumName, or a value it gives no name for, keeps its number as
        // text.
        if constexpr (requires { Engine::EnumName(value); }) {
            const std::string name(Engine::EnumName(value));
            if (!name.empty()) text = name;
        }
        return {text, code != 0};
    } else if constexpr (std::is_same_v<V, bool>) {
        // Tested before the integral case because bool is an integral type too. A false is shown
        // but is not a refusal; only enums can be one.
        return {value ? "true" : "false", false};
    } else if constexpr (std::is_integral_v<V>) {
        return {std::to_string(value), false};
    } else {
        return {"-", false};
    }
}

// The result code of a reply: its first argument, or for a reply that names the building first, the
// code after it.
template <class T>
constexpr bool IsResultCode = std::is_enum_v<std::decay_t<T>> && !std::is_same_v<std::decay_t<T>, Z::HomeBuildType>;

// Skips arguments until the first result code, so a building followed by a code yields the code.
// If none is a code, the recursion ends at the last argument and shows that one.
template <class First, class... Rest> std::pair<std::string, bool> FirstResult(const First& first, const Rest&... rest)
{
    if constexpr (IsResultCode<First> || sizeof...(Rest) == 0)
        return ResultOf(first);
    else
        return FirstResult(rest...);
}
inline std::pair<std::string, bool> FirstResult()
{
    return {"-", false};
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

// The server service seen by the screens: every request is noted, then passed on.
class MetaTracingService final : public Z::IServerService {
public:
    MetaTracingService(std::shared_ptr<Z::IServerService> inner, MetaServerTrace& owner)
        : inner(std::move(inner)), owner(owner)
    {
    }
// The request is noted before it is forwarded: a reply sent from inside the call would otherwise
// find no open request and count as a stray.
#define ZANDREL_META_TRACE_FORWARD(Name, Reply, Params, Args)                                                          \
    void Name Params override                                                                                          \
    {                                                                                                                  \
        owner.OnRequest(#Name, Reply);                                                                                 \
        inner->Name Args;                                                                                              \
    }
    ZANDREL_SERVER_SERVICE_OPERATIONS(ZANDREL_META_TRACE_FORWARD)
#undef ZANDREL_META_TRACE_FORWARD

private:
    std::shared_ptr<Z::IServerService> inner;
    // A plain reference, so the wrapper must not be called once the trace is gone; the trace's
    // destructor takes it out of the client service.
    MetaServerTrace& owner;
};

struct MetaServerTrace::State {
    std::function<void(const std::string&)> trace;
    std::vector<Engine::Subscription> replies;
    // Not owned, kept only to recognise the wrapper by its address.
    const Z::IServerService* wrapper = nullptr;
    // The driver's press is routed in the frame after it was made.
    int64_t pressUntilFrame = -1;
    // Open requests by reply event: whether the driver sent each, oldest first.
    std::map<std::string, std::deque<std::pair<std::string, bool>>> open;
    std::map<std::string, int> requests;
    std::map<std::string, int> answered;
    std::map<std::string, int> strays;
    // Replies before the wrapper is in place answer requests it never saw.
    bool wrapped = false;
    std::vector<std::string> faults;

    void Line(const std::string& text) const
    {
        if (trace) trace(text);
    }
};

MetaServerTrace::MetaServerTrace(std::function<void(const std::string&)> trace) : state(std::make_unique<State>())
{
    state->trace = std::move(trace);
    auto& client = Z::ClientService::Instance();
#define ZANDREL_META_TRACE_LISTEN(Name, Params, Args)                                                                  \
    if constexpr (std::string_view(#Name).substr(0, 5) == "Reply")                                                     \
        state->replies.push_back(client.Name##Event.Subscribe([this](const auto&... args) {                            \
            const auto [text, refused] = FirstResult(args...);                                                         \
            OnReply(#Name, text, refused);                                                                             \
        }));
    ZANDREL_CLIENT_SERVICE_EVENTS(ZANDREL_META_TRACE_LISTEN)
#undef ZANDREL_META_TRACE_LISTEN
}

MetaServerTrace::~MetaServerTrace()
{
    auto& client = Z::ClientService::Instance();
    // The screens keep the wrapped service no longer than this trace.
    if (state->wrapper && client.ServerServicePtr().get() == state->wrapper) client.SetServerService(nullptr);
}

void MetaServerTrace::Update()
{
    auto& client = Z::ClientService::Instance();
    const auto& current = client.ServerServicePtr();
    // Makes the call cheap to repeat each frame: nothing happens until a service other than the
    // current wrapper appears.
    if (!current || current.get() == state->wrapper) return;
    // The wrapper shares ownership of the real service, which keeps it alive when the client's
    // pointer is replaced below.
    auto wrapped = std::make_shared<MetaTracingService>(current, *this);
    state->wrapper = wrapped.get();
    state->wrapped = true;
    client.SetServerService(std::move(wrapped));
}

// Call it once the old wrapper is out of the client service. With wrapper reset to null, Update
// would not recognise the old one and would wrap it again, noting each request twice.
void MetaServerTrace::Restarted()
{
    state->open.clear();
    state->wrapped = false;
    state->wrapper = nullptr;
}

void MetaServerTrace::NotePress()
{
    // A press in frame 100 covers requests up to and including frame 101; one sent in frame 102 is
    // no longer the driver's.
    state->pressUntilFrame = Engine::Time::frameCount() + 1;
}

void MetaServerTrace::OnRequest(const char* name, const char* replyEvent)
{
    state->Line(std::string("request ") + name);
    std::string reply(replyEvent);
    // Requests with other reply events leave a trace line but are not matched.
    if (!StartsWith(reply, "Reply")) return;
    // Cuts the suffix so that the key equals the name the listeners pass: "ReplyBuyShopItemEvent"
    // becomes "ReplyBuyShopItem".
    reply = reply.substr(0, reply.size() - std::strlen("Event"));
    // Goes by time alone, so a request the game sends by itself within the window counts as the
    // driver's too.
    const bool byPress = Engine::Time::frameCount() <= state->pressUntilFrame;
    state->open[reply].emplace_back(name, byPress);
    ++state->requests[reply];
}

void MetaServerTrace::OnReply(const char* name, const std::string& result, bool refused)
{
    state->Line(std::string("reply ") + name + " result=" + result);
    ++state->answered[name];
    // Checked before the matching, so it is a fault whether or not a press sent the request.
    if (std::string_view(name) == "ReplyClaimDailyReward" && result == "SignBroken")
        state->faults.push_back("the sign-in answered SignBroken");
    auto& queue = state->open[name];
    if (queue.empty()) {
        // Replies that come before the wrapper is in place are counted as answered but not as
        // strays.
        if (state->wrapped) ++state->strays[name];
        return;
    }
    // Copies the pair, since pop_front destroys the element in the queue.
    const auto [request, byPress] = queue.front();
    queue.pop_front();
    // Tests the request's name rather than the reply's, as the queue is keyed by reply event and
    // remembers which request each entry was.
    if (refused && byPress && request != "ClaimDailyPointReward")
        state->faults.push_back("the server refused " + request + " sent by a press: " + result);
}

const std::vector<std::string>& MetaServerTrace::Faults() const
{
    return state->faults;
}

const std::map<std::string, int>& MetaServerTrace::Requests() const
{
    return state->requests;
}

const std::map<std::string, int>& MetaServerTrace::Replies() const
{
    return state->answered;
}

std::vector<std::string> MetaServerTrace::Unmatched() const
{
    std::vector<std::string> out;
    for (const auto& [reply, queue] : state->open)
        if (!queue.empty()) out.push_back(reply + ": " + std::to_string(queue.size()) + " without a reply");
    for (const auto& [reply, count] : state->strays)
        out.push_back(reply + ": " + std::to_string(count) + " replies to no request");
    return out;
}

} // namespace Zandrel::Autoplay
