/*
 * Holds the screen facts in one static ScreenState that getters read and setters overwrite.
 * SetResolution is the only setter that adjusts its input or touches a second field; the others
 * store the value as given.
 */
#include "engine/Screen.h"

namespace Engine {

namespace {
struct ScreenState {
    int32_t width = 1080;
    int32_t height = 1920;
    float dpi = 440.0f;
    Rect safeArea{0, 0, 1080, 1920};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool fullScreen = true;
    int32_t sleepTimeout = SleepTimeout::SystemSetting;
};
ScreenState& S()
{
    static ScreenState s;
    return s;
}
} // namespace

int32_t Screen::width()
{
    return S().width;
}
int32_t Screen::height()
{
    return S().height;
}
void Screen::SetResolution(int32_t w, int32_t h)
{
    auto& s = S();
    // Must be tested before the size changes. From 1080 x 1920 with a full safe area,
    // SetResolution(720, 1280) gives a 720 x 1280 safe area; a custom area is left alone.
    bool whole = s.safeArea == Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
    // Zero and negative sizes become 1, so both dimensions stay positive.
    s.width = w > 0 ? w : 1;
    s.height = h > 0 ? h : 1;
    if (whole) s.safeArea = Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}
float Screen::dpi()
{
    return S().dpi;
}
void Screen::SetDpi(float d)
{
    S().dpi = d;
}
Rect Screen::safeArea()
{
    return S().safeArea;
}
void Screen::SetSafeArea(Rect a)
{
    S().safeArea = a;
}
ScreenOrientation Screen::orientation()
{
    return S().orientation;
}
void Screen::SetOrientation(ScreenOrientation o)
{
    S().orientation = o;
}
bool Screen::fullScreen()
{
    return S().fullScreen;
}
void Screen::SetFullScreen(bool v)
{
    S().fullScreen = v;
}
int32_t Screen::sleepTimeout()
{
    return S().sleepTimeout;
}
void Screen::SetSleepTimeout(int32_t timeout)
{
    S().sleepTimeout = timeout;
}

void Screen::Reset()
{
    S() = ScreenState();
}

} // namespace Engine
