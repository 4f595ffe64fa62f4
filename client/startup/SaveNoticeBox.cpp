/*
 * Moves posted save notices into a queue of its own at each frame end and shows them one by one.
 * Poll, the box's answer callback and Install share one process-wide BoxState; the callback only
 * clears the open mark, and a later Poll then shows the next text. Notices wait in the queue while
 * no scene has a box manager.
 */
#include "client/startup/SaveNoticeBox.h"

#include <deque>
#include <memory>

#include "engine/EngineLoop.h"
#include "engine/Object.h"
#include "server/save/SaveNotices.h"
#include "ui/shell/MessageBoxManager.h"

namespace Corvane::Zandrel {

namespace {

struct BoxState {
    std::string boxName;
    std::deque<std::string> waiting;
    bool open = false;
    const MessageBoxManager* shownBy = nullptr; // a box left open by a scene that is gone counts as closed
    Engine::Subscription frameEnd;
};

BoxState& State()
{
    // Allocated once and not deleted, so the state is still valid for a callback that runs late in
    // process exit.
    static BoxState* state = new BoxState();
    return *state;
}

} // namespace

void SaveNoticeBox::Install(const std::string& messageBoxName)
{
    BoxState& s = State();
    s.boxName = messageBoxName;
    s.frameEnd = Engine::EngineLoop::AddFrameCallback(Engine::FramePhase::FrameEnd, [] { Poll(); });
}

void SaveNoticeBox::Poll()
{
    BoxState& s = State();
    for (std::string& text : SaveNotices::Take()) s.waiting.push_back(std::move(text));
    if (s.waiting.empty()) return;
    auto boxes = Engine::Object::FindObjectOfType<MessageBoxManager>();
    if (!boxes) return;
    // The pointer is only compared, not followed, so it may outlive its manager. A different
    // manager means the old box went with its scene, and the next notice may open.
    if (s.open && boxes.Get() == s.shownBy) return;
    auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
    args->titleText = SaveNotices::Title;
    args->messageText = s.waiting.front();
    args->yesText = SaveNotices::Confirm;
    args->resultCallback = [](MessageBoxResult) { State().open = false; };
    s.waiting.pop_front();
    // Marked open before Open is called, so that an answer given during that call is not
    // overwritten afterwards.
    s.open = true;
    s.shownBy = boxes.Get();
    boxes->Open(s.boxName, args);
}

} // namespace Corvane::Zandrel
