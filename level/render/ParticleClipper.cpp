/*
 * Clips effects to a UI mask by giving their renderers a per-mask copy of their material and
 * writing the mask's corners into it. Start finds the mask, swaps the material through the manager
 * and writes the first rectangle; later Cull calls refresh it. OnDestroy undoes the registration
 * with the mask id and base material saved in Start. The manager sits in one static slot that
 * Awake or Instance fills and OnDisable empties.
 */
#include "level/render/ParticleClipper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <functional>

ZANDREL_REFLECT(ParticleClipperManager, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(ParticleClipper, Engine::MonoBehaviour)
{
    setting("overridePivot", &ParticleClipper::overridePivot);
}

namespace {

Engine::Ref<ParticleClipperManager>& RegisteredManager()
{
    static Engine::Ref<ParticleClipperManager> instance;
    return instance;
}

} // namespace

ParticleClipperManager::KeyPair::KeyPair(const Engine::Ref<Engine::RectMask2D>& owner,
                                         std::shared_ptr<Engine::Material> material)
    : owner(owner), material(std::move(material)), ownerId(owner ? owner->GetInstanceID() : 0)
{
}

// Leaves owner empty, yet equals a key built from the mask itself, since comparison uses only
// ownerId and material. That allows a lookup after the mask is gone.
ParticleClipperManager::KeyPair::KeyPair(int32_t ownerId, std::shared_ptr<Engine::Material> material)
    : material(std::move(material)), ownerId(ownerId)
{
}

size_t ParticleClipperManager::KeyPairHash::operator()(const KeyPair& key) const
{
    // Hashes the same two fields that operator== compares; equal keys must hash equally or lookups
    // by id would miss.
    return std::hash<int32_t>()(key.ownerId) ^ std::hash<const Engine::Material*>()(key.material.get());
}

Engine::Ref<ParticleClipperManager> ParticleClipperManager::Registered()
{
    return RegisteredManager();
}

Engine::Ref<ParticleClipperManager> ParticleClipperManager::Instance()
{
    if (auto manager = RegisteredManager()) return manager;
    auto go = Engine::GameObject::Create(ObjectName);
    auto manager = go->AddComponent<ParticleClipperManager>();
    // Repeats what Awake does, so the new manager is registered whether or not Awake has run by
    // now.
    RegisteredManager() = manager;
    return manager;
}

void ParticleClipperManager::Awake()
{
    if (!RegisteredManager()) RegisteredManager() = Engine::Ref<ParticleClipperManager>(this);
}

void ParticleClipperManager::OnDisable()
{
    // Only the registered manager empties the slot; a second one being disabled leaves it alone.
    if (RegisteredManager().Get() == this) RegisteredManager() = {};
}

void ParticleClipperManager::RegisterClipper(const Engine::Ref<Engine::RectMask2D>& mask, Engine::Renderer& renderer)
{
    // The key uses the material the renderer holds now, so call this while it still has its base
    // material, not an instance made here.
    std::shared_ptr<Engine::Material> material = renderer.sharedMaterial();
    if (!material) return;
    KeyPair key(mask, material);
    if (auto found = clipperMaterialDictionary.find(key); found != clipperMaterialDictionary.end()) {
        renderer.SetSharedMaterial(found->second);
        return;
    }
    // A copy is needed because Cull writes the rectangle into the material; sharing the base would
    // let masks overwrite each other's values.
    auto instance = std::make_shared<Engine::Material>(*material);
    clipperMaterialDictionary.emplace(std::move(key), instance);
    renderer.SetSharedMaterial(instance);
    // Keeps one entry per base material. If masks A and B both use material M, there are two
    // instances but a single entry, M with A.
    const bool known = std::any_of(materialDictionary.begin(), materialDictionary.end(),
                                   [&](const auto& entry) { return entry.first == material; });
    if (!known) materialDictionary.emplace_back(material, mask);
}

void ParticleClipperManager::UnRegisterClipper(const Engine::Ref<Engine::RectMask2D>& mask,
                                               const std::shared_ptr<Engine::Material>& material)
{
    UnRegisterClipper(mask ? mask->GetInstanceID() : 0, material);
}

void ParticleClipperManager::UnRegisterClipper(int32_t maskId, const std::shared_ptr<Engine::Material>& material)
{
    clipperMaterialDictionary.erase(KeyPair(maskId, material));
    std::erase_if(materialDictionary, [&](const auto& entry) { return entry.first == material; });
}

void ParticleClipper::Start()
{
    Engine::Transform* node = overridePivot ? overridePivot.Get() : &transform();
    for (; node && !mask; node = node->parent()) mask = node->gameObject().GetComponent<Engine::RectMask2D>();
    if (!mask) return;
    // Saved because the mask may be destroyed first; a nonzero id also tells OnDestroy that Start
    // found a mask.
    maskId = mask->GetInstanceID();
    mask->AddClippable(Engine::Ref<Engine::Component>(this), this);
    renderer = gameObject().GetComponent<Engine::Renderer>();
    if (!renderer) return;
    // Must be read before RegisterClipper replaces the renderer's material, as OnDestroy needs the
    // base material to rebuild the key.
    defaultMaterial = renderer->sharedMaterial();
    pcm = ParticleClipperManager::Instance();
    pcm->RegisterClipper(mask, *renderer);
    Cull({}, true);
}

void ParticleClipper::Cull(Engine::Rect, bool)
{
    if (!mask || !renderer) return;
    const auto& material = renderer->sharedMaterial();
    if (!material) return;
    std::array<Engine::Vector3, 4> corners;
    mask->rectTransform().GetWorldCorners(corners);
    // A mask spanning (-2, -1) to (2, 1) is written as (-2, -1, 2, 1). Clippers that share the
    // instance all see the new value.
    material->SetVector(ClipRectProperty, Engine::Vector4(corners[0].x, corners[0].y, corners[2].x, corners[2].y));
}

void ParticleClipper::OnDestroy()
{
    if (maskId == 0) return;
    if (mask) mask->RemoveClippable(this);
    // Uses Registered rather than Instance so that teardown never creates a manager.
    if (auto manager = ParticleClipperManager::Registered()) manager->UnRegisterClipper(maskId, defaultMaterial);
}
