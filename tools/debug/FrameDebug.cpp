/*
 * Averages per-frame rates over an interval, writes the mean into an optional text, and registers
 * itself with the scene's graphic quality manager as the frame counter to read.
 */
#include "tools/debug/FrameDebug.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Text.h"
#include "level/render/GraphicQualityManager.h"

#include <fmt/format.h>

ZANDREL_REFLECT(FrameDebug, Engine::MonoBehaviour)
{
    setting("frame", &FrameDebug::frame);
    setting("updateInterval", &FrameDebug::updateInterval);
}

void FrameDebug::OnEnable()
{
    if (frame && !frame->gameObject().activeSelf()) frame->gameObject().SetActive(true);
}

void FrameDebug::Start()
{
    timeLeft = updateInterval;
    // The manager is a scene singleton that may be missing: look it up without asking for it.
    if (auto manager = Engine::Object::FindObjectOfType<GraphicQualityManager>())
        manager->frameCounter = Engine::Ref<IFrameCounter>(this);
}

void FrameDebug::Update()
{
    const float dt = Engine::Time::unscaledDeltaTime();
    timeLeft -= dt;
    // Adds this frame's own rate, so the result is a mean of rates: frames of 0.01 s and 0.03 s
    // give (100 + 33.3) / 2 = 66.7, not 50. A frame with zero dt adds nothing but is still
    // counted.
    if (dt > 0) accum += Engine::Time::timeScale() / dt;
    ++frames;
    if (timeLeft > 0) return;
    const float fps = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    if (frame) {
        frame->SetText(fmt::format("FPS: {0:.2f}", fps));
        // The bounds belong to the better colour: exactly 10 is yellow and exactly 30 is green.
        frame->SetColor(fps < 10 ? Engine::Color::red() : fps < 30 ? Engine::Color::yellow() : Engine::Color::green());
    }
    timeLeft = updateInterval;
    accum = 0;
    frames = 0;
}
