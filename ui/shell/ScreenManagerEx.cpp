/*
 * Switches menu screens by keeping a stack of state names and opening or closing panels to match
 * the top one. PushState, PopState and ChangeState edit the stack and then hand the name to
 * DoChangeState, which raises the exit and enter events, compares the open panels with the state's
 * list and renumbers the sorting orders. Each panel's opened flag is the shared truth for this;
 * openList is rebuilt from it. Awake must have filled the lookup maps before any of these calls
 * can find a state or panel.
 */
#include "ui/shell/ScreenManagerEx.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include "core/tasks/Timer.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "ui/shell/CanvasSortingGroup.h"
#include "ui/shell/MenuPanelItem.h"
#include "ui/shell/MessageBoxManager.h"

#include <algorithm>

namespace {
constexpr const char* kOpen = "Open";
} // namespace

// The sort key of RefreshOpenList; a panel that is gone counts as 0.
int32_t ScreenManagerEx::PanelItem::siblingIndex() const
{
    return panel ? panel->transform().GetSiblingIndex() : 0;
}

Engine::Ref<ScreenManagerEx> ScreenManagerEx::Instance()
{
    return Engine::SceneInstance<ScreenManagerEx>::Get();
}

// Builds one PanelItem per panel. If two panels share a name, the later one takes the name entry,
// while both keep their item under their instance id. The opened flags start false whatever the
// scene shows.
void ScreenManagerEx::Awake()
{
    Engine::SceneInstance<ScreenManagerEx>::Register(this);
    panelNameDictionary.clear();
    panelItemDictionary.clear();
    for (const auto& panel : panels) {
        if (!panel) continue;
        panelNameDictionary[panel->name()] = panel;
        auto item = std::make_shared<PanelItem>();
        item->panel = panel;
        item->sortingGroup = panel->GetComponent<CanvasSortingGroup>();
        item->menuPanelItem = panel->GetComponent<MenuPanelItem>();
        panelItemDictionary[panel->GetInstanceID()] = item;
    }
    openList.clear();
    stateStack.Clear();
    stateDictionary.clear();
    for (const auto& state : screenStates)
        if (state) stateDictionary[state->name] = state;
    // Comes last because it needs the filled maps. The stack is empty here, so nothing is popped
    // and startState becomes its first entry.
    ChangeState(startState);
}

void ScreenManagerEx::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) OnExecutePhysicExit();
}

void ScreenManagerEx::OnDisable()
{
    Engine::SceneInstance<ScreenManagerEx>::Unregister(this);
}

void ScreenManagerEx::Trace(const std::string& line) const
{
    if (enableDebug) Engine::Debug::Log(line, this);
}

std::shared_ptr<ScreenManagerEx::ScreenState> ScreenManagerEx::FindState(const std::string& name) const
{
    const auto it = stateDictionary.find(name);
    return it == stateDictionary.end() ? nullptr : it->second;
}

// GetPanel gives an empty Ref for an unknown name and this turns it into null, so callers that
// chain the two need just one check.
std::shared_ptr<ScreenManagerEx::PanelItem>
ScreenManagerEx::FindItem(const Engine::Ref<Engine::GameObject>& panel) const
{
    if (!panel) return nullptr;
    const auto it = panelItemDictionary.find(panel->GetInstanceID());
    return it == panelItemDictionary.end() ? nullptr : it->second;
}

std::string ScreenManagerEx::GetPeekStateName() const
{
    return stateStack.Peek();
}

// Moves a name already in the stack to the top instead of stacking it twice, and drops a Temporary
// top first. From [Main, Shop], pushing Main gives [Shop, Main] if Shop is Storable and [Main] if
// it is Temporary. Pushing the name already on top leaves the stack as it is, but the exit and
// enter events still run again.
void ScreenManagerEx::PushState(const std::string& stateName)
{
    Trace("PushState: " + (currentState ? currentState->name : std::string()) + " => " + stateName);
    if (stateName != stateStack.Peek()) {
        const auto top = FindState(stateStack.Peek());
        if (top && top->tag == ScreenStateTag::Temporary) stateStack.Pop();
        if (stateStack.Contains(stateName)) stateStack.Remove(stateName);
        stateStack.Push(stateName);
    }
    DoChangeState(stateName);
    PushMenuCallBack.Invoke(stateName);
}

void ScreenManagerEx::PopState()
{
    // The bottom entry has to stay, as there would be no state to return to.
    if (stateStack.Count() < 2) {
        Engine::Debug::LogWarning("Invalid operation. current state stack count " + std::to_string(stateStack.Count()),
                                  this);
        return;
    }
    const std::string popped = stateStack.Pop();
    const std::string top = stateStack.Peek();
    Trace("PopState: " + popped + " => " + top);
    DoChangeState(top);
}

// Replaces the top and keeps the depth: [Main, Shop] becomes [Main, Rank] when changing to Rank.
void ScreenManagerEx::ChangeState(const std::string& stateName)
{
    std::string popped;
    if (stateStack.Count() > 0) popped = stateStack.Pop();
    stateStack.Push(stateName);
    Trace("ChangeState: " + popped + " => " + stateName);
    DoChangeState(stateName);
}

// An unknown name leaves the current state, its events and the panels untouched. Otherwise the
// exit handlers still see the old currentState, the enter handlers see the new one, and both run
// before the state's panels are opened or closed.
void ScreenManagerEx::DoChangeState(const std::string& name)
{
    const auto state = FindState(name);
    if (!state) {
        Engine::Debug::LogWarning("Invalid state name " + name, this);
        return;
    }
    if (currentState) currentState->OnExitState();
    currentState = state;
    state->OnEnterState();

    // The handlers just run may have opened or closed panels, so the list is rebuilt before
    // comparing. With A and B open and a new state listing B and C, C opens, A closes and B is not
    // animated again.
    RefreshOpenList();
    const auto before = openList;
    for (const auto& panel : state->panels) {
        const auto item = FindItem(panel);
        if (item && std::find(before.begin(), before.end(), item) == before.end()) EnablePanel(item, true);
    }
    for (const auto& item : before) {
        const bool inState = std::any_of(state->panels.begin(), state->panels.end(),
                                         [&](const auto& p) { return p && p.Get() == item->panel.Get(); });
        if (!inState) EnablePanel(item, false);
    }
    // Panels that were already open were not moved by EnablePanel, so all are put in the listed
    // order here, the last one in front. This has to precede ApplySortingOrder, which reads the
    // sibling positions.
    for (const auto& panel : state->panels)
        if (panel) panel->transform().SetAsLastSibling();
    ApplySortingOrder();
}

// Goes by the opened flag, so a panel still playing its closing animation is already left out.
// Equal sibling indexes, possible under different parents, keep the map's instance id order
// because the sort is stable.
void ScreenManagerEx::RefreshOpenList()
{
    openList.clear();
    for (const auto& [id, item] : panelItemDictionary)
        if (item->opened && item->panel) openList.push_back(item);
    std::stable_sort(openList.begin(), openList.end(),
                     [](const auto& a, const auto& b) { return a->siblingIndex() < b->siblingIndex(); });
}

void ScreenManagerEx::ApplySortingOrder()
{
    RefreshOpenList();
    int32_t k = 0;
    for (const auto& item : openList) {
        // A panel without a group uses up no number: with a step of 10 and the second of three
        // panels lacking one, the others get 0 and 10.
        if (!item->sortingGroup) continue;
        item->sortingGroup->ApplySortingOrder(panelOrderStep * k);
        ++k;
    }
}

// Does not renumber anything itself; callers run ApplySortingOrder afterwards.
void ScreenManagerEx::EnablePanel(const std::shared_ptr<PanelItem>& item, bool open)
{
    auto& panel = *item->panel;
    const auto animator = panel.GetComponent<Engine::Animator>();
    if (open) {
        Trace("Open panel: " + panel.name());
        item->opened = true;
        panel.SetActive(true);
        panel.transform().SetAsLastSibling();
        if (animator && animator->enabled()) {
            // Evaluates the animator without advancing time, after activation and before the bool
            // is set.
            animator->Update(0.0f);
            animator->SetBool(kOpen, true);
        }
        return;
    }
    Trace("Close panel: " + panel.name());
    item->opened = false;
    if (animator && animator->enabled()) {
        animator->SetLogWarnings(false);
        animator->SetBool(kOpen, false);
        // Only a panel that has reached its "Opened" state waits for a closing animation. One
        // still opening, or without an enabled animator, is deactivated at once.
        if (animator->GetCurrentAnimatorStateInfo(0).IsTag("Opened")) {
            StartCoroutine(DisablePanel(item));
            return;
        }
    }
    panel.SetActive(false);
}

// The item is taken by value so that the coroutine's frame keeps it alive across the yields.
Engine::Routine ScreenManagerEx::DisablePanel(std::shared_ptr<PanelItem> item)
{
    const auto animator = item->panel ? item->panel->GetComponent<Engine::Animator>() : Engine::Ref<Engine::Animator>();
    Timer timer(maxWaitTime, false);
    bool closed = false;
    for (;;) {
        // The panel may have been destroyed since the previous frame, so this is tested again on
        // each pass.
        if (!item->panel) co_return;
        if (closed) {
            Trace("DisablePanel " + item->panel->name());
            item->panel->SetActive(false);
            co_return;
        }
        timer.Update();
        if (item->opened) {
            Trace("Cancel disable panel " + item->panel->name() + ", panel opened.");
            co_return;
        }
        // Ends the wait when "Closed" is not reached in time, for instance because the animator
        // has gone.
        if (timer.IsEnd()) {
            item->panel->SetActive(false);
            co_return;
        }
        // During a transition the current state is still the one being left, so its tag is read
        // only once the transition is over.
        if (animator && !animator->IsInTransition(0)) closed = animator->GetCurrentAnimatorStateInfo(0).IsTag("Closed");
        co_yield Engine::WaitForEndOfFrame();
    }
}

// Opens a panel on top of the current state without touching the stack. The next state change
// closes it again unless the new state lists it.
void ScreenManagerEx::OpenPanel(const std::string& panelName)
{
    const auto item = FindItem(GetPanel(panelName));
    if (!item) {
        Engine::Debug::LogError("Invalid panel name " + panelName, this);
        return;
    }
    EnablePanel(item, true);
    ApplySortingOrder();
}

void ScreenManagerEx::ClosePanel(const std::string& panelName)
{
    const auto item = FindItem(GetPanel(panelName));
    if (!item) {
        Engine::Debug::LogError("Invalid panel name " + panelName, this);
        return;
    }
    EnablePanel(item, false);
    ApplySortingOrder();
}

void ScreenManagerEx::TogglePanel(const std::string& panelName)
{
    const auto item = FindItem(GetPanel(panelName));
    if (!item) {
        Engine::Debug::LogError("Invalid panel name " + panelName, this);
        return;
    }
    EnablePanel(item, !item->panel->activeSelf());
    ApplySortingOrder();
}

bool ScreenManagerEx::IsPanelOpened(const std::string& panelName) const
{
    const auto panel = GetPanel(panelName);
    if (!panel) {
        Engine::Debug::LogError("Invalid panel name " + panelName, this);
        return false;
    }
    return IsPanelOpened(*panel);
}

// Reports the opened flag, not whether the object is active: it turns false as soon as closing
// starts.
bool ScreenManagerEx::IsPanelOpened(const Engine::GameObject& panel) const
{
    const auto item = GetPanelItem(panel);
    if (!item) {
        Engine::Debug::LogError("Invalid panel item " + panel.name(), this);
        return false;
    }
    return item->opened;
}

Engine::Ref<Engine::GameObject> ScreenManagerEx::GetPanel(const std::string& name) const
{
    const auto it = panelNameDictionary.find(name);
    return it == panelNameDictionary.end() ? Engine::Ref<Engine::GameObject>() : it->second;
}

std::shared_ptr<ScreenManagerEx::PanelItem> ScreenManagerEx::GetPanelItem(const Engine::GameObject& panel) const
{
    const auto it = panelItemDictionary.find(panel.GetInstanceID());
    return it == panelItemDictionary.end() ? nullptr : it->second;
}

// Works only after Awake has filled stateDictionary. Handlers are not called for a state already
// entered, so one added for the start state first runs when that state is next entered.
void ScreenManagerEx::RegisterStateEvent(const std::string& name, const Action& enter, const Action& exit)
{
    const auto state = FindState(name);
    if (!state) {
        Engine::Debug::LogError("Unknown panel state " + name, this);
        return;
    }
    state->EnterState.Add(enter);
    state->ExitState.Add(exit);
}

void ScreenManagerEx::UnregisterStateEvent(const std::string& name, const Action& enter, const Action& exit)
{
    const auto state = FindState(name);
    if (!state) {
        Engine::Debug::LogError("Unknown panel state " + name, this);
        return;
    }
    state->EnterState.Remove(enter);
    state->ExitState.Remove(exit);
}

void ScreenManagerEx::RegisterMementoStateEvent(const std::string& name, const Action& memento)
{
    const auto state = FindState(name);
    if (!state) {
        Engine::Debug::LogError("Unknown panel state " + name, this);
        return;
    }
    state->MementoState.Add(memento);
}

void ScreenManagerEx::UnregisterMementoStateEvent(const std::string& name, const Action& memento)
{
    const auto state = FindState(name);
    if (!state) {
        Engine::Debug::LogError("Unknown panel state " + name, this);
        return;
    }
    state->MementoState.Remove(memento);
}

// Raises only the state's memento handlers; the stack and the panels stay as they are.
// SetStateStackMemento does not call this.
void ScreenManagerEx::RestoreMementoState(const std::string& stateName)
{
    const auto state = FindState(stateName);
    if (!state) {
        Engine::Debug::LogWarning("Invalid state name " + stateName, this);
        return;
    }
    state->OnMementoState();
}

// Fills in the stack names only; messageBox stays empty for the caller to set.
ScreenManagerEx::StateMemento ScreenManagerEx::GetStateMemento() const
{
    StateMemento memento;
    memento.stateList = stateStack.ToList();
    return memento;
}

void ScreenManagerEx::SetStateStackMemento(const StateMemento& memento)
{
    const auto names = memento.stateList; // the memento may be our own list
    stateStack.Clear();
    for (const auto& name : names) stateStack.Push(name);
    // Pops the top name and pushes it back, so the stack is unchanged while its state is entered.
    // For [Main, Shop] only Shop raises events and opens panels; Main waits below.
    ChangeState(stateStack.Peek());
}

bool ScreenManagerEx::CheckPanelSupportPhysicExit(const std::string& panelName) const
{
    const auto item = FindItem(GetPanel(panelName));
    if (!item) {
        Engine::Debug::LogError("Invalid panel name " + panelName, this);
        return false;
    }
    return item->menuPanelItem && item->menuPanelItem->supportPhysicExit;
}

// Does not test supportPhysicExit; callers that care ask CheckPanelSupportPhysicExit first. True
// means the panel had a MenuPanelItem to call.
bool ScreenManagerEx::TryDoPhysicExit(const std::string& panelName)
{
    const auto item = FindItem(GetPanel(panelName));
    if (!item) {
        Engine::Debug::LogError("Invalid panel name " + panelName, this);
        return false;
    }
    if (!item->menuPanelItem) return false;
    item->menuPanelItem->OnPhysicExit();
    return true;
}

// Never leaves the bottom state. The top state must list at least one panel that supports the back
// key, otherwise the key is not consumed.
bool ScreenManagerEx::PhysicExitCurrentMenu()
{
    if (stateStack.Count() < 2) return false;
    const std::string topName = stateStack.Peek();
    const auto top = FindState(topName);
    if (!top) {
        Engine::Debug::LogWarning("Invalid state name " + topName, this);
        return false;
    }
    const auto supports = [this](const Engine::Ref<Engine::GameObject>& panel) {
        const auto item = FindItem(panel);
        return item && item->menuPanelItem && item->menuPanelItem->supportPhysicExit;
    };
    if (std::none_of(top->panels.begin(), top->panels.end(), supports)) return false;
    // The rearmost open panel with support handles the key. Returning right after the call
    // matters, since OnPhysicExit may change state and rebuild openList under the loop. PopState
    // is reached only when no open panel has support, such as after ClosePanel on the one listed.
    for (const auto& item : openList) {
        if (supports(item->panel)) {
            item->menuPanelItem->OnPhysicExit();
            return true;
        }
    }
    PopState();
    return true;
}

bool ScreenManagerEx::OnExecutePhysicExit()
{
    // Without a message box manager no box can be open.
    if (const auto boxes = MessageBoxManager::Instance()) {
        if (boxes->PhysicExitCurrentMessageBox() != MessageBoxExitResult::NoMessageBox) return false;
    }
    return PhysicExitCurrentMenu();
}

// screenStates and panelOrderStep are not exposed here; screenStates must be filled before Awake,
// which indexes it.
ZANDREL_REFLECT(ScreenManagerEx, Engine::MonoBehaviour)
{
    setting("startState", &ScreenManagerEx::startState);
    setting("panels", &ScreenManagerEx::panels);
    setting("maxWaitTime", &ScreenManagerEx::maxWaitTime);
    setting("enableDebug", &ScreenManagerEx::enableDebug);
}
