/*
 * Looks up pools through a dictionary keyed by the instance id of each pool's template, so a
 * lookup needs the same template object and not just one of the same name. Awake builds the
 * dictionary from `pools` and nothing else adds to it, so later changes to the list are not seen
 * by GetPool. The static `instance` is shared by all managers: Awake sets it, OnDisable clears it
 * and Instance() refills it on demand.
 */
#include "databinding/views/ViewPoolManager.h"

#include <fmt/format.h>

#include "databinding/views/ViewPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::DataBinding::ViewPoolManager, Engine::Behaviour)
{
    setting("pools", &Corvane::DataBinding::ViewPoolManager::pools);
}

namespace Corvane::DataBinding {

Engine::Ref<ViewPoolManager> ViewPoolManager::instance;

ViewPoolManager::ViewPoolManager(const ViewPoolManager& other)
    : Engine::Cloneable<ViewPoolManager, Engine::MonoBehaviour>(other), pools(other.pools)
{
}

void ViewPoolManager::Awake()
{
    instance = Engine::Ref<ViewPoolManager>(this);
    poolDictionary.clear();
    for (const Engine::Ref<ViewPool>& pool : pools) {
        // The key comes from the template, so an empty list entry or a pool without a template
        // cannot be registered and is passed over silently.
        if (!pool || !pool->itemTemplate) continue;
        const int32_t key = pool->itemTemplate->GetInstanceID();
        // The first pool in list order keeps the template.
        if (poolDictionary.contains(key)) {
            Engine::Debug::LogError(fmt::format("ViewPool of {0} is already added.", pool->itemTemplate->name()), this);
            continue;
        }
        poolDictionary.emplace(key, pool);
    }
}

void ViewPoolManager::OnDisable()
{
    // Only the current manager clears the static. If another manager has awoken since, disabling
    // this one must not remove the newer one.
    if (instance.Get() == this) instance = {};
}

Engine::Ref<ViewPoolManager> ViewPoolManager::Instance()
{
    if (instance) return instance;
    // The result is stored, so the scene search is repeated only while nothing is found or after
    // the static has been cleared.
    instance = Engine::Object::FindObjectOfType<ViewPoolManager>();
    if (!instance) Engine::Debug::LogError("Can not find ViewPoolManager instance");
    return instance;
}

Engine::Ref<ViewPool> ViewPoolManager::GetPool(const Engine::Ref<Engine::GameObject>& itemTemplate) const
{
    if (itemTemplate) {
        auto it = poolDictionary.find(itemTemplate->GetInstanceID());
        if (it != poolDictionary.end() && it->second) return it->second;
    }
    Engine::Debug::LogWarning(
        fmt::format("Can not find ViewPool of {0}", itemTemplate ? itemTemplate->name() : std::string("null")), this);
    return {};
}

} // namespace Corvane::DataBinding
