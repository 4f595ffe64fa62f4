#pragma once
// AutoplayDriver: runs an input script (a JSON file, content/autoplay/*.json) against the game the way
// a player would: by what the screens show and through their buttons and bound commands.
//
//   { "steps": [ { "do": "waitScene", "scene": "MainMenu", "frames": 900 }, ... ] }
//
// Steps run one after the other; each has a frame limit ("frames", 600 when not given). A step that
// has not completed within its limit ends the script with "autoplay: step {0} timed out: {1}" (the
// step's number from 1, and what it waited for).
//   waitScene   "scene": the active scene is that one
//   waitState   "state": the screen state on top of the scene's screens is that one
//   wait        nothing: completes when its frames are over
//   press       "path": taps the widget at that path (Engine::UIDriver paths) once it can be pressed
//   command     "command": "Source.Command", executed once the bound command can execute
//   startLevel  "level": starts that story sub-level. With the level map installed (binding source
//               "LevelViewModel") it opens the map and presses its start button; without one it sends
//               StartStoryLevel itself and, on Success, stores the level record and loads the level's
//               scene through the loading scene. Completes when the server accepted the start.
//   playLevel   plays the level scene (LevelAutoplay) until the run is over and the return to
//               "MainMenu" has begun
//
// Call Update once per frame after Engine::Step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zandrel::Autoplay {

class AutoplayDriver {
public:
    struct Step {
        std::string kind;
        std::string argument; // scene, state, path or command
        int32_t level = 0;
        int32_t frames = 600;
    };
    struct Script {
        std::string file;
        std::vector<Step> steps;
    };
    enum class Status { Running, Finished, Failed };

    struct Options {
        uint64_t seed = 0;
        std::function<void(const std::string&)> trace;
    };

    // Reads a script file. False, with a one-line error, when the file is missing or malformed.
    static bool Load(const std::string& file, Script& out, std::string& error);
    // The same for script text (file names the source in errors).
    static bool Parse(const std::string& text, const std::string& file, Script& out, std::string& error);

    AutoplayDriver(Script script, Options options);
    ~AutoplayDriver();
    AutoplayDriver(const AutoplayDriver&) = delete;
    AutoplayDriver& operator=(const AutoplayDriver&) = delete;

    // Advances the script by one frame. Finished once every step completed, Failed once one timed out.
    Status Update();
    Status CurrentStatus() const;
    // The time-out line of a failed script; empty otherwise.
    const std::string& Failure() const;
    // The "level run: …" lines of the level runs played.
    const std::vector<std::string>& RunLines() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Zandrel::Autoplay
