#pragma once
// ItemEffectManager: the timed item effects of a car, by effect name. What the player car uses so
// far: whether a named effect runs, and starting one.
#include <cstdint>
#include <set>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/reflection/Enum.h"

ZANDREL_ENUM(EffectDisplayType, int32_t, (None, 0)(FixableProp, 4))

class ItemEffectManager : public Engine::Cloneable<ItemEffectManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ItemEffectManager)

    // True while the named effect runs.
    bool CheckEffectActived(const std::string& effectName) const;
    // Starts the named effect.
    void AddEffect(const std::string& effectName, EffectDisplayType type, bool force);

private:
    std::set<std::string> running_;
};
