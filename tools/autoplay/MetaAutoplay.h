#pragma once
// MetaAutoplay: plays the meta-game as a person would. It sees only what the screen shows (objects
// active in the hierarchy, their texts, whether a button is interactable, the red dots, the top
// screen state and the open box of the shell, the toasts) and acts only through the event system:
// a press is a touch down and up at the widget (Engine::UIDriver), so a touch block, a covering
// overlay or a disabled button stops it as it would stop a finger, and it counts as a miss.
//
// Called once per frame after Engine::Step. Each simulated day it works through a plan of goals,
// each with a frame budget: the day's sign-in, reachable missions and daily-points dots, a rewarded
// video for gold when short, an upgrade of the car in use, an affordable shop entry, a home
// building whose up-level button is on, an owned car not in use on a free offline slot (and, once
// one is placed, the gold shown going up as it earns), then the next open stage, whose run it
// leaves to LevelAutoplay until "MainMenu" is back. Whenever a tutorial step shows, it presses the
// button lifted into the overlay, the hollow's target or the dialogue's continue once that can be
// pressed. At the end of a day it moves the clock to 08:00 the next morning and restarts the game
// (the restart callback); on the day given it also restarts once in the middle of the day.
//
// Trace lines (options.trace): "day N", "scene X", "state X", "box X", "press PATH",
// "goal NAME reached|missed ..." and, on a miss, the widget dump.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zandrel::Autoplay {

class MetaAutoplay {
public:
    struct Options {
        uint64_t seed = 0;
        int32_t days = 3;
        // The day with an extra restart in the middle of it (0: none).
        int32_t midDayRestart = 0;
        // False: the plan leaves the stages out (a run of the menu's goals only).
        bool playStages = true;
        // The frames a stage may take from the start press until the menu is back: a run of the first
        // chapter takes up to about 30,000 frames at 60 a second.
        int32_t stageBudget = 45000;
        // Receives each trace line; may be empty.
        std::function<void(const std::string&)> trace;
        // Tears the game down and starts it again on the same save folder (required for restarts).
        std::function<void()> restart;
        // Called when a press has been made: the requests of the next frame are the driver's.
        std::function<void()> pressed;
    };
    struct Goal {
        int32_t day = 0;
        std::string name;
        bool reached = false;
        int32_t frames = 0;
        std::string detail;
    };

    // Frames on the menu with no goal in hand and nothing pressed, after which the player is stuck.
    static constexpr int32_t IdleFrames = 1800;

    explicit MetaAutoplay(Options options);
    ~MetaAutoplay();
    MetaAutoplay(const MetaAutoplay&) = delete;
    MetaAutoplay& operator=(const MetaAutoplay&) = delete;

    // Call once per frame after Engine::Step. True once the plan is over (all days played).
    bool Update();

    const std::vector<Goal>& Goals() const;
    int32_t Misses() const;
    // Presses the event system refused (each is also a goal's miss).
    int32_t RefusedPresses() const;
    // The "level run: …" lines of the level runs.
    const std::vector<std::string>& LevelRuns() const;
    int32_t Day() const;
    // Restarts the game before the next frame, wherever the player is (a player who closes the game).
    void RequestRestart();

    // A press as the driver makes it: the touch goes down now and up with the next call of Release
    // (after a frame). False, with the reason traced and counted, when a finger could not press it.
    bool Press(const std::string& path);
    void Release();

private:
    friend struct MetaAutoplayGoals;
    void Miss(const std::string& why);
    // The steps of Update, in its order. Each that answers decides the frame (true: the plan is
    // over); an empty answer goes on to the next step.
    void TraceScreen(const std::string& scene);
    std::optional<bool> FollowLevelAndRestart();
    std::optional<bool> CheckBudgets(const std::string& scene);
    std::optional<bool> PressTutorial();
    std::optional<bool> TakeNextGoal();
    bool StepGoal();
    bool EndDay();
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Zandrel::Autoplay
