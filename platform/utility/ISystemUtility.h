#pragma once
// ISystemUtility: the device's clipboard, channel id and local notifications.
#include <cstdint>
#include <functional>
#include <string>

namespace Corvane::Platform {

class ISystemUtility {
public:
    virtual ~ISystemUtility() = default;
    virtual void SetClipboard(const std::string& text) = 0;
    // The callback receives the clipboard's text later.
    virtual void GetClipboard(std::function<void(const std::string&)> callback) = 0;
    virtual std::string GetChannelID() = 0;
    virtual void RegisterForNotifications() = 0;
    virtual void ShowNotification(int32_t id, const std::string& appName, const std::string& title,
                                  const std::string& content, int64_t delaySecond, bool isRepeatDay) = 0;
    virtual void ClearAllNotification() = 0;
    virtual void CancelNotificationItem(int32_t id) = 0;
};

} // namespace Corvane::Platform
