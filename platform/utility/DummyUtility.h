#pragma once
// DummyUtility: a system utility that needs no device: the clipboard reads empty at once, the
// channel id is "Test", everything else does nothing.
#include "platform/utility/ISystemUtility.h"

namespace Corvane::Platform {

class DummyUtility final : public ISystemUtility {
public:
    void SetClipboard(const std::string&) override {}
    void GetClipboard(std::function<void(const std::string&)> callback) override
    {
        if (callback) callback("");
    }
    std::string GetChannelID() override { return "Test"; }
    void RegisterForNotifications() override {}
    void ShowNotification(int32_t, const std::string&, const std::string&, const std::string&, int64_t, bool) override
    {
    }
    void ClearAllNotification() override {}
    void CancelNotificationItem(int32_t) override {}
};

} // namespace Corvane::Platform
