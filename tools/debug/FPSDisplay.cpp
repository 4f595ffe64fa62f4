/*
 * Counts Update calls and, once enough real time has gone by, divides them by the elapsed seconds;
 * OnGUI draws the latest result, which is 0 until the first interval ends.
 */
#include "tools/debug/FPSDisplay.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"

#include <fmt/format.h>

ZANDREL_REFLECT(FPSDisplay, Engine::GUIBehaviour)
{
    setting("m_UpdateShowDeltaTime", &FPSDisplay::m_UpdateShowDeltaTime);
}

void FPSDisplay::Awake()
{
    Engine::Object::DontDestroyOnLoad(&gameObject());
    lastTime = Engine::Time::realtimeSinceStartup();
}

void FPSDisplay::Update()
{
    ++frameCount;
    const float now = Engine::Time::realtimeSinceStartup();
    const float elapsed = now - lastTime;
    // The second test prevents a division by zero when the interval is set to 0. With 0.01 and
    // updates 4 ms apart, the third one passes at 12 ms: 3 / 0.012 = 250.
    if (elapsed >= m_UpdateShowDeltaTime && elapsed > 0) {
        fps = static_cast<float>(frameCount) / elapsed;
        frameCount = 0;
        lastTime = now;
    }
}

void FPSDisplay::OnGUI()
{
    Engine::GUI::Label(Engine::Rect(static_cast<float>(Engine::Screen::width()) / 2, 0, 100, 100),
                       "FPS: " + fmt::format("{}", fps));
}
