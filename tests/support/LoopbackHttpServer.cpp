/*
 * The constructor binds and listens before it starts the thread, so a client may connect as soon
 * as the object exists. Serve takes connections one at a time and hands each to AnswerOne, which
 * reads the request head, looks up the path and sends the answer. The test's thread and the
 * serving thread share the routes under the mutex, and the stop flag and request count as atomics.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace TestSupport {

LoopbackHttpServer::LoopbackHttpServer()
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 16) != 0)
        throw std::runtime_error("bind/listen failed");
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The thread must have ended before the listener is closed, since it still polls and accepts
    // on that descriptor.
    stopping = true;
    thread.join();
    ::close(listener);
}

std::string LoopbackHttpServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port);
}

void LoopbackHttpServer::Set(const std::string& path, Answer answer)
{
    std::lock_guard lock(mutex);
    routes[path] = std::move(answer);
}

void LoopbackHttpServer::Serve()
{
    while (!stopping) {
        pollfd p{listener, POLLIN, 0};
        // The wait is short so that the stop flag is looked at about every 20 ms even when nobody
        // connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        AnswerOne(client);
        ::close(client);
    }
}

void LoopbackHttpServer::AnswerOne(int client)
{
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the headers, which may arrive in several pieces; a body
    // is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, size_t(n));
    }
    ++requests;
    // "GET /path?query HTTP/1.1"
    const size_t start = request.find(' ') + 1;
    // For "GET /a?b=1 HTTP/1.1" start is 4 and end is 10, which gives "/a?b=1" and, with the query
    // cut, "/a".
    const size_t end = request.find(' ', start);
    std::string path = request.substr(start, end - start);
    path = path.substr(0, path.find('?'));
    Answer answer{404, "not found"};
    {
        std::lock_guard lock(mutex);
        // The answer is copied so that the lock is not held while sending, and Set may replace the
        // route meanwhile.
        if (auto it = routes.find(path); it != routes.end()) answer = it->second;
    }
    const std::string response = "HTTP/1.1 " + std::to_string(answer.status) +
                                 " Status\r\nContent-Length: " + std::to_string(answer.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + answer.body;
    size_t sent = 0;
    while (sent < response.size()) {
        // A client that has hung up must give an error here, not a SIGPIPE that would end the test
        // process.
        const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

} // namespace TestSupport
