/*
 * Links objects placed in the scenes to the tutorial director. Display objects and models enter
 * themselves under a key in Start and give the key back in OnDestroy, and both do nothing when no
 * director is current. The effect and the animation read the director's state instead: the effect
 * checks the saved bits on each enable, the animation follows step changes through a subscription.
 * The trigger works the other way and reports progress to the director.
 */
#include "meta/tutorial/TutorialSceneObjects.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "meta/tutorial/GameTutorialManager.h"
#include "meta/tutorial/TutorialButton.h"

ZANDREL_REFLECT(Corvane::Zandrel::TutorialBaseDisplayObject, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::TutorialBaseDisplayObject;
    setting("stepType", &C::stepType);
    setting("viewNode", &C::viewNode);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialModel, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::TutorialModel;
    setting("type", &C::type);
    setting("nodeTransform", &C::nodeTransform);
    setting("rendererCamera", &C::rendererCamera);
    setting("cameraName", &C::cameraName);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialDisplayObjectEffect, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::TutorialDisplayObjectEffect;
    setting("flag", &C::flag);
    setting("effect", &C::effect);
}

ZANDREL_REFLECT(Corvane::Zandrel::DuringTutorialItemAnim, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::DuringTutorialItemAnim;
    setting("maskHollowType", &C::maskHollowType);
    setting("animator", &C::animator);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialTrigger, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::TutorialTrigger;
    setting("stageType", &C::stageType);
    setting("type", &C::type);
}

ZANDREL_REFLECT(Corvane::Zandrel::NewUserPaintingAnalyticsSender, Engine::MonoBehaviour) {}

namespace Corvane::Zandrel {

// ---- TutorialBaseDisplayObject ----

void TutorialBaseDisplayObject::Start()
{
    if (auto* director = ITutorialManager::Current()) director->RegisterDisplayObject(stepType, *this);
}

void TutorialBaseDisplayObject::OnDestroy()
{
    if (auto* director = ITutorialManager::Current()) director->UnRegisterDisplayObject(stepType);
}

// ---- TutorialModel ----

Engine::Ref<Engine::Camera> TutorialModel::RendererCamera() const
{
    // The const_cast lets a const getter keep the found camera. A search that finds nothing leaves
    // the field empty, so the next call searches again.
    if (!rendererCamera) const_cast<TutorialModel*>(this)->rendererCamera = FindCameraByName(cameraName);
    return rendererCamera;
}

void TutorialModel::Start()
{
    if (auto* director = ITutorialManager::Current()) director->PutModelToDic(type, *this);
}

void TutorialModel::OnDestroy()
{
    if (auto* director = ITutorialManager::Current()) director->RemoveModelFromDic(type);
}

// ---- TutorialDisplayObjectEffect ----

void TutorialDisplayObjectEffect::OnEnable()
{
    const auto director = GameTutorialManager::Instance();
    // The bit is tested only here, so one saved while the object is enabled takes effect at the
    // next enable. With a flag of value 4, saved bits 3 give 3 & 4 = 0 and the effect runs; saved
    // bits 5 give 4 and it does not. Without a director it stays off.
    enableEffect = director && (director->tutorialFlag & static_cast<uint32_t>(flag)) == 0;
    // Restarting the clock here keeps the time spent disabled out of the first Update's step.
    lastTime = Engine::Time::realtimeSinceStartupAsDouble();
}

void TutorialDisplayObjectEffect::Update()
{
    if (!enableEffect || !effect) return;
    // The times are subtracted as doubles and only the difference becomes a float. At 100000
    // seconds a float moves in steps of about 0.008 s, half a frame at 60 Hz.
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    // Real time, so the effect runs on while a step holds the game.
    effect->Simulate(static_cast<float>(now - lastTime), true, false);
    effect->Play();
    lastTime = now;
}

// ---- DuringTutorialItemAnim ----

DuringTutorialItemAnim::DuringTutorialItemAnim(const DuringTutorialItemAnim& other)
    : Cloneable(other), maskHollowType(other.maskHollowType), animator(other.animator)
{
}

// A cloned object does not take over the subscription, so each instance subscribes here for
// itself.
void DuringTutorialItemAnim::Start()
{
    const auto director = GameTutorialManager::Instance();
    if (!director) return;
    stepSubscription =
        director->ITutorialManager::InTutorialStepCallBack.Subscribe([this](bool inStep) { OnStep(inStep); });
    // The subscription reports only later changes, so a step already running when the object
    // starts is picked up by this call.
    OnStep(director->InTutorialStep());
}

void DuringTutorialItemAnim::OnDestroy()
{
    // The callback captures this, so the subscription has to end with the object.
    stepSubscription.Reset();
}

void DuringTutorialItemAnim::OnStep(bool inStep)
{
    const auto director = GameTutorialManager::Instance();
    if (!director || !animator) return;
    const TutorialGuideStep* step = director->CurrentTutorialStep();
    // Steps of another type or key leave the bool as it is. Lowering it passes this check too, so
    // the matching step must still be the current one when false arrives.
    if (!step || step->tutorialType != TutorialType::MaskHollow || step->hollowObjectConfig != maskHollowType) return;
    if (animator->GetBool("TutorialAnim") != inStep) animator->SetBool("TutorialAnim", inStep);
}

// ---- TutorialTrigger ----

void TutorialTrigger::OnTriggerEnter(Engine::Collider& other)
{
    auto* director = ITutorialManager::Current();
    // Entries without a director or by other objects do not use the trigger up; it can still fire
    // later.
    if (!director || init || !other.gameObject().CompareTag(PlayerTag)) return;
    // Set before the director is called, so an entry raised during those calls cannot fire it
    // again.
    init = true;
    director->AchiveStage(stageType);
    director->AchiveStep(type);
}

// ---- NewUserPaintingAnalyticsSender ----

void NewUserPaintingAnalyticsSender::OnEnable()
{
    (void)GameTutorialManager::Instance();
}

} // namespace Corvane::Zandrel
