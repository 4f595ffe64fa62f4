/*
 * Shows one text at a time and uses closeTask as the mark that the box is up. ShowText opens the
 * box only when no task is pending, publishes the text through the bound properties, fires the pop
 * trigger and starts a new countdown. CloseAfter ends that countdown by closing the box and
 * clearing the mark.
 */
#include "ui/shell/ToastViewModel.h"

#include "databinding/BindingManager.h"
#include "databinding/BindingUtility.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

ZANDREL_REFLECT(ToastViewModel, Corvane::DataBinding::BindableComponent)
{
    setting("duration", &ToastViewModel::duration);
    prop("Description", &ToastViewModel::Description, &ToastViewModel::SetDescription);
    prop("InGame", &ToastViewModel::InGame, &ToastViewModel::SetInGame);
    prop("GeneralPopEvent", &ToastViewModel::GeneralPopEvent);
}

Engine::Ref<ToastViewModel> ToastViewModel::Instance()
{
    return Engine::SceneInstance<ToastViewModel>::Get({.name = "ToastViewModel"});
}

void ToastViewModel::Awake()
{
    Engine::SceneInstance<ToastViewModel>::Register(this);
}

void ToastViewModel::Start()
{
    Corvane::DataBinding::BindingManager::Instance().AddSource(Corvane::DataBinding::BindingUtility::ObjectValue(*this),
                                                               BindingName);
}

void ToastViewModel::OnDisable()
{
    Engine::SceneInstance<ToastViewModel>::Unregister(this);
}

void ToastViewModel::OnDestroy()
{
    Corvane::DataBinding::BindingManager::Instance().RemoveSource(
        Corvane::DataBinding::BindingUtility::ObjectValue(*this));
}

void ToastViewModel::ShowText(const std::string& text, bool inGameValue)
{
    if (!closeTask) {
        if (const auto boxes = MessageBoxManager::Instance())
            boxes->PendingOpen(ScreenPanelsContainer::ToastMessageBox, ScreenPanelsContainer::DummyMsgBoxArgs(), 0);
    }
    SetInGame(inGameValue);
    SetDescription(text);
    generalPopEvent->ResetTrigger();
    generalPopEvent->SetTrigger();
    // The earlier countdown has to stop, or it would close the box under the newer text: with a
    // duration of 2, texts at 0 s and 1.5 s close the box at 3.5 s, not at 2 s.
    if (closeTask) StopCoroutine(closeTask);
    closeTask = StartCoroutine(CloseAfter(duration));
}

Engine::Routine ToastViewModel::CloseAfter(float seconds)
{
    co_yield Engine::WaitForSecondsRealtime(seconds);
    if (const auto boxes = MessageBoxManager::Instance())
        boxes->ClosePending(ScreenPanelsContainer::ToastMessageBox, true);
    // Cleared so that the next ShowText opens the box again instead of only changing its text.
    closeTask = Engine::Coroutine();
}
