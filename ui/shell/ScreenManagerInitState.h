#pragma once
// ScreenManagerInitState: on its first frame, restores a saved screen-state snapshot (the state
// stack and an open message box) once. The snapshot comes from a source that the start-up layer
// installs; without a source, or with an empty state list, the start state stays.
#include "engine/MonoBehaviour.h"
#include "ui/shell/ScreenManagerEx.h"

#include <functional>

class ScreenManagerInitState : public Engine::Cloneable<ScreenManagerInitState, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ScreenManagerInitState)
    // Gives the snapshot to restore (null: none). The snapshot is reset after use.
    using SnapshotSource = std::function<ScreenManagerEx::StateMemento*()>;
    static void SetSnapshotSource(SnapshotSource source);

    bool IsInit = false;

protected:
    void Update() override;
};
