/*
 * Wraps one VerifyGameDoc check as a start-up step, forwarding its progress and completion. Until
 * StartTask creates the check, the step reports zero progress and not done.
 */
#include "client/startup/VerifyGameDocTask.h"

#include "client/startup/SaveNoticeBox.h"
#include "engine/Application.h"
#include "server/save/VerifyGameDoc.h"
#include "ui/shell/MessageBoxManager.h"

namespace Corvane::Zandrel {

float VerifyGameDocTask::Progress() const
{
    return check ? check->Progress() : 0.0f;
}

bool VerifyGameDocTask::IsDone() const
{
    return check && check->IsDone();
}

void VerifyGameDocTask::StartTask()
{
    SaveNoticeBox::Install(messageBoxName);
    check = std::make_shared<::VerifyGameDoc>();
    check->messageBoxName = messageBoxName;
    // Set before the check starts, so the box can open whenever the check asks for it. Only a Yes
    // answer quits; without a box manager the callback does nothing.
    check->showVersionBox = [](const ::VerifyGameDoc& verify) {
        auto boxes = MessageBoxManager::Instance();
        if (!boxes) return;
        auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
        args->titleText = ::VerifyGameDoc::BoxTitle;
        args->messageText = ::VerifyGameDoc::BoxText;
        args->yesText = ::VerifyGameDoc::BoxConfirm;
        args->resultCallback = [](MessageBoxResult result) {
            if (result == MessageBoxResult::Yes) Engine::Application::Quit();
        };
        boxes->Open(verify.messageBoxName, args);
    };
    check->StartTask();
}

} // namespace Corvane::Zandrel
