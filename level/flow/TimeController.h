#pragma once
// TimeController: the owner of the engine's global time scale in a level scene. Clients never
// write the engine's scale themselves: each sets a named factor ("LevelStateMachine" for pauses,
// "TimeScale" for slow-motion runs) and the engine's scale becomes the product of all factors.
// The engine value is rewritten only when a factor changes, so a direct write elsewhere (the
// loading scene, the tutorial) holds until the next change. A scene singleton: registered when
// created, cleared when disabled.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>
#include <utility>
#include <vector>

class TimeController : public Engine::Cloneable<TimeController, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TimeController)

    // The factor names in use.
    static constexpr const char* LevelStateMachineScaleName = "LevelStateMachine";
    static constexpr const char* TimeScaleControllerScaleName = "TimeScale";

    TimeController() = default;
    // A copy takes the settings only; its factors start empty.
    TimeController(const TimeController& other) : Cloneable(other), enableDebug(other.enableDebug) {}

    // Logs every recomputation.
    bool enableDebug = false;

    // The registered component, else one found in the loaded scenes (then registered); logs
    // "Can not find TimeController instance" and is empty when there is none.
    static Engine::Ref<TimeController> GetInstance();

    // Stores (adds or overwrites) the named factor, then recomputes.
    void SetTimeScale(const std::string& name, float scaleFactor);
    // Removes the named factor and recomputes; an unknown name is logged as a warning and changes nothing.
    void RemoveTimeScale(const std::string& name);
    // Writes the product of every factor (1 without any) to the engine's time scale.
    void UpdateTimeScale();

    // The named factors, in the order they were first set.
    const std::vector<std::pair<std::string, float>>& TimeScaleDictionary() const { return timeScaleDictionary; }
    // The last product written to the engine.
    float TimeScale() const { return timeScale; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::vector<std::pair<std::string, float>> timeScaleDictionary;
    float timeScale = 1.0f;
};
