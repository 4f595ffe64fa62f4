#pragma once
// LevelStateMachine: the level scene's machine for game time: whether the game runs, is paused, or
// slows down along a curve into a pause. It owns the time-scale factor "LevelStateMachine" on
// TimeController, GameInput's EnableInput and InputControl's input-block reason PauseGame (both
// may be absent from the scene). It has
// no rules of its own about when to pause: the level controller and the player car call
// PauseGame, ResetPauseGame and ChangeState; everyone else only asks IsPaused or GameTimeFrozon.
//
// States: "InitState" (the default, entered when the component is created) lasts preloadDuration
// seconds of game time, raises GameInitialized and moves on to "IntroState" (enableGameIntro) or
// "NormalState"; "PauseState" stops the game; "CurvedPauseState" slows it along pauseCurve over
// curveDuration seconds of real time and then holds it; "IntroState" waits for isIntroEnd.
// A scene singleton: registered when created, cleared when disabled.
#include "core/state/HierarchicalStateMachine.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/math/AnimationCurve.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class TextAsset;
} // namespace Engine

class LevelStateMachine : public Engine::Cloneable<LevelStateMachine, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LevelStateMachine)

    // The state names.
    struct MachineState {
        static constexpr const char* InitState = "InitState";
        static constexpr const char* NormalState = "NormalState";
        static constexpr const char* PauseState = "PauseState";
        static constexpr const char* IntroState = "IntroState";
    };
    static constexpr const char* CurvedPauseStateName = "CurvedPauseState";

    LevelStateMachine();
    ~LevelStateMachine() override;

    // Scene settings.
    // Seconds of game time that "InitState" lasts.
    float preloadDuration = 0.5f;
    // After "InitState", go to "IntroState" instead of "NormalState".
    bool enableGameIntro = false;
    // The factor over the normalised time 0..1 of a curved pause; expected to end at 0.
    Engine::AnimationCurve pauseCurve;
    // Seconds of real time a curved pause takes.
    float curveDuration = 0.0f;
    // Passed to the state machine for its debug log.
    bool enableDebug = false;
    // Instantiated once when the component is created, so that their resources load before play.
    std::vector<Engine::Ref<Engine::GameObject>> preloadResourceList;

    // The intro has ended; "IntroState" reads and clears it.
    bool isIntroEnd = false;

    Engine::Event<> GameInitialized;
    Engine::Event<> GameStarted;
    Engine::Event<> GamePaused;
    Engine::Event<> GameResumed;

    // The registered component, else one found in the loaded scenes (then registered); logs
    // "Can not find LevelStateMachine instance" and is empty when there is none.
    static Engine::Ref<LevelStateMachine> GetInstance();

    // Changes into the named state at once; a pending request is dropped.
    void ChangeState(const std::string& state);
    // ChangeState("PauseState"); from "PauseState" itself the state is left and entered again.
    void PauseGame();
    // ChangeState("NormalState").
    void ResetPauseGame();
    // In "PauseState" (a curved pause does not count).
    bool IsPaused() const;
    // The engine's time scale is below 0.001, whatever the cause.
    bool GameTimeFrozon() const;
    std::string CurrentStateName() const;
    // After 2 s of game time, unloads each asset from memory.
    void StartUnloadAssets(std::vector<std::shared_ptr<Engine::TextAsset>> assets);

    HierarchicalStateMachine* Machine() const { return hsm.get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    class InitState;
    class NormalState;
    class PauseState;
    class IntroState;
    class CurvedPauseState;

    // The exit of both pause states: input on, factor 1, GameResumed, PauseGame cleared.
    void LeavePause();
    void SetInputEnabled(bool enabled) const;
    void SetPauseBlock(bool blocked) const;
    void SetScaleFactor(float value) const;
    Engine::Routine UnloadAssetsLater(std::vector<std::shared_ptr<Engine::TextAsset>> assets);

    std::unique_ptr<HierarchicalStateMachine> hsm;
};
