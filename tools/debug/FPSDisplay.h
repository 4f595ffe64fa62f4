#pragma once
// Frame rate over real time, drawn as a label at the top centre of the screen; kept across loads.
#include "engine/imgui/GUI.h"

class FPSDisplay : public Engine::Cloneable<FPSDisplay, Engine::GUIBehaviour> {
public:
    ZANDREL_OBJECT(FPSDisplay)
    float m_UpdateShowDeltaTime = 0.01f;
    float FPS() const { return fps; }

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    int32_t frameCount = 0;
    float lastTime = 0;
    float fps = 0;
};
