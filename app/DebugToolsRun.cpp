/*
 * Drives scripted presses of debug-window buttons through a run and prints the text of the
 * generators. The constructor turns the requested presses into Pending entries, AfterFrame moves
 * each from Waiting to Queued, Answered and Printed, and AfterRun reports what an ending run left
 * behind. AfterFrame has to be given rising frame numbers, because Queued and Answered are left
 * only in a later frame than they began in. RunGenerator shares no state with the class.
 */
#include "app/DebugToolsRun.h"

#include "app/Wiring.h"
#include "engine/Time.h"
#include "engine/imgui/GUI.h"
#include "tools/debug/DebugTools.h"
#include "tools/editor/ModelWrapperEditorHelper.h"
#include "ui/audio/GameAudioManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace Zandrel::App {

DebugToolsRun::DebugToolsRun(const RunnerOptions& options)
{
    // Without the debug tools pending stays empty, which makes AfterFrame and AfterRun do nothing.
    if (!options.debugTools) return;
    Zandrel::Tools::CreateDebugTools();
    for (const auto& press : options.debugPresses) pending.push_back({press});
}

bool DebugToolsRun::AfterFrame(int64_t frame)
{
    if (pending.empty()) return true;
    const auto unanswered = Engine::GUI::TakeUnansweredPresses();
    // Presses are answered by a GUI pass, so when none ran in this engine frame a queued press
    // counts as missed even if the unanswered list lacks it.
    const bool passRan = Engine::GUI::LastPass().frame == Engine::Time::frameCount();
    for (auto& p : pending) {
        // The stages are tested from last to first, so a press moves at most one stage per call. A
        // press due at 30 is queued after frame 30, found answered after 31 and printed after 32.
        if (p.stage == Stage::Answered && frame > p.at) {
            Print(p);
            p.stage = Stage::Printed;
        }
        if (p.stage == Stage::Queued && frame > p.at) {
            const bool missed = !passRan || std::any_of(unanswered.begin(), unanswered.end(), [&](const auto& u) {
                return u.window == p.press.window && u.caption == p.press.caption;
            });
            if (missed) {
                std::fprintf(stderr, "zandrel: --debug-press %s/%s@%lld: no window \"%s\" shows a button \"%s\"\n",
                             p.press.window.c_str(), p.press.caption.c_str(), static_cast<long long>(p.press.frame),
                             p.press.window.c_str(), p.press.caption.c_str());
                return false;
            }
            p.stage = Stage::Answered;
            p.at = frame;
        }
        if (p.stage == Stage::Waiting && frame >= p.press.frame) {
            Engine::GUI::Press(p.press.window, p.press.caption);
            p.stage = Stage::Queued;
            p.at = frame;
        }
    }
    return true;
}

void DebugToolsRun::AfterRun()
{
    for (auto& p : pending) {
        if (p.stage == Stage::Answered) {
            Print(p);
            p.stage = Stage::Printed;
        } else if (p.stage != Stage::Printed) {
            // Waiting and Queued entries both end here: a queued one was handed to the GUI, but no
            // later frame confirmed it.
            std::printf("debug press: %s/%s@%lld: not pressed (the run ended first)\n", p.press.window.c_str(),
                        p.press.caption.c_str(), static_cast<long long>(p.press.frame));
        }
    }
}

void DebugToolsRun::Print(const Pending& p) const
{
    std::printf("debug press: %s/%s pressed in frame %lld\n", p.press.window.c_str(), p.press.caption.c_str(),
                static_cast<long long>(p.at));
    for (const auto& line : Zandrel::Tools::WindowReport(p.press.window)) std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
}

int RunGenerator(const RunnerOptions& options)
{
    std::string text;
    if (options.generate == "audio-names") {
        const std::filesystem::path content(ContentFolder(options));
        text = GameAudioManager::OutputAudioEnum((content / GameAudioManager::CommonAudioFolder).string(),
                                                 (content / GameAudioManager::InGameAudioFolder).string(),
                                                 (content / GameAudioManager::MainMenuAudioFolder).string());
    } else if (options.generate == "model-wrapper") {
        text = ModelWrapperEditorHelper::GenerateRewardItemModelWrapper() + "\n" +
               ModelWrapperEditorHelper::GenerateRewardItemModelCopy();
    } else {
        std::fprintf(stderr, "zandrel: unknown generator: %s\n", options.generate.c_str());
        return 2;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}

} // namespace Zandrel::App
