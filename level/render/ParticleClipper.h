#pragma once
// Effects shown inside scrolling or masked UI panels, clipped to the panel's rectangle.
//
// ParticleClipper (on an effect's renderer inside a panel): when it starts it finds the first
// RectMask2D at or above overridePivot (its own node when none), registers with it as a
// clippable, keeps the renderer's material as defaultMaterial, has ParticleClipperManager give
// the renderer the mask's instance of that material, and culls once. Every cull writes the mask's
// world rectangle (left x, bottom y, right x, top y) into "_ClipRect" of the renderer's material,
// whatever rectangle the clipping pass hands in. Without a mask above it does nothing.
//
// ParticleClipperManager (one per scene, made on first use on its own object
// "ParticleClipperManager"): one material instance per (mask, base material), so clippers under
// one mask that share a material share one instance and clippers under different masks never do.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
class Material;
class RectMask2D;
class Renderer;
class Transform;
} // namespace Engine

class ParticleClipperManager : public Engine::Cloneable<ParticleClipperManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ParticleClipperManager)
    static constexpr const char* ObjectName = "ParticleClipperManager";

    // Equal when they hold the same mask and the same material.
    struct KeyPair {
        Engine::Ref<Engine::RectMask2D> owner;
        std::shared_ptr<Engine::Material> material;
        int32_t ownerId = 0;

        KeyPair(const Engine::Ref<Engine::RectMask2D>& owner, std::shared_ptr<Engine::Material> material);
        KeyPair(int32_t ownerId, std::shared_ptr<Engine::Material> material);
        bool operator==(const KeyPair& other) const { return ownerId == other.ownerId && material == other.material; }
    };
    struct KeyPairHash {
        size_t operator()(const KeyPair& key) const;
    };

    ParticleClipperManager() = default;
    ParticleClipperManager(const ParticleClipperManager& other) : Cloneable(other) {}

    // The registered manager; without one, a new object "ParticleClipperManager" with a manager.
    static Engine::Ref<ParticleClipperManager> Instance();
    // The registered manager only (empty when there is none).
    static Engine::Ref<ParticleClipperManager> Registered();

    // The renderer takes the mask's instance of its current material (made on first need).
    void RegisterClipper(const Engine::Ref<Engine::RectMask2D>& mask, Engine::Renderer& renderer);
    // Forgets the pair's instance (renderers that use it keep it) and the material's mask entry.
    void UnRegisterClipper(const Engine::Ref<Engine::RectMask2D>& mask,
                           const std::shared_ptr<Engine::Material>& material);
    // The same by the mask's instance id (the mask may be gone already).
    void UnRegisterClipper(int32_t maskId, const std::shared_ptr<Engine::Material>& material);

    // Base material -> the mask that first registered it.
    std::vector<std::pair<std::shared_ptr<Engine::Material>, Engine::Ref<Engine::RectMask2D>>> materialDictionary;
    std::unordered_map<KeyPair, std::shared_ptr<Engine::Material>, KeyPairHash> clipperMaterialDictionary;

protected:
    void Awake() override;
    void OnDisable() override;
};

class ParticleClipper : public Engine::Cloneable<ParticleClipper, Engine::MonoBehaviour>, public Engine::IClippable {
public:
    ZANDREL_OBJECT(ParticleClipper)
    static constexpr const char* ClipRectProperty = "_ClipRect";

    ParticleClipper() = default;
    ParticleClipper(const ParticleClipper& other) : Cloneable(other), overridePivot(other.overridePivot) {}

    // Setting: where the search for the mask starts (own node when empty).
    Engine::Ref<Engine::Transform> overridePivot;

    Engine::Ref<Engine::RectMask2D> mask;
    std::shared_ptr<Engine::Material> defaultMaterial;
    Engine::Ref<ParticleClipperManager> pcm;

    void Cull(Engine::Rect clipRect, bool validRect) override;
    void RecalculateClipping() override {}
    void SetClipRect(Engine::Rect, bool) override {}
    // The clippable's rectangle node: none.
    Engine::Transform* rectTransform() const { return nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Renderer> renderer;
    int32_t maskId = 0;
};
