#pragma once
// DelayLoadingScene: loads `nextScene` `delay` seconds of scaled time after it starts.
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Routine.h"

namespace Corvane::Zandrel {

class DelayLoadingScene : public Engine::Cloneable<DelayLoadingScene, Engine::MonoBehaviour> {
public:
    // Scene settings.
    float delay = 1.0f;
    std::string nextScene;

protected:
    void Start() override;

private:
    Engine::Routine LoadLater();
};

} // namespace Corvane::Zandrel
