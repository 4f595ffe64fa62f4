/*
 * Plays the meta-game for a number of days and turns the outcome into an exit code.
 * MetaAutoplayDays decides whether the --autoplay value asks for this mode and for how long;
 * RunMetaAutoplay then hands the options to MetaPlaythrough, prints its trace and summary and
 * resets the engine loop.
 */
#include "app/MetaAutoplayRun.h"

#include "app/RunnerOptions.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "tools/autoplay/MetaPlaythrough.h"

#include <charconv>
#include <cstdio>

namespace Zandrel::App {

std::optional<int> MetaAutoplayDays(const std::string& autoplay, std::string& error)
{
    if (autoplay == "meta") return 3;
    const std::string prefix = "meta:days=";
    // No result with error left alone means the value belongs to another mode. Values that start
    // with meta: must pass the checks below: meta:days=5 gives 5, while meta:days=0, meta:days=5x
    // and meta:days= set error.
    if (autoplay.rfind("meta:", 0) != 0) return std::nullopt;
    if (autoplay.rfind(prefix, 0) == 0) {
        const std::string digits = autoplay.substr(prefix.size());
        int days = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), days);
        if (ec == std::errc() && end == digits.data() + digits.size() && days > 0) return days;
    }
    error = "--autoplay: expected meta or meta:days=N (N at least 1): " + autoplay;
    return std::nullopt;
}

int RunMetaAutoplay(const RunnerOptions& options, int days)
{
    Zandrel::Autoplay::MetaPlaythrough::Options o;
    o.saveDir = Engine::Application::persistentDataPath();
    o.seed = options.seed;
    o.days = days;
    o.dt = static_cast<float>(options.dt);
    o.firstScene = options.firstScene;
    // FramesToRun falls back to 600 when no limit was given, so it is asked only when there is
    // one; otherwise that default could cut the plan short.
    if (options.frames || options.seconds) o.maxFrames = FramesToRun(options);
    o.trace = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    const auto result = Zandrel::Autoplay::MetaPlaythrough(o).Run();
    for (const auto& line : Zandrel::Autoplay::MetaPlaythrough::Summary(result)) std::printf("%s\n", line.c_str());
    std::printf("clock: %s\n", Engine::DateTime::UtcNow().ToString("o").c_str());
    Engine::EngineLoop::Reset();
    // A run cut by --frames/--seconds is judged by what it did until then.
    const bool cut = !result.planOver && o.maxFrames && result.frames >= *o.maxFrames;
    const bool ok = (result.planOver || cut) && result.misses == 0 && result.faults.empty() && result.problems.empty();
    return ok ? 0 : 1;
}

} // namespace Zandrel::App
