#pragma once
// AudioListener: the ear of the scene. Its static switches act on every source: `pause` holds all
// playback time (sources keep isPlaying), `volume` is the master volume (kept, never applied).
// EngineLoop::Reset puts them back (not paused, volume 1).
#include "engine/Component.h"

namespace Engine {

class AudioListener : public Cloneable<AudioListener, Behaviour> {
public:
    ZANDREL_OBJECT(AudioListener)
    static bool pause();
    static void SetPause(bool paused);
    // 0..1.
    static float volume();
    static void SetVolume(float volume);
    static void Reset();
};

} // namespace Engine
