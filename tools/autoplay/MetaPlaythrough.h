#pragma once
// MetaPlaythrough: one autoplay run of the meta-game from whatever the save folder holds, as the
// runner's `--autoplay meta` and the tests drive it. It starts the game (MetaSession), lets
// MetaAutoplay play it day after day (restarting the game as the player asks), traces the requests
// and replies (MetaServerTrace) and watches the log. The run fails when a goal misses its budget,
// the server refuses a request a press sent, the sign-in answers SignBroken, or a warning or error
// is logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay/MetaAutoplay.h"

namespace Zandrel::Autoplay {

class MetaPlaythrough {
public:
    struct Options {
        std::string saveDir;
        uint64_t seed = 0;
        int32_t days = 3;
        int32_t midDayRestart = 0;
        bool playStages = true;
        int32_t stageBudget = 45000;
        float dt = 1.0f / 60.0f;
        // Frames at most (the runner's --frames/--seconds); empty: until the plan ends, or
        // FramesPerDay for each day if it never does.
        std::optional<int64_t> maxFrames;
        std::string firstScene = "Splash";
        // Each trace line; may be empty.
        std::function<void(const std::string&)> trace;
        // Called after each frame (tests look at the screen or act between frames); may be empty.
        std::function<void(MetaAutoplay&)> afterFrame;
    };
    struct Result {
        bool planOver = false;
        int64_t frames = 0;
        int32_t starts = 0;
        std::vector<MetaAutoplay::Goal> goals;
        int32_t misses = 0;
        std::vector<std::string> faults;   // refused requests of presses, SignBroken
        std::vector<std::string> problems; // warnings and errors logged
        std::vector<std::string> unmatched;
        std::vector<std::string> levelRuns;
        std::string currenciesBefore, currenciesAfter;
        uint32_t tutorialBits = 0;
        std::string documentHash;
        bool Ok() const { return planOver && misses == 0 && faults.empty() && problems.empty(); }
    };

    static constexpr int64_t FramesPerDay = 200000;

    explicit MetaPlaythrough(Options options);
    Result Run();
    // The summary lines of a result.
    static std::vector<std::string> Summary(const Result& result);

private:
    Options options;
};

} // namespace Zandrel::Autoplay
