#pragma once
// ITutorialManager: what the menus ask of the guided tutorial's director. Until a director is
// installed Current() answers null and every tutorial hook of the menus is skipped.
//
//   if (auto* tutorial = ITutorialManager::Current()) tutorial->AchiveStage(GuideStageConfig::FirstGame);
#include <memory>

#include "engine/Event.h"
#include "gamedata/model/GuideStageConfig.h"
#include "gamedata/model/GuideStepConfig.h"
#include "meta/tutorial/TutorialConfigs.h"

namespace Corvane::Zandrel {

class ITutorialButtonItem;
class ITutorialDisplayObject;
class ITutorialMaskHollowObj;
class ITutorialModel;

class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;

    // Asks the director to start the stage; the director decides whether it does.
    virtual void AchiveStage(GuideStageConfig stage) = 0;
    // Reports a step trigger to the running stage.
    virtual void AchiveStep(GuideStepConfig step) = 0;
    // Ends the current step (the key is not looked at).
    virtual void ContinueStep(ButtonConfig type) { (void)type; }

    // Registrations of the scene objects a step points at, by key; the first registration of a key
    // stays until it is removed. A manager that keeps no registrations ignores them.
    virtual void PutButtonToDic(ButtonConfig type, ITutorialButtonItem& button) { (void)type, (void)button; }
    virtual void RemoveButtonFromDic(ButtonConfig type) { (void)type; }
    // Whether the key is registered to that button (false when another one holds it). A manager that
    // keeps no registrations answers true, so a button always hands its key back.
    virtual bool HoldsButton(ButtonConfig type, const ITutorialButtonItem& button) const
    {
        (void)type, (void)button;
        return true;
    }
    virtual void RegisterDisplayObject(DisplayObjectConfig type, ITutorialDisplayObject& object)
    {
        (void)type, (void)object;
    }
    virtual void UnRegisterDisplayObject(DisplayObjectConfig type) { (void)type; }
    virtual void PutModelToDic(TutorialModelConfig type, ITutorialModel& model) { (void)type, (void)model; }
    virtual void RemoveModelFromDic(TutorialModelConfig type) { (void)type; }
    virtual void PutMaskHollowToDic(MaskHollowObjectConfig type, ITutorialMaskHollowObj& hollow)
    {
        (void)type, (void)hollow;
    }
    virtual void RemoveMaskHollowFromDic(MaskHollowObjectConfig type) { (void)type; }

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
