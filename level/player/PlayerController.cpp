/*
 * Runs the player car from loading to settlement. Awake loads the character and its weapons, and
 * Start places the car on the road spline, builds the state machine and subscribes to input and
 * events. Update then advances the state machine, carries out waiting requests, counts down timers
 * and moves the car: locomotion supplies the way forward, steering the sideways position. Hits
 * enter through Damage and reach the attribute model through SetHP, which may ask for the dead
 * state. The state queries near the end decide which of these steps apply at a given moment.
 */
#include "level/player/PlayerController.h"

#include "client/startup/GameGlobalManager.h"
#include "core/scene/LayerManager.h"
#include "core/scene/SensorController.h"
#include "core/state/HierarchicalStateMachine.h"
#include "databinding/AnimatorTrigger.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/camera/CameraEffectController.h"
#include "level/camera/RunnerCamera.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/carvisual/CarVisualDynamicController.h"
#include "level/carvisual/CombineController.h"
#include "level/carvisual/IAppearanceItem.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/combat/KnockOutController.h"
#include "level/flow/InGameKPIManager.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/input/InputControl.h"
#include "level/items/DropController.h"
#include "level/items/ItemEffectManager.h"
#include "level/items/ShieldEffect.h"
#include "level/player/AttributeModel_Player.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/AttributeType.h"
#include "level/player/PlayerModelCustomConfig.h"
#include "level/player/PlayerStates.h"
#include "level/render/ParticleSystemPlayHelper.h"
#include "level/road/Chunk.h"
#include "level/road/ChunkManager.h"
#include "level/road/GameElementController.h"
#include "level/road/Lane.h"
#include "level/road/LaneSwitchTrigger.h"
#include "level/road/RoadHelper.h"
#include "level/screens/ReviveViewModel.h"

#include <algorithm>
#include <array>
#include <cmath>

using Corvane::Zandrel::AppearanceLocation;
using Corvane::Zandrel::KPIType;
using Engine::Mathf;
using Engine::Vector3;
using PlayerState = PlayerController::PlayerState;

ZANDREL_REFLECT_INTERFACE(ICameraTarget) {}
ZANDREL_REFLECT_STRUCT(PlayerController::SpeedChangeData)
{
    using S = PlayerController::SpeedChangeData;
    setting("AddSpeed", &S::AddSpeed);
    setting("ReduceSpeed", &S::ReduceSpeed);
    setting("MinSpeed", &S::MinSpeed);
    setting("MaxSpeed", &S::MaxSpeed);
}
ZANDREL_REFLECT_STRUCT(PlayerController::MoveConfig)
{
    using S = PlayerController::MoveConfig;
    setting("spline", &S::spline);
    setting("defaultMoveSpeed", &S::defaultMoveSpeed);
    setting("forwardAcceleration", &S::forwardAcceleration);
    setting("speedChangeData", &S::speedChangeData);
}
ZANDREL_REFLECT_STRUCT(PlayerController::WingmanConfig)
{
    using S = PlayerController::WingmanConfig;
    setting("wingmanFlyToTF", &S::wingmanFlyToTF);
    setting("wingmanEffects", &S::wingmanEffects);
}

ZANDREL_REFLECT(PlayerController, Engine::MonoBehaviour)
{
    using C = PlayerController;
    implements<ICameraTarget>();
    implements<IDamageable>();
    implements<IBulletLauncherOwner>();
    implements<IVisualDynamicCar>();
    implements<INavAIAvoidItem>();
    implements<Corvane::Zandrel::IAttributeModelOwner>();
    setting("enable", &C::enable);
    setting("baseHealthPoint", &C::baseHealthPoint);
    setting("modelPivot", &C::modelPivot);
    setting("nomalStateNode", &C::nomalStateNode);
    setting("variantPivot", &C::variantPivot);
    setting("variantStateNode", &C::variantStateNode);
    setting("variantTemplate", &C::variantTemplate);
    setting("variantDuration", &C::variantDuration);
    setting("playerEffectManager", &C::playerEffectManager);
    setting("characterController", &C::characterController);
    setting("locomotion", &C::locomotion);
    setting("attributeDataModel", &C::attributeDataModel);
    setting("attributeController", &C::attributeController);
    setting("carVisualDynamic", &C::carVisualDynamic);
    setting("playerModelPivortAnimator", &C::playerModelPivortAnimator);
    setting("successKnockOutEffect", &C::successKnockOutEffect);
    setting("reviveKnockOutEffect", &C::reviveKnockOutEffect);
    setting("reviveDrop", &C::reviveDrop);
    setting("battleWinFeverDrop", &C::battleWinFeverDrop);
    setting("collectFx", &C::collectFx);
    setting("recoverHpFx", &C::recoverHpFx);
    setting("wingmanEffectConfig", &C::wingmanEffectConfig);
    setting("dangerWarningSensor", &C::dangerWarningSensor);
    setting("frontSensor", &C::frontSensor);
    setting("bodySensor", &C::bodySensor);
    setting("bottomSensor", &C::bottomSensor);
    setting("rushAttackBox", &C::rushAttackBox);
    setting("protectKnockOutControl", &C::protectKnockOutControl);
    setting("focusOffset", &C::focusOffset);
    setting("moveConfig", &C::moveConfig);
    setting("modifyMoveVelocityValue", &C::modifyMoveVelocityValue);
    setting("prepareDuration", &C::prepareDuration);
    setting("noneStateEventController", &C::noneStateEventController);
    setting("movingOnGroundEventController", &C::movingOnGroundEventController);
    setting("invincibleSprintStateEventController", &C::invincibleSprintStateEventController);
    setting("variantEffectControl", &C::variantEffectControl);
    setting("deadStateEventController", &C::deadStateEventController);
    setting("reviveStateController", &C::reviveStateController);
    setting("showBossEnterAnimEffectControl", &C::showBossEnterAnimEffectControl);
    setting("winKingEffectControl", &C::winKingEffectControl);
    setting("nomalCarConfig", &C::nomalCarConfig);
    setting("variantConfig", &C::variantConfig);
    setting("m_xOffsetTargetSmoother", &C::m_xOffsetTargetSmoother);
    setting("maxHeadingValue", &C::maxHeadingValue);
    method("DrivenDo_HidePlayerModel", &C::DrivenDo_HidePlayerModel);
    method("DrivenDo_ShowPlayerModel", &C::DrivenDo_ShowPlayerModel);
    method("DrivenDo_ShowDeadPanel", &C::DrivenDo_ShowDeadPanel);
    method("DrivenDo_KnockOutGPE", &C::DrivenDo_KnockOutGPE);
    method("DrivenDo_EnableCarWheelFx", &C::DrivenDo_EnableCarWheelFx);
    method("DrivenDo_EnableBattleWinKingCarWheelFx", &C::DrivenDo_EnableBattleWinKingCarWheelFx);
    method("ChangePlayerState", &C::ChangePlayerState);
}

namespace {

// Tests the object's own flag first, so a call repeated with the same value, as Update makes for
// the rush attack box, costs no activation. An empty reference is ignored.
void SetActiveIfDifferent(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// Gives an empty reference for a missing effect, so callers need a single test before they use the
// object.
Engine::Ref<Engine::GameObject> ObjectOf(const Engine::Ref<KnockOutEffect>& effect)
{
    return effect ? Engine::Ref<Engine::GameObject>(&effect->gameObject()) : Engine::Ref<Engine::GameObject>();
}

void CameraEffect(const char* name)
{
    if (auto camera = CameraEffectController::Instance()) camera->AddCameraEffect(name, {});
}

} // namespace

PlayerController::PlayerController() = default;
// Defined here, where HierarchicalStateMachine is a complete type, as the unique_ptr that deletes
// it requires.
PlayerController::~PlayerController() = default;

Engine::Ref<PlayerController> PlayerController::Instance()
{
    return Engine::SceneInstance<PlayerController>::Get({.name = "PlayerController"});
}

Engine::Ref<PlayerController> PlayerController::Find()
{
    return Engine::SceneInstance<PlayerController>::Get();
}

// ---- creation and start ----

void PlayerController::Awake()
{
    // Registration happens this early because other components look the car up in their own Start;
    // CarArmorManager does so through Find to read the default launchers.
    Engine::SceneInstance<PlayerController>::Register(this);
    // The cap of the car's launchers, for every level type; set before the body's launchers are
    // mounted (they mount when the body starts, ahead of the car's own Start).
    perWeaponMaxDamagePoint = 2147483648.0f;
    Corvane::Zandrel::GameDataSet::Instance().Init();
    // Has to be done in Awake: it fills the weapon maps that GetDefaultLauncher answers from, and
    // mounting begins before this component's Start.
    LoadCharacterData();
    if (variantTemplate) {
        Engine::Ref<Engine::GameObject> variant;
        // The variant body comes from the pool when there is a spawner and is instantiated
        // directly otherwise. It is loaded up front, so switching form later just toggles nodes in
        // SetVariantState.
        if (auto spawner = GameElementController::Instance())
            variant = spawner->CreatFromPool(variantTemplate);
        else
            variant = Engine::Object::Instantiate(variantTemplate);
        if (variant && variantPivot) {
            variant->transform().SetParent(variantPivot.Get(), false);
            variant->transform().SetLocalRotation(Engine::Quaternion::identity());
        }
    }
}

void PlayerController::LoadCharacterData()
{
    // Without a level controller the test settings keep their defaults, and the appearance part
    // further down is skipped.
    Corvane::Zandrel::PlayerLoadout::LevelTestSettings test;
    auto level = LevelController::Instance();
    if (level) {
        test.runTestMode = level->runTestMode;
        test.defaultCharacter = level->defaultCharacter;
        test.wingman = level->wingman;
    }
    auto result = Corvane::Zandrel::PlayerLoadout::BuildFromMirrors(
        test, Engine::Ref<Corvane::Zandrel::IModifierController>(attributeController), attributeDataModel.Get());
    // The two maps are moved out of the result and the other members are left alone, so
    // characterData and bodyMaterial can still be read below.
    playerEquipedWeaponDic = std::move(result.playerEquipedWeaponDic);
    playerDefaultWeaponAbilityDic = std::move(result.playerDefaultWeaponAbilityDic);

    if (level && level->playerCarAppearanceConfigData && result.characterData) {
        auto body = level->playerCarAppearanceConfigData->GetAppearanceObjectInGame(
            result.characterData->InGameAssetName, result.bodyMaterial.value_or(std::string()));
        if (body) {
            if (modelPivot) body->transform().SetParent(modelPivot.Get(), false);
            body->transform().SetLocalRotation(Engine::Quaternion::identity());
            customModelConfig = body->GetComponent<PlayerModelCustomConfig>();
        }
    }
    // Effects are indexed by the name of their game object, the key PlayWingmanFlyEndEffect
    // searches with. Clearing first makes a repeated load start afresh, and of two effects with
    // the same name the later one wins.
    wingmanEffectDic.clear();
    for (const auto& fx : wingmanEffectConfig.wingmanEffects)
        if (fx) wingmanEffectDic[fx->gameObject().name()] = fx;
}

void PlayerController::Start()
{
    // A spline given in the settings takes precedence. Otherwise the centre lane of the road's
    // last chunk supplies it, and if a link of that chain is missing the spline stays empty.
    if (!moveConfig.spline) {
        if (auto road = ChunkManager::Instance())
            if (road->lastChunk && road->lastChunk->centerLane)
                moveConfig.spline = road->lastChunk->centerLane->spline();
    }
    if (locomotion) {
        locomotion->Init(moveConfig.spline, transform().position());
        // The car takes over the position that locomotion settled on. This has to precede the
        // steering setup below, which starts from the car's x.
        transform().SetPosition(locomotion->transform().position());
    }
    const float speed = attributeDataModel ? attributeDataModel->MoveSpeed() : 0.0f;
    SetMoveSpeed(speed);
    // moveSpeedBackup is the speed UpdateSpeed steers towards. Starting it equal to the current
    // speed means the car does not accelerate from a standstill on the first frame.
    moveSpeedBackup = speed;

    dangerObjects.clear();
    if (dangerWarningSensor) {
        subscriptions_ +=
            dangerWarningSensor->TriggerEnter.Subscribe([this](Engine::Collider& c) { OnDangerEnter(c); });
        subscriptions_ += dangerWarningSensor->TriggerExit.Subscribe([this](Engine::Collider& c) { OnDangerExit(c); });
    }
    if (bottomSensor) bottomSensor->SetActive(false);

    hsm = std::make_unique<HierarchicalStateMachine>(enable, Engine::Ref<Engine::Object>(&gameObject()));
    // The states keep raw pointers to this car and to the machine, and the machine is owned by the
    // car. It begins in NoneState, in which Update handles requests and timers but does not move
    // the car.
    hsm->Init({std::make_shared<NoneState>(this, hsm.get()), std::make_shared<OnGroundMovingState>(this, hsm.get()),
               std::make_shared<InvincibleSprintState>(this, hsm.get()),
               std::make_shared<VariantState>(this, hsm.get()), std::make_shared<DeadState>(this, hsm.get()),
               std::make_shared<ReviveState>(this, hsm.get()), std::make_shared<SettlementState>(this, hsm.get()),
               std::make_shared<ChaseBossAnimState>(this, hsm.get()),
               std::make_shared<BossCounterExitState>(this, hsm.get()),
               std::make_shared<BattleWinKingState>(this, hsm.get())},
              PlayerState::NoneState);

    if (auto input = InputControl::Instance()) {
        horizontalDrag_ = input->HorizontalDragAction.Subscribe([this](float v) { HorizontalMove(v); });
        verticalDrag_ = input->VerticalDragAction.Subscribe([this](float v) { VerticalMove(v); });
    }
    if (carVisualDynamic) {
        visualSubscriptions_ +=
            carVisualDynamic->EnterFodderRampAction.Subscribe([this](FodderRampType t) { OnEnterRamp(t); });
        visualSubscriptions_ +=
            carVisualDynamic->LeaveFodderRampAction.Subscribe([this](FodderRampType t) { OnLeaveRamp(t); });
        visualSubscriptions_ += carVisualDynamic->ExitBounceAction.Subscribe([this] { OnExitBounce(); });
    }
    // Puts the nodes and the visual base configuration into the normal form, whatever the scene
    // was saved with.
    SetVariantState(false);
    FodderSpawnerUtility::RegisterCreater(Engine::Ref<INavAIAvoidItem>(this));
    registeredAvoidItem_ = true;

    // Target and current value both start at the car's own x, so steering does not pull it
    // sideways at first. The limits are symmetric and use the normal car's width, since the
    // machine is still in NoneState.
    m_steeringCurrent = m_steeringTarget = transform().position().x;
    m_blockerMaxX = RoadOffset();
    m_blockerMinX = -RoadOffset();

    StartCoroutine(CombineMeshRoutine());

    auto level = LevelController::Instance();
    // In test mode the level controller names the level; otherwise the global level information
    // does. With neither, the lookup is made with 0.
    int32_t levelID = 0;
    if (level && level->runTestMode)
        levelID = level->levelID;
    else if (auto global = Corvane::Zandrel::GameGlobalManager::Instance())
        levelID = global->GlobalLevelInfo().curLevelID;
    subLevelData = Corvane::Zandrel::GameDataSet::Instance().GetSubLevelData(levelID);

    // The revive screen's answers: the player gives the run up, or takes the revive.
    auto& events = Corvane::Zandrel::LevelContext::Current().events;
    subscriptions_ += events.RunGivenUp.Subscribe([this] {
        // The subscription lasts until OnDestroy, so the event can arrive while the component is
        // disabled; the test keeps a disabled car from changing state.
        if (isActiveAndEnabled()) ChangePlayerState(PlayerState::SettlementState);
    });
    subscriptions_ += events.ReviveTaken.Subscribe([this] {
        if (isActiveAndEnabled() && reviveDrop) reviveDrop->Drop();
    });
}

void PlayerController::OnDisable()
{
    Engine::SceneInstance<PlayerController>::Unregister(this);
}

void PlayerController::OnDestroy()
{
    // The handlers capture this, so the subscriptions are dropped before the car goes.
    subscriptions_.Clear();
    horizontalDrag_.Reset();
    verticalDrag_.Reset();
    visualSubscriptions_.Clear();
    // Start may never have run, in which case there is nothing to unregister; the flag records
    // whether it did.
    if (registeredAvoidItem_) FodderSpawnerUtility::UnRegisterCreater(Engine::Ref<INavAIAvoidItem>(this));
    registeredAvoidItem_ = false;
}

Engine::Routine PlayerController::CombineMeshRoutine()
{
    // The yield puts the merging off until after Start has returned. The model and the main
    // launcher are examined after it, and a part that is absent is skipped. Where no shared
    // material is found, a null shader is passed on.
    co_yield nullptr;
    if (!customModelConfig) co_return;
    if (customModelConfig->carBodyNode && customModelConfig->appearanceRenderer) {
        const auto material = customModelConfig->appearanceRenderer->sharedMaterial();
        CombineController::CombineMeshMaterial(*customModelConfig->carBodyNode, material ? material->shader() : nullptr,
                                               "MC_combineMesh");
    }
    if (mainLauncher && customModelConfig) {
        const auto renderer = mainLauncher->AppearanceRenderer();
        const auto material = renderer ? renderer->sharedMaterial() : nullptr;
        CombineController::CombineSkinMeshMaterial(customModelConfig->transform(),
                                                   material ? material->shader() : nullptr,
                                                   customModelConfig->combineMainMaterial);
    }
}

// ---- per frame ----

void PlayerController::Update()
{
    // The machine exists once Start has built it, and until then there is nothing to update.
    if (!hsm) return;
    hsm->Update();
    // Requests come after the machine's own update, so they test the state the car is in now and
    // not that of the frame before.
    UpdatePendingRequests();
    UpdateTimers();
    // The box is active exactly while the car can be injured, so it goes off on ramps, outside the
    // battle and once the game process leaves During.
    if (rushAttackBox)
        SetActiveIfDifferent(Engine::Ref<Engine::GameObject>(&rushAttackBox->gameObject()), InCanBeInjuredState());
    if (hsm->In(PlayerState::NoneState)) return;

    auto level = LevelController::Instance();
    if (level && level->CaculatedScoreState() && InMovingState()) {
        nomalGameMovingTime += Engine::Time::deltaTime();
        // Listeners get whole seconds. Going from 1.98 to 2.03 raises the event with 1, and a long
        // frame from 1.9 to 4.1 raises it once with 3, so the amounts still add up to the time
        // driven.
        const auto whole = static_cast<int32_t>(nomalGameMovingTime);
        if (whole != nomalGameMovingIntTime) {
            const int32_t added = whole - nomalGameMovingIntTime;
            nomalGameMovingIntTime = whole;
            OnNomalGameMoving.Raise(added);
        }
        wingmanAttackAddEffectDuration += Engine::Time::deltaTime();
    }
    // Speed is settled before the transform uses it, and steering follows the forward step because
    // it rewrites x on the position that step leaves. The event goes last so that listeners see
    // the frame's final position.
    UpdateSpeed();
    if (InMovingState()) UpdateTransform();
    UpdateSteering();
    OnPositionUpdate.Raise();
}

void PlayerController::UpdatePendingRequests()
{
    if (pendingWinFlag) {
        complateLevelDelayTimer += Engine::Time::deltaTime();
        // A pending win takes precedence over the variant form and cancels a request for it.
        pendingVariantFlag = false;
        // Both conditions must hold: more than half a second of waiting and the car back in its
        // normal ground state. A sprint or variant form that is still running therefore finishes
        // first, while the request stays pending.
        if (complateLevelDelayTimer > 0.5f && hsm->In(PlayerState::OnGroundMovingState)) {
            // Cleared before the routine starts, so that the next frame does not start a second
            // one.
            pendingWinFlag = false;
            StartCoroutine(FinishRoutine());
            if (auto knockOut = ObjectOf(successKnockOutEffect); knockOut && !knockOut->activeSelf())
                knockOut->SetActive(true);
        }
    } else if (pendingVariantFlag && hsm->In(PlayerState::OnGroundMovingState)) {
        auto level = LevelController::Instance();
        // Outside the level's normal process the variant request is dropped, not postponed. A
        // missing level controller counts as normal here.
        if (level && level->LevelProcessState() != LevelController::LevelProcess::Nomal) {
            pendingVariantFlag = false;
        } else {
            ChangePlayerState(PlayerState::VariantState);
            pendingVariantFlag = false;
        }
    }
}

void PlayerController::UpdateTimers()
{
    const float dt = Engine::Time::deltaTime();
    if (shieldInvincibleTimer > 0.0f) shieldInvincibleTimer -= dt;
    // A negative value means idle. The timer is lowered while it is not negative, and the frame
    // that takes it below zero switches the object off: 0.010 less a frame of 0.016 gives -0.006,
    // the object goes off, and later frames skip the block. The revive timer below works the same
    // way.
    if (flickTimer >= 0.0f) {
        flickTimer -= dt;
        if (flickTimer < 0.0f && protectKnockOutControl) protectKnockOutControl->SetActive(false);
    }
    if (reviveKnockOutEffectTimer >= 0.0f) {
        reviveKnockOutEffectTimer -= dt;
        if (reviveKnockOutEffectTimer < 0.0f)
            if (auto knockOut = ObjectOf(reviveKnockOutEffect)) knockOut->SetActive(false);
    }
}

void PlayerController::UpdateSpeed()
{
    auto level = LevelController::Instance();
    const bool nomal = !level || level->LevelProcessState() == LevelController::LevelProcess::Nomal;
    // In the normal process the target follows the attribute model, which is how a difficulty step
    // reaches the car. In other processes it is left alone; otherwise the boss speed from
    // AmendPlayerSpeedOnBossEnter would be overwritten on the next frame.
    if (autoRefreshMoveSpeedBackUp && nomal && attributeDataModel) moveSpeedBackup = attributeDataModel->MoveSpeed();
    const float speed = MoveSpeed();
    // The speed approaches the target by the acceleration times the frame time and does not
    // overshoot. At speed 10 with a target of 20, an acceleration of 5 and a frame of 0.02 s, the
    // new speed is 10.1. Speed changes made by VerticalMove are drawn back to the target in the
    // same way.
    if (speed != moveSpeedBackup)
        SetMoveSpeed(
            Mathf::MoveTowards(speed, moveSpeedBackup, moveConfig.forwardAcceleration * Engine::Time::deltaTime()));
}

void PlayerController::UpdateTransform()
{
    if (!locomotion) return;
    const Vector3 p = transform().position();
    locomotion->UpdateLocomotion();
    const Vector3 w = locomotion->WorldPosition();
    // The x part is zero because the sideways position belongs to UpdateSteering; the spline
    // decides just the other two axes.
    const Vector3 delta(0.0f, w.y - p.y, w.z - p.z);
    if (characterController && characterController->enabled())
        characterController->Move(delta);
    else
        transform().SetPosition(p + delta);
    const Vector3 moved = transform().position();
    // The height goes back to its value before the move, so neither the spline nor a collision
    // raises or lowers the car here. The x is kept as the character controller left it, including
    // a push to the side.
    transform().SetPosition(Vector3(moved.x, p.y, moved.z));
    // Distance is speed times frame time, not the displacement measured, so the figure does not
    // depend on what the character controller let through.
    const float d = locomotion->AbsSpeed() * Engine::Time::deltaTime();
    calculatedDistance += d;
    OnPlayerDeltaMove.Raise(d);
}

void PlayerController::UpdateSteering()
{
    // Steering is smoothed twice. The current value first covers a fraction of its gap to the
    // target, and the car then covers part of its gap to the current value. With a target of 1, a
    // current value of 0 and a smoother of 0.2, the current value becomes 0.2 and the heading 0.8
    // before its clamp.
    m_steeringCurrent = Mathf::Lerp(m_steeringCurrent, m_steeringTarget, m_xOffsetTargetSmoother);
    const float heading = Mathf::Clamp(m_steeringTarget - m_steeringCurrent, -maxHeadingValue, maxHeadingValue);
    if (carVisualDynamic) carVisualDynamic->SetNewHeadingValue(heading);

    Vector3 p = transform().position();
    // With a fixed step of 0.02 the factor is about 0.6, so a car at 0 with a steering value of
    // 0.2 moves to about 0.12. The clamp keeps the car within the limits found by the last left
    // and right steps.
    const float x = Mathf::Clamp(p.x + Engine::Time::fixedDeltaTime() * (m_steeringCurrent - p.x) / 0.03333f,
                                 m_blockerMinX, m_blockerMaxX);
    p.x = x;
    transform().SetPosition(p);

    const int32_t lane = RoadHelper::calculateLane(x);
    // The clock measures an unbroken stay in one lane and restarts on a lane change. Lanes 0 and 4
    // are the two reported, as left and right, in whole seconds; 3.9 s counts as 3.
    if (lane == lastRoad) {
        inOneRoadDuration += Engine::Time::deltaTime();
        const auto seconds = static_cast<int32_t>(inOneRoadDuration);
        if (lane == 0) InGameKPIManager::Instance().UpdateKPIDataWithMax(seconds, KPIType::StayLeftWayTime);
        if (lane == 4) InGameKPIManager::Instance().UpdateKPIDataWithMax(seconds, KPIType::StayRightWayTime);
    } else {
        lastRoad = lane;
        inOneRoadDuration = 0.0f;
    }
}

// ---- steering input ----

float PlayerController::RoadOffset() const
{
    const bool variant = InVariantState();
    const float width = variant ? variantConfig.carWidth : nomalCarConfig.carWidth;
    // Gives the largest distance from the road's centre the car may steer to, so a wider car gets
    // less room. A normal car 2.3 wide may go 0.45 + 2.0 = 2.45 to either side, a variant 3.3 wide
    // 0.6 + 1.5 = 2.1.
    return (variant ? 0.6f : 0.45f) + (6.3f - width) * 0.5f;
}

void PlayerController::HorizontalMove(float moveValue)
{
    // Drags count just in the moving states, and a value of practically zero is dropped so that it
    // does not trigger a raycast.
    if (!InMovingState() || Mathf::Approximately(moveValue, 0.0f)) return;
    if (moveValue > 0.0f)
        RightStep(moveValue);
    else
        LeftStep(moveValue);
}

void PlayerController::RightStep(float moveValue)
{
    // The limit is first reset to the road's edge, so a wall that narrowed it earlier and has
    // since been passed no longer holds the car back.
    m_blockerMaxX = RoadOffset();
    const Vector3 p = transform().position();
    Engine::RaycastHit hit;
    // The ray starts at the steering target, not at the car, because the target may already be
    // ahead of it. It reaches 3 beyond the step, and a wall tightens the limit only when it lies
    // nearer than the road's edge: a hit at x 2 gives a limit of 2 - WallMargin.
    if (Engine::Physics::Raycast(Vector3(m_steeringTarget, p.y, p.z), Vector3::right(), hit,
                                 SwipeSensitivity * moveValue + 3.0f,
                                 Engine::LayerMask::GetMask(LayerManager::PhysicsWall)) &&
        hit.point.x - WallMargin < m_blockerMaxX)
        m_blockerMaxX = hit.point.x - WallMargin;
    m_steeringTarget = std::min(m_steeringTarget + SwipeSensitivity * moveValue, m_blockerMaxX);
    // The left limit applies too, with the value it had after the last left step or from Start.
    m_steeringTarget = Mathf::Clamp(m_steeringTarget, m_blockerMinX, m_blockerMaxX);
}

void PlayerController::LeftStep(float moveValue)
{
    // Mirrors RightStep with the signs turned round: the limit is the negative road edge and a
    // wall can only raise it.
    m_blockerMinX = -RoadOffset();
    const Vector3 p = transform().position();
    Engine::RaycastHit hit;
    // moveValue is negative here, so subtracting lengthens the ray: a step of -0.5 gives a length
    // of 3.5.
    if (Engine::Physics::Raycast(Vector3(m_steeringTarget, p.y, p.z), Vector3::left(), hit,
                                 3.0f - SwipeSensitivity * moveValue,
                                 Engine::LayerMask::GetMask(LayerManager::PhysicsWall)) &&
        hit.point.x + WallMargin > m_blockerMinX)
        m_blockerMinX = hit.point.x + WallMargin;
    m_steeringTarget = std::max(m_steeringTarget + SwipeSensitivity * moveValue, m_blockerMinX);
    m_steeringTarget = Mathf::Clamp(m_steeringTarget, m_blockerMinX, m_blockerMaxX);
}

void PlayerController::VerticalMove(float moveValue)
{
    auto level = LevelController::Instance();
    // A vertical drag changes the speed, not the position, and does so just in the boss battle;
    // the car then gains or loses ground through UpdateTransform.
    if (!level || !level->InBossBattleState() || Mathf::Approximately(moveValue, 0.0f)) return;
    auto rig = RunnerCamera::Instance();
    if (!rig || !rig->cameraNode || !rig->gameCamera) return;
    const Vector3 p = transform().position();
    // The camera's height above the car serves as the depth at which the view is cut, which gives
    // the stretch of road visible around the car.
    const float distance = std::fabs(rig->cameraNode->transform().position().y - p.y);
    std::array<Vector3, 4> corners;
    rig->gameCamera->CalculateFrustumCorners(Engine::Rect(0, 0, 1, 1), distance, Engine::CameraEye::Mono, corners);
    const auto& cameraTransform = rig->gameCamera->transform();
    // Corners: lower left, upper left, upper right, lower right, in camera space.
    const float minZ = cameraTransform.TransformPoint(corners[0]).z;
    // Two opposite corners are enough, because just their world z is needed: the lower edge of the
    // view gives the near end and the upper edge the far end.
    const float maxZ = cameraTransform.TransformPoint(corners[2]).z;
    const float range = maxZ - minZ;
    const auto& change = moveConfig.speedChangeData;
    const float speed = MoveSpeed();
    if (moveValue > 0.0f) {
        // The car may speed up in the near half of the view and slow down while more than 2 from
        // the near end. If the view runs from z 100 to 120, speeding up works below 110 and
        // braking above 102.
        if (p.z < maxZ - range / 2.0f)
            SetMoveSpeed(speed + Mathf::Clamp(std::fabs(moveValue) * change.AddSpeed, 0.0f, change.MaxSpeed - speed));
    } else {
        if (p.z > minZ + 2.0f)
            SetMoveSpeed(speed -
                         Mathf::Clamp(std::fabs(moveValue) * change.ReduceSpeed, 0.0f, speed - change.MinSpeed));
    }
}

// ---- requests ----

void PlayerController::ChangePlayerState(const std::string& newState)
{
    // A request made before Start has built the machine is dropped.
    if (hsm) hsm->ChangeState(newState, true);
}

void PlayerController::CancelEffects()
{
    if (playerEffectManager) playerEffectManager->CancelEffect();
}

void PlayerController::AddEditorSprintEffect()
{
    if (playerEffectManager)
        playerEffectManager->AddEffect("EditorRunInvincibleSprint", EffectDisplayType::None, false);
}

void PlayerController::StartGame()
{
    ChangePlayerState(PlayerState::OnGroundMovingState);
}

void PlayerController::ChangeToChaseBossState()
{
    ChangePlayerState(PlayerState::ChaseBossAnimState);
}

void PlayerController::ChangeFinishTutorialState()
{
    // Just marks the win; UpdatePendingRequests starts the finish once its conditions hold. Ending
    // the game process at once makes InCanBeInjuredState false, so the car takes no damage while
    // it waits.
    pendingWinFlag = true;
    if (auto level = LevelController::Instance()) level->ChangeGameProcessState(LevelController::GameProcess::End);
}

void PlayerController::AmendPlayerSpeedOnBossEnter()
{
    // Sets the target and not the speed itself, so the car reaches the boss speed gradually
    // through UpdateSpeed.
    if (auto level = LevelController::Instance()) moveSpeedBackup = level->battleBossSpeed;
}

// ---- HP and damage ----

int32_t PlayerController::HP() const
{
    return attributeDataModel ? attributeDataModel->HP() : 0;
}

bool PlayerController::IsDead() const
{
    // A car without an attribute model counts as dead. Damage relies on this: it returns at its
    // dead test and so never reads a missing model further down.
    return !attributeDataModel || attributeDataModel->IsDead();
}

void PlayerController::SetHP(int32_t value)
{
    if (!attributeDataModel) return;
    const int32_t current = attributeDataModel->HP();
    // The cap to the maximum comes before the comparison, so healing a full car plays no effect.
    // At 100 of 150, a request for 200 becomes 150 and plays it.
    const int32_t v = std::min(value, attributeDataModel->MaxHpInt());
    if (current < v && recoverHpFx) ParticleSystemPlayHelper::PlayFx(recoverHpFx, true);
    const int32_t clamped = std::max(v, 0);
    // An unchanged value ends here. For a car already at 0, a further hit therefore neither asks
    // for the dead state again nor reports an injury.
    if (clamped == current) return;
    // Asked for before the new value is stored, so code that runs within this call still reads the
    // old HP. The same goes for the injury event below.
    if (v <= 0) ChangePlayerState(PlayerState::DeadState);
    // The hurt trigger depends on the event having a subscriber; without one, the HP falls with
    // neither.
    if (clamped < current && OnPlayerBeInjured.HasSubscribers()) {
        if (const auto& trigger = attributeDataModel->HurtTrigger()) trigger->SetTrigger();
        OnPlayerBeInjured.Raise();
    }
    attributeDataModel->SetHP(clamped);
    // Reaching half of the maximum or less ends the streak above half: with a maximum of 150, an
    // HP of 75 already resets it.
    if (attributeDataModel->MaxHp() * 0.5f >= static_cast<float>(clamped)) SetPersistOverHalfBloodDuration(0.0f);
}

bool PlayerController::CheckShieldEffect()
{
    if (!shieldEffect) return false;
    auto shield = shieldEffect;
    // The member is emptied before the shield handles the hit, so one shield absorbs one hit. The
    // time set below then makes Damage refuse further hits for a while.
    shieldEffect = nullptr;
    shield->HandleDamage();
    shieldInvincibleTimer = shield->invicinbleTime;
    return true;
}

bool PlayerController::Damage(std::shared_ptr<DamageArgs> args)
{
    if (!args) return false;
    // The source of a hit leaves the danger list even when the hit is refused below. OnDangerExit
    // then no longer finds it, so an object that struck the car is not counted as dodged.
    if (args->owerObject) {
        const auto it = std::find(dangerObjects.begin(), dangerObjects.end(), args->owerObject);
        if (it != dangerObjects.end()) dangerObjects.erase(it);
    }
    if (!InCanBeInjuredState() || IsDead()) return false;
    if (playerEffectManager && playerEffectManager->CheckEffectActived("InvincibleSpeedUp")) return false;
    if (shieldInvincibleTimer > 0.0f) return false;
    // Placed before the shield test, so a hit that the shield absorbs also ends the time without
    // damage.
    SetPersistNonDamageDuration(0.0f);
    if (CheckShieldEffect()) {
        // A block that runs into the shield is knocked out of the way, using the type of the
        // revive effect if there is one. The result is false because no HP was lost.
        if (args->attackType == GenericAttackType::ImpactAttack && args->sender && args->sender->CompareTag("Block"))
            if (auto knockOut = args->sender->GetComponent<KnockOutController>())
                knockOut->DoKnockOut(Engine::Ref<Engine::GameObject>(&gameObject()),
                                     reviveKnockOutEffect ? reviveKnockOutEffect->effectType : KnockOutEffectType::None,
                                     reviveKnockOutEffect);
        return false;
    }
    // Tested after the shield on purpose of order: InCanBeInjuredState lets a sprinting car
    // through, so a hit during the sprint uses up the shield first and is ignored only when there
    // is none.
    if (InInvincibleSprintState()) return false;
    int32_t amount = 0;
    switch (args->attackType) {
    case GenericAttackType::ImpactAttack:
    case GenericAttackType::MissileAttack:
        // Impacts and missiles take the whole remaining HP, so damagePoint plays no part in them.
        amount = HP();
        break;
    case GenericAttackType::FixedHpRatioAttack:
        // damagePoint is a fraction of the maximum HP here. With a maximum of 150 and 0.25 the
        // result is 37.5, cut to 37.
        amount = static_cast<int32_t>(attributeDataModel->MaxHp() * args->damagePoint);
        break;
    default:
        amount = static_cast<int32_t>(args->damagePoint);
        break;
    }
    SetHP(HP() - amount);
    return true;
}

// ---- speed, sprint, durations ----

float PlayerController::MoveSpeed() const
{
    return locomotion ? locomotion->Speed() : 0.0f;
}

void PlayerController::SetMoveSpeed(float value)
{
    if (locomotion) locomotion->SetSpeed(value);
}

void PlayerController::SetCurrentSprintType(SprintSpeedUpType value)
{
    // The value is a set of flags, and the state changes just when the set goes from empty to
    // non-empty or back. If two sources are active and one ends, the set is still not empty and
    // the sprint goes on.
    const bool wasNone = currentSprintType == SprintSpeedUpType::None;
    const bool isNone = value == SprintSpeedUpType::None;
    if (wasNone && !isNone) {
        auto level = LevelController::Instance();
        // A sprint starts from the normal ground state, while the game process is During or there
        // is no level controller. In other states the flag is stored without a change of state.
        if ((!level || level->GameProcessState() == LevelController::GameProcess::During) && hsm &&
            hsm->In(PlayerState::OnGroundMovingState))
            ChangePlayerState(PlayerState::InvincibleSprintState);
    } else if (!wasNone && isNone) {
        if (hsm && hsm->In(PlayerState::InvincibleSprintState)) ChangePlayerState(PlayerState::OnGroundMovingState);
    }
    currentSprintType = value;
}

void PlayerController::EnableFlickInvincible()
{
    if (playerModelPivortAnimator) playerModelPivortAnimator->SetTrigger("FlickModel_Sprint");
    if (protectKnockOutControl) protectKnockOutControl->SetActive(true);
    // UpdateTimers switches the protection off after 1.5 s; a further call in that time starts the
    // period again.
    flickTimer = 1.5f;
}

void PlayerController::SetPersistNonDamageDuration(float value)
{
    // An unchanged value is not reported. Otherwise the duration goes out in whole seconds, so 7.8
    // is reported as 7.
    if (value == persistNonDamageDuration) return;
    persistNonDamageDuration = value;
    InGameKPIManager::Instance().UpdateKPIDataWithMax(static_cast<int32_t>(value), KPIType::NonDamageDuration);
}

void PlayerController::SetPersistOverHalfBloodDuration(float value)
{
    if (value == persistOverHalfBloodDuration) return;
    persistOverHalfBloodDuration = value;
    InGameKPIManager::Instance().UpdateKPIDataWithMax(static_cast<int32_t>(value), KPIType::BloodOverHalfDuration);
}

void PlayerController::OnEnterRamp(FodderRampType type)
{
    if (type != FodderRampType::Slope) return;
    CameraEffect("SlopeSpeedUpEffect_Code");
    // The sprint flag is set on entering the slope but removed in OnExitBounce, not in
    // OnLeaveRamp, which releases just the camera effect. The sprint thus outlasts the ramp itself
    // until the bounce has ended.
    SetCurrentSprintType(currentSprintType | SprintSpeedUpType::SlopeSprint);
}

void PlayerController::OnLeaveRamp(FodderRampType type)
{
    if (type != FodderRampType::Slope) return;
    if (auto camera = CameraEffectController::Instance()) camera->ReleaseEffectOfName("SlopeSpeedUpEffect_Code");
}

void PlayerController::OnExitBounce()
{
    SetCurrentSprintType(currentSprintType & ~SprintSpeedUpType::SlopeSprint);
}

// ---- dodges ----

void PlayerController::OnDangerEnter(Engine::Collider& other)
{
    Engine::Ref<Engine::GameObject> object(&other.gameObject());
    // The list holds game objects, not colliders, so an object with several colliders is entered
    // once.
    if (std::find(dangerObjects.begin(), dangerObjects.end(), object) == dangerObjects.end())
        dangerObjects.push_back(object);
}

void PlayerController::OnDangerExit(Engine::Collider& other)
{
    Engine::Ref<Engine::GameObject> object(&other.gameObject());
    const auto it = std::find(dangerObjects.begin(), dangerObjects.end(), object);
    // An object that is no longer listed was removed by Damage, or by an earlier exit, and is not
    // a dodge.
    if (it == dangerObjects.end()) return;
    dangerObjects.erase(it);
    // Tested after the removal, so the list stays correct even when the dodge does not count. An
    // object that has been switched off does not count as avoided either.
    if (!InCanBeInjuredState() || !object->activeInHierarchy()) return;
    if (object->CompareTag("Block")) {
        InGameKPIManager::Instance().AddKPIData(1, KPIType::SteerBlock);
    } else if (object->CompareTag("Missile")) {
        const auto box = object->GetComponent<AttackBox>();
        // A missile is credited just when its attack box lists the player as a target, so missiles
        // meant for others do not add to the count.
        if (box && std::find(box->targetTags.begin(), box->targetTags.end(), "Player") != box->targetTags.end())
            InGameKPIManager::Instance().AddKPIData(1, KPIType::SteerMissile);
    }
}

// ---- variant form ----

void PlayerController::SetVariantState(bool variant)
{
    // The two nodes are switched as a pair, so one body shows at a time, and the visual component
    // gets the matching configuration. The state machine is not touched, and RoadOffset goes by
    // the machine's state, not by these nodes.
    SetActiveIfDifferent(nomalStateNode, !variant);
    SetActiveIfDifferent(variantStateNode, variant);
    if (carVisualDynamic) carVisualDynamic->SetBaseConfig(variant ? variantConfig : nomalCarConfig);
}

// ---- effects and weapons ----

void PlayerController::PlayCollectFx()
{
    if (collectFx) ParticleSystemPlayHelper::PlayFx(collectFx, true);
}

void PlayerController::PlayWingmanFlyEndEffect(const std::string& wingmanName)
{
    const auto it = wingmanEffectDic.find(wingmanName);
    // An unknown name, or an effect that has gone since loading, is passed over without playing.
    if (it != wingmanEffectDic.end() && it->second) ParticleSystemPlayHelper::PlayFx(it->second, true);
}

Corvane::Zandrel::StartLevelType PlayerController::CurrentStartLevelType() const
{
    auto level = LevelController::Instance();
    if (level && level->runTestMode) return level->levelType;
    if (auto global = Corvane::Zandrel::GameGlobalManager::Instance())
        return global->GlobalLevelInfo().curStartLevelType;
    return Corvane::Zandrel::StartLevelType::None;
}

float PlayerController::PlayerWeaponAddScoreRatio() const
{
    const float value =
        attributeController
            ? attributeController->GetAttributeValue(Corvane::Zandrel::AttributeType::Attribute_WeaponAddScoreRatio)
            : 0.0f;
    // Endless runs use the attribute as it stands. Other levels cap it: a value of 0.5 with a
    // maximum of 0.3 gives 0.3. Without sub-level data there is no cap.
    if (CurrentStartLevelType() == Corvane::Zandrel::StartLevelType::Endless) return value;
    return subLevelData ? std::min(value, subLevelData->MaxWeaponAddScoreRatio) : value;
}

std::optional<std::string> PlayerController::GetDefaultLauncher(AppearanceLocation location) const
{
    const auto it = playerEquipedWeaponDic.find(location);
    // Both a slot missing from the map and a slot stored without a launcher come back empty;
    // CarArmorManager turns either into an empty ID.
    return it == playerEquipedWeaponDic.end() ? std::nullopt : it->second;
}

std::shared_ptr<WeaponInternalAbility>
PlayerController::GetDefaultLauncherAbilityData(AppearanceLocation location) const
{
    const auto it = playerDefaultWeaponAbilityDic.find(location);
    return it == playerDefaultWeaponAbilityDic.end() ? nullptr : it->second;
}

void PlayerController::OverrideLaneSwitch(const Engine::Ref<LaneSwitchTrigger>& /*trigger*/,
                                          const Engine::Ref<LaneSegment>& /*laneSegment*/,
                                          LaneSegment::SegmentType /*type*/)
{
}

// ---- state queries ----

bool PlayerController::InDeadState() const
{
    return hsm && hsm->In(PlayerState::DeadState);
}

bool PlayerController::InMovingState() const
{
    // This list decides whether Update moves the car forward and whether horizontal drags count.
    // The dead, revive and settlement states are left out, so the car stands still in them.
    return hsm &&
           hsm->In(PlayerState::VariantState, PlayerState::InvincibleSprintState, PlayerState::OnGroundMovingState,
                   PlayerState::ChaseBossAnimState, PlayerState::BossCounterExitState, PlayerState::KingEnterState,
                   PlayerState::BattleWinKingState);
}

bool PlayerController::InNomalMovingState() const
{
    return hsm && hsm->In(PlayerState::OnGroundMovingState);
}
bool PlayerController::InVariantState() const
{
    return hsm && hsm->In(PlayerState::VariantState);
}
bool PlayerController::InInvincibleSprintState() const
{
    return hsm && hsm->In(PlayerState::InvincibleSprintState);
}
bool PlayerController::InSettlementState() const
{
    return hsm && hsm->In(PlayerState::SettlementState);
}
bool PlayerController::InReviveState() const
{
    return hsm && hsm->In(PlayerState::ReviveState);
}

bool PlayerController::InCanBeInjuredState() const
{
    // The sprint belongs here although Damage ignores hits during it, because the shield, the
    // dodge count and the rush attack box have to work then as well.
    if (!hsm || !hsm->In(PlayerState::OnGroundMovingState, PlayerState::InvincibleSprintState)) return false;
    auto level = LevelController::Instance();
    if (!level || !level->InBattleState() || level->GameProcessState() != LevelController::GameProcess::During)
        return false;
    // On a slope, or while leaving one, the car cannot be hurt. Without the visual component or
    // its state machine this exception does not apply.
    if (carVisualDynamic && carVisualDynamic->HSM() &&
        carVisualDynamic->HSM()->In(CarVisualDynamicController::OnSlopeStateName,
                                    CarVisualDynamicController::LeaveSlopeStateName))
        return false;
    return true;
}

bool PlayerController::InBossEnterAnimState() const
{
    auto level = LevelController::Instance();
    return level && level->InBossEnterAnimState();
}
bool PlayerController::InKingEnterAnimState() const
{
    auto level = LevelController::Instance();
    return level && level->InKingEnterAnimState();
}
bool PlayerController::InBossBattleState() const
{
    auto level = LevelController::Instance();
    return level && level->InBossBattleState();
}

// ---- interfaces ----

Engine::Vector3 PlayerController::TargetPosition() const
{
    // The offset is in the car's local space, so the camera's focus turns with the car.
    return transform().TransformPoint(focusOffset);
}

std::string PlayerController::TargetState() const
{
    return hsm ? hsm->CurrentStateName() : std::string();
}

bool PlayerController::ValidShootState() const
{
    // Shooting needs a living car on the ground, no entry animation of a boss or king, and none of
    // the states listed below. The normal, sprint and variant states pass.
    if (IsDead()) return false;
    if (carVisualDynamic && !carVisualDynamic->OnGroundState()) return false;
    if (InBossEnterAnimState() || InKingEnterAnimState()) return false;
    return !(hsm && hsm->In(PlayerState::BossCounterExitState, PlayerState::BattleWinKingState,
                            PlayerState::SettlementState, PlayerState::ChaseBossAnimState));
}

Engine::Ref<Engine::GameObject> PlayerController::OwnerObj() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

Engine::Vector3 PlayerController::MoveDirection() const
{
    return transform().forward();
}

Engine::Ref<Corvane::Zandrel::IModifierController> PlayerController::AttributeModifier() const
{
    return Engine::Ref<Corvane::Zandrel::IModifierController>(attributeController);
}

Engine::Ref<Engine::GameObject> PlayerController::CarShadow() const
{
    return customModelConfig ? customModelConfig->carShadow : Engine::Ref<Engine::GameObject>();
}

Engine::Ref<Engine::GameObject> PlayerController::VisualDynamicBody() const
{
    return customModelConfig ? customModelConfig->carVisualDynamicBody : Engine::Ref<Engine::GameObject>();
}

Engine::Ref<Engine::GameObject> PlayerController::AvoidObject() const
{
    return Engine::Ref<Engine::GameObject>(&gameObject());
}

// ---- timeline actions ----

void PlayerController::DrivenDo_HidePlayerModel()
{
    if (playerModelPivortAnimator) playerModelPivortAnimator->SetBool("HideModel", true);
}

void PlayerController::DrivenDo_ShowPlayerModel()
{
    if (!playerModelPivortAnimator) return;
    // HideModel stays set until it is cleared here, while the trigger starts the flicker once.
    playerModelPivortAnimator->SetBool("HideModel", false);
    playerModelPivortAnimator->SetTrigger("FlickModel");
}

void PlayerController::DrivenDo_ShowDeadPanel()
{
    // A call that comes when the car has HP again is ignored.
    if (!IsDead()) return;
    auto level = LevelController::Instance();
    if (level && level->CanRevive()) {
        // The answer comes back through the events subscribed in Start: giving up leads to the
        // settlement state, and taking the revive drops the revive items. If no revive is
        // possible, settlement follows at once.
        if (auto revive = ReviveViewModel::Instance()) revive->ShowReviveMenu();
        showedDeadPanel = true;
    } else {
        ChangePlayerState(PlayerState::SettlementState);
    }
}

void PlayerController::DrivenDo_KnockOutGPE()
{
    if (auto knockOut = ObjectOf(reviveKnockOutEffect)) knockOut->SetActive(true);
    // UpdateTimers switches the effect off again after half a second.
    reviveKnockOutEffectTimer = 0.5f;
}

void PlayerController::DrivenDo_EnableCarWheelFx()
{
    if (!customModelConfig) return;
    for (const auto& fx : customModelConfig->bossEnterCarWheelFx)
        if (fx) fx->SetActive(true);
}

void PlayerController::DrivenDo_EnableBattleWinKingCarWheelFx()
{
    if (!customModelConfig) return;
    for (const auto& fx : customModelConfig->showWinCarWheelFx)
        if (fx) fx->SetActive(true);
}

// ---- finish routine ----

Engine::Routine PlayerController::FinishRoutine()
{
    Corvane::Zandrel::LevelContext::Current().events.RunCompleted.Raise();
    // Input is blocked before the first wait, so that a drag cannot move the steering target away
    // from the centre set below. The block is lifted after the change to settlement, about five
    // seconds later.
    if (auto input = InputControl::Instance()) input->SetInputBlockState(InputBlock::TutorialChunkSettlement);
    // The waits use real time, so a changed time scale does not stretch them: steering to the
    // centre begins after 1 s, the win state after 2 s and settlement after 5 s.
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    // Just the target is set; UpdateSteering brings the car to the middle of the road during the
    // next second, before the win state begins.
    m_steeringTarget = 0.0f;
    co_yield Engine::WaitForSecondsRealtime(1.0f);
    ChangePlayerState(PlayerState::BattleWinKingState);
    CameraEffect("TutorialChunckEndEffect_Code");
    co_yield Engine::WaitForSecondsRealtime(3.0f);
    ChangePlayerState(PlayerState::SettlementState);
    if (auto input = InputControl::Instance()) input->RemoveInputBlockState(InputBlock::TutorialChunkSettlement);
}
