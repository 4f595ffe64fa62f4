/*
 * Checks the scripted substitute for the Java side. Calls made through AndroidJavaClass and
 * AndroidJavaObject are recorded with typed arguments, answered from scripts or defaults, and may
 * send messages back to game objects in later frames. A test sets up answers, makes the call, then
 * reads the record or steps frames to let messages arrive. The substitute is reached through
 * static functions, so a default answer set in one test has to be taken away again by that test.
 */
#include "engine/android/JavaStandIn.h"
#include "EngineTestFixture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/android/AndroidJava.h"
#include "engine/reflection/Type.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Target for messages from Java; it notes the frame in which each one arrived, so "first@1" means
// the text "first" in frame 1.
struct JavaReceiver : MonoBehaviour {
    ZANDREL_OBJECT(JavaReceiver)
    std::vector<std::string> got;
    void OnAnswer(const std::string& text) { got.push_back(text + "@" + std::to_string(Time::frameCount())); }
    void OnPing() { got.push_back("ping@" + std::to_string(Time::frameCount())); }
};

} // namespace

ZANDREL_REFLECT(JavaReceiver, Engine::MonoBehaviour)
{
    // SendMessage names its target method by string, and these registered names are what that
    // string can match.
    method("OnAnswer", &JavaReceiver::OnAnswer);
    method("OnPing", &JavaReceiver::OnPing);
}

using JavaStandInTest = EngineFixture;

TEST_F(JavaStandInTest, RecordsEachCallWithItsTypedArguments)
{
    AndroidJavaClass plugin("com.example.Plugin");
    // The C++ type picks the Java type: a plain 5 is recorded as int, int64_t as long, 2.5 as
    // double and 1.5f as float.
    plugin.CallStatic("take", 5, int64_t{90000}, 2.5, 1.5f, "text", nullptr, std::vector<int64_t>{0, 20}, true);
    AndroidJavaObject made("com.example.Made", 7);
    made.Call("run");
    auto activity = AndroidJavaClass(AndroidJavaPlayer::ClassName).GetStatic<AndroidJavaObject>("currentActivity");

    EXPECT_EQ(JavaStandIn::CallTexts(),
              (std::vector<std::string>{
                  "CallStatic com.example.Plugin.take(int 5, long 90000, double 2.5, float 1.5, string \"text\", null, "
                  "long[] [0, 20], boolean true)",
                  "New com.example.Made(int 7)", "Call com.example.Made#1.run()",
                  "GetStatic org.zandrel.engine.EnginePlayer.currentActivity"}));
    EXPECT_EQ(activity.className(), AndroidJavaPlayer::ActivityClassName);
    const auto take = JavaStandIn::CallsTo("take");
    ASSERT_EQ(take.size(), 1u);
    EXPECT_TRUE(take[0].IsStatic());
    EXPECT_EQ(take[0].args[1].kind(), JavaValue::Kind::Long);
}

TEST_F(JavaStandInTest, AnswersFromScriptsThenDefaultsAndThrowsWhenTold)
{
    AndroidJavaClass plugin("com.example.Plugin");
    EXPECT_FALSE(plugin.CallStatic<bool>("ready"));
    JavaStandIn::SetDefaultAnswer("com.example.Plugin", "ready", [](const JavaCall&) { return JavaValue(true); });
    EXPECT_TRUE(plugin.CallStatic<bool>("ready"));
    // A scripted return wins over the default answer, so the result turns from true to false.
    JavaStandIn::SetReturn("com.example.Plugin", "ready", false);
    EXPECT_FALSE(plugin.CallStatic<bool>("ready"));
    JavaStandIn::SetReturn("com.example.Plugin", "name", "abc");
    EXPECT_EQ(plugin.CallStatic<std::string>("name"), "abc");
    JavaStandIn::SetThrow("com.example.Plugin", "boom", "java.lang.IllegalStateException");
    EXPECT_THROW(plugin.CallStatic("boom"), AndroidJavaException);
    // A default-constructed object refers to no Java object, and calling it throws instead of
    // doing nothing.
    EXPECT_THROW(AndroidJavaObject().Call("anything"), AndroidJavaException);

    JavaStandIn::Reset(); // scripts go, defaults stay
    EXPECT_TRUE(plugin.CallStatic<bool>("ready"));
    // Reset keeps defaults, so this one is removed by hand or it would still answer "ready" later.
    JavaStandIn::SetDefaultAnswer("com.example.Plugin", "ready", nullptr);
}

TEST_F(JavaStandInTest, MessagesAndRunnablesArriveFramesLaterOnTheMainThread)
{
    auto receiver = GameObject::Create("Receiver")->AddComponent<JavaReceiver>();
    // The last SendMessage argument is the delay in frames: sent in frame 0, a delay of 1 arrives
    // in frame 1 and a delay of 2 in frame 2.
    JavaStandIn::SetAnswer("com.example.Plugin", "show", [](const JavaCall&) {
        JavaStandIn::SendMessage("Receiver", "OnAnswer", "first", 1);
        JavaStandIn::SendMessage("Receiver", "OnPing", "", 2);
        JavaStandIn::SendMessage("Missing", "OnAnswer", "lost", 1);
        return JavaValue();
    });
    LogCapture log;
    AndroidJavaClass("com.example.Plugin").CallStatic("show");
    int ran = 0;
    auto activity = AndroidJavaClass(AndroidJavaPlayer::ClassName).GetStatic<AndroidJavaObject>("currentActivity");
    activity.Call("runOnUiThread", AndroidJavaRunnable([&] { ran = Time::frameCount(); }));
    // Neither messages nor the runnable may run inside the call that posts them.
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(ran, 0);

    // Three frames are one more than the longest delay, so a message delivered twice would show up
    // too.
    Step(0.016f);
    Step(0.016f);
    Step(0.016f);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"first@1", "ping@2"}));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("Java message OnAnswer dropped: object Missing not found"));

    // Resetting the engine must drop a message still waiting, or it would reach objects made
    // afterwards.
    JavaStandIn::SendMessage("Receiver", "OnAnswer", "stale", 1);
    EngineLoop::Reset();
    EXPECT_EQ(JavaStandIn::PendingCount(), 0u);
}
