#include "ui/audio/GameAudioContent.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "ui/audio/AudioName.h"
#include "ui/audio/GameAudioManager.h"

#include <nlohmann/json.hpp>

#include <map>

namespace {

using ClipMap = std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>>;

ClipMap ReadClips()
{
    ClipMap clips;
    const auto text = Engine::Resources::LoadText(GameAudioContent::ClipsPath);
    if (!text) {
        Engine::Debug::LogError(std::string("Audio clips: missing ") + GameAudioContent::ClipsPath);
        return clips;
    }
    try {
        const auto root = nlohmann::json::parse(*text);
        for (const auto& row : root.at("clips")) {
            const std::string name = row.at("name").get<std::string>();
            const auto& length = row.at("length");
            if (!length.is_number() || length.get<double>() < 0.0)
                throw std::invalid_argument("length of " + name + " must be a number of seconds");
            clips.emplace(name, std::make_shared<Engine::AudioClip>(name, length.get<float>()));
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Audio clips: ") + e.what());
        clips.clear();
    }
    return clips;
}

Engine::Ref<Engine::GameObject> BuildBaseAudio()
{
    auto root = Engine::GameObject::CreatePrefab("BaseAudio");
    auto source = root->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    return root;
}

Engine::Ref<Engine::GameObject> BuildManager()
{
    auto root = Engine::GameObject::CreatePrefab("GameAudioManager");
    const ClipMap clips = ReadClips();
    for (const std::string_view name : AudioName::All) {
        auto child = Engine::GameObject::CreatePrefab(std::string(name));
        child->transform().SetParent(&root->transform(), false);
        auto source = child->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        if (const auto clip = clips.find(name); clip != clips.end()) source->SetClip(clip->second);
    }
    auto manager = root->AddComponent<GameAudioManager>();
    manager->maxSfxVolume = 1.0f;
    manager->baseAudioTemplate = Engine::Resources::LoadPrefab(GameAudioContent::BaseAudioPrefabPath);
    return root;
}

} // namespace

std::shared_ptr<Engine::AudioClip> GameAudioContent::LoadClip(std::string_view name)
{
    const ClipMap clips = ReadClips();
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

void GameAudioContent::RegisterPrefabs()
{
    Engine::Resources::RegisterPrefab(BaseAudioPrefabPath, BuildBaseAudio);
    Engine::Resources::RegisterPrefab(ManagerPrefabPath, BuildManager);
}

Engine::Ref<Engine::GameObject> GameAudioContent::CreateManager()
{
    auto prefab = Engine::Resources::LoadPrefab(ManagerPrefabPath);
    if (!prefab) {
        RegisterPrefabs();
        prefab = Engine::Resources::LoadPrefab(ManagerPrefabPath);
    }
    if (!prefab) return {};
    auto copy = Engine::Object::Instantiate(prefab);
    copy->SetName("GameAudioManager");
    return copy;
}
