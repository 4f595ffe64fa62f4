#pragma once
// IAnalyticsService: where the game's analytics events go (the analytics manager installs itself
// here). An event is its name and its fields as labels. Until one is installed a no-op stands in.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Zandrel {

using AnalyticsFields = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // Sends the event record `eventName` with its fields (name, text value), in order.
    virtual void SendEvent(const std::string& eventName, const AnalyticsFields& fields) = 0;
    // A story level started, finished or failed (level id and score as decimal text).
    virtual void StartLevel(const std::string& /*level*/) {}
    virtual void FinishLevel(const std::string& /*level*/, const std::string& /*score*/) {}
    virtual void FailLevel(const std::string& /*level*/, const std::string& /*score*/) {}

    // The installed service, else the no-op one.
    static IAnalyticsService& Current();
    // Installs the service (null restores the no-op one).
    static void Install(std::shared_ptr<IAnalyticsService> service);
};

// Drops every event.
class NoAnalyticsService final : public IAnalyticsService {
public:
    void SendEvent(const std::string&, const AnalyticsFields&) override {}
};

} // namespace Corvane::Zandrel
