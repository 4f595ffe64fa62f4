#pragma once
// ScreenManagerEx: the menu shell of a scene. It owns every menu panel by object name and a stack
// of named screen states; the state on top names the panels that are open.
//
//   manager->PushState("Shop");   // exit of the old state, enter of "Shop", panels open and close
//   manager->PopState();          // back to the state below
//
// Panels open and close through their animator (bool "Open"); a closing panel stays active until
// its animator reaches a state tagged "Closed" or maxWaitTime seconds of game time ran out. Open
// panels get sorting orders 0, panelOrderStep, 2 x panelOrderStep, ... (back to front) through
// their CanvasSortingGroup. A scene singleton: stored when created, cleared when disabled.
#include "databinding/HandlerList.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/ListStack.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
class CanvasSortingGroup;
class MenuPanelItem;

class ScreenManagerEx : public Engine::Cloneable<ScreenManagerEx, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ScreenManagerEx)
    using Action = Corvane::DataBinding::Handler<>;
    using ActionList = Corvane::DataBinding::HandlerList<>;

    enum class ScreenStateTag : int32_t { Storable = 0, Temporary = 1 };

    struct ScreenState {
        std::string name;
        ScreenStateTag tag = ScreenStateTag::Storable;
        std::vector<Engine::Ref<Engine::GameObject>> panels; // brought to the front in this order
        ActionList EnterState;
        ActionList ExitState;
        ActionList MementoState;

        void OnEnterState() { EnterState.Invoke(); }
        void OnExitState() { ExitState.Invoke(); }
        void OnMementoState() { MementoState.Invoke(); }
    };

    struct PanelItem {
        Engine::Ref<Engine::GameObject> panel;
        Engine::Ref<CanvasSortingGroup> sortingGroup;
        Engine::Ref<MenuPanelItem> menuPanelItem;
        bool opened = false;
        // The panel's position among its parent's children (its drawing order).
        int32_t siblingIndex() const;
    };

    struct StateMemento {
        std::vector<std::string> stateList; // bottom of the stack first
        std::string messageBox;             // a message box to reopen, empty when none
        void Reset()
        {
            stateList.clear();
            messageBox.clear();
        }
        void SetData(const StateMemento& other)
        {
            Reset();
            stateList.insert(stateList.end(), other.stateList.begin(), other.stateList.end());
            if (!other.messageBox.empty()) messageBox = other.messageBox;
        }
    };

    // Settings (set before the object becomes active).
    std::string startState;
    std::vector<Engine::Ref<Engine::GameObject>> panels;
    std::vector<std::shared_ptr<ScreenState>> screenStates;
    float maxWaitTime = 10.0f;
    int32_t panelOrderStep = 10;
    bool enableDebug = false;

    // Raised at the end of every PushState with the pushed name.
    Corvane::DataBinding::HandlerList<const std::string&> PushMenuCallBack;

    // The stored instance, else the first one in the loaded scenes (stored); empty when none.
    static Engine::Ref<ScreenManagerEx> Instance();

    void PushState(const std::string& stateName);
    void PopState();
    void ChangeState(const std::string& stateName);
    std::string GetPeekStateName() const;
    int32_t StateStackCount() const { return stateStack.Count(); }
    const ListStack<std::string>& StateStack() const { return stateStack; }
    const std::shared_ptr<ScreenState>& CurrentState() const { return currentState; }

    void OpenPanel(const std::string& panelName);
    void ClosePanel(const std::string& panelName);
    void TogglePanel(const std::string& panelName);
    bool IsPanelOpened(const std::string& panelName) const;
    bool IsPanelOpened(const Engine::GameObject& panel) const;
    Engine::Ref<Engine::GameObject> GetPanel(const std::string& name) const;
    std::shared_ptr<PanelItem> GetPanelItem(const Engine::GameObject& panel) const;
    // The open panels, back to front.
    const std::vector<std::shared_ptr<PanelItem>>& OpenList() const { return openList; }

    void RegisterStateEvent(const std::string& name, const Action& enter, const Action& exit);
    void UnregisterStateEvent(const std::string& name, const Action& enter, const Action& exit);
    void RegisterMementoStateEvent(const std::string& name, const Action& memento);
    void UnregisterMementoStateEvent(const std::string& name, const Action& memento);
    void RestoreMementoState(const std::string& stateName);
    StateMemento GetStateMemento() const;
    void SetStateStackMemento(const StateMemento& memento);

    bool CheckPanelSupportPhysicExit(const std::string& panelName) const;
    bool TryDoPhysicExit(const std::string& panelName);
    // The back key on the menus; whether it was consumed.
    bool PhysicExitCurrentMenu();
    // The back key: the message boxes first (false when a box took or swallowed it), then the menus.
    bool OnExecutePhysicExit();

protected:
    void Awake() override;
    // The device's back key (Escape) going down runs OnExecutePhysicExit.
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<ScreenState> FindState(const std::string& name) const;
    std::shared_ptr<PanelItem> FindItem(const Engine::Ref<Engine::GameObject>& panel) const;
    void DoChangeState(const std::string& name);
    void RefreshOpenList();
    void ApplySortingOrder();
    void EnablePanel(const std::shared_ptr<PanelItem>& item, bool open);
    Engine::Routine DisablePanel(std::shared_ptr<PanelItem> item);
    void Trace(const std::string& line) const;

    std::shared_ptr<ScreenState> currentState;
    std::map<std::string, Engine::Ref<Engine::GameObject>> panelNameDictionary;
    std::map<std::string, std::shared_ptr<ScreenState>> stateDictionary;
    std::map<int32_t, std::shared_ptr<PanelItem>> panelItemDictionary; // by the panel's instance id
    std::vector<std::shared_ptr<PanelItem>> openList;
    ListStack<std::string> stateStack;
};
