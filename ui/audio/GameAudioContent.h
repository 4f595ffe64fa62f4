#pragma once
// The shipped sounds: the clip assets (Resources "Audio/AudioClips": {"clips": [{"name", "length"}]},
// lengths in seconds) and the prefab recipes of the audio manager: "Audio/GameAudioManager" (one
// child per AudioName with an audio source holding its clip, maxSfxVolume 1) and
// "Audio/BaseAudio" (the template of extra effect instances). The main menu copies the manager
// prefab when GameAudioManager::Instance() finds none.
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
class GameObject;
} // namespace Engine

class GameAudioContent {
public:
    static constexpr const char* ClipsPath = "Audio/AudioClips";
    static constexpr const char* ManagerPrefabPath = "Audio/GameAudioManager";
    static constexpr const char* BaseAudioPrefabPath = "Audio/BaseAudio";

    // The named clip of the shipped list; null when the list lacks it (a missing or malformed list
    // is logged "Audio clips: {why}").
    static std::shared_ptr<Engine::AudioClip> LoadClip(std::string_view name);
    // Registers the two prefab recipes with Engine::Resources.
    static void RegisterPrefabs();
    // A live copy of the manager prefab (registering the recipes first when needed).
    static Engine::Ref<Engine::GameObject> CreateManager();
};
