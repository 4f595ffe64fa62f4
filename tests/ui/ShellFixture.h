/*
 * Builds a fresh engine world for each test and supplies the parts of a menu to put together.
 * SetUp clears the engine, loads the panel animator, starts collecting log lines and creates the
 * canvas. A test then makes panels, groups them into states and passes both to MakeManager, which
 * activates the manager last. After that Frames moves time forward, and Siblings and Logged read
 * the outcome.
 */
#pragma once
// A small menu built in code: panels under one canvas, the shared panel animator, a ScreenManagerEx
// with its states; log lines collected; frames stepped at 0.1 s.
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TestSupport.h"
#include "ui/shell/CanvasSortingGroup.h"
#include "ui/shell/ScreenManagerEx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        panelController = Engine::AnimatorController::Load("UI/MenuPanel");
        // A failure here makes gtest skip the test body but still run TearDown, where sink then
        // has its initial 0.
        ASSERT_NE(panelController, nullptr);
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { logs.push_back(e.message); });
        canvas = Engine::GameObject::Create("Canvas");
    }
    void TearDown() override
    {
        // The sink's lambda holds this, so it has to go before the fixture object does.
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }

    // A panel under the canvas with a canvas of its own (sorting order -1 until someone sets it).
    Engine::Ref<Engine::GameObject> MakePanel(const std::string& name, bool animator = true, bool group = true,
                                              std::shared_ptr<const Engine::AnimatorController> controller = nullptr)
    {
        auto panel = Engine::GameObject::Create(name);
        panel->transform().SetParent(&canvas->transform(), false);
        panel->AddComponent<Engine::Canvas>()->SetSortingOrder(-1);
        if (animator) panel->AddComponent<Engine::Animator>(controller ? controller : panelController);
        if (group) panel->AddComponent<CanvasSortingGroup>();
        // Starts inactive, so a panel found active later has been opened since.
        panel->SetActive(false);
        return panel;
    }

    static std::shared_ptr<ScreenManagerEx::ScreenState> State(const std::string& name,
                                                               ScreenManagerEx::ScreenStateTag tag,
                                                               std::vector<Engine::Ref<Engine::GameObject>> panels)
    {
        auto s = std::make_shared<ScreenManagerEx::ScreenState>();
        s->name = name;
        s->tag = tag;
        // The order of the panels matters: it decides both drawing and sorting order when the
        // state is shown.
        s->panels = std::move(panels);
        return s;
    }

    // The manager on an object of its own, created with the given start state.
    Engine::Ref<ScreenManagerEx> MakeManager(std::vector<Engine::Ref<Engine::GameObject>> panels,
                                             std::vector<std::shared_ptr<ScreenManagerEx::ScreenState>> states,
                                             const std::string& start, bool debug = false)
    {
        auto go = Engine::GameObject::Create("ScreenManager");
        // The component is added while the object is inactive, so that its panels, states and
        // start state are in place when SetActive(true) starts it below.
        go->SetActive(false);
        auto m = go->AddComponent<ScreenManagerEx>();
        m->panels = std::move(panels);
        m->screenStates = std::move(states);
        m->startState = start;
        m->enableDebug = debug;
        go->SetActive(true);
        return m;
    }

    static void Frames(int n, float dt = 0.1f)
    {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }

    // The whole message must match; a part of it is not enough.
    bool Logged(const std::string& line) const
    {
        for (const auto& l : logs)
            if (l == line) return true;
        return false;
    }

    // The canvas's children by name, in drawing order.
    std::string Siblings() const
    {
        std::string out;
        // Inactive children are listed too, which lets tests see where a closed panel stands.
        for (int32_t i = 0; i < canvas->transform().childCount(); ++i) {
            if (!out.empty()) out += ' ';
            out += canvas->transform().GetChild(i).gameObject().name();
        }
        return out;
    }

    // Shared by the panels of a test; a test that needs other transitions edits a copy.
    std::shared_ptr<Engine::AnimatorController> panelController;
    Engine::Ref<Engine::GameObject> canvas;
    std::vector<std::string> logs;
    int sink = 0;
};
