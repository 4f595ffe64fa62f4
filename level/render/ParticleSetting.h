#pragma once
// ParticleSetting: sets of effect objects switched off per graphic quality level. The targets of
// the first config of a level are switched off at that level and every other listed target on
// (with no config for the level, all on); an object's active state is written only when it
// differs. With autoApply the quality in force is applied when the component is created; later
// changes are applied by whoever calls SetSetting.
#include "databinding/BitArraySlim.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/render/QualityLevel.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

class ParticleSetting : public Engine::Cloneable<ParticleSetting, Engine::MonoBehaviour>, public IGraphicsSetting {
public:
    ZANDREL_OBJECT(ParticleSetting)

    struct Config {
        ZANDREL_TYPE(Config)
        QualityLevel value = QualityLevel::Low;
        std::vector<Engine::Ref<Engine::GameObject>> targets;
    };

    ParticleSetting() = default;
    // A copy takes the settings; its index is built again.
    ParticleSetting(const ParticleSetting& other) : Cloneable(other), configs(other.configs), autoApply(other.autoApply)
    {
    }

    // Settings.
    std::vector<Config> configs;
    bool autoApply = true;

    // Every distinct target, numbered in order of first appearance (built on first use).
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, int32_t>> targetDictionary;

    void SetSetting(QualityLevel setting) override;

protected:
    void Awake() override;

private:
    void BuildIndex();

    std::optional<Corvane::DataBinding::BitArraySlim> state;
    bool indexed = false;
};
