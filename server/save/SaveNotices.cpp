/*
 * Keeps a process-wide board of player messages behind one mutex: posting adds a text to a history
 * and a queue, and taking empties only the queue.
 */
#include "server/save/SaveNotices.h"

#include <algorithm>
#include <mutex>

namespace Corvane::Zandrel {

namespace {

struct Board {
    std::mutex mutex;
    std::vector<std::string> posted; // every text of the process
    std::vector<std::string> pending;
};

Board& TheBoard()
{
    // Never deleted, so threads still posting during shutdown find a live mutex.
    static Board* board = new Board();
    return *board;
}

} // namespace

void SaveNotices::Post(const std::string& text)
{
    Board& b = TheBoard();
    std::lock_guard lock(b.mutex);
    // posted outlives Take, so a text already shown is refused too.
    if (std::find(b.posted.begin(), b.posted.end(), text) != b.posted.end()) return;
    b.posted.push_back(text);
    b.pending.push_back(text);
}

std::vector<std::string> SaveNotices::Take()
{
    Board& b = TheBoard();
    std::lock_guard lock(b.mutex);
    std::vector<std::string> taken;
    taken.swap(b.pending);
    return taken;
}

void SaveNotices::Reset()
{
    Board& b = TheBoard();
    std::lock_guard lock(b.mutex);
    b.posted.clear();
    b.pending.clear();
}

} // namespace Corvane::Zandrel
