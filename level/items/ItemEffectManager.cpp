#include "level/items/ItemEffectManager.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ItemEffectManager, Engine::MonoBehaviour) {}

bool ItemEffectManager::CheckEffectActived(const std::string& effectName) const
{
    return running_.count(effectName) != 0;
}

void ItemEffectManager::AddEffect(const std::string& effectName, EffectDisplayType /*type*/, bool /*force*/)
{
    running_.insert(effectName);
}
