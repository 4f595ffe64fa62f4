// Engine frames of a loaded scene against the empty engine loop, and the allocations of each frame:
//
//   - an idle frame: 100 objects whose behaviours tick, each with routines that wait a frame, game
//     time, the end of the frame and the fixed step, events raised every frame to subscribed
//     listeners, frame callbacks, and the game server's host draining an empty request queue;
//   - the same frame with one request that changes the State document (queued before the frame,
//     run, saved and pushed inside it).
//
// The empty loop is Engine::Step with nothing loaded. The run is made of rounds (the engine reset,
// the empty loop timed, the scene built, its frames timed) and the ratio is taken round by round.
// Allocations are those of the main thread (the save worker's are its own). The goal for the idle
// frame is no allocation at all.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchGame.h"
#include "bench/BenchPairs.h"
#include "engine/EngineLoop.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MonoBehaviour.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "gamedata/model/State.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"

using namespace Corvane::Zandrel;
using namespace std::chrono_literals;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kObjects = 100;

long ticks = 0;

class Ticker : public Engine::MonoBehaviour {
public:
    Engine::Event<int> Ticked;
    int kind = 0;

protected:
    void Start() override
    {
        StartCoroutine(EveryFrame());
        StartCoroutine(EveryQuarterSecond());
        StartCoroutine(AtFrameEnd());
        if (kind % 3 == 0) StartCoroutine(AfterFixedStep());
    }
    void Update() override { Ticked.Raise(kind); }

private:
    Engine::Routine EveryFrame()
    {
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    }
    Engine::Routine EveryQuarterSecond()
    {
        for (;;) {
            ++ticks;
            co_yield Engine::WaitForSeconds(0.25f);
        }
    }
    Engine::Routine AtFrameEnd()
    {
        for (;;) {
            ++ticks;
            co_yield Engine::WaitForEndOfFrame();
        }
    }
    Engine::Routine AfterFixedStep()
    {
        for (;;) {
            ++ticks;
            co_yield Engine::WaitForFixedUpdate();
        }
    }
};

class Listener : public Engine::MonoBehaviour {
public:
    Engine::Ref<Ticker> source;

protected:
    void OnEnable() override
    {
        if (source) subscription = source->Ticked.Subscribe([](int k) { ticks += k; });
    }
    void OnDisable() override { subscription.Reset(); }

private:
    Engine::Subscription subscription;
};

// The server host, as the scene's server manager drives it.
class HostDriver : public Engine::MonoBehaviour {
public:
    LocalServer* host = nullptr;

protected:
    void Update() override
    {
        if (host) host->Update();
    }
};

void BuildScene(LocalServer& host, std::vector<Engine::Subscription>& callbacks)
{
    for (int i = 0; i < kObjects; ++i) {
        auto go = Engine::GameObject::Create("Ticker" + std::to_string(i));
        auto ticker = go->AddComponent<Ticker>();
        ticker->kind = i;
        for (int k = 0; k < 2; ++k) {
            auto child = Engine::GameObject::Create("Listener");
            child->SetActive(false);
            child->transform().SetParent(&go->transform(), false);
            child->AddComponent<Listener>()->source = ticker;
            child->SetActive(true);
        }
    }
    Engine::GameObject::Create("ServerManager")->AddComponent<HostDriver>()->host = &host;
    callbacks.push_back(Engine::AddFrameCallback(Engine::FramePhase::PreUpdate, [] { ++ticks; }));
    callbacks.push_back(Engine::AddFrameCallback(Engine::FramePhase::FrameEnd, [] { ++ticks; }));
}

struct Frames {
    double us = 0;
    long allocations = 0;
};

template <class Before> Frames TimeFrames(int count, Before&& before)
{
    std::vector<double> t;
    t.reserve(static_cast<size_t>(count));
    long allocations = 0;
    for (int i = 0; i < count; ++i) {
        before(i);
        const long a = BenchThreadAllocations;
        const double us = Bench::TimeUs([] { Engine::Step(kDt); });
        allocations += BenchThreadAllocations - a;
        t.push_back(us);
    }
    return {Bench::Median(t), allocations};
}

} // namespace

int main()
{
    const Bench::GameRun run("bench-frame");
    LocalServerService server(run.ServerOptions());
    LocalServer host(server.Session());
    host.Init();
    IServerService& requests = ClientService::Instance().ServerService();
    const uint32_t flags = server.GetState()->GameStorageFlagState();

    const int rounds = 7, frames = 600, requestFrames = 200;
    std::vector<double> idleRatio, requestRatio, emptyUs, idleUs, requestUs;
    long idleAllocations = 0, requestAllocations = 0, emptyAllocations = 0;
    for (int round = 0; round < rounds; ++round) {
        Engine::EngineLoop::Reset();
        for (int i = 0; i < 10; ++i) Engine::Step(kDt);
        const Frames empty = TimeFrames(frames, [](int) {});

        std::vector<Engine::Subscription> callbacks;
        BuildScene(host, callbacks);
        for (int i = 0; i < 30; ++i) Engine::Step(kDt); // starts, first routine steps, warm buffers
        const Frames idle = TimeFrames(frames, [](int) {});
        const Frames request = TimeFrames(
            requestFrames, [&](int i) { requests.SetGameStorageFlagState(flags ^ (i % 2 == 0 ? 1u << 24 : 0u)); });
        server.Database()->WaitForSaved(30s);

        emptyUs.push_back(empty.us);
        idleUs.push_back(idle.us);
        requestUs.push_back(request.us);
        idleRatio.push_back(idle.us / empty.us);
        requestRatio.push_back(request.us / empty.us);
        emptyAllocations += empty.allocations;
        idleAllocations += idle.allocations;
        requestAllocations += request.allocations;
        callbacks.clear();
    }
    std::printf("empty engine loop: %.2f us a frame, %.2f allocations a frame\n", Bench::Median(emptyUs),
                static_cast<double>(emptyAllocations) / (rounds * frames));
    std::printf("idle frame (%d objects, routines, events, host): %8.2f us  ratio %7.2fx the empty loop, %.2f "
                "allocations a frame (goal 0)\n",
                kObjects, Bench::Median(idleUs), Bench::Median(idleRatio),
                static_cast<double>(idleAllocations) / (rounds * frames));
    std::printf("frame with one State request:                  %8.2f us  ratio %7.2fx the empty loop, %.2f "
                "allocations a frame\n",
                Bench::Median(requestUs), Bench::Median(requestRatio),
                static_cast<double>(requestAllocations) / (rounds * requestFrames));
    std::printf("  the request's share: %.2f us a frame over the idle frame\n",
                Bench::Median(requestUs) - Bench::Median(idleUs));

    host.Shutdown();
    return ticks > 0 ? 0 : 1;
}
