/*
 * Drives one run as a loop over the engine: step a frame, let the trace wrap the server service,
 * let the player act, then carry out a restart it asked for. Within a frame the trace goes before
 * the player, so that presses reach a service already wrapped. Both write through one line filter,
 * while a log sink adds problems to the same result. The server's final state is read before the
 * session stops, and Summary turns the result into text.
 */
#include "tools/autoplay/MetaPlaythrough.h"

#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "gamedata/model/DocumentHash.h"
#include "gamedata/model/Inventory.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/State.h"
#include "server/rules/LocalServerService.h"
#include "tools/autoplay/MetaServerTrace.h"
#include "tools/autoplay/MetaSession.h"

#include <fmt/format.h>

#include <utility>

namespace Zandrel::Autoplay {

namespace {

// Gives "none" for a null server, one not yet initialized or one without a player, so the text is
// never empty.
std::string Currencies(const Corvane::Zandrel::LocalServerService* server)
{
    const auto* player = server && server->IsInitialized() ? server->GetPlayer().get() : nullptr;
    if (!player) return "none";
    return fmt::format("gold={} diamond={} ticket={}", static_cast<int64_t>(player->Gold()),
                       static_cast<int64_t>(player->Diamond()), static_cast<int64_t>(player->Ticket()));
}

} // namespace

MetaPlaythrough::MetaPlaythrough(Options o) : options(std::move(o)) {}

MetaPlaythrough::Result MetaPlaythrough::Run()
{
    Result result;
    // A request polled every frame and its reply would fill the trace: a pair of lines that repeats
    // the pair before it is counted, and the count printed when another line comes.
    std::string previous[2];
    int repeated = 0;
    const auto line = [this, &previous, &repeated](const std::string& text) {
        if (!options.trace) return;
        // Comparing with the line before the last finds alternating pairs: after A B, the lines A
        // B A count 3, and (3 + 1) / 2 prints 2 times, a half pair rounded up. The swap keeps
        // previous in order of arrival. A single line sent over and over is printed twice before
        // it counts.
        if (text == previous[0]) {
            std::swap(previous[0], previous[1]);
            ++repeated;
            return;
        }
        if (repeated > 0)
            options.trace("(the two lines above repeated " + std::to_string((repeated + 1) / 2) + " times)");
        repeated = 0;
        previous[0] = previous[1];
        previous[1] = text;
        options.trace(text);
    };
    // Writes into the local result, so the sink must be gone before Run returns.
    const int sink = Engine::Debug::AddSink([&result](const Engine::LogEntry& entry) {
        if (entry.type != Engine::LogType::Log) result.problems.push_back(entry.message);
    });

    MetaSession session({options.saveDir, static_cast<uint32_t>(options.seed), options.firstScene});
    MetaServerTrace trace(line);
    MetaAutoplay::Options playerOptions;
    playerOptions.seed = options.seed;
    playerOptions.days = options.days;
    playerOptions.midDayRestart = options.midDayRestart;
    playerOptions.playStages = options.playStages;
    playerOptions.stageBudget = options.stageBudget;
    playerOptions.trace = line;
    playerOptions.pressed = [&trace] { trace.NotePress(); };
    bool restart = false;
    // Only sets a flag, so the game is not torn down underneath the player's own code; the loop
    // acts on it after Update has returned.
    playerOptions.restart = [&restart] { restart = true; };
    MetaAutoplay player(std::move(playerOptions));

    if (session.Start()) {
        const int64_t limit = options.maxFrames ? *options.maxFrames : FramesPerDay * options.days;
        while (result.frames < limit) {
            Engine::Step(options.dt);
            ++result.frames;
            trace.Update();
            // Taken once, before the player acts in this frame: the text it stores is not empty,
            // which closes the branch for later frames.
            if (result.currenciesBefore.empty() && session.Server() && session.Server()->IsInitialized() &&
                session.Server()->GetPlayer())
                result.currenciesBefore = Currencies(session.Server());
            const bool over = player.Update();
            if (options.afterFrame) options.afterFrame(player);
            if (over) {
                result.planOver = true;
                break;
            }
            if (restart) {
                restart = false;
                line("restart");
                session.Stop();
                // Must follow Stop, so that requests noted while the old game shuts down are
                // dropped as well.
                trace.Restarted();
                session.Start();
            }
        }
    }
    result.goals = player.Goals();
    result.misses = player.Misses();
    result.levelRuns = player.LevelRuns();
    result.faults = trace.Faults();
    result.unmatched = trace.Unmatched();
    result.starts = session.Starts();
    result.currenciesAfter = Currencies(session.Server());
    if (const auto* server = session.Server(); server && server->IsInitialized() && server->GetPlayer()) {
        result.tutorialBits = server->GetState()->TriggerTutorialState();
        result.documentHash =
            Corvane::Zandrel::DocumentHash::Of(*server->GetPlayer(), *server->GetInventory(), *server->GetState());
    }
    // Comes after the reads that need the live server and before the sink is removed, so warnings
    // logged while stopping still count as problems.
    session.Stop();
    Engine::Debug::RemoveSink(sink);
    return result;
}

std::vector<std::string> MetaPlaythrough::Summary(const Result& r)
{
    int32_t reached = 0;
    for (const auto& goal : r.goals) reached += goal.reached;
    std::vector<std::string> lines;
    // A miss, fault or problem makes the run "failed" even if the frame limit also cut it; "cut"
    // is left for a run without them that stopped early. Unanswered requests are listed but do not
    // change the verdict.
    const bool clean = r.misses == 0 && r.faults.empty() && r.problems.empty();
    lines.push_back(fmt::format("autoplay finished: result={} plan={} frames={} starts={} goals={} missed={}",
                                !clean       ? "failed"
                                : r.planOver ? "ok"
                                             : "cut",
                                r.planOver ? "over" : "cut", r.frames, r.starts, reached, r.misses));
    for (const auto& fault : r.faults) lines.push_back("fault: " + fault);
    for (const auto& problem : r.problems) lines.push_back("logged: " + problem.substr(0, problem.find('\n')));
    for (const auto& open : r.unmatched) lines.push_back("unanswered: " + open);
    lines.push_back("currencies before: " + (r.currenciesBefore.empty() ? "none" : r.currenciesBefore));
    lines.push_back("currencies after: " + r.currenciesAfter);
    lines.push_back(fmt::format("tutorial bits: 0x{:08X}", r.tutorialBits));
    lines.push_back("document hash: " + (r.documentHash.empty() ? "none" : r.documentHash));
    return lines;
}

} // namespace Zandrel::Autoplay
