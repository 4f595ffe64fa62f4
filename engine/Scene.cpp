/*
 * Each query looks the integer handle up in the runtime again, so a Scene caches nothing, and one
 * whose handle is no longer found answers false, zero or an empty result.
 */
#include "engine/Scene.h"

#include "engine/detail/Runtime.h"

namespace Engine {

namespace {
detail::SceneStore* Store(int32_t h)
{
    // Handle 0 is what a default-constructed Scene holds; it is invalid without a lookup.
    return h == 0 ? nullptr : detail::Runtime::Get().FindScene(h);
}
} // namespace

bool Scene::IsValid() const
{
    return Store(handle_) != nullptr;
}
bool Scene::isLoaded() const
{
    auto* s = Store(handle_);
    return s && s->loaded;
}
std::string Scene::name() const
{
    auto* s = Store(handle_);
    return s ? s->name : std::string();
}
int32_t Scene::rootCount() const
{
    auto* s = Store(handle_);
    return s ? static_cast<int32_t>(s->roots.size()) : 0;
}
std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const
{
    std::vector<Ref<GameObject>> out;
    if (auto* s = Store(handle_))
        for (Transform* t : s->roots) out.emplace_back(&t->gameObject());
    return out;
}

} // namespace Engine
