/*
 * Gives each widget test a reset engine loop and a canvas to build under. A test adds rects with
 * AddRect, moves time on with Frames and searches the collected messages with Logged. TearDown
 * removes the log sink before it resets the loop again.
 */
#pragma once
// Widgets built in code under an overlay canvas on a 1000 x 500 screen; log lines collected;
// frames stepped by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestSupport.h"

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { logs.push_back(e.message); });
        Engine::Screen::SetResolution(1000, 500);
        auto go = Engine::GameObject::Create("Canvas");
        go->AddComponent<Engine::RectTransform>();
        canvas = go->AddComponent<Engine::Canvas>();
    }
    void TearDown() override
    {
        // The sink's handler captures this, so it has to go before the fixture does, or a later
        // log line would write into a destroyed vector.
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }
    void Frames(int n, float dt = 0.1f)
    {
        // Every step gets the same dt: with the default, Frames(5) covers 0.5 s.
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    // A rect of the given size at the centre of its parent (the canvas when none).
    Engine::Ref<Engine::RectTransform> AddRect(const std::string& name, Engine::Vector2 size,
                                               Engine::Transform* parent = nullptr, bool active = true)
    {
        auto go = Engine::GameObject::Create(name);
        // Switched off before the RectTransform is added, so the component joins an object that is
        // already inactive.
        if (!active) go->SetActive(false);
        auto rt = go->AddComponent<Engine::RectTransform>();
        rt->SetParent(parent ? parent : &canvas->transform(), false);
        rt->SetSizeDelta(size);
        return rt;
    }
    bool Logged(const std::string& text) const
    {
        // Matches any part of a message, case included, among the lines collected since SetUp.
        for (const auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    Engine::Ref<Engine::Canvas> canvas;
    std::vector<std::string> logs;
    int sink = 0;
};
