/*
 * Checks that a raise respects subscriptions released while it runs, that a subscription may
 * outlive its event, and that captured log lines keep braces as text. Handlers record their calls
 * in locals, which are compared after the raises.
 */
#include <gtest/gtest.h>

#include "engine/Event.h"
#include "engine/Log.h"

using namespace Engine;

TEST(Event, HandlersRemovedWhileRaisingAreNotCalled)
{
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of a, whose handler captures it by reference; it stays empty until the
    // assignment below.
    Subscription b;
    auto a = ev.Subscribe([&](int v) {
        calls.push_back(std::string("a").append(std::to_string(v)));
        b.Reset(); // removes the next handler during the raise
    });
    b = ev.Subscribe([&](int v) { calls.push_back(std::string("b").append(std::to_string(v))); });
    Subscription c = ev.Subscribe([&](int v) {
        calls.push_back(std::string("c").append(std::to_string(v)));
        c.Reset(); // removes itself
    });
    ev.Raise(1);
    // Only a is still subscribed here, and its handler resets b a second time.
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2"}));
}

TEST(Event, ReleasedSubscriptionAndDeadEventAreSafe)
{
    int n = 0;
    Subscription keep;
    {
        Event<> ev;
        {
            auto s = ev.Subscribe([&] { ++n; });
            ev.Raise();
        }
        ev.Raise();
        keep = ev.Subscribe([&] { ++n; });
        EXPECT_TRUE(keep.Active());
    }
    EXPECT_FALSE(keep.Active());
    keep.Reset(); // the event is gone: nothing happens
    // Only the first Raise counted: s had left its scope before the second.
    EXPECT_EQ(n, 1);
}

TEST(Log, CaptureReadsLinesAsData)
{
    LogCapture cap;
    Debug::SetConsoleOutput(false);
    Debug::LogWarning("odd {0} braces {");
    Debug::LogError("bad");
    EXPECT_TRUE(cap.Contains("odd {0} braces {"));
    EXPECT_EQ(cap.CountOf(LogType::Error), 1u);
    Debug::SetConsoleOutput(true);
}
