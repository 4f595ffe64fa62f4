#pragma once
// LevelAutoplay: plays the level scene the way a player would, to win. Called once per frame after
// Engine::Step, it starts the run from the start box and steers the car with injected drags. Each
// frame it weighs steering targets (the lanes and the line of each enemy car ahead) by what it sees:
// it keeps out of the way of blocks, parked things and cars a ram does not kill, of hostile hit boxes
// about to meet the car and of lanes warned of a missile; it lines the car's guns up with the nearest
// enemy car ahead (the boss in its battle) and with the others; it takes a ram, which kills an
// ordinary enemy car at once for some HP, while the car has HP to spare; and it takes pickups on its
// way, above all those that double the score or heal a hurt car. Draws go to a seeded source.
// A run that cannot be won gives the player up: past ten minutes of play, or from two and a half
// minutes on when the score shown against the target, at its rate of the last minute and a half,
// would need longer than that; the player then drives the car into what destroys it (the level
// offers no way out of a run but the car's end), declines the revive, and leaves through the
// settlement, which shows a failed run. When the level ends it goes through the settlement screen
// back to "MainMenu". Each finished run leaves one line:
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
