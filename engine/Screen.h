#pragma once
// Screen facts, settable (the runner and tests choose the device). Defaults: 1080 x 1920
// portrait, 440 dpi, safe area = the whole screen, the system's sleep time-out.
#include "engine/math/Rect.h"

#include <cstdint>

namespace Engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// Screen::sleepTimeout values besides a number of seconds.
struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

class Screen {
public:
    static int32_t width();
    static int32_t height();
    // Sets the size; the safe area follows when it was the whole screen.
    static void SetResolution(int32_t width, int32_t height);
    static float dpi();
    static void SetDpi(float dpi);
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    static bool fullScreen();
    static void SetFullScreen(bool v);
    // How long the device waits before the screen sleeps (SleepTimeout::SystemSetting by default).
    static int32_t sleepTimeout();
    static void SetSleepTimeout(int32_t timeout);
    static void Reset();
};

} // namespace Engine
