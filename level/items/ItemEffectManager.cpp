#include "level/items/ItemEffectManager.h"

#include "engine/reflection/Type.h"
#include "level/items/IParaModifiable.h"

ZANDREL_REFLECT(ItemEffectManager, Engine::MonoBehaviour) {}

bool ItemEffectManager::CheckEffectActived(const std::string& effectName) const
{
    return running_.count(effectName) != 0;
}

Engine::Ref<IParaModifiable> ItemEffectManager::AddEffect(const std::string& effectName, EffectDisplayType /*type*/,
                                                          bool /*force*/)
{
    running_.insert(effectName);
    return {};
}
