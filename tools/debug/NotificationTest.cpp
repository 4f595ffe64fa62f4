/*
 * Offers two buttons that schedule local notifications, one aimed at a time of day and one at a
 * fixed delay; both pass SystemUtility a delay in seconds.
 */
#include "tools/debug/NotificationTest.h"

#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "engine/reflection/Type.h"
#include "platform/utility/SystemUtility.h"

ZANDREL_REFLECT(NotificationTest, Engine::GUIBehaviour)
{
    setting("windowID", &NotificationTest::windowID);
    setting("productName", &NotificationTest::productName);
}

int64_t NotificationTest::SecondsToNextDaily()
{
    const Engine::DateTime now = Engine::DateTime::Now();
    Engine::DateTime target = Engine::DateTime::Today().AddHours(15);
    // At 14:00 the target is an hour ahead, giving 3600; at 16:00 it moves to tomorrow, giving 23
    // hours or 82800. At exactly 15:00 it stays today and the result is 0. Fractions of a second
    // are cut off.
    if (target < now) target = target.AddDays(1);
    return static_cast<int64_t>((target - now).TotalSeconds());
}

void NotificationTest::ScheduleDaily()
{
    auto& utility = Corvane::Platform::SystemUtility::Instance();
    // Cancels id 1 before using it again, so that pressing the button twice does not leave the
    // earlier schedule beside the new one.
    utility.CancelNotification(1);
    utility.ShowNotification(1, productName, "NotificationPerDay", Content, SecondsToNextDaily(), true);
}

void NotificationTest::ScheduleElapse()
{
    // Id 11 differs from the daily notification's 1, so cancelling that one does not touch this.
    Corvane::Platform::SystemUtility::Instance().ShowNotification(11, productName, "NotificationElapseTime", Content,
                                                                  60, false);
}

void NotificationTest::OnGUI()
{
    windowRect = Engine::GUI::Window(
        windowID, windowRect,
        [this](int32_t) {
            if (Engine::GUILayout::Button(DailyCaption, 300, 100)) ScheduleDaily();
            if (Engine::GUILayout::Button(ElapseCaption, 300, 100)) ScheduleElapse();
            Engine::GUI::DragWindow();
        },
        Title);
}
