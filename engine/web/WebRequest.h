#pragma once
// WebRequest: one GET of a text or a file, polled once per frame.
//
//   auto request = Engine::WebRequest::Get("https://cdn.example.com/config/serverConfig.json");
//   co_yield Engine::WaitUntil([request] { return request->isDone(); });
//   if (!request->error().empty()) ...; else use request->text();
//
// Addresses: "file://<path>" or a plain path (read from disk), "https://..." (certificates always
// checked) and "http://..." to a loopback host only (127.0.0.1, localhost, [::1]); anything else is
// refused with an error. An http(s) transfer runs on a thread of its own; whatever the kind, the
// answer is delivered at the FrameBegin phase of a frame after the call, never inside Get, so a
// request is never done in the frame that made it. An answer with a status of 400 or more is an
// error ("HTTP <status>"), its body kept. Dropping the last reference to a running request stops
// its transfer.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class WebRequest {
public:
    // Starts the request.
    static std::shared_ptr<WebRequest> Get(const std::string& url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const;
    // Empty while running and on success.
    const std::string& error() const;
    // The body (also of an error status).
    const std::string& text() const;
    // The HTTP status (0 for files and for transfers that got no answer).
    int64_t responseCode() const;

    // Bodies above this size (bytes) fail with "Body too large".
    static constexpr size_t kMaxBodySize = 64u * 1024u * 1024u;

    struct State;

private:
    explicit WebRequest(std::string url);
    std::string url_;
    std::shared_ptr<State> state_;
};

} // namespace Engine
