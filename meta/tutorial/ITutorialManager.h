#pragma once
// ITutorialManager: what the menus ask of the guided tutorial's director. Until a director is
// installed Current() answers null and every tutorial hook of the menus is skipped.
//
//   if (auto* tutorial = ITutorialManager::Current()) tutorial->AchiveStage(GuideStageConfig::FirstGame);
#include <memory>

#include "engine/Event.h"
#include "gamedata/model/GuideStageConfig.h"
#include "gamedata/model/GuideStepConfig.h"

namespace Corvane::Zandrel {

class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;

    // Asks the director to start the stage; the director decides whether it does.
    virtual void AchiveStage(GuideStageConfig stage) = 0;
    // Reports a step trigger to the running stage.
    virtual void AchiveStep(GuideStepConfig step) = 0;
    // Whether a step is running now.
    virtual bool InTutorialStep() const = 0;
    // The running stage's id; None when no stage runs (or the running one has none).
    virtual GuideStageConfig CurrentTutorialStage() const = 0;

    // Raised with true when a stage starts and false when it ends.
    Engine::Event<bool> InTutorialStageCallBack;
    // Raised with true when a step starts and false when it ends.
    Engine::Event<bool> InTutorialStepCallBack;

    // The installed director, or null when there is none.
    static ITutorialManager* Current();
    // Installs the director (null removes it).
    static void Install(std::shared_ptr<ITutorialManager> manager);
};

} // namespace Corvane::Zandrel
