/*
 * Writes the UI tree dumps and PNG snapshots asked for on the command line. AfterFrame serves the
 * numbered requests as the run passes them; AfterRun serves those for the end of the run and names
 * the numbers that were not reached. The options are held by reference, so they must outlive the
 * object.
 */
#include "app/UIInspection.h"

#include "engine/ui/UISnapshot.h"
#include "engine/ui/UITreeDump.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Zandrel::App {

namespace {
bool Contains(const std::vector<int64_t>& frames, int64_t frame)
{
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

void PrintDump(int64_t frame)
{
    std::string dump = Engine::UITreeDump::Capture();
    std::printf("ui dump after frame %lld:\n%send of ui dump\n", static_cast<long long>(frame),
                dump.empty() ? "(no canvas)\n" : dump.c_str());
    std::fflush(stdout);
}

} // namespace

void UIInspection::WriteSnapshot(const std::string& file, int64_t frame) const
{
    // A picture source replaces the headless drawing altogether, and playerLook is then not
    // consulted.
    const bool written =
        source_ ? Engine::UISnapshot::WritePng(source_(), file)
                : Engine::UISnapshot::WritePng(file, Engine::UISnapshot::Options{true, options_.playerLook});
    std::printf("ui snapshot after frame %lld: %s%s\n", static_cast<long long>(frame), file.c_str(),
                written ? "" : " (not written)");
    std::fflush(stdout);
}

void UIInspection::AfterFrame(int64_t frame)
{
    if (Contains(options_.dumpUiAt, frame)) PrintDump(frame);
    if (Contains(options_.snapshotAt, frame)) WriteSnapshot(SnapshotFileAt(options_.snapshotUi, frame), frame);
}

void UIInspection::AfterRun(int64_t frames)
{
    if (options_.dumpUi) PrintDump(frames);
    if (!options_.snapshotUi.empty()) WriteSnapshot(options_.snapshotUi, frames);
    // A number equal to frames belongs to AfterFrame: when 100 frames ran, 100 is left out here
    // and 101 is reported.
    for (int64_t f : options_.dumpUiAt)
        if (f > frames) std::printf("ui dump after frame %lld: not reached\n", static_cast<long long>(f));
    for (int64_t f : options_.snapshotAt)
        if (f > frames) std::printf("ui snapshot after frame %lld: not reached\n", static_cast<long long>(f));
}

} // namespace Zandrel::App
