#pragma once
// GameGUIInstance: the level HUD's anchor object. It holds what gameplay needs to reach the HUD
// (the HUD and game cameras, the fly-to targets of pickups, the pool and parent of effects in HUD
// space, the kill combo and the in-level view models) and plays the HUD's own effects, above all
// the dead-screen effect: while the player car is dead the screen turns grey and the dead-screen
// material's property (deadFxShaderProperty) runs from 0 to 1 in deadFxDuration seconds of real
// time, so it runs while the game is slowed or paused.
// A scene singleton: stored when created, forgotten when disabled; Instance falls back to the
// first one in the scene, without a message when there is none.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Tween.h"
#include "level/hud/GameElementSplineMoveToGUIConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class MaterialPropertyBlock;
class MeshRenderer;
class ParticleSystem;
class Transform;
} // namespace Engine
namespace Corvane::Zandrel {
class ComboController;
}
class IAdRewardMessage;
class InGameMissionViewModel;
class ObjectPool;
class ScreenGrayEffect;
class StartGamePropViewModel;

class GameGUIInstance : public Engine::Cloneable<GameGUIInstance, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GameGUIInstance)
    GameGUIInstance();
    GameGUIInstance(const GameGUIInstance& other);
    ~GameGUIInstance() override;

    static Engine::Ref<GameGUIInstance> Instance();

    // ---- scene references ----
    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<Engine::Camera> gameCamera;
    Engine::Ref<Engine::Transform> uiDynamicGroup;
    Engine::Ref<ObjectPool> pool;
    std::vector<GameElementSplineMoveToGUIConfig> collectItemFlyConfig;
    Engine::Ref<Engine::Transform> goldTarget;
    Engine::Ref<Engine::Transform> energyTarget;
    Engine::Ref<Engine::Transform> fpsTarget;
    Engine::Ref<Engine::ParticleSystem> skillFx;
    Engine::Ref<Engine::ParticleSystem> effectFx;
    Engine::Ref<Engine::ParticleSystem> skillCoolDown;
    Engine::Ref<Engine::ParticleSystem> fpsTargetDown;
    Engine::Ref<Engine::ParticleSystem> screenFx;
    std::vector<Engine::Ref<Engine::GameObject>> startIntroEnabeTargets;
    std::vector<Engine::Ref<Engine::GameObject>> bossBattleDisableTargets;
    std::vector<Engine::Ref<Engine::GameObject>> enemyCounterDisableTargets;
    std::vector<Engine::Ref<Engine::GameObject>> fpsDisableTargets;
    Engine::Ref<ScreenGrayEffect> screenGrayEffect;
    Engine::Ref<Engine::GameObject> deadEffectPivot;
    Engine::Ref<Engine::MeshRenderer> deadFxMeshRenderer;
    std::string deadFxShaderProperty = "_Rongjie";
    float deadFxDuration = 1.0f;
    Engine::AnimationCurve deadFxPropertyTweenCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Corvane::Zandrel::ComboController> comboController;
    Engine::Ref<InGameMissionViewModel> inGameMissionViewModel;
    Engine::Ref<StartGamePropViewModel> startGamePropViewModel;
    // The in-level ad-reward screen's component.
    Engine::Ref<Engine::MonoBehaviour> adRewardViewModel;
    // That component as the level sees it; else the menu layer's ad-reward message, if any.
    IAdRewardMessage* AdRewardMessage() const;

    // The property block holding the dead-screen value; made when the component starts.
    const Engine::MaterialPropertyBlock* Block() const { return block.get(); }

    // The player car entered its dead state: grey screen, the dead pivot shown, the property tween.
    void SetDeadFxMaterial();
    // The player car left it (and at start): colours back, the pivot hidden, the property at 0.
    void ResetDeadFxMaterial();

    void SetEnableBattleTargets(bool enable);
    void SetEnableFpsModeTargets(bool enable);
    void SetEnableIntroTargets(bool enable);
    void SetEnableEnemyCounterTargets(bool enable);
    void PlayCharacterSkillFx(bool play);
    void OnCollectEnergyDone();
    void PlayPetSkillEffectFx();
    // Plays screenFx at a screen point, 10 units in front of the HUD camera.
    void PlayScreenFx(Engine::Vector3 screenPosition);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyDeadFxValue(float value);

    std::unique_ptr<Engine::MaterialPropertyBlock> block;
    Engine::Tween deadFxTween;
    Engine::Subscription carDead;
};
