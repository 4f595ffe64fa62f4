#pragma once
// The level's appearance assets. CarBodyAppearanceConfig holds car bodies by template name, each
// with alternative materials; CarEquipmentConfig holds equipment objects by equipment id, each
// with an optional material. Objects are taken from the level's shared pool; a material goes to
// the object's IAppearanceItem renderer when it has one.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/reflection/IReflectable.h"

namespace Engine {
class GameObject;
class Material;
} // namespace Engine

class CarBodyAppearanceConfig : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(CarBodyAppearanceConfig)
    struct CarAppearance {
        Engine::Ref<Engine::GameObject> templateObject;
        std::vector<std::shared_ptr<Engine::Material>> materials;
    };
    std::vector<CarAppearance> carAppearanceDatas;

    // The pooled body of the first entry whose template is named modelName, with the entry's
    // material of that name (an empty name keeps the object's own). An unknown name logs the
    // error "Car model name is error: {0}" and returns no object.
    Engine::Ref<Engine::GameObject> GetAppearanceObjectInGame(const std::string& modelName,
                                                              const std::string& materialName) const;
    // A pooled body of a random entry, with one of its materials picked at random.
    Engine::Ref<Engine::GameObject> GetRandomAppearanceObjectInGame() const;
};

class CarEquipmentConfig : public Engine::IReflectable {
public:
    ZANDREL_OBJECT(CarEquipmentConfig)
    struct EquipmentAppearance {
        std::string equipmentID;
        Engine::Ref<Engine::GameObject> templateObject;
        std::shared_ptr<Engine::Material> material;
    };
    std::vector<EquipmentAppearance> carAppearanceDatas;
    // Used only by the editing aid DoCopyArrayDataMaterial.
    std::shared_ptr<CarEquipmentConfig> copyTarget;

    // Builds the lookup by equipment id, once.
    void InitData();
    // A pooled object of the entry of that id (none for an id not in the list).
    Engine::Ref<Engine::GameObject> GetAppearanceObjectInGame(const std::string& id);
    Engine::Ref<Engine::GameObject> GetRandomAppearanceObjectInGame();

    // Editing aids: names the entries "Lv1", "Lv2", ...; copies each entry's material from the
    // entry at the same position of copyTarget.
    void DoInitArrayList();
    void DoCopyArrayDataMaterial();

private:
    bool initialized_ = false;
    std::map<std::string, size_t> lookup_;
};

// Gives the object's IAppearanceItem renderer the material (nothing without either).
void ApplyAppearanceMaterial(const Engine::Ref<Engine::GameObject>& object,
                             const std::shared_ptr<Engine::Material>& material);
