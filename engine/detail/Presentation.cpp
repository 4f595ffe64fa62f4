/*
 * Runs the three presentation steppers in one fixed order; the reset touches only the audio
 * listener's static switches.
 */
#include "engine/detail/Presentation.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"

namespace Engine::detail {

void StepPresentation()
{
    StepAnimators();
    StepParticleSystems();
    StepAudioSources();
}

void ResetPresentation()
{
    AudioListener::Reset();
}

} // namespace Engine::detail
