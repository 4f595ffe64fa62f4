/*
 * Passes clipboard, channel id and notification calls on to the device utility, held in a Ref that
 * Utility() checks before each use. Server notifications take a longer path: the installed
 * Notifications object asks for SystemUtility::Instance() only when a call arrives, and a first
 * use builds the singleton. The version code is worked out from the application's version text
 * alone.
 */
#include "platform/utility/SystemUtility.h"

#include "engine/Application.h"
#include "platform/utility/AndroidUtility.h"

#include <charconv>
#include <limits>
#include <memory>
#include <vector>

namespace Corvane::Platform {

namespace {

// The server's notifications, forwarded to the utility when they are first used.
class Notifications final : public Zandrel::ILocalNotificationService {
public:
    void CancelNotification(int32_t id) override { SystemUtility::Instance().CancelNotification(id); }
    void ShowNotification(int32_t id, const std::string& appName, const std::string& title, const std::string& text,
                          int64_t delaySeconds, bool repeatDaily) override
    {
        SystemUtility::Instance().ShowNotification(id, appName, title, text, delaySeconds, repeatDaily);
    }
};

std::shared_ptr<Notifications>& Installed()
{
    static auto service = std::make_shared<Notifications>();
    return service;
}

} // namespace

SystemUtility& SystemUtility::Instance()
{
    static SystemUtility instance;
    return instance;
}

void SystemUtility::InstallNotificationService()
{
    auto& service = Installed();
    // The address check keeps repeated calls from installing the same object twice; another
    // service found there is replaced.
    if (&Zandrel::ILocalNotificationService::Current() != service.get())
        Zandrel::ILocalNotificationService::Install(service);
}

SystemUtility::SystemUtility() : systemUtility(Android::AndroidUtility::Instance())
{
    // Runs while Instance() is still building its static object, so the installing code must not
    // call Instance(); it hands over the separate Notifications object instead.
    InstallNotificationService();
}

ISystemUtility& SystemUtility::Utility()
{
    if (!systemUtility) systemUtility = Android::AndroidUtility::Instance();
    return *systemUtility;
}

void SystemUtility::SetClipboard(const std::string& text)
{
    Utility().SetClipboard(text);
}

void SystemUtility::GetClipboard(std::function<void(const std::string&)> callback)
{
    Utility().GetClipboard(std::move(callback));
}

std::string SystemUtility::GetChannelID()
{
    return Utility().GetChannelID();
}

void SystemUtility::RegisterForNotifications()
{
    Utility().RegisterForNotifications();
}

void SystemUtility::ShowNotification(int32_t id, const std::string& appName, const std::string& title,
                                     const std::string& content, int64_t delaySecond, bool isRepeatDay)
{
    Utility().ShowNotification(id, appName, title, content, delaySecond, isRepeatDay);
}

void SystemUtility::ClearAllNotification()
{
    Utility().ClearAllNotification();
}

void SystemUtility::CancelNotification(int32_t id)
{
    Utility().CancelNotificationItem(id);
}

int32_t SystemUtility::GetVersionCode()
{
    const std::string version = Engine::Application::version();
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        // The views point into version, which must stay unchanged while parts is in use. "1.2"
        // gives two parts and "1..3" an empty middle one; both end in 0.
        parts.emplace_back(std::string_view(version).substr(start, dot == std::string::npos ? dot : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (version.empty() || parts.size() != 3) return 0;
    // "1.2.3" becomes 10000 + 200 + 3 = 10203. The sum is 64-bit because one part may fill an
    // int32_t: "300000.0.0" reaches 3000000000, which the range check below turns into 0.
    constexpr int64_t scales[] = {10000, 100, 1};
    int64_t code = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        int32_t number = 0;
        const auto [end, error] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), number);
        // from_chars stops at the first character that is no digit, so "3b" reads as 3 without an
        // error; comparing end with the part's end rejects it.
        if (error != std::errc() || end != parts[i].data() + parts[i].size() || parts[i].empty()) return 0;
        code += number * scales[i];
    }
    if (code < std::numeric_limits<int32_t>::min() || code > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(code);
}

} // namespace Corvane::Platform
