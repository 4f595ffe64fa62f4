#pragma once
// MessageBoxManager: opens and closes the scene's message boxes by name. Every box is a panel of
// ScreenManagerEx with a DataContext bound to its own MessageBoxViewModel. Open boxes are kept on
// a name stack (forgotten at every state push); boxes opened with a priority wait in a queue and
// open lowest value first, one at a time, one per frame. A scene singleton: stored when created,
// cleared when disabled.
//
//   MessageBoxArgs args; args.messageText = "Sure?"; args.resultCallback = [](MessageBoxResult r) {...};
//   MessageBoxManager::Instance()->Open("EnsureMessageBox", std::make_shared<MessageBoxArgs>(args));
//   // Yes/No report Yes/No; Close(name, true) and the back key report Cancel; each at most once.
#include "databinding/HandlerList.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "ui/shell/MessageBoxResult.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
class MessageBoxViewModel;

class MessageBoxManager : public Engine::Cloneable<MessageBoxManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MessageBoxManager)
    using ResultCallback = std::function<void(MessageBoxResult)>;
    using Action = Corvane::DataBinding::Handler<>;

    struct MessageBoxArgs {
        std::string noText, yesText, titleText, messageText, frameBgName, iconBgName, iconName, level, count,
            iconObjectName, iconObjectDesc;
        ResultCallback resultCallback;
        std::function<bool()> VerifyConfirm;
    };

    struct MessageBoxItem {
        Engine::Ref<Engine::GameObject> panel;
        std::shared_ptr<MessageBoxViewModel> viewModel;
        ResultCallback resultCallback;
        Corvane::DataBinding::HandlerList<> OpenState;
        Corvane::DataBinding::HandlerList<> CloseState;
        void OnOpenState() { OpenState.Invoke(); }
        void OnCloseState() { CloseState.Invoke(); }
    };

    struct MessageBoxPendingItem {
        MessageBoxPendingItem(std::string name, std::shared_ptr<MessageBoxArgs> args, int32_t priority = 0)
            : messageBoxName(std::move(name)), args(std::move(args)), priority(priority)
        {
        }
        std::string messageBoxName;
        std::shared_ptr<MessageBoxArgs> args;
        int32_t priority = 0;
        int32_t CompareTo(const MessageBoxPendingItem& other) const
        {
            return priority < other.priority ? -1 : (priority > other.priority ? 1 : 0);
        }
    };

    bool pasue = false;
    std::vector<Engine::Ref<Engine::GameObject>> messageBoxList;

    // The stored instance, else the first one in the loaded scenes (stored); logs "Can not find
    // MessageBoxManager instance" and is empty when there is none.
    static Engine::Ref<MessageBoxManager> Instance();

    // A null args keeps the texts and the callback of the previous opening.
    void Open(const std::string& messageBoxName, const std::shared_ptr<MessageBoxArgs>& args);
    void Close(const std::string& messageBoxName, bool isCallback);
    void CloseCurrentMessagebox(bool isCallback);
    void PendingOpen(const std::string& messageBoxName, std::shared_ptr<MessageBoxArgs> args, int32_t priority);
    void ClosePending(const std::string& messageBoxName, bool isCallback);

    void RegisterStateEvent(const std::string& name, const Action& open, const Action& close);
    void UnregisterStateEvent(const std::string& name, const Action& open, const Action& close);
    std::shared_ptr<MessageBoxItem> GetMessageBoxItem(const std::string& name) const;

    bool CheckMessageBoxSupportPhysicExit(const std::string& messageBoxName) const;
    bool TryDoPhysicExit(const std::string& messageBoxName);
    MessageBoxExitResult PhysicExitCurrentMessageBox();

    const std::vector<std::string>& MsgboxNameStack() const { return msgboxNameStack; }
    const std::string& CurrentOpenMSG() const { return currentOpenMSG; }
    const std::vector<MessageBoxPendingItem>& PendingList() const { return messageBoxPendingList; }
    const std::shared_ptr<MessageBoxPendingItem>& CurrentPendingItem() const { return curPendingMsgBoxItem; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClosingMessageBox(const std::shared_ptr<void>& owner, MessageBoxResult result);
    void OnPushMenu(const std::string& stateName);
    bool IsShowingPending(const std::string& name) const;

    std::vector<MessageBoxPendingItem> messageBoxPendingList;
    std::shared_ptr<MessageBoxPendingItem> curPendingMsgBoxItem;
    std::map<std::string, std::shared_ptr<MessageBoxItem>> nameDictionary;
    std::vector<std::string> msgboxNameStack; // top = back
    std::string currentOpenMSG;
    bool subscribed = false;
};
