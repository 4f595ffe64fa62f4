#pragma once
// SystemUtility: the process-wide front of the system utility (the device's AndroidUtility, taken
// again when its object is gone). It is also the game server's local-notification service:
// InstallNotificationService (or the first use of Instance) installs it there.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "platform/ILocalNotificationService.h"

namespace Corvane::Platform {

class ISystemUtility;
namespace Android {
class AndroidUtility;
}

class SystemUtility final : public Zandrel::ILocalNotificationService {
public:
    static SystemUtility& Instance();
    // Makes the server's notifications go to SystemUtility (made on their first use).
    static void InstallNotificationService();

    void SetClipboard(const std::string& text);
    void GetClipboard(std::function<void(const std::string&)> callback);
    std::string GetChannelID();
    void RegisterForNotifications();
    void ShowNotification(int32_t id, const std::string& appName, const std::string& title, const std::string& content,
                          int64_t delaySecond, bool isRepeatDay) override;
    void ClearAllNotification();
    void CancelNotification(int32_t id) override;

    // The application's version "a.b.c" as a * 10000 + b * 100 + c; 0 for any other form.
    static int32_t GetVersionCode();

private:
    SystemUtility();
    ISystemUtility& Utility();

    Engine::Ref<Android::AndroidUtility> systemUtility;
};

} // namespace Corvane::Platform
