/*
 * Gives level code one place to reach the HUD, switches groups of its objects on and off, and
 * plays its effects. Start puts the dead-screen effect in its resting state and then follows the
 * level's CarDead event, which turns the effect on or off. That effect combines a grey filter, a
 * pivot object and a shader property driven by a tween. The methods for it test their scene
 * references, so a part left unset is skipped while the others still run.
 */
#include "level/hud/GameGUIInstance.h"

#include "core/pools/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/flow/LevelContext.h"
#include "level/hud/ComboController.h"
#include "level/hud/InGameMissionViewModel.h"
#include "level/render/ParticleSystemPlayHelper.h"
#include "level/render/ScreenEffects.h"
#include "level/screens/MenuScreenHooks.h"
#include "level/screens/StartGamePropViewModel.h"

ZANDREL_REFLECT(GameGUIInstance, Engine::MonoBehaviour)
{
    setting("deadFxShaderProperty", &GameGUIInstance::deadFxShaderProperty);
    setting("deadFxDuration", &GameGUIInstance::deadFxDuration);
    method("SetDeadFxMaterial", &GameGUIInstance::SetDeadFxMaterial);
    method("ResetDeadFxMaterial", &GameGUIInstance::ResetDeadFxMaterial);
    method("SetEnableBattleTargets", &GameGUIInstance::SetEnableBattleTargets);
    method("SetEnableFpsModeTargets", &GameGUIInstance::SetEnableFpsModeTargets);
    method("SetEnableIntroTargets", &GameGUIInstance::SetEnableIntroTargets);
    method("SetEnableEnemyCounterTargets", &GameGUIInstance::SetEnableEnemyCounterTargets);
    method("PlayCharacterSkillFx", &GameGUIInstance::PlayCharacterSkillFx);
    method("OnCollectEnergyDone", &GameGUIInstance::OnCollectEnergyDone);
    method("PlayPetSkillEffectFx", &GameGUIInstance::PlayPetSkillEffectFx);
}

namespace {

void SetAllActive(const std::vector<Engine::Ref<Engine::GameObject>>& targets, bool enable)
{
    // An unset entry is skipped, so the rest of the list is still switched.
    for (const auto& target : targets)
        if (target) target->SetActive(enable);
}

void PlayEffect(const Engine::Ref<Engine::ParticleSystem>& fx)
{
    if (fx) fx->Play();
}
} // namespace

GameGUIInstance::GameGUIInstance() = default;
GameGUIInstance::~GameGUIInstance() = default;

// Scene settings and references are copied, but block, deadFxTween and carDead start empty: the
// block has a single owner, and the tween and subscription call back into the source object.
GameGUIInstance::GameGUIInstance(const GameGUIInstance& other)
    : Cloneable(other), uiCamera(other.uiCamera), gameCamera(other.gameCamera), uiDynamicGroup(other.uiDynamicGroup),
      pool(other.pool), collectItemFlyConfig(other.collectItemFlyConfig), goldTarget(other.goldTarget),
      energyTarget(other.energyTarget), fpsTarget(other.fpsTarget), skillFx(other.skillFx), effectFx(other.effectFx),
      skillCoolDown(other.skillCoolDown), fpsTargetDown(other.fpsTargetDown), screenFx(other.screenFx),
      startIntroEnabeTargets(other.startIntroEnabeTargets), bossBattleDisableTargets(other.bossBattleDisableTargets),
      enemyCounterDisableTargets(other.enemyCounterDisableTargets), fpsDisableTargets(other.fpsDisableTargets),
      screenGrayEffect(other.screenGrayEffect), deadEffectPivot(other.deadEffectPivot),
      deadFxMeshRenderer(other.deadFxMeshRenderer), deadFxShaderProperty(other.deadFxShaderProperty),
      deadFxDuration(other.deadFxDuration), deadFxPropertyTweenCurve(other.deadFxPropertyTweenCurve),
      comboController(other.comboController), inGameMissionViewModel(other.inGameMissionViewModel),
      startGamePropViewModel(other.startGamePropViewModel), adRewardViewModel(other.adRewardViewModel)
{
}

IAdRewardMessage* GameGUIInstance::AdRewardMessage() const
{
    // The reference is typed as a plain MonoBehaviour, so the cast checks whether the component
    // implements the message interface. An unset reference or a component without it falls through
    // to the lookup below.
    if (adRewardViewModel)
        if (auto* message = dynamic_cast<IAdRewardMessage*>(adRewardViewModel.Get())) return message;
    return FindAdRewardMessage();
}

Engine::Ref<GameGUIInstance> GameGUIInstance::Instance()
{
    return Engine::SceneInstance<GameGUIInstance>::Get();
}

void GameGUIInstance::Awake()
{
    Engine::SceneInstance<GameGUIInstance>::Register(this);
}

void GameGUIInstance::Start()
{
    if (screenGrayEffect) {
        // Init has to come before ResetDeadFxMaterial below, which already calls ResumeColor on
        // this effect.
        screenGrayEffect->Init();
        screenGrayEffect->SetEnabled(false);
    }
    block = std::make_unique<Engine::MaterialPropertyBlock>();
    ResetDeadFxMaterial();
    if (!startGamePropViewModel) startGamePropViewModel = Engine::Object::FindObjectOfType<StartGamePropViewModel>();
    // The screen's dead effect follows the player car's death.
    carDead = Corvane::Zandrel::LevelContext::Current().events.CarDead.Subscribe([this](bool dead) {
        // The subscription lasts until OnDestroy, so events still arrive while the component is
        // disabled. They are dropped here and not replayed when it is enabled again.
        if (!isActiveAndEnabled()) return;
        if (dead)
            SetDeadFxMaterial();
        else
            ResetDeadFxMaterial();
    });
}

void GameGUIInstance::OnDisable()
{
    Engine::SceneInstance<GameGUIInstance>::Unregister(this);
}

void GameGUIInstance::OnDestroy()
{
    // Both the event callback and the tween's setter capture this, so neither may outlive the
    // component.
    carDead.Reset();
    deadFxTween.Kill();
}

void GameGUIInstance::ApplyDeadFxValue(float value)
{
    // SetDeadFxMaterial and ResetDeadFxMaterial are public and may run before Start, so the block
    // is created on demand.
    if (!block) block = std::make_unique<Engine::MaterialPropertyBlock>();
    block->SetFloat(deadFxShaderProperty, value);
    if (deadFxMeshRenderer) deadFxMeshRenderer->SetPropertyBlock(*block);
}

void GameGUIInstance::SetDeadFxMaterial()
{
    if (screenGrayEffect) screenGrayEffect->ChangeToGray();
    if (deadEffectPivot) deadEffectPivot->SetActive(true);
    // A tween left from an earlier call is stopped first, otherwise two would write the same
    // property. The new one begins at 0 again.
    deadFxTween.Kill();
    // With deadFxDuration 2 and the default linear curve, the property stands at 0.5 after one
    // second.
    deadFxTween = Engine::Tween::To(0.0f, 1.0f, deadFxDuration, [this](float value) { ApplyDeadFxValue(value); })
                      .SetEase(deadFxPropertyTweenCurve)
                      .SetIgnoreTimeScale()
                      .SetOwner(*this);
}

void GameGUIInstance::ResetDeadFxMaterial()
{
    // The tween is stopped before the 0 is written at the end; a running one would overwrite it at
    // its next step.
    deadFxTween.Kill();
    if (screenGrayEffect) screenGrayEffect->ResumeColor();
    if (deadEffectPivot) deadEffectPivot->SetActive(false);
    ApplyDeadFxValue(0.0f);
}

// The flag goes straight to SetActive: whatever the list's name suggests, false hides these
// objects and true shows them.
void GameGUIInstance::SetEnableBattleTargets(bool enable)
{
    SetAllActive(bossBattleDisableTargets, enable);
}

void GameGUIInstance::SetEnableFpsModeTargets(bool enable)
{
    SetAllActive(fpsDisableTargets, enable);
}

void GameGUIInstance::SetEnableIntroTargets(bool enable)
{
    SetAllActive(startIntroEnabeTargets, enable);
}

void GameGUIInstance::SetEnableEnemyCounterTargets(bool enable)
{
    SetAllActive(enemyCounterDisableTargets, enable);
}

void GameGUIInstance::PlayCharacterSkillFx(bool play)
{
    ParticleSystemPlayHelper::PlayFx(skillFx, play);
}

void GameGUIInstance::OnCollectEnergyDone()
{
    PlayEffect(skillCoolDown);
}

void GameGUIInstance::PlayPetSkillEffectFx()
{
    PlayEffect(effectFx);
}

void GameGUIInstance::PlayScreenFx(Engine::Vector3 screenPosition)
{
    if (!uiCamera || !screenFx) return;
    auto world = uiCamera->ScreenToWorldPoint(Engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
    // Only x and y of the converted point are kept. The depth is set from the camera instead,
    // which assumes that it looks along positive z: a camera at z -100 puts the effect at -90.
    world.z = uiCamera->transform().position().z + 10.0f;
    screenFx->transform().SetPosition(world);
    screenFx->Play();
}
