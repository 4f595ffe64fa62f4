#pragma once
// VerifyGameDocTask: the start-up step around the save-version check (VerifyGameDoc). A save made
// by a newer build opens the message box `messageBoxName` (Yes quits) and the step never finishes.
#include <memory>
#include <string>

#include "core/tasks/ITask.h"
#include "engine/MonoBehaviour.h"

class VerifyGameDoc;

namespace Corvane::Zandrel {

class VerifyGameDocTask : public Engine::Cloneable<VerifyGameDocTask, Engine::MonoBehaviour>, public ITask {
public:
    // Scene setting.
    std::string messageBoxName = "MessageBoxPanel";

    float Progress() const override;
    bool IsDone() const override;
    void StartTask() override;

    const std::shared_ptr<::VerifyGameDoc>& Check() const { return check; }

private:
    std::shared_ptr<::VerifyGameDoc> check;
};

} // namespace Corvane::Zandrel
