/*
 * Loads a file or an http(s) address and shows the result to the main thread at the beginning of a
 * frame. Get registers the request's state as pending, then reads a file at once or starts a
 * detached thread that runs a libcurl transfer. Either way the result goes through Finish into the
 * locked half of the state. Deliver, run at FrameBegin, copies finished results into the half that
 * the accessors read, so a request does not change in the middle of a frame.
 */
#include "engine/web/WebRequest.h"

#include "engine/EngineLoop.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace Engine {

struct WebRequest::State {
    // Written by the transfer, read at frame begin (under the lock).
    std::mutex mutex;
    bool finished = false;
    std::string error, body;
    int64_t code = 0;
    // Atomic because the destructor sets it without the mutex while the transfer thread polls it.
    std::atomic<bool> abort{false};
    // What the main thread sees.
    bool done = false;
    std::string shownError, shownBody;
    int64_t shownCode = 0;
};

namespace {

struct Registry {
    std::mutex mutex;
    // Weak references, so the list does not keep a dropped request's state alive; Deliver removes
    // the expired entries.
    std::vector<std::weak_ptr<WebRequest::State>> pending;
};

Registry& Pending()
{
    static Registry* registry = new Registry(); // kept for transfers ending during static teardown
    return *registry;
}

void Deliver()
{
    auto& registry = Pending();
    std::vector<std::shared_ptr<WebRequest::State>> ready;
    {
        std::lock_guard lock(registry.mutex);
        std::erase_if(registry.pending, [&](const std::weak_ptr<WebRequest::State>& weak) {
            auto state = weak.lock();
            if (!state) return true;
            // The locks nest as registry first, then state. Code that holds a state's mutex must
            // not take the registry's, or the two could deadlock.
            std::lock_guard stateLock(state->mutex);
            if (!state->finished) return false;
            ready.push_back(state);
            return true;
        });
    }
    // The entries have left the pending list and the registry lock is released, so each result is
    // delivered once and new requests can register meanwhile. The shared pointers in ready keep
    // the states alive.
    for (auto& state : ready) {
        std::lock_guard lock(state->mutex);
        state->shownError = state->error;
        state->shownBody = std::move(state->body);
        state->shownCode = state->code;
        state->done = true;
    }
}

void EnsureDelivery()
{
    // The static is initialised on the first call, so Deliver is registered once however many
    // requests are made. The Subscription stays on the heap and is not destroyed at exit.
    static Subscription* delivery = new Subscription(EngineLoop::AddFrameCallback(FramePhase::FrameBegin, Deliver));
    (void)delivery;
}

void Finish(WebRequest::State& state, std::string error, std::string body, int64_t code)
{
    // One lock covers all the fields, so Deliver sees either no result or a complete one.
    std::lock_guard lock(state.mutex);
    state.error = std::move(error);
    state.body = std::move(body);
    state.code = code;
    state.finished = true;
}

bool StartsWith(const std::string& s, std::string_view prefix)
{
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The host of an http(s) address, lower case, without brackets, user or port.
std::string HostOf(const std::string& url)
{
    const size_t start = url.find("://") + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // What remains of "user@LocalHost:8080" is "LocalHost:8080", which ends as "localhost" once
    // the port is cut and the case lowered.
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    // An IPv6 host contains colons itself, so it is cut at the bracket and not at the first colon:
    // "[::1]:80" gives "::1".
    if (!authority.empty() && authority[0] == '[') {
        auto close = authority.find(']');
        host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool IsLoopbackHost(const std::string& host)
{
    // Compares whole names, so "localhost.example" does not pass.
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// Runs on the caller's thread, yet the result shows up with the next Deliver like that of a
// transfer. The code stays 0, as a file has no HTTP status.
void ReadFile(WebRequest::State& state, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Finish(state, "Cannot read file: " + path, {}, 0);
        return;
    }
    std::ostringstream out;
    out << in.rdbuf();
    std::string body = out.str();
    if (body.size() > WebRequest::kMaxBodySize) {
        Finish(state, "Body too large", {}, 0);
        return;
    }
    Finish(state, {}, std::move(body), 0);
}

struct Transfer {
    std::shared_ptr<WebRequest::State> state;
    std::string body;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (transfer.body.size() + n > WebRequest::kMaxBodySize) {
        // Returning 0 for a non-empty block makes libcurl stop with a write error; the flag lets
        // RunTransfer report the real reason. A body of exactly kMaxBodySize is still accepted.
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A value other than 0 makes libcurl abort the transfer.
    return static_cast<Transfer*>(user)->state->abort.load() ? 1 : 0;
}

void RunTransfer(std::shared_ptr<WebRequest::State> state, std::string url)
{
    // The thread holds its own reference to the state and its own copy of the address, so both
    // outlast a WebRequest destroyed during the transfer.
    Transfer transfer{std::move(state), {}, false};
    CURL* curl = curl_easy_init();
    if (!curl) {
        Finish(*transfer.state, "Cannot start a transfer", {}, 0);
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Get checks the address it was given and would not see a redirect's target. A 302 therefore
    // comes back as a result with code 302 and no error.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which do not work well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // In seconds, for the whole transfer including the connection phase, which has its own limit
    // above.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reports are off by default; without this line OnProgress would not run and an abort
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 when no response arrived. It has to be read before the cleanup frees the handle.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    std::string error;
    // Tested first because libcurl reports the refused block as a general write error.
    if (transfer.tooLarge)
        error = "Body too large";
    else if (result != CURLE_OK)
        error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
    else if (status >= 400)
        error = "HTTP " + std::to_string(status);
    // The body is passed on even with an error, so the page sent with a 404 can be read beside
    // "HTTP 404".
    Finish(*transfer.state, std::move(error), std::move(transfer.body), status);
}

} // namespace

WebRequest::WebRequest(std::string url) : url_(std::move(url)), state_(std::make_shared<State>()) {}

WebRequest::~WebRequest()
{
    // Does not wait for the thread: the transfer ends at its next progress call and writes to the
    // state it still shares.
    state_->abort = true;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url)
{
    static std::once_flag curlInit;
    // Global setup has to be finished before a transfer thread uses libcurl, and call_once makes
    // concurrent first calls wait for it.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    EnsureDelivery();

    std::shared_ptr<WebRequest> request(new WebRequest(url));
    auto& state = *request->state_;
    {
        auto& registry = Pending();
        // The scope ends before any reading starts, so a slow file does not hold the registry
        // lock. Deliver leaves the entry in place until Finish has run.
        std::lock_guard lock(registry.mutex);
        registry.pending.push_back(request->state_);
    }
    if (StartsWith(url, "file://")) {
        ReadFile(state, url.substr(7));
    } else if (StartsWith(url, "https://") || (StartsWith(url, "http://") && IsLoopbackHost(HostOf(url)))) {
        std::thread(RunTransfer, request->state_, url).detach();
    } else if (StartsWith(url, "http://")) {
        Finish(state, "Plain http is only allowed to a loopback host: " + url, {}, 0);
    } else if (url.find("://") != std::string::npos) {
        Finish(state, "Unsupported address: " + url, {}, 0);
    } else if (url.empty()) {
        Finish(state, "Empty address", {}, 0);
    } else {
        // Without a scheme the text is taken as a file path.
        ReadFile(state, url);
    }
    return request;
}

bool WebRequest::isDone() const
{
    // Read without the lock, like the other accessors, because Deliver writes these fields at
    // frame begin. Call them from the main thread.
    return state_->done;
}

const std::string& WebRequest::error() const
{
    return state_->shownError;
}

const std::string& WebRequest::text() const
{
    // Empty until the result is delivered. The reference points into the state, so it must not be
    // used after the request is gone.
    return state_->shownBody;
}

int64_t WebRequest::responseCode() const
{
    return state_->shownCode;
}

} // namespace Engine
