/*
 * Fetches a saved snapshot once and replays it into the screen and message box managers. Working
 * in Update lets ScreenManagerEx::Awake fill its maps first.
 */
#include "ui/shell/ScreenManagerInitState.h"
#include "engine/reflection/Type.h"

#include "ui/shell/MessageBoxManager.h"

#include <memory>

namespace {
ScreenManagerInitState::SnapshotSource& Source()
{
    static ScreenManagerInitState::SnapshotSource source;
    return source;
}
} // namespace

void ScreenManagerInitState::SetSnapshotSource(SnapshotSource source)
{
    Source() = std::move(source);
}

void ScreenManagerInitState::Update()
{
    if (IsInit) return;
    // Set before the source is asked, so a null answer is not retried.
    IsInit = true;
    auto* snapshot = Source() ? Source()() : nullptr;
    if (!snapshot || snapshot->stateList.empty()) return;
    if (const auto screens = ScreenManagerEx::Instance()) screens->SetStateStackMemento(*snapshot);
    if (!snapshot->messageBox.empty()) {
        if (const auto boxes = MessageBoxManager::Instance())
            boxes->Open(snapshot->messageBox, std::make_shared<MessageBoxManager::MessageBoxArgs>());
    }
    // Empties the source's own object, so a later instance does not restore it again.
    snapshot->Reset();
}

ZANDREL_REFLECT(ScreenManagerInitState, Engine::MonoBehaviour) {}
