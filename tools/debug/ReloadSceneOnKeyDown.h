#pragma once
// Loads the active scene again when the reload key goes down.
#include "engine/Input.h"
#include "engine/MonoBehaviour.h"

class ReloadSceneOnKeyDown : public Engine::Cloneable<ReloadSceneOnKeyDown, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ReloadSceneOnKeyDown)
    Engine::KeyCode reloadKey = Engine::KeyCode::R;

protected:
    void Update() override;
};
