/*
 * Fires a road trigger once per activation and carries out the action its triggerType selects. A
 * contact and a direct call both end in OnTriggered, which sets the triggered flag; ActiveInstance
 * clears it so that a reused object can fire again. The animator is looked up on first need and
 * kept.
 */
#include "level/road/GeneralTrigger.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/render/AmbientManager.h"
#include "level/render/ParticleSystemPlayHelper.h"

ZANDREL_REFLECT(GeneralTrigger, Engine::MonoBehaviour)
{
    setting("triggerType", &GeneralTrigger::triggerType);
    setting("skyBoxName", &GeneralTrigger::skyBoxName);
    setting("animator", &GeneralTrigger::animator);
    setting("animationFx", &GeneralTrigger::animationFx);
    setting("triggeredFx", &GeneralTrigger::triggeredFx);
    setting("trigger", &GeneralTrigger::trigger);
    setting("animationName", &GeneralTrigger::animationName);
}

Engine::Ref<Engine::GameObject> GeneralTrigger::Object() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

void GeneralTrigger::Start()
{
    // The effect object stays inactive until PlayFx switches it on.
    if (animationFx) animationFx->gameObject().SetActive(false);
}

void GeneralTrigger::OnTriggerEnter(Engine::Collider& other)
{
    // The flag is tested here and not in OnTriggered, so a contact after firing does nothing while
    // a direct call runs the action again.
    if (!triggered && other.gameObject().CompareTag("Player")) OnTriggered();
}

Engine::Ref<Engine::Animator> GeneralTrigger::FindAnimator()
{
    if (!animator) animator = GetComponentInChildren<Engine::Animator>(true);
    return animator;
}

void GeneralTrigger::OnTriggered()
{
    triggered = true;
    switch (triggerType) {
    case TriggerType::Animation:
        if (auto a = FindAnimator()) a->Play(animationName, 0, 0.0f);
        ParticleSystemPlayHelper::PlayFx(triggeredFx, true);
        break;
    case TriggerType::AnimationTrigger:
        if (auto a = FindAnimator()) a->SetTrigger("StartAnimation");
        ParticleSystemPlayHelper::PlayFx(triggeredFx, true);
        break;
    case TriggerType::ChangeSkyBox:
        if (auto ambient = AmbientManager::Instance())
            if (!skyBoxName.empty()) ambient->ChangeAmbientSetting(skyBoxName);
        break;
    // The remaining types only get marked as triggered.
    default:
        break;
    }
}

void GeneralTrigger::PlayFx()
{
    if (!animationFx) return;
    // Start switched this object off, so it is activated before playing.
    animationFx->gameObject().SetActive(true);
    animationFx->Play();
}

void GeneralTrigger::ActiveInstance()
{
    triggered = false;
    if (triggerType != TriggerType::AnimationTrigger) return;
    auto a = FindAnimator();
    // The flag is already cleared here, so a missing or uninitialized animator only skips the
    // animator reset.
    if (!a || !a->isInitialized()) return;
    a->SetLogWarnings(false);
    // Clears a StartAnimation request left from the last use, which could otherwise start the
    // animation again.
    a->ResetTrigger("StartAnimation");
    a->Play("Null", 0);
}
