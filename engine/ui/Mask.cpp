/*
 * Gives each mask nesting level one stencil bit, written only where the bits of the masks above it
 * are already set. The mask swaps its graphic's material for a variant that writes the stencil;
 * variants come from a cache keyed by base material and settings. Enabling, disabling or changing
 * visibility marks that graphic's material dirty, and the first two also keep the registry's list
 * of masks in step.
 */
#include "engine/ui/Mask.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UIRegistry.h"

#include <tuple>
#include <vector>

namespace Engine {

// ---- Mask ----

void Mask::SetShowMaskGraphic(bool show)
{
    if (showMaskGraphic_ == show) return;
    showMaskGraphic_ = show;
    if (auto g = graphic()) g->SetMaterialDirty();
}

Ref<Graphic> Mask::graphic() const
{
    return GetComponent<Graphic>();
}

RectTransform& Mask::rectTransform() const
{
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    // This const accessor can alter the object: a missing RectTransform is added and replaces the
    // old transform, so don't hold a reference to the old one across the call.
    if (!rt) rt = gameObject().AddComponent<RectTransform>().Get();
    return *rt;
}

bool Mask::MaskEnabled() const
{
    // Only the graphic's presence counts here, not whether it is enabled.
    return isActiveAndEnabled() && graphic();
}

Rect Mask::canvasRect() const
{
    return detail::RootCanvasRect(rectTransform());
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const
{
    // A mask that isn't masking must not filter raycasts, so it accepts every point.
    if (!MaskEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

std::shared_ptr<Material> Mask::GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial)
{
    if (!MaskEnabled()) return baseMaterial;
    // The masks above this one: their bits must be set where this one writes its own.
    auto g = graphic();
    auto* maskable = dynamic_cast<MaskableGraphic*>(g.Get());
    // The cap at 7 keeps the highest bit at 128 and the reference value within 255. A graphic that
    // isn't maskable has no depth and is treated as outermost.
    int32_t above = maskable ? std::min(maskable->stencilDepth(), 7) : 0;
    int32_t bit = 1 << above;
    int32_t colorMask = showMaskGraphic_ ? StencilMaterial::ColorMaskAll : 0;
    if (above == 0)
        return StencilMaterial::Add(baseMaterial, 1, StencilMaterial::Op::Replace, StencilMaterial::Compare::Always,
                                    colorMask);
    // With two masks above, bit is 4: the test reads mask 3 and passes where both lower bits are
    // set (7 & 3 = 3), then writes 7 through mask 7.
    return StencilMaterial::Add(baseMaterial, bit | (bit - 1), StencilMaterial::Op::Replace,
                                StencilMaterial::Compare::Equal, colorMask, bit - 1, bit | (bit - 1));
}

void Mask::OnEnable()
{
    detail::UIRegistry().stencilMasks.Add(this);
    if (auto g = graphic()) g->SetMaterialDirty();
}

void Mask::OnDisable()
{
    auto& reg = detail::UIRegistry();
    reg.stencilMasks.Remove(this);
    reg.stencilChanged = true;
    if (auto g = graphic()) g->SetMaterialDirty();
}

// ---- StencilMaterial ----

namespace {
// The weak base doesn't keep the source material alive; baseKey is only compared, never
// dereferenced.
struct StencilEntry {
    std::weak_ptr<Material> base;
    const Material* baseKey;
    std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t> settings;
    std::shared_ptr<Material> material;
};

std::vector<StencilEntry>& StencilCache()
{
    // Allocated once and never deleted, so it stays usable while other statics are destroyed at
    // exit.
    static auto* cache = new std::vector<StencilEntry>();
    return *cache;
}
} // namespace

std::shared_ptr<Material> StencilMaterial::Add(const std::shared_ptr<Material>& base, int32_t stencilId, Op op,
                                               Compare compare, int32_t colorMask, int32_t readMask, int32_t writeMask)
{
    if (!base) return base;
    auto& cache = StencilCache();
    // Expired entries go before the search, since a new material could reuse a dead one's address
    // and match its baseKey.
    std::erase_if(cache, [](const StencilEntry& e) { return e.base.expired(); });
    auto settings = std::make_tuple(stencilId, static_cast<int32_t>(op), static_cast<int32_t>(compare), colorMask,
                                    readMask, writeMask);
    for (const auto& e : cache)
        if (e.baseKey == base.get() && e.settings == settings) return e.material;
    auto m = std::make_shared<Material>(*base);
    m->SetName(base->name() + " (Stencil)");
    m->SetInt("_Stencil", stencilId);
    m->SetInt("_StencilOp", static_cast<int32_t>(op));
    m->SetInt("_StencilComp", static_cast<int32_t>(compare));
    m->SetInt("_StencilReadMask", readMask);
    m->SetInt("_StencilWriteMask", writeMask);
    m->SetInt("_ColorMask", colorMask);
    cache.push_back({base, base.get(), settings, m});
    return m;
}

void StencilMaterial::ClearAll()
{
    StencilCache().clear();
}

ZANDREL_REFLECT(Mask, Behaviour)
{
    setting("showMaskGraphic", &Mask::showMaskGraphic, &Mask::SetShowMaskGraphic);
}

} // namespace Engine
