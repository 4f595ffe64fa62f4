#pragma once
// A bare scene for component tests: the engine reset before and after each case, log lines
// collected (console output off), components made with their settings applied before Awake.
// Fixtures derive from it and add their frame time and their own state.
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { logs.push_back(e); });
    }
    void TearDown() override
    {
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }

    static void StepFrames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) Engine::Step(dt);
    }

    // A component on a new object, added while the object is inactive so that `configure` runs
    // before its Awake, as scene settings do.
    template <typename T, typename F> static Engine::Ref<T> Make(const std::string& name, F configure)
    {
        auto go = Engine::GameObject::Create(name);
        go->SetActive(false);
        auto component = go->AddComponent<T>();
        configure(*component);
        go->SetActive(true);
        return component;
    }
    template <typename T> static Engine::Ref<T> Make(const std::string& name)
    {
        return Make<T>(name, [](T&) {});
    }

    // How many collected lines say `message` (of any type, or of `type`).
    size_t CountLogs(const std::string& message) const
    {
        size_t n = 0;
        for (const auto& e : logs) n += e.message == message;
        return n;
    }
    size_t CountLogs(const std::string& message, Engine::LogType type) const
    {
        size_t n = 0;
        for (const auto& e : logs) n += e.message == message && e.type == type;
        return n;
    }

    std::vector<Engine::LogEntry> logs;
    int sink = 0;
};
