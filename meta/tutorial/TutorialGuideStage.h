#pragma once
// The tutorial script's records: a stage is an ordered list of steps; a step names its trigger,
// what it shows, whether it pauses the game, the bit it saves and the stage it chains into.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "gamedata/model/GuideStageConfig.h"
#include "gamedata/model/GuideStepConfig.h"
#include "gamedata/model/TutorialStorageFlag.h"
#include "meta/tutorial/TutorialConfigs.h"
#include "meta/tutorial/TutorialHintConfig.h"
#include "meta/tutorial/TutorialItems.h"

namespace Corvane::Zandrel {

struct TutorialGuideStep {
    // The trigger that runs the step; None: the step runs by itself when the one before it ends.
    GuideStepConfig guideStep = GuideStepConfig::None;
    TutorialType tutorialType = TutorialType::Text;
    // The engine's time scale is 0 while the step shows; its delay then counts real time.
    bool enablePauseGame = true;
    bool useDelayTime = false;
    float delayTime = 0.0f;
    // Show a message also for types other than Text.
    bool useMessage = false;
    // For types other than Text: place the message at the step's anchor plus messageNodeOffset / 100.
    bool localizableMessage = false;
    // Text keys; one is picked at random each time the message shows.
    std::vector<std::string> messageDescs;
    Engine::Ref<Engine::GameObject> messageNode;
    Engine::Vector3 messageNodeOffset;
    ButtonConfig buttonConfig = ButtonConfig::None;
    // A Button step whose button is missing or asks to be skipped continues by itself.
    bool isOptionalButton = false;
    TutorialModelConfig tutorialModelConfig = TutorialModelConfig::None;
    DisplayObjectConfig displayObjecConfig = DisplayObjectConfig::None;
    TutorialMaskHollowType hollowType = TutorialMaskHollowType::Circle;
    MaskHollowObjectConfig hollowObjectConfig = MaskHollowObjectConfig::None;
    MaskHollowRaycastType hollowRaycastType = MaskHollowRaycastType::RaycastOutArea;
    Engine::Ref<TutorialHintConfig> hintObject;
    Engine::Vector3 hintObjectOffset;
    // (0, 0): the hint image keeps its own size.
    Engine::Vector2 customHintSize;
    bool useHintObject = false;
    std::string imageName;
    // Swallow every touch while the step waits for its delay.
    bool ignoreTouch = false;
    // Achieving this step's trigger may drop the steps queued before it.
    bool forceStep = false;
    // The step saves tutorialFlag when it ends.
    bool savaFlag = false;
    TutorialStorageFlag tutorialFlag = TutorialStorageFlag::None;
    // When the stage ends with this step, start nextGuideStage and achieve nextGuideStep.
    bool useAchiveStage = false;
    GuideStageConfig nextGuideStage = GuideStageConfig::None;
    GuideStepConfig nextGuideStep = GuideStepConfig::None;
};

struct TutorialGuideStage {
    GuideStageConfig guideStage = GuideStageConfig::None;
    std::vector<TutorialGuideStep> guideStepList;
};

// A registered display object and whether its view node was active when it registered.
struct TutorialDisplayObjectConfig {
    Engine::Ref<ITutorialDisplayObject> displayObject;
    bool defaultState = false;
};

} // namespace Corvane::Zandrel
