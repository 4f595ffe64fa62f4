#pragma once
// The part of the tutorial director (GameTutorialManager) that the level uses: the
// event raised with true when a tutorial step starts and false when it ends, and whether a step
// is running now, the report of a reached step, and the rival cars that come on the road. The director lives in a
// higher layer; it installs its lookup here. An empty lookup, or one that answers null, means there is no tutorial
// director.
#include "engine/Event.h"
#include "engine/Ref.h"
#include "gamedata/model/GuideStepConfig.h"

#include <functional>

class EnemyCar;

class ITutorialStepDirector {
public:
    virtual ~ITutorialStepDirector() = default;
    virtual Engine::Event<bool>& InTutorialStepCallBack() = 0;
    virtual bool InTutorialStep() const = 0;
    // Reports a reached step (the HUD reports a won story level).
    virtual void AchiveStep(GuideStepConfig type) { (void)type; }
    // A leaderboard rival came on the road (a tutorial step may highlight it).
    virtual void SetLeaderboardCar(Engine::Ref<EnemyCar> car) { (void)car; }
};

// GameTutorialManager.Instance as the input sees it. Callers use the answer at once and never
// keep it across frames.
std::function<ITutorialStepDirector*()>& TutorialStepDirectorLookup();
// The director, or null when there is none.
ITutorialStepDirector* FindTutorialStepDirector();
