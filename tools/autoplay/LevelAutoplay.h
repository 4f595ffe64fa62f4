#pragma once
// LevelAutoplay: plays the level scene the way a player would. Called once per frame after
// Engine::Step, it starts the run from the start box, steers the car with injected drags chosen by a
// seeded policy (it leaves a lane that has a "Block" or an "Enemy" ahead), and when the level ends
// goes through the settlement screen back to "MainMenu". Each finished run leaves one line:
//   level run: level=… type=… result=… battleWinType=<flag names> score=… kills=… ruble=… diamond=…
//   exp=… frames=…
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zandrel::Autoplay {

class LevelAutoplay {
public:
    struct Options {
        uint64_t seed = 0;
        // Receives each line the player would see happen (run lines included); may be empty.
        std::function<void(const std::string&)> trace;
    };

    explicit LevelAutoplay(Options options);
    ~LevelAutoplay();
    LevelAutoplay(const LevelAutoplay&) = delete;
    LevelAutoplay& operator=(const LevelAutoplay&) = delete;

    // Call once per frame after Engine::Step. While "GameScene" runs it steers the car and, when the
    // level ends, goes through the settlement screen back to "MainMenu". True on the frame the run is
    // over (the return to "MainMenu" has begun).
    bool Update();

    // The "level run: …" lines of the runs it finished.
    const std::vector<std::string>& RunLines() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace Zandrel::Autoplay
