#pragma once
// ParticlePlayer: the game's play and stop helpers for effects. Playing an effect whose object is
// already active first sends that object the message "Init" (components that answer it reset
// themselves; none has to), then shows it and starts it afresh. Stopping stops and clears it and
// hides its object. The smooth forms hand the effect to its ParticleSmoothStop. Every helper
// ignores a missing effect.
#include "engine/Ref.h"

namespace Engine {
class GameObject;
class ParticleSystem;
} // namespace Engine

class ParticlePlayer {
public:
    static constexpr const char* InitMessage = "Init";

    // "Init" when active, activate, clear, play.
    static void PlayFx(const Engine::Ref<Engine::ParticleSystem>& fx);
    // "Init" when active, activate, play the object's particle system if it has one (no clear).
    static void PlayFx(const Engine::Ref<Engine::GameObject>& fx);
    // Stop and clear, deactivate.
    static void StopFx(const Engine::Ref<Engine::ParticleSystem>& fx);
    // Stop and clear the object's particle system if it has one, deactivate.
    static void StopFx(const Engine::Ref<Engine::GameObject>& fx);
    // "Init" when active, then ParticleSmoothStop::Play on the effect's object.
    static void PlaySmoothFx(const Engine::Ref<Engine::ParticleSystem>& fx);
    // ParticleSmoothStop::Stop on the effect's object.
    static void StopSmoothFx(const Engine::Ref<Engine::ParticleSystem>& fx);
};
