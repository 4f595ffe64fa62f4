#pragma once
// ILocalNotificationService: the device's local notifications (the system utility's part that the
// game server uses). The device layer installs its implementation; until then a no-op stands in.
//
//   ILocalNotificationService::Current().ShowNotification(111, app, app, text, 3600, true);
#include <cstdint>
#include <memory>
#include <string>

namespace Corvane::Zandrel {

class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;

    // Cancels the pending notification with that id (nothing when there is none).
    virtual void CancelNotification(int32_t id) = 0;
    // Schedules a notification delaySeconds from now; with repeatDaily it repeats every day.
    virtual void ShowNotification(int32_t id, const std::string& applicationName, const std::string& title,
                                  const std::string& text, int64_t delaySeconds, bool repeatDaily) = 0;

    // The installed service, else the no-op one.
    static ILocalNotificationService& Current();
    // Installs the service (null restores the no-op one).
    static void Install(std::shared_ptr<ILocalNotificationService> service);
};

// Does nothing.
class NoLocalNotificationService final : public ILocalNotificationService {
public:
    void CancelNotification(int32_t) override {}
    void ShowNotification(int32_t, const std::string&, const std::string&, const std::string&, int64_t, bool) override
    {
    }
};

} // namespace Corvane::Zandrel
