#pragma once
// The shipped sounds: the clip assets (Resources "Audio/AudioClips": {"clips": [{"name", "length"}]},
// lengths in seconds), which prefab files name by their name, and the audio manager's prefab
// "Audio/GameAudioManager" (a prefab file: one child per AudioName with an audio source holding its
// clip, maxSfxVolume 1, extra effect instances copied from "Audio/BaseAudio"). The main menu copies
// the manager prefab when GameAudioManager::Instance() finds none.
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
    // Lets prefab files name the shipped clips (Engine::PrefabJson::RegisterAssetType for AudioClip);
    // done at start-up, again harmless.
    static void RegisterClipForm();
    // A live copy of the manager prefab.
    static Engine::Ref<Engine::GameObject> CreateManager();
};
