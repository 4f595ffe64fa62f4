/*
 * Reads the list of shipped clips from a JSON resource and makes the audio manager object from its
 * prefab. The list is parsed afresh on each lookup, with no cache. LoadClip logs a bad list and
 * returns null, while the prefab reader's lookup lets the error through. The clip form has to be
 * registered before a prefab that names clips is loaded.
 */
#include "ui/audio/GameAudioContent.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflection/Type.h"

#include <nlohmann/json.hpp>

#include <map>

namespace {

using ClipMap = std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>>;

// The shipped list; throws std::runtime_error naming what is wrong with it.
ClipMap ParseClips()
{
    ClipMap clips;
    const auto text = Engine::Resources::LoadText(GameAudioContent::ClipsPath);
    if (!text) throw std::runtime_error(std::string("missing ") + GameAudioContent::ClipsPath);
    try {
        const auto root = nlohmann::json::parse(*text);
        for (const auto& row : root.at("clips")) {
            const std::string name = row.at("name").get<std::string>();
            const auto& length = row.at("length");
            // The type is tested before the value is read, so a text or a negative length is
            // reported with the clip's name.
            if (!length.is_number() || length.get<double>() < 0.0)
                throw std::invalid_argument("length of " + name + " must be a number of seconds");
            // emplace keeps the first row when a name occurs twice.
            clips.emplace(name, std::make_shared<Engine::AudioClip>(name, length.get<float>()));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(e.what());
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(e.what());
    }
    return clips;
}

ClipMap ReadClips()
{
    try {
        return ParseClips();
    } catch (const std::exception& e) {
        // A broken list is treated as an empty one after logging, so the lookup simply finds
        // nothing.
        Engine::Debug::LogError(std::string("Audio clips: ") + e.what());
        return {};
    }
}

} // namespace

std::shared_ptr<Engine::AudioClip> GameAudioContent::LoadClip(std::string_view name)
{
    const ClipMap clips = ReadClips();
    const auto found = clips.find(name);
    // The shared pointer keeps the clip alive after the local map is gone. Two calls for one name
    // give two separate clip objects.
    return found == clips.end() ? nullptr : found->second;
}

void GameAudioContent::RegisterClipForm()
{
    Engine::PrefabJson::RegisterAssetType(
        Engine::Type::Of<Engine::AudioClip>(),
        [](const std::string& name) {
            const ClipMap clips = ParseClips();
            const auto found = clips.find(name);
            return found == clips.end() ? Engine::Value() : Engine::Value::From(found->second);
        },
        [](const Engine::Value& value) -> std::optional<std::string> {
            auto clip = value.To<std::shared_ptr<Engine::AudioClip>>();
            // The first test covers a value that is not a clip, the second a clip reference that
            // is null.
            if (!clip || !*clip) return std::nullopt;
            return (*clip)->name();
        });
}

namespace {
// The comma expression runs the registration while this constant is initialised and yields true as
// its value.
[[maybe_unused]] const bool clipFormRegistered = (GameAudioContent::RegisterClipForm(), true);
} // namespace

Engine::Ref<Engine::GameObject> GameAudioContent::CreateManager()
{
    // Repeated here so that the clip names in the prefab can be resolved whatever ran before.
    RegisterClipForm();
    auto prefab = Engine::Resources::LoadPrefab(ManagerPrefabPath);
    if (!prefab) return {};
    auto copy = Engine::Object::Instantiate(prefab);
    copy->SetName("GameAudioManager");
    return copy;
}
