#pragma once
// ItemEffectManager: the timed item effects of a car, by effect name. What the player car uses so
// far: whether a named effect runs, and starting one.
#include <cstdint>
#include <set>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"

class IParaModifiable;

ZANDREL_ENUM(EffectDisplayType, int32_t,
             (None, 0)(Collected, 1)(Bought, 2)(GameStartProp, 3)(FixableProp, 4)(Wingman, 5))

class ItemEffectManager : public Engine::Cloneable<ItemEffectManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ItemEffectManager)

    // True while the named effect runs.
    bool CheckEffectActived(const std::string& effectName) const;
    // Starts the named effect; the running effect's duration interface (none while no effect
    // instances exist).
    Engine::Ref<IParaModifiable> AddEffect(const std::string& effectName, EffectDisplayType type, bool force);

private:
    std::set<std::string> running_;
};
