/*
 * Runs the local log-in as a coroutine that yields between its steps, so that they are spread over
 * frames. The order matters: network client, global object, data requests, start of play, tutorial
 * request. Progress goes from 0 to 1 at the end of Run, without waiting for the tutorial reply,
 * which OnTutorialState handles on its own.
 */
#include "client/startup/StartLogin.h"

#include <memory>

#include "client/startup/GlobalManager.h"
#include "client/startup/SceneLoadingTask.h"
#include "core/net/NetworkCore.h"
#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/host/ServerManager.h"
#include "server/rules/ITutorialDirector.h"

ZANDREL_REFLECT(Corvane::Zandrel::StartLogin, Engine::MonoBehaviour)
{
    setting("loadingTask", &Corvane::Zandrel::StartLogin::loadingTask);
}

namespace Corvane::Zandrel {

void StartLogin::StartTask()
{
    StartCoroutine(Run());
}

void StartLogin::BeginGameOnLocalHost()
{
    auto manager = ServerManager::Instance();
    // A missing manager, a missing server and a server of another kind all end up as null here and
    // share the one error. Run continues after it, so the step still reports done.
    auto local = manager ? std::dynamic_pointer_cast<LocalServer>(manager->ServerInstance()) : nullptr;
    if (!local) {
        Engine::Debug::LogError("BeginGame needs the local server host");
        return;
    }
    local->BeginGame();
}

Engine::Routine StartLogin::Run()
{
    NetworkCore::Instance().Init();
    co_yield nullptr;
    // Called for its effect: the first use creates the client mirrors, so they exist before the
    // data requests below go out.
    GlobalManager::Instance();
    co_yield nullptr;
    ClientService::Instance().ServerService().GetInventoryData();
    co_yield nullptr;
    ClientService::Instance().ServerService().GetPlayerData();
    co_yield nullptr;
    ClientService::Instance().ServerService().GetStateData();
    co_yield nullptr;
    BeginGameOnLocalHost();
    ClientService::Instance().ServerService().GetTriggerTutorialState();
    // Subscribing after the request is in time because the reply comes with a later server update;
    // a reply raised inside the request itself would be missed.
    tutorialReply = ClientService::Instance().ReplyGetTriggerTutorialStateEvent.Subscribe(
        [this](uint32_t triggerState) { OnTutorialState(triggerState); });
    done = true;
    progress = 1.0f;
    co_yield nullptr;
}

void StartLogin::OnTutorialState(uint32_t triggerState)
{
    // Ends the subscription first, so that only one reply is handled.
    tutorialReply.Reset();
    if (auto* director = ITutorialDirector::Current()) director->SetTutorialFlag(triggerState);
    // BuildStart has already given the loading step this name, so there the chain reaches the same
    // scene whether the reply comes before or after the load.
    if (loadingTask) loadingTask->sceneName = NextScene;
}

} // namespace Corvane::Zandrel
