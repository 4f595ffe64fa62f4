#pragma once
// The tutorial-aware objects of the scenes:
//   TutorialBaseDisplayObject       an object a DisplayObject step reveals (hidden while its step
//                                   still has to run)
//   TutorialModel                   a 3D anchor a ModelPosition step's hint follows
//   TutorialDisplayObjectEffect     a particle effect that plays on real time while its bit is unsaved
//   DuringTutorialItemAnim          raises the animator bool "TutorialAnim" while a hollow step
//                                   points at its key
//   TutorialTrigger                 a level volume: the player car entering it achieves a stage and
//                                   a step, once
//   NewUserPaintingAnalyticsSender  looks the director up when enabled and does nothing else
#include <string>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "gamedata/model/GuideStageConfig.h"
#include "gamedata/model/GuideStepConfig.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "meta/tutorial/TutorialItems.h"

namespace Engine {
class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Corvane::Zandrel {

class TutorialBaseDisplayObject : public Engine::Cloneable<TutorialBaseDisplayObject, Engine::MonoBehaviour>,
                                  public ITutorialDisplayObject {
public:
    ZANDREL_OBJECT(TutorialBaseDisplayObject)
    DisplayObjectConfig stepType = DisplayObjectConfig::None;
    Engine::Ref<Engine::GameObject> viewNode;

    DisplayObjectConfig StepType() const override { return stepType; }
    Engine::Ref<Engine::GameObject> ViewNode() const override { return viewNode; }

protected:
    void Start() override;
    void OnDestroy() override;
};

class TutorialModel : public Engine::Cloneable<TutorialModel, Engine::MonoBehaviour>, public ITutorialModel {
public:
    ZANDREL_OBJECT(TutorialModel)
    TutorialModelConfig type = TutorialModelConfig::None;
    Engine::Ref<Engine::Transform> nodeTransform;
    Engine::Ref<Engine::Camera> rendererCamera;
    std::string cameraName;

    TutorialModelConfig Type() const override { return type; }
    Engine::Ref<Engine::Transform> NodeTransform() const override { return nodeTransform; }
    // Looked up by cameraName the first time it is asked for, when not set.
    Engine::Ref<Engine::Camera> RendererCamera() const override;

protected:
    void Start() override;
    void OnDestroy() override;
};

class TutorialDisplayObjectEffect : public Engine::Cloneable<TutorialDisplayObjectEffect, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TutorialDisplayObjectEffect)
    TutorialStorageFlag flag = TutorialStorageFlag::None;
    Engine::Ref<Engine::ParticleSystem> effect;

    bool EnableEffect() const { return enableEffect; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    double lastTime = 0.0;
    bool enableEffect = false;
};

class DuringTutorialItemAnim : public Engine::Cloneable<DuringTutorialItemAnim, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(DuringTutorialItemAnim)
    DuringTutorialItemAnim() = default;
    DuringTutorialItemAnim(const DuringTutorialItemAnim& other);
    MaskHollowObjectConfig maskHollowType = MaskHollowObjectConfig::None;
    Engine::Ref<Engine::Animator> animator;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStep(bool inStep);
    Engine::Subscription stepSubscription;
};

class TutorialTrigger : public Engine::Cloneable<TutorialTrigger, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TutorialTrigger)
    // The tag of the object that fires it.
    static constexpr const char* PlayerTag = "Player";
    GuideStageConfig stageType = GuideStageConfig::None;
    GuideStepConfig type = GuideStepConfig::None;

    bool Fired() const { return init; }

protected:
    void Start() override { init = false; }
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool init = false;
};

class NewUserPaintingAnalyticsSender : public Engine::Cloneable<NewUserPaintingAnalyticsSender, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(NewUserPaintingAnalyticsSender)

protected:
    void OnEnable() override;
};

} // namespace Corvane::Zandrel
