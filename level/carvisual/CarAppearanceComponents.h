#pragma once
// The car's appearance components.
//
// CharacterCustomManager assembles a car model from parts for the car item it shows: main weapon
// (Center), secondary weapons (Left, Right) and armour (ArmorFront, the two left and the two right
// armour slots) at the car's break-through stage, each loaded from the resources at the slot's
// rootPath, and paints the body and parts with the chosen colours. A car the player does not own
// shows no parts of its own: their names are filtered to empty, which leaves the loaded parts in
// place. A change of the car's "LockStatus", "BreakThroughTime", "Color" or "Decal" reloads only the
// parts whose names changed and recolours every part. A master model never follows an item.
//
// WeaponCustomManager recolours one part by colour name. CharacterAnimatorController drives several
// animators as one. CustomizationController loads a template by folder and name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "databinding/INotifyPropertyChanged.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/carvisual/AppearanceLocation.h"
#include "level/carvisual/IAppearanceItem.h"

namespace Engine {
class Animator;
class GameObject;
class Material;
class Renderer;
class Transform;
} // namespace Engine
namespace Corvane::DataBinding {
class Binding;
class IDataContext;
} // namespace Corvane::DataBinding
namespace Corvane::Zandrel {
class CharacterItem;
class CharacterItemModel;
class WeaponItemModel;
} // namespace Corvane::Zandrel

class CharacterCustomManager : public Engine::Cloneable<CharacterCustomManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CharacterCustomManager)

    struct BodyConfig {
        ZANDREL_TYPE(BodyConfig)
        Corvane::Zandrel::AppearanceLocation location = Corvane::Zandrel::AppearanceLocation::Center;
        std::string rootPath = "MainMenu";
        Engine::Ref<Engine::Transform> parentNode;
        Engine::Ref<Engine::GameObject> model;
        Engine::Ref<ICustomManager> customManager;
        std::string assetName;
    };

    CharacterCustomManager() = default;
    CharacterCustomManager(const CharacterCustomManager&) = delete;
    ~CharacterCustomManager() override;

    bool isMasterModel = false;
    Engine::Ref<Engine::Renderer> bodyMeshRender;
    std::vector<BodyConfig> bodyConfigs;
    std::vector<std::shared_ptr<Engine::Material>> bodyMaterials;

    const std::shared_ptr<Corvane::Zandrel::CharacterItemModel>& OwnerCharacterModel() const { return owner_; }
    void SetOwnerCharacterModel(std::shared_ptr<Corvane::Zandrel::CharacterItemModel> model);

    // Loads a part into its slot; true when one was loaded.
    bool BuildModelBody(Corvane::Zandrel::AppearanceLocation location, const std::string& assetName);
    void RefreshModelBodyMaterial(Corvane::Zandrel::AppearanceLocation location, const std::string& materialName);
    // The asset-name filter: empty for a car the player does not own (not on a master model).
    std::string ConverterValidAssetName(const std::string& name) const;
    // The body renderer takes the body material of that name, when both exist.
    void ChangeMaterial(const std::string& materialName);

    const BodyConfig* Slot(Corvane::Zandrel::AppearanceLocation location) const;

protected:
    void Awake() override;
    // Unless a master model: follows the "OwnerModel" of the nearest data context.
    void Start() override;
    void OnDestroy() override;

private:
    void BuildModel();
    void Refresh();
    void LoadArmor(const Corvane::Zandrel::WeaponItemModel& armor, int32_t bt);
    void LoadPart(BodyConfig& slot, const std::string& assetName);
    void OnCarMessageChanged(Corvane::DataBinding::INotifyPropertyChanged* sender,
                             Corvane::DataBinding::PropertyName name);
    void StopListening();

    std::map<Corvane::Zandrel::AppearanceLocation, size_t> bodyDic_;
    std::map<std::string, std::shared_ptr<Engine::Material>> bodyMaterialDic_;
    std::shared_ptr<Corvane::Zandrel::CharacterItemModel> owner_;
    std::shared_ptr<Corvane::Zandrel::CharacterItem> listenedMessage_;
    std::string armorItemAssetName_;
    std::string masterWeaponItemAssetName_;
    std::string secondlyWeaponAssetName_;
    std::string colorAssetName_;
    std::shared_ptr<Corvane::DataBinding::Binding> ownerBinding_;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext_;
};

class WeaponCustomManager : public Engine::Cloneable<WeaponCustomManager, Engine::MonoBehaviour>,
                            public ICustomManager {
public:
    ZANDREL_OBJECT(WeaponCustomManager)

    Engine::Ref<Engine::Renderer> targetRenderer;
    std::vector<std::shared_ptr<Engine::Material>> colorItems;
    std::string currentColor;

    void ChangeWeaponColor(const std::string& colorName) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, std::shared_ptr<Engine::Material>> lookup_;
};

class CharacterAnimatorController : public Engine::Cloneable<CharacterAnimatorController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CharacterAnimatorController)

    std::vector<Engine::Ref<Engine::Animator>> subAnimators;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    void Play(const std::string& name, int32_t layer);
    void Play(const std::string& name, int32_t layer, float normalizedTime);
    void CrossFade(const std::string& stateName, float transitionDuration, int32_t layer, float normalizedTime);
    void LogWarning(bool enabled);
    void UpdateAnimator(float deltaTime);
    void ClearSubAnimators() { subAnimators.clear(); }
    void ReplaceAnimator(const Engine::Ref<Engine::Animator>& oldAnimator,
                         const Engine::Ref<Engine::Animator>& newAnimator);
    // Every layer from 1 to the layer count minus 2 plays "Null".
    void ResetAnimator();
};

class CustomizationController : public Engine::Cloneable<CustomizationController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(CustomizationController)

private:
    // The resource object at folder + name.
    Engine::Ref<Engine::GameObject> GetTemplate(const std::string& name, const std::string& folder) const;
};
