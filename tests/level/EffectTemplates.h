#pragma once
// Item effect templates for tests: a template object named `name` carrying one effect of kind T,
// added to a manager's templates (before the manager sets itself up).
#include "engine/GameObject.h"
#include "level/items/BaseEffect.h"
#include "level/items/ItemEffectManager.h"

#include <functional>
#include <string>

template <class T = BaseEffect>
Engine::Ref<T> AddEffectTemplate(ItemEffectManager& manager, const std::string& name, float duration = 0.0f,
                                 const std::function<void(T&)>& configure = {})
{
    auto templateObject = Engine::GameObject::CreatePrefab(name);
    auto effect = templateObject->AddComponent<T>();
    effect->effectName = name;
    effect->effectDuration = duration;
    effect->fixableEffectDuration = duration;
    if (configure) configure(*effect);
    manager.templates.push_back(templateObject);
    return effect;
}
