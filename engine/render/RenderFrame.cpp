// The per-frame render pass and the registries it walks.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/detail/Runtime.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/Registry.h"
#include "engine/render/detail/RenderState.h"

#include <algorithm>

namespace Engine {

namespace detail {
RenderRegistries& RenderRegistry()
{
    // Created on first use and not deleted, so components can still unregister during static
    // destruction.
    static RenderRegistries* r = new RenderRegistries();
    return *r;
}

void ResetRenderRegistries()
{
    RenderRegistry().cameras.Clear();
    RenderRegistry().trails.Clear();
}

namespace {
// Hooks need not be Behaviours: those without an enabled flag are judged by their object alone.
bool HookLive(Component* c)
{
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return c->gameObject().activeInHierarchy();
}

// Runs the camera's hooks in component order. They are collected as Refs before the first
// callback, since a callback may add, remove or destroy components while the list is in use; each
// Ref is tested again before use.
void RenderCamera(Camera& camera)
{
    GameObject& go = camera.gameObject();
    std::vector<Ref<Component>> hooks;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component* c = go.GetComponentAtIndex(i);
        if (c && dynamic_cast<ICameraHook*>(c)) hooks.emplace_back(c);
    }
    if (hooks.empty()) return;
    for (auto& h : hooks)
        if (h && HookLive(h.Get())) SafeCall(h.Get(), [&] { dynamic_cast<ICameraHook*>(h.Get())->OnPreCull(); });
    // Liveness is checked anew after the OnPreCull pass, so a hook switched off there takes no
    // part in the image chain. The two lists run in parallel, pairing each effect with its
    // component for SafeCall.
    std::vector<ICameraHook*> effects;
    std::vector<Component*> owners;
    for (auto& h : hooks)
        if (h && HookLive(h.Get())) {
            effects.push_back(dynamic_cast<ICameraHook*>(h.Get()));
            owners.push_back(h.Get());
        }
    if (effects.empty()) return;
    auto image =
        std::make_shared<RenderTexture>(std::max(1, camera.pixelWidth()), std::max(1, camera.pixelHeight()), 24);
    // Each effect reads what the previous one wrote. With three effects, the first two write to
    // new intermediate textures and the third to the camera's target texture.
    for (size_t i = 0; i < effects.size(); ++i) {
        std::shared_ptr<RenderTexture> destination =
            i + 1 < effects.size() ? std::make_shared<RenderTexture>(image->width(), image->height())
                                   : camera.targetTexture();
        SafeCall(owners[i], [&] { effects[i]->OnRenderImage(image, destination); });
        image = destination;
    }
}
} // namespace

void RenderFrame()
{
    // Trails are sampled before the cameras, so camera hooks find this frame's points, all stamped
    // with the same time.
    double now = Time::timeAsDouble();
    for (auto& t : RenderRegistry().trails.Live())
        if (t) SafeCall(t.Get(), [&] { t->Sample(now); });
    auto cameras = RenderRegistry().cameras.Live();
    // Lower depth renders first; the stable sort keeps cameras of equal depth in their listed
    // order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth() < b->depth(); });
    // Tested at each camera's turn, because hooks of an earlier camera may have disabled it.
    for (auto& c : cameras)
        if (c && c->isActiveAndEnabled()) RenderCamera(*c);
}
} // namespace detail

Vector3 TrailRenderer::GetPosition(int32_t index) const
{
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<size_t>(index)].position;
}

// Points are appended in time order, so expired ones are all at the front. With time_ 2 and now
// 10, points stamped before 8 go and one at exactly 8 stays. Expiry precedes the emitting test, so
// a trail that stopped emitting still shrinks away.
void TrailRenderer::Sample(double now)
{
    while (!points_.empty() && now - points_.front().time > static_cast<double>(time_)) points_.pop_front();
    if (!emitting_) return;
    Vector3 p = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance_)
        points_.push_back({p, now});
}

void TrailRenderer::OnEnable()
{
    detail::RenderRegistry().trails.Add(this);
}

void TrailRenderer::OnDisable()
{
    // Ends sampling but leaves the points; those too old are removed by the first Sample after
    // re-enabling.
    detail::RenderRegistry().trails.Remove(this);
}

ZANDREL_REFLECT(TrailRenderer, Renderer)
{
    setting("time", &TrailRenderer::time, &TrailRenderer::SetTime);
    setting("minVertexDistance", &TrailRenderer::minVertexDistance, &TrailRenderer::SetMinVertexDistance);
    setting("emitting", &TrailRenderer::emitting, &TrailRenderer::SetEmitting);
    setting("widthMultiplier", &TrailRenderer::widthMultiplier, &TrailRenderer::SetWidthMultiplier);
    method("Clear", &TrailRenderer::Clear);
}

} // namespace Engine
