#pragma once
// AndroidUtility: the system utility of the device, over the game's Java class
// "com.vorizurezev.minigame.common.AndroidUtility". Calls go through SendToJava, posted to the
// Android UI thread (all but GetChannelID); a Java exception is logged and dropped. The Java side
// answers with engine messages to the object "AndroidUtility" calling NotifyCallback(json).
#include <functional>
#include <map>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/android/AndroidJava.h"
#include "platform/utility/ISystemUtility.h"

namespace Corvane::Platform::Android {

class AndroidUtility : public Engine::Cloneable<AndroidUtility, Engine::MonoBehaviour>, public ISystemUtility {
public:
    ZANDREL_OBJECT(AndroidUtility)

    static constexpr const char* JavaClassName = "com.vorizurezev.minigame.common.AndroidUtility";
    static constexpr const char* ClipboardLabel = "QZMiniGame";
    static constexpr const char* SmallIcon = "notify_icon_small";
    static constexpr const char* Channel = "default";
    static constexpr int32_t NotificationColor = 128 * 65536 + 51 * 256 + 44;
    static constexpr int64_t DayMilliseconds = 86'400'000;

    // The live utility; when there is none, a new object "AndroidUtility" with it.
    static Engine::Ref<AndroidUtility> Instance();

    void SetClipboard(const std::string& text) override;
    void GetClipboard(std::function<void(const std::string&)> callback) override;
    std::string GetChannelID() override;
    void RegisterForNotifications() override {}
    void ShowNotification(int32_t id, const std::string& appName, const std::string& title, const std::string& content,
                          int64_t delaySecond, bool isRepeatDay) override;
    void ClearAllNotification() override;
    void CancelNotificationItem(int32_t id) override;

    // Calls methodName on the Java utility object: on the UI thread (a Runnable handed to the
    // activity's "runOnUiThread") or at once.
    void SendToJava(const std::string& methodName, bool runOnUiThread, Engine::JavaArgs args);
    // A message from the Java side: {"method": ..., "args": ...}. Malformed text is logged and dropped.
    void NotifyCallback(const std::string& json);

    bool enableDebug = true;

protected:
    void Awake() override;

private:
    void OnGetClipboard(const std::string& text);

    Engine::AndroidJavaClass javaClass;
    Engine::AndroidJavaObject javaObject;
    Engine::AndroidJavaObject mainActivity;
    std::function<void(const std::string&)> getClipboardCallback;
    std::map<std::string, std::function<void(const std::string&)>> messageHandlers;
};

} // namespace Corvane::Platform::Android
