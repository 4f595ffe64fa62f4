#pragma once
// JavaStandIn: the device-less Java side behind AndroidJavaObject / AndroidJavaClass.
//
// Every call is recorded (class, object, member, kind, typed arguments) and logged as
// "Java: <call>" at Log level. Its answer comes from the fake Java side, looked up per class and
// member: a scripted answer (tests; cleared by Reset), else a default answer (installed once by the
// library that owns the Java class; kept across Reset), else the stand-in's own defaults:
//   - the player class's static "currentActivity" is the activity object;
//   - "runOnUiThread" on any object queues its Runnable to run a frame later on the main thread;
//   - a constructor gives a new object of its class; any other call gives null.
// An answer may throw AndroidJavaException (the caller sees the Java exception) and may send
// messages back to a named scene object (SendMessage), which arrive frames later.
//
//   JavaStandIn::SetReturn("com.example.AdManager", "hasRewardedVideo", false);
//   JavaStandIn::SetAnswer("com.example.AdManager", "showRewardedVideoAd", [](const JavaCall&) {
//       JavaStandIn::SendMessage("AdObject", "onRewardedVideoStarted", "", 1);
//       return JavaValue();
//   });
//   EXPECT_EQ(JavaStandIn::CallsTo("showRewardedVideoAd").size(), 1u);
//
// Messages and runnables due in a frame run at its PreUpdate phase, in the order they were sent.
// A message goes to the first active object of that name with GameObject::SendMessage and one text
// argument; with no such object it is logged as a warning and dropped. Main thread only.
#include "engine/android/AndroidJava.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct JavaCall {
    detail::JavaCallKind kind = detail::JavaCallKind::Call;
    JavaObjectId target; // id 0: a static member (or a constructor) of the class
    std::string member;
    JavaArgs args;

    bool IsStatic() const;
    // "CallStatic com.example.AdManager.setRepeatTime(int 120)",
    // "Call com.example.Utility#2.SetClipboard(string \"a\", string \"b\")",
    // "GetStatic org.zandrel.engine.EnginePlayer.currentActivity", "New com.example.Login()".
    std::string ToString() const;
};

class JavaStandIn {
public:
    using Answer = std::function<JavaValue(const JavaCall&)>;

    // Every call since the last Reset / ClearCalls, in order.
    static const std::vector<JavaCall>& Calls();
    // The calls of that member name (of any class), in order.
    static std::vector<JavaCall> CallsTo(std::string_view member);
    static std::vector<std::string> CallTexts();
    static void ClearCalls();

    // Scripted answers (cleared by Reset). An empty answer removes the script.
    static void SetAnswer(const std::string& className, const std::string& member, Answer answer);
    static void SetReturn(const std::string& className, const std::string& member, JavaValue value);
    // Makes calls of that member throw AndroidJavaException with the message.
    static void SetThrow(const std::string& className, const std::string& member, std::string message);
    // Default answers: installed once per process by the owner of the Java class; Reset keeps them
    // (an empty answer removes one).
    static void SetDefaultAnswer(const std::string& className, const std::string& member, Answer answer);

    // A message from the Java side to the scene object `objectName`, calling `method` with `text`,
    // delivered `framesLater` frames after the current one (at least 1).
    static void SendMessage(std::string objectName, std::string method, std::string text, int32_t framesLater = 1);
    // Messages and runnables still waiting.
    static size_t PendingCount();

    // A new object of the class (for answers that return one, a factory's "GetInstance" say).
    static JavaValue NewObject(const std::string& className);

    // How many times a thread was attached to the VM.
    static int32_t AttachedThreads();

    // Forgets calls, scripted answers, pending messages and runnables and live objects.
    static void Reset();

    // Internal: the bridge's entry point.
    static JavaValue Invoke(JavaCall call);
    static void NoteThreadAttached();
};

} // namespace Engine
