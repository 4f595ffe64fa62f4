/*
 * Turns entries of the appearance assets into objects for the level. Both configs work the same
 * way: choose an entry by name, by id or at random, take an object of its template through
 * FromPool, then hand a material to ApplyAppearanceMaterial. The equipment config finds ids
 * through a lookup built on first use, while the body config searches its list on each call.
 */
#include "level/carvisual/CarAppearanceConfigs.h"

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "level/carvisual/IAppearanceItem.h"
#include "level/road/GameElementController.h"

ZANDREL_REFLECT_INTERFACE(IAppearanceItem) {}
ZANDREL_REFLECT_INTERFACE(ICustomManager) {}
// Assets that components hold by reference.
ZANDREL_REFLECT(CarBodyAppearanceConfig) {}
ZANDREL_REFLECT(CarEquipmentConfig) {}

namespace {
// Uses the level's pool when a GameElementController exists and otherwise makes a plain instance,
// so the configs also work where no level is running. An empty template gives an empty object.
Engine::Ref<Engine::GameObject> FromPool(const Engine::Ref<Engine::GameObject>& templateObject)
{
    if (!templateObject) return {};
    if (auto spawner = GameElementController::Instance()) return spawner->CreatFromPool(templateObject);
    return Engine::Object::Instantiate(templateObject);
}
} // namespace

// Each missing link ends the call quietly, so callers can pass on an empty object or an entry
// without a material unchecked.
void ApplyAppearanceMaterial(const Engine::Ref<Engine::GameObject>& object,
                             const std::shared_ptr<Engine::Material>& material)
{
    if (!object || !material) return;
    const auto item = object->GetComponent<IAppearanceItem>();
    if (!item) return;
    if (auto renderer = item->AppearanceRenderer()) renderer->SetSharedMaterial(material);
}

Engine::Ref<Engine::GameObject>
CarBodyAppearanceConfig::GetAppearanceObjectInGame(const std::string& modelName, const std::string& materialName) const
{
    const CarAppearance* entry = nullptr;
    for (const auto& data : carAppearanceDatas) {
        if (data.templateObject && data.templateObject->name() == modelName) {
            entry = &data;
            break;
        }
    }
    if (!entry) {
        Engine::Debug::LogError(Engine::Format::Composite("Car model name is error: {0}", modelName));
        return {};
    }
    auto object = FromPool(entry->templateObject);
    // A name that matches none of the entry's materials is not an error: the object is returned
    // with the material it has.
    if (!materialName.empty()) {
        for (const auto& material : entry->materials) {
            if (material && material->name() == materialName) {
                ApplyAppearanceMaterial(object, material);
                break;
            }
        }
    }
    return object;
}

Engine::Ref<Engine::GameObject> CarBodyAppearanceConfig::GetRandomAppearanceObjectInGame() const
{
    if (carAppearanceDatas.empty()) return {};
    // The result is used directly as an index, so the upper bound has to be exclusive: 3 entries
    // ask for Range(0, 3) and need 0, 1 or 2.
    const auto& entry = carAppearanceDatas[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(carAppearanceDatas.size())))];
    auto object = FromPool(entry.templateObject);
    if (!entry.materials.empty())
        ApplyAppearanceMaterial(object, entry.materials[static_cast<size_t>(
                                            Engine::Random::Range(0, static_cast<int32_t>(entry.materials.size())))]);
    return object;
}

void CarEquipmentConfig::InitData()
{
    if (initialized_) return;
    initialized_ = true;
    // emplace keeps the first entry of a repeated id. The lookup holds positions and is not
    // rebuilt, so ids should be final before the first call.
    for (size_t i = 0; i < carAppearanceDatas.size(); ++i) lookup_.emplace(carAppearanceDatas[i].equipmentID, i);
}

Engine::Ref<Engine::GameObject> CarEquipmentConfig::GetAppearanceObjectInGame(const std::string& id)
{
    InitData();
    const auto it = lookup_.find(id);
    // The second test covers a list that has become shorter since the lookup was built.
    if (it == lookup_.end() || it->second >= carAppearanceDatas.size()) return {};
    const auto& entry = carAppearanceDatas[it->second];
    auto object = FromPool(entry.templateObject);
    ApplyAppearanceMaterial(object, entry.material);
    return object;
}

Engine::Ref<Engine::GameObject> CarEquipmentConfig::GetRandomAppearanceObjectInGame()
{
    if (carAppearanceDatas.empty()) return {};
    const auto& entry = carAppearanceDatas[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(carAppearanceDatas.size())))];
    auto object = FromPool(entry.templateObject);
    ApplyAppearanceMaterial(object, entry.material);
    return object;
}

void CarEquipmentConfig::DoInitArrayList()
{
    // Overwrites the ids by position: three entries become "Lv1", "Lv2" and "Lv3". An existing
    // lookup_ is not updated.
    for (size_t i = 0; i < carAppearanceDatas.size(); ++i)
        carAppearanceDatas[i].equipmentID = Engine::Format::Composite("Lv{0}", static_cast<int32_t>(i + 1));
}

void CarEquipmentConfig::DoCopyArrayDataMaterial()
{
    if (!copyTarget) return;
    // Stops at the end of the shorter list, so surplus entries keep their materials. An empty
    // material in copyTarget is copied too.
    for (size_t i = 0; i < carAppearanceDatas.size() && i < copyTarget->carAppearanceDatas.size(); ++i)
        carAppearanceDatas[i].material = copyTarget->carAppearanceDatas[i].material;
}
