#pragma once
// Knock-outs: KnockOutEffect is a knock-out volume of a given kind; KnockOutController is the
// knock-out of its own object. What the player car uses so far: running a knock-out for a sender.
#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"

namespace Engine {
class GameObject;
}

ZANDREL_ENUM(KnockOutEffectType, int32_t, (None, 0)(Normal, 1)(Strong, 2))

class KnockOutEffect : public Engine::Cloneable<KnockOutEffect, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(KnockOutEffect)
    KnockOutEffectType effectType = KnockOutEffectType::None;
};

class KnockOutController : public Engine::Cloneable<KnockOutController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(KnockOutController)
    // Runs the knock-out of this object for that sender, effect type and effect.
    virtual void DoKnockOut(const Engine::Ref<Engine::GameObject>& sender, KnockOutEffectType effectType,
                            const Engine::Ref<KnockOutEffect>& knockOutEffect);
};
