#pragma once
// Debug window that schedules the daily and the one-minute local notification through SystemUtility.
#include "engine/imgui/GUI.h"

#include <cstdint>
#include <string>

class NotificationTest : public Engine::Cloneable<NotificationTest, Engine::GUIBehaviour> {
public:
    ZANDREL_OBJECT(NotificationTest)
    static constexpr const char* Title = "Notification Test Debug";
    static constexpr const char* DailyCaption = "Notification Per Day 15:00";
    static constexpr const char* ElapseCaption = "Notification Elapse Time 60s";
    static constexpr const char* Content = "Hey,buddy,why don't you just take a relaxation,let's do something fun?";

    int32_t windowID = 3;
    Engine::Rect windowRect{10, 10, 500, 100};
    // The application's product name, shown as the notification's sender.
    std::string productName = "Zandrel";

    // Seconds from now to today's 15:00 local time, or tomorrow's once 15:00 has passed.
    static int64_t SecondsToNextDaily();
    void ScheduleDaily();
    void ScheduleElapse();

protected:
    void OnGUI() override;
};
