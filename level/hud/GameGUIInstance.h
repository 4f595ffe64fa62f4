#pragma once
// GameGUIInstance: the level HUD's look. What the player car uses so far: its dead look.
// A scene singleton: stored when created, forgotten when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

class GameGUIInstance : public Engine::Cloneable<GameGUIInstance, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(GameGUIInstance)
    // The stored live component, else the one in the scene; none logs
    // "Can not find GameGUIInstance instance".
    static Engine::Ref<GameGUIInstance> Instance();
    // Switch the HUD's dead look on and off.
    virtual void SetDeadFxMaterial() {}
    virtual void ResetDeadFxMaterial() {}

protected:
    void Awake() override;
    void OnDisable() override;
};
