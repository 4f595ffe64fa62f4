#include "level/combat/KnockOutController.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(KnockOutEffect, Engine::MonoBehaviour)
{
    setting("effectType", &KnockOutEffect::effectType);
}
ZANDREL_REFLECT(KnockOutController, Engine::MonoBehaviour) {}

void KnockOutController::DoKnockOut(const Engine::Ref<Engine::GameObject>& /*sender*/,
                                    KnockOutEffectType /*effectType*/,
                                    const Engine::Ref<KnockOutEffect>& /*knockOutEffect*/)
{
}
