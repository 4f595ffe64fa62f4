/*
 * Reaches the device's clipboard, notifications and channel id through a Java object, and takes
 * its answers back as JSON messages. Awake obtains the Java objects and registers the message
 * handlers, so it has to run before any call is sent. Outgoing calls pass through SendToJava,
 * except GetChannelID, which needs a return value. Incoming text enters at NotifyCallback, which
 * picks a handler by method name; a clipboard read thus starts in GetClipboard and ends in
 * OnGetClipboard.
 */
#include "platform/utility/AndroidUtility.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/android/JavaStandIn.h"
#include "engine/reflection/Type.h"
#include "platform/utility/JavaMessage.h"

#include <fmt/format.h>

namespace Corvane::Platform::Android {

namespace {

Engine::Ref<AndroidUtility>& Stored()
{
    static Engine::Ref<AndroidUtility> instance;
    return instance;
}

// Catches here, not in the caller, because on the UI thread path this runs inside the posted
// Runnable, after SendToJava may have returned.
void CallLogged(const Engine::AndroidJavaObject& target, const std::string& methodName, const Engine::JavaArgs& args)
{
    try {
        target.CallArgs(methodName, args);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("AndroidUtility " + methodName + " failed: " + e.what());
    }
}

} // namespace

ZANDREL_REFLECT(AndroidUtility, Engine::MonoBehaviour)
{
    setting("enableDebug", &AndroidUtility::enableDebug);
    method("NotifyCallback", &AndroidUtility::NotifyCallback);
}

Engine::Ref<AndroidUtility> AndroidUtility::Instance()
{
    auto& stored = Stored();
    // Awake may fill the same slot while the component is being added; the assignment then stores
    // the same utility again.
    if (!stored) stored = Engine::GameObject::Create("AndroidUtility")->AddComponent<AndroidUtility>();
    return stored;
}

void AndroidUtility::Awake()
{
    if (!Stored()) Stored() = Engine::Ref<AndroidUtility>(this);
    Engine::Debug::Log("Created AndroidUtility");
    // Without a device the utility object is one the Java side makes for "GetInstance".
    static const bool answered = [] {
        // The static initialiser runs once per process, so a second Awake does not register the
        // answer again. It must come before the GetInstance call below, which relies on it when
        // there is no device.
        Engine::JavaStandIn::SetDefaultAnswer(JavaClassName, "GetInstance", [](const Engine::JavaCall&) {
            return Engine::JavaStandIn::NewObject(JavaClassName);
        });
        return true;
    }();
    (void)answered;
    // The thread is attached first because JNI calls need an attached thread. The first failure
    // skips the remaining lines, leaving those members as they were, but the component still
    // finishes its setup.
    try {
        Engine::AndroidJNI::AttachCurrentThread();
        javaClass = Engine::AndroidJavaClass(JavaClassName);
        javaObject = javaClass.CallStatic<Engine::AndroidJavaObject>("GetInstance");
        mainActivity = Engine::AndroidJavaClass(Engine::AndroidJavaPlayer::ClassName)
                           .GetStatic<Engine::AndroidJavaObject>("currentActivity");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("AndroidUtility could not reach its Java class: ") + e.what());
    }
    // The key must equal the "method" value sent by the Java side. The handler captures this,
    // which works because the map belongs to the same object.
    messageHandlers["OnGetClipboard"] = [this](const std::string& text) { OnGetClipboard(text); };
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void AndroidUtility::SendToJava(const std::string& methodName, bool runOnUiThread, Engine::JavaArgs args)
{
    if (enableDebug) Engine::Debug::Log("AndroidUtility SendToJava " + methodName);
    if (!runOnUiThread) return CallLogged(javaObject, methodName, args);
    try {
        // The target, name and arguments are captured by value since the Runnable can run after
        // this function's parameters are gone. The catch below covers only the posting; errors of
        // the call itself are handled by CallLogged.
        mainActivity.Call("runOnUiThread",
                          Engine::AndroidJavaRunnable([target = javaObject, methodName, args = std::move(args)] {
                              CallLogged(target, methodName, args);
                          }));
    } catch (const std::exception& e) {
        Engine::Debug::LogError("AndroidUtility " + methodName + " failed: " + e.what());
    }
}

void AndroidUtility::SetClipboard(const std::string& text)
{
    SendToJava("SetClipboard", true, {ClipboardLabel, text});
}

void AndroidUtility::GetClipboard(std::function<void(const std::string&)> callback)
{
    // Stored before the request goes out, so that it is in place when the answer comes. There is
    // room for one callback: a second request before the answer replaces the first.
    getClipboardCallback = std::move(callback);
    SendToJava("GetClipboard", true, {});
}

std::string AndroidUtility::GetChannelID()
{
    try {
        // Called directly on the current thread, since a posted Runnable could not hand its result
        // back. A failure gives an empty string.
        return javaObject.Call<std::string>("GetChannelID");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("AndroidUtility GetChannelID failed: ") + e.what());
        return "";
    }
}

void AndroidUtility::ShowNotification(int32_t id, const std::string&, const std::string& title,
                                      const std::string& content, int64_t delaySecond, bool isRepeatDay)
{
    // Seconds become milliseconds in 64 bits: a delay of 90 is sent as 90000.
    const int64_t delay = delaySecond * 1000;
    const std::string bundle = Engine::Application::identifier();
    if (isRepeatDay) {
        // The arguments are matched by position, so their order and number must follow the Java
        // method. This form differs from the one below by the repeat interval after the second
        // content, one day or 86,400,000 ms.
        SendToJava("SetRepeatingNotification", true,
                   {id, delay, title, content, content, DayMilliseconds, 1, nullptr, 1, 1, "", SmallIcon,
                    NotificationColor, bundle, Channel, nullptr});
    } else {
        SendToJava("SetNotification", true,
                   {id, delay, title, content, content, 1, nullptr, 1, 1, "", SmallIcon, NotificationColor, bundle,
                    Channel, nullptr});
    }
}

void AndroidUtility::ClearAllNotification()
{
    SendToJava("ClearShowingNotifications", true, {});
}

void AndroidUtility::CancelNotificationItem(int32_t id)
{
    SendToJava("CancelPendingNotification", true, {id});
}

void AndroidUtility::NotifyCallback(const std::string& json)
{
    const auto message = JavaMessage::Parse(json);
    if (!message) {
        Engine::Debug::LogWarning("Malformed message from Java: " + json);
        return;
    }
    // The message {"method": "OnGetClipboard", "args": "hi"} ends up calling OnGetClipboard("hi").
    // A name without a handler falls through to the warning.
    if (auto it = messageHandlers.find(message->method); it != messageHandlers.end()) {
        it->second(message->args);
        return;
    }
    Engine::Debug::LogWarning(fmt::format("Unhandled message, method={0}, args={1}", message->method, message->args));
}

void AndroidUtility::OnGetClipboard(const std::string& text)
{
    // The member is emptied before the call, so the callback may itself call GetClipboard without
    // its new callback being wiped. The explicit nullptr is needed because a moved-from
    // std::function is left in an unspecified state. An answer with no request pending does
    // nothing.
    auto callback = std::move(getClipboardCallback);
    getClipboardCallback = nullptr;
    if (callback) callback(text);
}

} // namespace Corvane::Platform::Android
