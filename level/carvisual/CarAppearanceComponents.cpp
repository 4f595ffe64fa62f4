/*
 * Keeps a car model in step with the item it shows, from its parts and colours to its animators. A
 * data binding or a direct call hands a model to SetOwnerCharacterModel, which builds the parts
 * and then listens to the item's message; later changes come back through OnCarMessageChanged to
 * Refresh. Both paths load through BuildModelBody, which filters the name and skips a part already
 * in its slot. Awake has to run first, because slots and body materials are found through the maps
 * it fills. Part colours go from the slot to the ICustomManager on the loaded part, such as
 * WeaponCustomManager.
 */
#include "level/carvisual/CarAppearanceComponents.h"

#include "client/mirrors/BagManager.h"
#include "client/models/CharacterItemModel.h"
#include "client/models/DecorateItemModel.h"
#include "client/models/WeaponItemModel.h"
#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "databinding/IDataContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "gamedata/model/ItemMessages.h"
#include "gamedata/tables/CharacterDataContainer.h"

using Corvane::Zandrel::AppearanceLocation;
using Corvane::Zandrel::BagManager;
using Corvane::Zandrel::WeaponItemModel;

// Registers the configured half of a slot. The model, customManager and assetName fields are left
// out because LoadPart fills them while the car is shown.
ZANDREL_REFLECT_STRUCT(CharacterCustomManager::BodyConfig)
{
    using S = CharacterCustomManager::BodyConfig;
    setting("location", &S::location);
    setting("rootPath", &S::rootPath);
    setting("parentNode", &S::parentNode);
}
ZANDREL_REFLECT(CharacterCustomManager, Engine::MonoBehaviour)
{
    setting("isMasterModel", &CharacterCustomManager::isMasterModel);
    setting("bodyMeshRender", &CharacterCustomManager::bodyMeshRender);
    setting("bodyConfigs", &CharacterCustomManager::bodyConfigs);
    setting("bodyMaterials", &CharacterCustomManager::bodyMaterials);
    prop("OwnerCharacterModel", &CharacterCustomManager::OwnerCharacterModel,
         &CharacterCustomManager::SetOwnerCharacterModel);
    method("ChangeMaterial", &CharacterCustomManager::ChangeMaterial);
}
ZANDREL_REFLECT(WeaponCustomManager, Engine::MonoBehaviour)
{
    implements<ICustomManager>();
    setting("targetRenderer", &WeaponCustomManager::targetRenderer);
    setting("currentColor", &WeaponCustomManager::currentColor);
}
ZANDREL_REFLECT(CharacterAnimatorController, Engine::MonoBehaviour)
{
    setting("subAnimators", &CharacterAnimatorController::subAnimators);
}
ZANDREL_REFLECT(CustomizationController, Engine::MonoBehaviour) {}

namespace {

// The slots that Refresh recolours with the armour's single colour name. LoadArmor fills the same
// five, so a slot added in one place belongs in the other as well.
const AppearanceLocation ArmorSlots[] = {AppearanceLocation::ArmorFront, AppearanceLocation::ArmorLeftFront,
                                         AppearanceLocation::ArmorLeftBack, AppearanceLocation::ArmorRightFrount,
                                         AppearanceLocation::ArmorRightBack};

// Finds an equipped part in the bag by its id. An empty id, or one the bag does not hold, gives
// null; callers then skip that part and leave its slots as they are. The returned shared_ptr keeps
// the item alive while its names are read.
std::shared_ptr<WeaponItemModel> PartModel(const std::string& id)
{
    if (id.empty()) return nullptr;
    const auto& parts = BagManager::Instance().WeaponItemDic();
    const auto it = parts.find(id);
    return it == parts.end() ? nullptr : it->second;
}

// Walks the hierarchy depth first, so that nested pieces of a part end up on the same layer as its
// root.
void SetLayerRecursively(Engine::GameObject& object, int32_t layer)
{
    object.SetLayer(layer);
    auto& transform = object.transform();
    for (int32_t i = 0; i < transform.childCount(); ++i) SetLayerRecursively(transform.GetChild(i).gameObject(), layer);
}

} // namespace

// ---- CharacterCustomManager ----

CharacterCustomManager::~CharacterCustomManager() = default;

void CharacterCustomManager::Awake()
{
    // bodyDic_ stores positions in bodyConfigs rather than pointers, so the vector must not be
    // reordered or shortened without rebuilding the map. When two configs share a location the
    // later one wins: with Center at positions 0 and 3, the map holds 3.
    bodyDic_.clear();
    for (size_t i = 0; i < bodyConfigs.size(); ++i) bodyDic_[bodyConfigs[i].location] = i;
    // Body materials are keyed by asset name, the key that Refresh and ChangeMaterial look up. Of
    // two materials with the same name the later one stays.
    bodyMaterialDic_.clear();
    for (const auto& material : bodyMaterials)
        if (material) bodyMaterialDic_[material->name()] = material;
}

void CharacterCustomManager::Start()
{
    // A master model takes no binding, so its owner has to arrive through a separate call to
    // SetOwnerCharacterModel.
    if (isMasterModel) return;
    ownerBinding_ = std::make_shared<Corvane::DataBinding::Binding>(
        "OwnerModel", Corvane::DataBinding::BindingUtility::ObjectValue(*this), "OwnerCharacterModel");
    Corvane::DataBinding::BindingUtility::AddBinding(ownerBinding_, transform(), dataContext_);
}

void CharacterCustomManager::OnDestroy()
{
    if (isMasterModel) return;
    // The binding is removed before the owner is cleared. The setter, called with null, then
    // unsubscribes from the message and returns ahead of BuildModel, so teardown loads nothing.
    if (ownerBinding_) Corvane::DataBinding::BindingUtility::RemoveBinding(ownerBinding_, dataContext_);
    ownerBinding_ = nullptr;
    SetOwnerCharacterModel(nullptr);
}

// Gives null for a location that has no config. The pointer leads into bodyConfigs and must not be
// kept across a change to that vector's size.
const CharacterCustomManager::BodyConfig* CharacterCustomManager::Slot(AppearanceLocation location) const
{
    const auto it = bodyDic_.find(location);
    return it == bodyDic_.end() ? nullptr : &bodyConfigs[it->second];
}

// Unsubscribes through the stored listenedMessage_ instead of asking owner_ again, so the removal
// reaches the object that was subscribed to even if the model returns another message by then. The
// handler is rebuilt from the same object and method as in SetOwnerCharacterModel. Calling this
// with nothing subscribed does nothing.
void CharacterCustomManager::StopListening()
{
    if (listenedMessage_)
        listenedMessage_->RemovePropertyChanged(
            Corvane::DataBinding::PropertyChangedHandler(this, &CharacterCustomManager::OnCarMessageChanged));
    listenedMessage_ = nullptr;
}

void CharacterCustomManager::SetOwnerCharacterModel(std::shared_ptr<Corvane::Zandrel::CharacterItemModel> model)
{
    // Setting the same model again neither rebuilds the car nor subscribes a second time.
    if (model == owner_) return;
    // Has to come before the new subscription overwrites listenedMessage_, or the old message
    // would keep calling this object.
    StopListening();
    owner_ = std::move(model);
    // With a null model the work ends here: the listener is gone, and the loaded parts stay in
    // their slots.
    if (!owner_) return;
    BuildModel();
    listenedMessage_ = owner_->NestCharacterItemMsg();
    if (listenedMessage_)
        listenedMessage_->AddPropertyChanged(
            Corvane::DataBinding::PropertyChangedHandler(this, &CharacterCustomManager::OnCarMessageChanged));
}

// Filters the item's notifications down to those that can alter the look. A notification without a
// property name refreshes too, since it does not say what changed.
void CharacterCustomManager::OnCarMessageChanged(Corvane::DataBinding::INotifyPropertyChanged*,
                                                 Corvane::DataBinding::PropertyName name)
{
    if (!name || *name == "LockStatus" || *name == "BreakThroughTime" || *name == "Color" || *name == "Decal")
        Refresh();
}

std::string CharacterCustomManager::ConverterValidAssetName(const std::string& name) const
{
    // Checked before ownership, so a master model shows parts of an item the player does not own.
    // A manager without an owner passes names through as well.
    if (name.empty() || isMasterModel) return name;
    if (owner_ && !owner_->IsOwnItem()) return std::string();
    return name;
}

// Gives false when the filtered name is empty, the location has no config, or the slot already
// carries that name; true means that LoadPart was run. Callers pass the raw asset name, as the
// ownership filter is applied here.
bool CharacterCustomManager::BuildModelBody(AppearanceLocation location, const std::string& assetName)
{
    const std::string name = ConverterValidAssetName(assetName);
    if (name.empty()) return false;
    const auto it = bodyDic_.find(location);
    if (it == bodyDic_.end()) {
        Engine::Debug::LogError("Invalid location : " + Engine::EnumToString(location), this);
        return false;
    }
    BodyConfig& slot = bodyConfigs[it->second];
    // Compares with the name LoadPart last stored. This is what lets BuildModel, LoadArmor and
    // Refresh ask for the same part repeatedly without making a new instance.
    if (slot.assetName == name) return false;
    LoadPart(slot, name);
    return true;
}

void CharacterCustomManager::LoadPart(BodyConfig& slot, const std::string& assetName)
{
    slot.assetName = assetName;
    const auto templateObject = Engine::Resources::LoadPrefab(slot.rootPath + "/" + assetName);
    // The customManager belongs to the old model, so it is dropped before that model is destroyed;
    // a recolour must not reach a destroyed part.
    slot.customManager = nullptr;
    if (slot.model) Engine::Object::Destroy(slot.model);
    slot.model = nullptr;
    // Without a prefab the slot stays empty: the old model is already gone, and later colour calls
    // find no customManager.
    if (!templateObject) return;
    auto instance = Engine::Object::Instantiate(templateObject);
    if (slot.parentNode) {
        // The part is attached without keeping its world placement and then reset, so it sits
        // exactly on parentNode whatever offset, turn or scale its prefab root has.
        instance->transform().SetParent(slot.parentNode.Get(), false);
        instance->transform().SetLocalPosition(Engine::Vector3::zero());
        instance->transform().SetLocalRotation(Engine::Quaternion::identity());
        instance->transform().SetLocalScale(Engine::Vector3::one());
        // The part takes the layer of its parent node, replacing the layers set in the prefab.
        SetLayerRecursively(*instance, slot.parentNode->gameObject().layer());
    }
    slot.model = instance;
    // Stays empty for a part without an ICustomManager on its root; RefreshModelBodyMaterial then
    // leaves its colour alone.
    slot.customManager = instance->GetComponent<ICustomManager>();
}

// Passes a colour name on to the part in the slot. An unconfigured location is logged as an error,
// while a configured slot with no part in it is skipped silently.
void CharacterCustomManager::RefreshModelBodyMaterial(AppearanceLocation location, const std::string& materialName)
{
    const auto it = bodyDic_.find(location);
    if (it == bodyDic_.end()) {
        Engine::Debug::LogError("Invalid location : " + Engine::EnumToString(location), this);
        return;
    }
    if (auto& custom = bodyConfigs[it->second].customManager) custom->ChangeWeaponColor(materialName);
}

// Leaves colorAssetName_ untouched, so a later Refresh puts the item's own colour back only when
// that colour's asset name differs from the remembered one.
void CharacterCustomManager::ChangeMaterial(const std::string& materialName)
{
    const auto it = bodyMaterialDic_.find(materialName);
    if (it != bodyMaterialDic_.end() && bodyMeshRender) bodyMeshRender->SetSharedMaterial(it->second);
}

// Spreads one armour item over five slots using three names: the front name once, the left name
// for both left slots and the right name for both right slots. Each call checks its own slot, so a
// side whose name is unchanged keeps its model.
void CharacterCustomManager::LoadArmor(const WeaponItemModel& armor, int32_t bt)
{
    BuildModelBody(AppearanceLocation::ArmorFront, armor.GetAssetName(bt));
    const std::string left = armor.GetArmorLeftAssetName(bt);
    const std::string right = armor.GetArmorRightAssetName(bt);
    BuildModelBody(AppearanceLocation::ArmorLeftFront, left);
    BuildModelBody(AppearanceLocation::ArmorLeftBack, left);
    BuildModelBody(AppearanceLocation::ArmorRightFrount, right);
    BuildModelBody(AppearanceLocation::ArmorRightBack, right);
}

// First assembly for a new owner. It records the filtered names before loading, so that the
// closing Refresh sees no difference and goes straight to colours.
void CharacterCustomManager::BuildModel()
{
    if (!owner_ || !owner_->NestCharacterItemData()) return;
    const auto& data = *owner_->NestCharacterItemData();
    const int32_t bt = owner_->CurBreakThroughTime();
    if (const auto armor = PartModel(data.Armor)) {
        armorItemAssetName_ = ConverterValidAssetName(armor->GetAssetName(bt));
        LoadArmor(*armor, bt);
    }
    if (const auto weapon = PartModel(data.MasterWeapon)) {
        masterWeaponItemAssetName_ = ConverterValidAssetName(weapon->GetAssetName(bt));
        BuildModelBody(AppearanceLocation::Center, weapon->GetAssetName(bt));
        // Coloured after loading, because the colour goes to the ICustomManager of the part now in
        // the slot. On a master model Refresh returns at once, so the weapon colours come from
        // this method.
        RefreshModelBodyMaterial(AppearanceLocation::Center, weapon->ColorName());
    }
    if (const auto secondly = PartModel(data.SecondlyWeapon)) {
        secondlyWeaponAssetName_ = ConverterValidAssetName(secondly->GetAssetName(bt));
        BuildModelBody(AppearanceLocation::Left, secondly->GetAssetName(bt));
        RefreshModelBodyMaterial(AppearanceLocation::Left, secondly->ColorName());
        BuildModelBody(AppearanceLocation::Right, secondly->GetSecondlyWeaponRightAssetName(bt));
        RefreshModelBodyMaterial(AppearanceLocation::Right, secondly->GetSecondlyWeaponRightColorName(bt));
    }
    // Adds what is not done above: the body colour and the armour colours.
    Refresh();
}

// Compares the names the item gives now with the remembered ones and loads on a difference. For
// example, if the weapon's name is "A1" at one break-through stage and "A2" at the next, Center is
// loaded anew and "A2" is remembered; a second call at that stage loads nothing and just passes
// the colour on.
void CharacterCustomManager::Refresh()
{
    if (isMasterModel || !owner_ || !owner_->NestCharacterItemData()) return;
    const auto& data = *owner_->NestCharacterItemData();
    const int32_t bt = owner_->CurBreakThroughTime();

    if (const auto& message = owner_->NestCharacterItemMsg()) {
        // The item's colour is the id of a decoration, not a material name. It is resolved in two
        // steps: the id gives the decoration in the bag, and the decoration's AssetName gives the
        // entry in bodyMaterialDic_. A missing or empty colour leaves the body as it is.
        const auto color = message->Color();
        if (color && !color->empty()) {
            const auto& decorations = BagManager::Instance().DecorateItemDic();
            const auto it = decorations.find(*color);
            if (it != decorations.end() && it->second && it->second->AssetName() != colorAssetName_) {
                colorAssetName_ = it->second->AssetName();
                const auto material = bodyMaterialDic_.find(colorAssetName_);
                if (material != bodyMaterialDic_.end() && bodyMeshRender)
                    bodyMeshRender->SetSharedMaterial(material->second);
            }
        }
    }
    if (const auto armor = PartModel(data.Armor)) {
        // The filtered name is compared, the same form that BuildModel stored. For a car that is
        // not owned it is empty, so LoadArmor may be called but BuildModelBody refuses each name.
        const std::string name = ConverterValidAssetName(armor->GetAssetName(bt));
        if (name != armorItemAssetName_) {
            LoadArmor(*armor, bt);
            armorItemAssetName_ = name;
        }
        // Runs even when nothing was loaded, since the colour can change while the asset stays the
        // same. ChangeWeaponColor ignores a name it already has.
        for (AppearanceLocation slot : ArmorSlots) RefreshModelBodyMaterial(slot, armor->ColorName());
    }
    if (const auto weapon = PartModel(data.MasterWeapon)) {
        const std::string name = ConverterValidAssetName(weapon->GetAssetName(bt));
        if (name != masterWeaponItemAssetName_) {
            BuildModelBody(AppearanceLocation::Center, weapon->GetAssetName(bt));
            masterWeaponItemAssetName_ = name;
        }
        RefreshModelBodyMaterial(AppearanceLocation::Center, weapon->ColorName());
    }
    if (const auto secondly = PartModel(data.SecondlyWeapon)) {
        const std::string name = ConverterValidAssetName(secondly->GetAssetName(bt));
        // The left part's name decides for the pair, and both sides are then requested together.
        // The right side has its own asset and colour names.
        if (name != secondlyWeaponAssetName_) {
            BuildModelBody(AppearanceLocation::Left, secondly->GetAssetName(bt));
            BuildModelBody(AppearanceLocation::Right, secondly->GetSecondlyWeaponRightAssetName(bt));
            secondlyWeaponAssetName_ = name;
        }
        RefreshModelBodyMaterial(AppearanceLocation::Left, secondly->ColorName());
        RefreshModelBodyMaterial(AppearanceLocation::Right, secondly->GetSecondlyWeaponRightColorName(bt));
    }
}

// ---- WeaponCustomManager ----

void WeaponCustomManager::Awake()
{
    lookup_.clear();
    for (const auto& material : colorItems)
        if (material) lookup_[material->name()] = material;
}

void WeaponCustomManager::OnDestroy()
{
    lookup_.clear();
}

// Needs lookup_ to be filled by Awake. The name is recorded even when no material carries it, so
// the renderer then keeps its material and the same name is not looked up again.
void WeaponCustomManager::ChangeWeaponColor(const std::string& colorName)
{
    if (!targetRenderer || colorName == currentColor) return;
    currentColor = colorName;
    const auto it = lookup_.find(colorName);
    if (it != lookup_.end()) targetRenderer->SetSharedMaterial(it->second);
}

// ---- CharacterAnimatorController ----

void CharacterAnimatorController::SetTrigger(const std::string& name)
{
    // Here and in the forwarding methods below, empty entries in subAnimators are skipped, so the
    // list may have gaps. The call goes out in list order.
    for (auto& a : subAnimators)
        if (a) a->SetTrigger(name);
}
void CharacterAnimatorController::ResetTrigger(const std::string& name)
{
    for (auto& a : subAnimators)
        if (a) a->ResetTrigger(name);
}
void CharacterAnimatorController::SetFloat(const std::string& name, float value)
{
    for (auto& a : subAnimators)
        if (a) a->SetFloat(name, value);
}
void CharacterAnimatorController::SetBool(const std::string& name, bool value)
{
    for (auto& a : subAnimators)
        if (a) a->SetBool(name, value);
}
void CharacterAnimatorController::Play(const std::string& name, int32_t layer)
{
    for (auto& a : subAnimators)
        if (a) a->Play(name, layer);
}
void CharacterAnimatorController::Play(const std::string& name, int32_t layer, float normalizedTime)
{
    for (auto& a : subAnimators)
        if (a) a->Play(name, layer, normalizedTime);
}
void CharacterAnimatorController::CrossFade(const std::string& stateName, float transitionDuration, int32_t layer,
                                            float normalizedTime)
{
    for (auto& a : subAnimators)
        if (a) a->CrossFade(stateName, transitionDuration, layer, normalizedTime);
}
void CharacterAnimatorController::LogWarning(bool enabled)
{
    for (auto& a : subAnimators)
        if (a) a->SetLogWarnings(enabled);
}
void CharacterAnimatorController::UpdateAnimator(float deltaTime)
{
    for (auto& a : subAnimators)
        if (a) a->Update(deltaTime);
}

// Puts newAnimator in the place of oldAnimator, or adds it at the end when oldAnimator is empty or
// not in the list. With [A, B], replacing B by C gives [A, C]; replacing an unlisted X by C gives
// [A, B, C]. An animator without a runtime controller is refused and the list stays unchanged.
void CharacterAnimatorController::ReplaceAnimator(const Engine::Ref<Engine::Animator>& oldAnimator,
                                                  const Engine::Ref<Engine::Animator>& newAnimator)
{
    if (!newAnimator || !newAnimator->runtimeAnimatorController()) return;
    for (auto& a : subAnimators) {
        if (oldAnimator && a == oldAnimator) {
            a = newAnimator;
            // Resets the whole list, not just the new entry, so that the animators start from the
            // same layer states. An appended animator does not trigger this.
            ResetAnimator();
            return;
        }
    }
    subAnimators.push_back(newAnimator);
}

void CharacterAnimatorController::ResetAnimator()
{
    for (auto& a : subAnimators) {
        if (!a) continue;
        // Layer 0 and the last layer are left running. With 4 layers, layers 1 and 2 play "Null";
        // with 2 or fewer, the loop does not run.
        for (int32_t layer = 1; layer < a->layerCount() - 1; ++layer) a->Play("Null", layer);
    }
}

// ---- CustomizationController ----

Engine::Ref<Engine::GameObject> CustomizationController::GetTemplate(const std::string& name,
                                                                     const std::string& folder) const
{
    // The two strings are joined without a separator, so folder has to end with its own "/",
    // unlike rootPath in LoadPart, where one is inserted.
    return Engine::Resources::LoadPrefab(folder + name);
}
