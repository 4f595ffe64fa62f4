/*
 * Holds the recipes that build the start-up scenes in code, object by object, and registers them
 * by scene name. Both start recipes follow one path: kept objects, message boxes, server manager,
 * the steps of the chain, the StartupController that runs them, and last the builders added from
 * outside. Registration builds nothing; a recipe's objects come into being when it runs. The order
 * of the controller's configs is the order in which the steps run.
 */
#include "client/startup/StartupScenes.h"

#include "client/net/CheckPatchTask.h"
#include "client/net/ConnectionController.h"
#include "client/net/DownloadConfigTask.h"
#include "client/net/GameLogin.h"
#include "client/net/MasterServer.h"
#include "client/net/SessionController.h"
#include "client/startup/DelayStartTask.h"
#include "client/startup/GameGlobalManager.h"
#include "client/startup/SceneLoadingTask.h"
#include "client/startup/SplashController.h"
#include "client/startup/StartLogin.h"
#include "client/startup/StartupController.h"
#include "client/startup/VerifyGameDocTask.h"
#include "core/scene/SceneBuilderList.h"
#include "core/tasks/TimeService.h"
#include "databinding/DataContext.h"
#include "databinding/PrefabTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "gamedata/tables/DataManager.h"
#include "platform/provider/ServiceProviderManager.h"
#include "server/rules/LocalServerService.h"
#include "ui/localization/TextBinder.h"
#include "ui/shell/CanvasSortingGroup.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Corvane::Zandrel {

namespace {

SceneBuilderList& AddedBuilders()
{
    // A function-local static is made on first use, so a builder can be added even during the
    // static initialisation of another source file.
    static SceneBuilderList builders;
    return builders;
}

void RunAddedBuilders()
{
    AddedBuilders().Run();
}

std::shared_ptr<ScreenManagerEx::ScreenState> EmptyState(const std::string& name)
{
    // Carries a name and a tag but no panels, which is enough for a state that only has to be
    // pushed or started by name.
    auto state = std::make_shared<ScreenManagerEx::ScreenState>();
    state->name = name;
    state->tag = ScreenManagerEx::ScreenStateTag::Storable;
    return state;
}

// The table cache comes before the localisation, which then reads its texts through it.
void EnsureDataBeforeTexts()
{
    DataManager::Instance();
}

void BuildSplash()
{
    EnsureDataBeforeTexts();
    auto screens = Engine::GameObject::Create("ScreenManager")->AddComponent<ScreenManagerEx>();
    // The names must match those the actions below push, since the splash controller hands its
    // strings to the screen manager as state names.
    screens->screenStates = {EmptyState("SplashMenu"), EmptyState("LogoMenu"), EmptyState("HealthNoticeMenu")};
    screens->startState = "SplashMenu";
    auto splash = Engine::GameObject::Create("SplashController")->AddComponent<SplashController>();
    // The first action starts at time 0, so "LogoMenu" follows the start state at once,
    // "HealthNoticeMenu" comes at 0.5 and the next scene at 1.0.
    splash->actions = {{0.5f, "LogoMenu", SplashController::Function::ChangeMenu},
                       {0.5f, "HealthNoticeMenu", SplashController::Function::ChangeMenu}};
}

} // namespace

// The start scenes' message boxes ("MessageBoxPanel" with one answer, "MessageBoxYesNoPanel" with
// two), drawn by their prefabs under "UI/Start/", as panels of a screen manager of their own. A box
// whose prefab is missing is a bare panel (it still opens and closes, showing nothing).
void BuildStartMessageBoxes()
{
    // The type calls are made for their effect and their results are dropped. They stand ahead of
    // the prefab loads below, so that the component types are linked in before a prefab is read.
    Corvane::DataBinding::LinkPrefabTypes();
    (void)Engine::Type::Of<Corvane::DataBinding::TextBinder>();
    (void)Engine::Type::Of<CanvasSortingGroup>();
    // The boxes are answered by touch.
    if (!Engine::EventSystem::current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    auto canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    // Laid out for a 1080 x 1920 screen; other screens (the window) scale it to their width.
    auto scaler = canvas->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A window 540 wide thus shows the boxes at half their layout size.
    scaler->referenceResolution = Engine::Vector2(1080, 1920);
    std::vector<Engine::Ref<Engine::GameObject>> panels;
    for (const char* name : {"MessageBoxPanel", "MessageBoxYesNoPanel"}) {
        Engine::Ref<Engine::GameObject> panel;
        if (const auto prefab = Engine::Resources::LoadPrefab(std::string("UI/Start/") + name)) {
            panel = Engine::Object::Instantiate(prefab);
            // The panel takes the plain name, which is also the name a caller gives for the box it
            // wants: BuildStartOnline hands "MessageBoxPanel" to the patch step.
            panel->SetName(name);
        } else {
            Engine::Debug::LogError(std::string("Start message box without its prefab: UI/Start/") + name);
            panel = Engine::GameObject::Create(name);
            panel->AddComponent<Engine::Canvas>();
            panel->AddComponent<CanvasSortingGroup>();
            panel->AddComponent<Corvane::DataBinding::DataContext>();
        }
        // With false the panel keeps its local layout under the canvas instead of its former world
        // position.
        panel->transform().SetParent(&canvas->transform(), false);
        // The boxes start hidden, and the managers below receive them in this state.
        panel->SetActive(false);
        panels.push_back(panel);
    }
    // Both managers read their panels when they wake: they are filled first, then woken.
    auto screenObject = Engine::GameObject::Create("ScreenManager");
    screenObject->SetActive(false);
    auto screens = screenObject->AddComponent<ScreenManagerEx>();
    screens->screenStates = {EmptyState("StartMenu")};
    // Both managers get the same two panel objects, not copies: the screen manager as its panels,
    // the box manager as its list of boxes.
    screens->panels = panels;
    screens->startState = "StartMenu";
    auto boxObject = Engine::GameObject::Create("MessageBoxManager");
    boxObject->SetActive(false);
    boxObject->AddComponent<MessageBoxManager>()->messageBoxList = panels;
    // Neither object is woken until both are filled. The screen manager goes first, the box
    // manager second.
    screenObject->SetActive(true);
    boxObject->SetActive(true);
}

namespace {

// The objects every start scene shares: the kept services and the level record.
void BuildKeptObjects()
{
    // These objects are marked to survive scene loads, so they are still there after the chain has
    // moved on to the menu scene. What the recipes create without that mark belongs to the start
    // scene and goes with it.
    EnsureDataBeforeTexts();
    auto services = Engine::GameObject::Create("TimeService");
    services->AddComponent<TimeService>();
    services->AddComponent<Corvane::Platform::ServiceProviderManager>();
    Engine::Object::DontDestroyOnLoad(services);
    auto global = Engine::GameObject::Create("GameGlobalManager");
    global->AddComponent<GameGlobalManager>();
    Engine::Object::DontDestroyOnLoad(global);
}

void BuildStart()
{
    // The kept objects, the message boxes and the server manager come before the steps, so they
    // are in place when the controller starts the chain.
    BuildKeptObjects();
    BuildStartMessageBoxes();
    LocalServerService::CreateStartSceneServerManager();

    auto verify = Engine::GameObject::Create("VerifyGameDoc");
    verify->AddComponent<VerifyGameDocTask>();
    auto delay = Engine::GameObject::Create("DelayStartTask");
    delay->AddComponent<DelayStartTask>()->duration = 0.5f;
    auto loading = Engine::GameObject::Create("SceneLoadingTask");
    auto loadingTask = loading->AddComponent<SceneLoadingTask>();
    // Named here already, so the load has a valid target even if the tutorial reply, which sets
    // the same name, has not come when the loading step starts.
    loadingTask->sceneName = StartLogin::NextScene;
    auto login = Engine::GameObject::Create("StartLogin");
    login->AddComponent<StartLogin>()->loadingTask = loadingTask;

    auto controller = Engine::GameObject::Create("StartupController")->AddComponent<StartupController>();
    // Run order and bar shares in one list: the weights sum to 5, so the log-in fills 0.4 of the
    // bar and the others 0.2 each. Loading has to stay last, because it leaves this scene.
    controller->configs = {{verify, 1.0f}, {delay, 1.0f}, {login, 2.0f}, {loading, 1.0f}};
    controller->loadingTask = loadingTask;
    // Run last, so an added builder can find the objects made above.
    RunAddedBuilders();
}

// The content server of online play (a scene setting).
constexpr const char* ContentServer = "https://cdn.zandrel.example";

void BuildStartOnline()
{
    BuildKeptObjects();
    BuildStartMessageBoxes();
    LocalServerService::CreateStartSceneServerManager();
    auto master = Engine::GameObject::Create("MasterServer");
    master->AddComponent<MasterServer>()->cdnUrl = ContentServer;
    // Kept across loads like the network object below, so the server settings and the connection
    // outlive the start scene.
    Engine::Object::DontDestroyOnLoad(master);
    auto network = Engine::GameObject::Create("NetworkController");
    network->AddComponent<ConnectionController>();
    network->AddComponent<SessionController>();
    Engine::Object::DontDestroyOnLoad(network);

    auto verify = Engine::GameObject::Create("VerifyGameDoc");
    verify->AddComponent<VerifyGameDocTask>();
    auto config = Engine::GameObject::Create("DownloadConfigTask");
    config->AddComponent<DownloadConfigTask>();
    auto patch = Engine::GameObject::Create("CheckPatchTask");
    auto patchTask = patch->AddComponent<CheckPatchTask>();
    patchTask->bundleUri = "bundles";
    patchTask->messageBoxName = "MessageBoxPanel";
    auto loading = Engine::GameObject::Create("SceneLoadingTask");
    auto loadingTask = loading->AddComponent<SceneLoadingTask>();
    // The target comes from the online log-in class, which also receives the loading step and so
    // can reach its scene name.
    loadingTask->sceneName = GameLogin::NextScene;
    auto login = Engine::GameObject::Create("GameLogin");
    login->AddComponent<GameLogin>()->loadingTask = loadingTask;

    auto controller = Engine::GameObject::Create("StartupController")->AddComponent<StartupController>();
    // The weights sum to 6: the log-in takes a third of the bar, the other steps a sixth each. The
    // configuration download runs before the patch check, and both are over before the log-in
    // starts.
    controller->configs = {{verify, 1.0f}, {config, 1.0f}, {patch, 1.0f}, {login, 2.0f}, {loading, 1.0f}};
    controller->loadingTask = loadingTask;
    RunAddedBuilders();
}

} // namespace

void AddStartSceneBuilder(const std::string& name, StartSceneBuilder builder)
{
    // Only stored here. A builder added after a start scene has been built takes effect the next
    // time one of the two recipes runs.
    AddedBuilders().Set(name, std::move(builder));
}

void RegisterStartupScenes()
{
    // The names have to agree with the NextScene constants: the splash controller asks for
    // "Start", and the local log-in names "MainMenu".
    Engine::SceneManager::RegisterScene("Splash", BuildSplash);
    Engine::SceneManager::RegisterScene("Start", BuildStart);
    Engine::SceneManager::RegisterScene("StartOnline", BuildStartOnline);
    // The empty recipe is only a fallback. A "MainMenu" registered before this call is left alone,
    // and without the fallback the chain's last load would have no scene of that name to go to.
    if (!Engine::SceneManager::HasScene("MainMenu")) Engine::SceneManager::RegisterScene("MainMenu", [] {});
}

} // namespace Corvane::Zandrel
