/*
 * Keeps the pause flag and master volume in one function-local static, shared by every listener
 * and there even without one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/reflection/Type.h"

#include <algorithm>

namespace Engine {

namespace {
struct ListenerState {
    bool pause = false;
    float volume = 1.0f;
};
ListenerState& L()
{
    static ListenerState s;
    return s;
}
} // namespace

bool AudioListener::pause()
{
    return L().pause;
}
void AudioListener::SetPause(bool paused)
{
    L().pause = paused;
}
float AudioListener::volume()
{
    return L().volume;
}
void AudioListener::SetVolume(float volume)
{
    // Out-of-range values move to the nearest bound: 1.7 is kept as 1.
    L().volume = std::clamp(volume, 0.0f, 1.0f);
}
void AudioListener::Reset()
{
    L() = ListenerState{};
}

ZANDREL_REFLECT(AudioListener, Behaviour) {}

} // namespace Engine
