/*
 * Runs start-up steps against a screen manager and checks which menu states they push and at what
 * time. The ChangeMenuTask components reach their shared ChangeMenuTaskController through owner,
 * and its actions pair a delay with a state name. The object is kept inactive until these fields
 * are filled, because activation already works on them. After that the test plays the part of the
 * start-up chain, starting a task once the one before it reports done.
 */
#include "ui/shell/ChangeMenuTask.h"
#include "engine/Time.h"
#include "tests/ui/ShellFixture.h"
#include "ui/shell/ChangeMenuTaskController.h"

namespace {
using Tag = ScreenManagerEx::ScreenStateTag;

class ChangeMenuTaskTest : public ShellFixture {};

TEST_F(ChangeMenuTaskTest, StepsPushOnTheScheduleOfTheActions)
{
    auto logo = MakePanel("Logo", false, false);
    auto m = MakeManager({},
                         {State("Boot", Tag::Storable, {}), State("One", Tag::Storable, {}),
                          State("Two", Tag::Storable, {}), State("Three", Tag::Storable, {})},
                         "Boot");
    std::vector<std::pair<std::string, float>> pushes;
    m->PushMenuCallBack.Add([&](const std::string& s) { pushes.emplace_back(s, Engine::Time::time()); });

    auto go = Engine::GameObject::Create("Startup");
    go->SetActive(false);
    auto controller = go->AddComponent<ChangeMenuTaskController>();
    controller->actions = {{1.0f, "One"}, {2.0f, "Two"}, {0.5f, "Three"}};
    controller->nimraLogo = logo;
    std::vector<Engine::Ref<ChangeMenuTask>> tasks;
    for (int i = 0; i < 4; ++i) {
        tasks.push_back(go->AddComponent<ChangeMenuTask>());
        tasks.back()->owner = controller;
    }
    go->SetActive(true);
    EXPECT_TRUE(logo->activeSelf());
    // Activation turns the delays into running totals: 1, then 1 + 2 = 3, then 3 + 0.5 = 3.5.
    EXPECT_FLOAT_EQ(controller->actions[2].time, 3.5f);

    // The start-up chain: the next step starts as soon as the current one is done.
    size_t current = 0;
    tasks[0]->StartTask();
    // Sixty frames of 0.1 s give 6 s, enough for the 3.5 s schedule, and they end the loop if a
    // step never finishes.
    for (int frame = 0; frame < 60 && !(current == 3 && tasks[3]->IsDone()); ++frame) {
        Engine::Step(0.1f);
        if (tasks[current]->IsDone() && current + 1 < tasks.size()) tasks[++current]->StartTask();
    }
    ASSERT_TRUE(tasks[3]->IsDone());
    ASSERT_EQ(pushes.size(), 3u); // the fourth step pushed nothing
    EXPECT_EQ(pushes[0].first, "One");
    EXPECT_EQ(pushes[1].first, "Two");
    EXPECT_EQ(pushes[2].first, "Three");
    EXPECT_NEAR(pushes[0].second, 0.0f, 1e-4);
    // A push falls at the sum of the delays before it: 0, 1, then 1 + 2 = 3. The tolerance is one
    // frame plus rounding.
    EXPECT_NEAR(pushes[1].second, 1.0f, 0.1001f);
    EXPECT_NEAR(pushes[2].second, 3.0f, 0.1001f);
    EXPECT_EQ(m->GetPeekStateName(), "Three");
    for (const auto& t : tasks) EXPECT_EQ(t->Progress(), 0.0f);
}

TEST_F(ChangeMenuTaskTest, UnknownStateStillFinishesTheStep)
{
    auto m = MakeManager({}, {State("Boot", Tag::Storable, {})}, "Boot");
    auto go = Engine::GameObject::Create("Startup");
    go->SetActive(false);
    auto controller = go->AddComponent<ChangeMenuTaskController>();
    controller->actions = {{1.0f, "Nope"}};
    auto task = go->AddComponent<ChangeMenuTask>();
    task->owner = controller;
    go->SetActive(true);
    task->StartTask();
    // No frame is stepped after StartTask, so the step with the unknown name is done at once and
    // cannot block the chain.
    EXPECT_TRUE(task->IsDone());
    EXPECT_TRUE(Logged("Invalid state name Nope"));
    EXPECT_EQ(m->GetPeekStateName(), "Nope");
}
} // namespace
