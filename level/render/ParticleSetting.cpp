/*
 * Shows or hides listed objects according to the quality level. The first SetSetting gives each
 * distinct target an index; each call then marks the targets of the matching config and applies
 * the result to all indexed objects. A mark means hidden, so a config lists what its level turns
 * off.
 */
#include "level/render/ParticleSetting.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "level/render/GraphicQualityManager.h"

#include <algorithm>

ZANDREL_REFLECT_STRUCT(ParticleSetting::Config)
{
    setting("value", &ParticleSetting::Config::value);
    setting("targets", &ParticleSetting::Config::targets);
}

ZANDREL_REFLECT(ParticleSetting, Engine::MonoBehaviour)
{
    setting("configs", &ParticleSetting::configs);
    setting("autoApply", &ParticleSetting::autoApply);
    method("SetSetting", [](ParticleSetting& s, QualityLevel q) { s.SetSetting(q); });
}

void ParticleSetting::Awake()
{
    if (autoApply) GraphicQualityManager::SetQuality(this);
}

void ParticleSetting::BuildIndex()
{
    indexed = true;
    for (const auto& config : configs)
        for (const auto& target : config.targets) {
            // A target listed in several configs keeps one index: lists {A, B} and {B, C} give A
            // 0, B 1, C 2.
            const bool known = std::any_of(targetDictionary.begin(), targetDictionary.end(),
                                           [&](const auto& entry) { return entry.first == target; });
            if (!known) targetDictionary.emplace_back(target, static_cast<int32_t>(targetDictionary.size()));
        }
    if (!targetDictionary.empty()) state.emplace(static_cast<int32_t>(targetDictionary.size()));
}

void ParticleSetting::SetSetting(QualityLevel setting)
{
    if (!indexed) BuildIndex();
    if (!state) return; // nothing listed
    // Drops the marks of the previous level.
    state->SetAll(false);
    // The first config with this value wins. If none matches, nothing is marked and all targets
    // are shown.
    const auto config =
        std::find_if(configs.begin(), configs.end(), [&](const Config& c) { return c.value == setting; });
    if (config != configs.end())
        for (const auto& target : config->targets)
            for (const auto& [object, index] : targetDictionary)
                if (object == target) state->Set(index, true);
    for (const auto& [object, index] : targetDictionary) {
        if (!object) continue;
        // With A, B and C indexed and a config listing only B, B goes off while A and C go on.
        const bool on = !state->Get(index);
        if (object->activeSelf() != on) object->SetActive(on);
    }
}
