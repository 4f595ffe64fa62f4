#pragma once
// A tiny HTTP/1.1 server for tests, on 127.0.0.1 at a port the system chooses. Each connection gets
// one answer from the route table (by path, query left out), then is closed; an unknown path is
// answered 404. It serves from its own thread until destroyed.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace TestSupport {

class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return port; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    void Set(const std::string& path, Answer answer);
    int Requests() const { return requests.load(); }

private:
    void Serve();
    void AnswerOne(int client);

    int listener = -1;
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::mutex mutex;
    std::map<std::string, Answer> routes;
    std::thread thread;
};

} // namespace TestSupport
