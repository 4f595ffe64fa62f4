#pragma once
// What the runner prints while a game runs: each screen state entered, each request to the game
// server and each reply it answers with ("screen state: …", "request: …", "reply: …").
#include <memory>

namespace Zandrel::App {

class RunTrace {
public:
    RunTrace();
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Zandrel::App
