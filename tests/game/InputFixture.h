#pragma once
// A bare scene for the touch input tests: the engine reset between cases, log lines collected,
// a screen of 100 dpi (1 pixel = 0.01 inch), frames stepped at a fixed real time.
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class InputFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.05f;

    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetDpi(100.0f);
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { logs.push_back(e); });
    }
    void TearDown() override
    {
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
        Engine::PlayerPrefs::DeleteAll();
    }

    static void Frames(int count = 1, float dt = Frame)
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

    size_t CountLogs(const std::string& message) const
    {
        size_t n = 0;
        for (const auto& e : logs) n += e.message == message;
        return n;
    }

    std::vector<Engine::LogEntry> logs;
    int sink = 0;
};
