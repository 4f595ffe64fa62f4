#pragma once
// Appearance components of enemy cars. EnemyCarAppearanceWithCharacter dresses the car to match
// the player's selected car: when it starts (once per object), the IAppearanceItem on its object
// gets the material of the first entry for that car id (no entry changes nothing).
// RandomAppearanceCar gives its renderer a material drawn uniformly from its list each time it is
// enabled.
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class Material;
class Renderer;
} // namespace Engine

class EnemyCarAppearanceWithCharacter
    : public Engine::Cloneable<EnemyCarAppearanceWithCharacter, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(EnemyCarAppearanceWithCharacter)
    struct MaterialConfig {
        ZANDREL_TYPE(MaterialConfig)
        std::string RequireCharacterID;
        std::shared_ptr<Engine::Material> material;
    };
    std::vector<MaterialConfig> materialConfig;

protected:
    void Start() override;
};

class RandomAppearanceCar : public Engine::Cloneable<RandomAppearanceCar, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(RandomAppearanceCar)
    Engine::Ref<Engine::Renderer> appearanceRenderer;
    std::vector<std::shared_ptr<Engine::Material>> appearanceMaterials;

protected:
    void OnEnable() override;
};
