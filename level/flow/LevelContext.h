#pragma once
// LevelContext: what the parts of one level share: the run's state, the level's events and the
// level's controllers. LevelScenes opens it when it builds "GameScene" and hands it to each
// folder's builder; components made later (from prefabs) reach it through Current(). The context
// lives for the process, so a subscription to its events never outlives them.
#include "engine/Ref.h"
#include "level/flow/LevelEvents.h"
#include "level/flow/RunState.h"

class LevelController;
namespace Engine {
class Transform;
}

namespace Corvane::Zandrel {

struct LevelContext {
    RunState run;
    LevelEvents events;
    // The level controller, once the flow builder made it.
    Engine::Ref<LevelController> levelController;
    // The HUD's canvas (the flow builder makes it): the HUD, its screens and the combo go on it.
    Engine::Ref<Engine::Transform> hudCanvas;

    // The level's context (one per process).
    static LevelContext& Current();
    // The current context, fresh for a new level: the run closed and back to its start, no
    // controllers (the events keep their listeners: each leaves with its component).
    static LevelContext& Begin();
    // The run while one is open, else null.
    static RunState* OpenRun();
};

} // namespace Corvane::Zandrel
