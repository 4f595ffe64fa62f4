#pragma once
// A screen for binder tests: a view model with one property per bound value, a data context on
// the screen's root canvas bound to it, an event system, and helpers that add a binder with its
// widget on a child object. Binders start (and bind) at the first Step after they are added.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "databinding/RelayCommand.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Value.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace bindertest {

class ScreenModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ScreenModel)
    template <class T, class U> void Put(T& field, U&& value, const char* name)
    {
        ++writes[name];
        SetProperty(field, std::forward<U>(value), name);
    }
    int Writes(const std::string& name) const
    {
        auto it = writes.find(name);
        return it == writes.end() ? 0 : it->second;
    }

    float fill = 0.25f;
    std::string icon = "Coin";
    Engine::Color tint = Engine::Color(1, 0, 0, 1);
    bool on = true;
    float volume = 3.0f, volMin = 1.0f, volMax = 5.0f;
    float bar = 0.5f;
    Engine::Vector2 scroll = Engine::Vector2(0, 1);
    int32_t choice = 1;
    Engine::Value options;
    std::string name = "Ann";
    Engine::Value validator;
    Engine::Vector2 offsetMin = Engine::Vector2(1, 2), offsetMax = Engine::Vector2(-3, -4);
    Engine::Vector2 anchored = Engine::Vector2(10, 20), size = Engine::Vector2(300, 40);
    bool enabled = false;
    Engine::Value picked;
    int32_t level = 3;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> command;
    std::shared_ptr<Corvane::DataBinding::ICommand> interfaceCommand; // a command held by its interface
    Engine::Value text1, text2;
    Engine::Value rich;
    bool hold = false;
    Engine::Vector3 scale = Engine::Vector3(2, 3, 1);
    std::map<std::string, int> writes;
};

class BinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { log.push_back(e.message); });
        Engine::Screen::SetResolution(1000, 500);
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        model = std::make_shared<ScreenModel>();
        auto go = Engine::GameObject::Create("Screen");
        root = go->AddComponent<Engine::RectTransform>();
        canvas = go->AddComponent<Engine::Canvas>();
        context = go->AddComponent<Corvane::DataBinding::DataContext>();
        context->SetSource(Engine::Value(model));
    }
    void TearDown() override
    {
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }

    // A child of the screen (or of `parent`) with a rect transform of the given size at the centre.
    Engine::Ref<Engine::GameObject> Child(const std::string& name, Engine::Vector2 size = Engine::Vector2(100, 100),
                                          Engine::Transform* parent = nullptr)
    {
        auto go = Engine::GameObject::Create(name);
        auto rt = go->AddComponent<Engine::RectTransform>();
        rt->SetParent(parent ? parent : root.Get(), false);
        rt->SetSizeDelta(size);
        return go;
    }
    // Binder B on a new child that carries widget W; `setup` sets the binder's settings.
    template <class B, class W> Engine::Ref<B> Make(const std::string& name, const std::function<void(B&, W&)>& setup)
    {
        auto go = Child(name);
        auto widget = go->template AddComponent<W>();
        auto binder = go->template AddComponent<B>();
        setup(*binder, *widget);
        return binder;
    }
    void Frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) Engine::Step(1.0f / 60.0f);
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    int sink = 0;
    std::vector<std::string> log;
    std::shared_ptr<ScreenModel> model;
    Engine::Ref<Engine::RectTransform> root;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Corvane::DataBinding::DataContext> context;
};

} // namespace bindertest
