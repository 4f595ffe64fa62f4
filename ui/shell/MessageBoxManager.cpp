/*
 * Runs the message boxes through two routes that meet in Open and Close. Open shows a box at once;
 * PendingOpen queues it, and Update opens the next entry when no queued box is on show, until
 * ClosePending removes it. A click comes back from the view model through ClosingMessageBox, the
 * back key through PhysicExitCurrentMessageBox, and both use ClosePending for the queued box so
 * that the queue moves on. Awake must have filled nameDictionary before Start binds the view
 * models, since boxes are looked up there by name.
 */
#include "ui/shell/MessageBoxManager.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include "databinding/DataContext.h"
#include "databinding/IDataContext.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "ui/shell/MessageBoxViewModel.h"
#include "ui/shell/ScreenManagerEx.h"

#include <algorithm>

Engine::Ref<MessageBoxManager> MessageBoxManager::Instance()
{
    return Engine::SceneInstance<MessageBoxManager>::Get({.name = "MessageBoxManager"});
}

void MessageBoxManager::Awake()
{
    Engine::SceneInstance<MessageBoxManager>::Register(this);
    messageBoxPendingList.clear();
    msgboxNameStack.clear();
    nameDictionary.clear();
    for (const auto& panel : messageBoxList) {
        if (!panel) continue;
        panel->SetActive(false);
        auto item = std::make_shared<MessageBoxItem>();
        item->panel = panel;
        item->viewModel = std::make_shared<MessageBoxViewModel>();
        // Keyed by the panel's object name; of two panels with one name, the later item replaces
        // the earlier.
        nameDictionary[panel->name()] = item;
    }
}

void MessageBoxManager::Start()
{
    // A box without a data context is left unbound; the others still work.
    for (const auto& panel : messageBoxList) {
        if (!panel) continue;
        const auto item = GetMessageBoxItem(panel->name());
        const auto context = panel->GetComponent<Corvane::DataBinding::IDataContext>();
        if (!item || !context) {
            Engine::Debug::LogError("MessageBox need data context", this);
            continue;
        }
        context->SetSource(Engine::Value(item->viewModel));
        item->viewModel->ClosingCallback = [this](const std::shared_ptr<void>& owner, MessageBoxResult result) {
            ClosingMessageBox(owner, result);
        };
        // The model keeps this as a weak pointer; the item already owns the model, so a shared one
        // would keep both alive forever.
        item->viewModel->owner = item;
    }
    if (const auto screens = ScreenManagerEx::Instance()) {
        screens->PushMenuCallBack.Add({this, &MessageBoxManager::OnPushMenu});
        subscribed = true;
    }
}

void MessageBoxManager::OnDisable()
{
    Engine::SceneInstance<MessageBoxManager>::Unregister(this);
}

void MessageBoxManager::OnDestroy()
{
    if (!subscribed) return;
    if (const auto screens = ScreenManagerEx::Instance())
        screens->PushMenuCallBack.Remove({this, &MessageBoxManager::OnPushMenu});
}

void MessageBoxManager::OnPushMenu(const std::string&)
{
    msgboxNameStack.clear();
}

std::shared_ptr<MessageBoxManager::MessageBoxItem> MessageBoxManager::GetMessageBoxItem(const std::string& name) const
{
    const auto it = nameDictionary.find(name);
    return it == nameDictionary.end() ? nullptr : it->second;
}

bool MessageBoxManager::IsShowingPending(const std::string& name) const
{
    return curPendingMsgBoxItem && curPendingMsgBoxItem->messageBoxName == name;
}

void MessageBoxManager::Open(const std::string& messageBoxName, const std::shared_ptr<MessageBoxArgs>& args)
{
    const auto item = GetMessageBoxItem(messageBoxName);
    if (!item) {
        Engine::Debug::LogError("Invalid message box name " + messageBoxName, this);
        return;
    }
    // A box already open is left as it is: the new args are dropped, so its texts and callback
    // stay those of the first call.
    if (messageBoxName == currentOpenMSG ||
        std::find(msgboxNameStack.begin(), msgboxNameStack.end(), messageBoxName) != msgboxNameStack.end())
        return;
    if (args) {
        // Copied even when empty. Without a callback, Yes and No leave the box open, because
        // ClosingMessageBox returns early.
        item->resultCallback = args->resultCallback;
        auto& vm = *item->viewModel;
        vm.SetTitleText(args->titleText);
        vm.SetMessageText(args->messageText);
        vm.SetYesText(args->yesText);
        vm.SetNoText(args->noText);
        vm.SetFrameBgName(args->frameBgName);
        vm.SetIconBgName(args->iconBgName);
        vm.SetIconName(args->iconName);
        vm.SetLevel(args->level);
        vm.SetCount(args->count);
        vm.SetIconObjectName(args->iconObjectName);
        vm.SetIconObjectDesc(args->iconObjectDesc);
        vm.VerifyConfirm = args->VerifyConfirm;
    }
    // Set before the open handlers run, so a handler that opens the same box again is turned away
    // although the name is not yet on the stack.
    currentOpenMSG = messageBoxName;
    item->OnOpenState();
    if (const auto screens = ScreenManagerEx::Instance()) screens->OpenPanel(item->panel->name());
    msgboxNameStack.push_back(messageBoxName);
}

void MessageBoxManager::Close(const std::string& messageBoxName, bool isCallback)
{
    const auto item = GetMessageBoxItem(messageBoxName);
    if (!item) {
        Engine::Debug::LogError("Invalid message box name " + messageBoxName, this);
        return;
    }
    if (isCallback && item->resultCallback) {
        // Moved to a local and cleared before the call, so a nested Close or click cannot report a
        // second time.
        const auto callback = std::move(item->resultCallback);
        item->resultCallback = nullptr;
        callback(MessageBoxResult::Cancel);
    }
    item->OnCloseState();
    currentOpenMSG.clear();
    if (const auto screens = ScreenManagerEx::Instance()) screens->ClosePanel(item->panel->name());
    if (!msgboxNameStack.empty()) {
        if (msgboxNameStack.back() == messageBoxName)
            msgboxNameStack.pop_back();
        else
            Engine::Debug::LogWarning("The message box is not on the top of the stack :" + messageBoxName, this);
    }
}

void MessageBoxManager::CloseCurrentMessagebox(bool isCallback)
{
    if (msgboxNameStack.empty()) return;
    // A queued box on show goes first, even when another box was opened above it.
    if (curPendingMsgBoxItem)
        ClosePending(curPendingMsgBoxItem->messageBoxName, isCallback);
    else
        Close(msgboxNameStack.back(), isCallback);
}

void MessageBoxManager::PendingOpen(const std::string& messageBoxName, std::shared_ptr<MessageBoxArgs> args,
                                    int32_t priority)
{
    if (messageBoxName.empty()) return;
    messageBoxPendingList.emplace_back(messageBoxName, std::move(args), priority);
}

void MessageBoxManager::ClosePending(const std::string& messageBoxName, bool isCallback)
{
    Close(messageBoxName, isCallback);
    // Checked after Close, because the Cancel callback run there may have ended this entry itself.
    if (!IsShowingPending(messageBoxName)) return;
    const auto shown = curPendingMsgBoxItem;
    // The shown item is a copy, so its list entry is found by comparing name, args pointer and
    // priority. Of two equal entries one goes and the other is shown later.
    auto it = std::find_if(messageBoxPendingList.begin(), messageBoxPendingList.end(), [&](const auto& p) {
        return p.messageBoxName == shown->messageBoxName && p.args == shown->args && p.priority == shown->priority;
    });
    if (it != messageBoxPendingList.end()) messageBoxPendingList.erase(it);
    curPendingMsgBoxItem = nullptr;
}

void MessageBoxManager::Update()
{
    // pasue holds back the queue only; direct calls to Open still work.
    if (pasue || messageBoxPendingList.empty() || curPendingMsgBoxItem) return;
    // Stable, so entries of equal priority keep their queue order: A with 5, B with 1 and C with 5
    // open as B, A, C.
    std::stable_sort(messageBoxPendingList.begin(), messageBoxPendingList.end(),
                     [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    // The entry itself stays in the list while its box is shown; ClosePending erases it.
    curPendingMsgBoxItem = std::make_shared<MessageBoxPendingItem>(messageBoxPendingList.front());
    Open(curPendingMsgBoxItem->messageBoxName, curPendingMsgBoxItem->args);
}

void MessageBoxManager::ClosingMessageBox(const std::shared_ptr<void>& owner, MessageBoxResult result)
{
    // Start puts a MessageBoxItem behind owner, which the cast relies on; the result is null once
    // the item is gone.
    const auto item = std::static_pointer_cast<MessageBoxItem>(owner);
    if (!item || !item->resultCallback) return; // such boxes are closed by their screens
    // With the callback taken out first, the Close below finds none and does not report Cancel on
    // top of the answer.
    const auto callback = std::move(item->resultCallback);
    item->resultCallback = nullptr;
    const std::string name = item->panel ? item->panel->name() : std::string();
    // An answered queued box lets the queue go on.
    if (IsShowingPending(name))
        ClosePending(name, true);
    else
        Close(name, true);
    // Called last, when a box on top of the stack has been taken off, so the callback can open the
    // same box again.
    callback(result);
}

void MessageBoxManager::RegisterStateEvent(const std::string& name, const Action& open, const Action& close)
{
    const auto item = GetMessageBoxItem(name);
    if (!item) {
        Engine::Debug::LogError("Unknown panel state " + name, this);
        return;
    }
    // Handlers are kept on the item, so they run at its openings and closings until removed,
    // whether the box was queued or opened directly.
    item->OpenState.Add(open);
    item->CloseState.Add(close);
}

void MessageBoxManager::UnregisterStateEvent(const std::string& name, const Action& open, const Action& close)
{
    const auto item = GetMessageBoxItem(name);
    if (!item) {
        Engine::Debug::LogError("Unknown panel state " + name, this);
        return;
    }
    item->OpenState.Remove(open);
    item->CloseState.Remove(close);
}

bool MessageBoxManager::CheckMessageBoxSupportPhysicExit(const std::string& messageBoxName) const
{
    const auto item = GetMessageBoxItem(messageBoxName);
    if (!item) {
        Engine::Debug::LogError("Invalid message box name " + messageBoxName, this);
        return false;
    }
    const auto screens = ScreenManagerEx::Instance();
    return screens && screens->CheckPanelSupportPhysicExit(item->panel->name());
}

bool MessageBoxManager::TryDoPhysicExit(const std::string& messageBoxName)
{
    const auto item = GetMessageBoxItem(messageBoxName);
    if (!item) {
        Engine::Debug::LogError("Invalid message box name " + messageBoxName, this);
        return false;
    }
    const auto screens = ScreenManagerEx::Instance();
    return screens && screens->TryDoPhysicExit(item->panel->name());
}

MessageBoxExitResult MessageBoxManager::PhysicExitCurrentMessageBox()
{
    if (msgboxNameStack.empty()) return MessageBoxExitResult::NoMessageBox;
    const bool queued = curPendingMsgBoxItem != nullptr;
    // A copy, since closing removes the stack entry or queued item that holds the name.
    const std::string name = queued ? curPendingMsgBoxItem->messageBoxName : msgboxNameStack.back();
    if (!CheckMessageBoxSupportPhysicExit(name)) return MessageBoxExitResult::IgnoreExit;
    // Closed here with Cancel only when the panel did not deal with the exit itself.
    if (!TryDoPhysicExit(name)) {
        if (queued)
            ClosePending(name, true);
        else
            Close(name, true);
    }
    return MessageBoxExitResult::Success;
}

ZANDREL_REFLECT(MessageBoxManager, Engine::MonoBehaviour)
{
    setting("messageBoxList", &MessageBoxManager::messageBoxList);
}
