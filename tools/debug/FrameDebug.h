#pragma once
// Frame rate written into a text once per interval of unscaled time, coloured by how low it is. The
// rate is time scale over frame time, so a paused game reads 0.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "level/render/IFrameCounter.h"

class FrameDebug : public Engine::Cloneable<FrameDebug, Engine::MonoBehaviour>, public IFrameCounter {
public:
    ZANDREL_OBJECT(FrameDebug)
    Engine::Ref<Engine::Text> frame;
    float updateInterval = 0.5f;

    int32_t Frames() const override { return frames; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float accum = 0;
    int32_t frames = 0;
    float timeLeft = 0;
};
