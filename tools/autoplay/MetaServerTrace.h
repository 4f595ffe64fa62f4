#pragma once
// MetaServerTrace: what crosses between the screens and the game server during an autoplay run,
// read from the client service alone. It wraps the server service the host installs, so that each
// request leaves a line "request <Name>", and listens to every reply event ("reply <Name>
// result=<code>"). Requests are answered in order, so each reply is matched to the oldest request
// of its event still open; the ones sent while a press of the driver was being routed are the
// driver's. Faults: a refused reply to one of the driver's requests, and any SignBroken sign-in
// reply. The daily-points dots claim their unreached dots by design; their refusals are no fault.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zandrel::Autoplay {

class MetaServerTrace {
public:
    explicit MetaServerTrace(std::function<void(const std::string&)> trace);
    ~MetaServerTrace();
    MetaServerTrace(const MetaServerTrace&) = delete;
    MetaServerTrace& operator=(const MetaServerTrace&) = delete;

    // Once per frame: wraps a server service the host has just installed, and listens to the
    // replies (again after a restart cleared the client service's events).
    void Update();
    // The requests sent from now until the end of the next frame are the driver's.
    void NotePress();
    // The game was started again: the requests still open went down with the old server, and the
    // new host's service is wrapped when it comes.
    void Restarted();

    const std::vector<std::string>& Faults() const;
    // Requests and replies seen, by reply event ("ReplyBuyShopItem").
    const std::map<std::string, int>& Requests() const;
    const std::map<std::string, int>& Replies() const;
    // Requests that got no reply, and replies that matched no request, by reply event.
    std::vector<std::string> Unmatched() const;

    // Internal: called by the wrapper and the listeners.
    void OnRequest(const char* name, const char* replyEvent);
    void OnReply(const char* name, const std::string& result, bool refused);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Zandrel::Autoplay
