/*
 * Passes the game's platform requests to the current provider and turns the provider's listener
 * callbacks into events. Awake registers the component as the live manager, takes the provider and
 * installs the server hooks; only the later Init hands this manager to the provider as its
 * listener. A request or Init that finds no provider does nothing and reports nothing.
 */
#include "platform/provider/ServiceProviderManager.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"
#include "platform/IPlatformServiceProvider.h"
#include "platform/analytics/AnalyticsManager.h"
#include "platform/provider/NimraServiceProvider.h"
#include "platform/utility/SystemUtility.h"

namespace Corvane::Platform {

namespace {

Engine::Ref<ServiceProviderManager>& Stored()
{
    static Engine::Ref<ServiceProviderManager> instance;
    return instance;
}

// The server's provider set-up, forwarded to whichever manager is live when it runs.
class ManagerSetup final : public Zandrel::IPlatformServiceProvider {
public:
    void Init() override
    {
        if (auto manager = ServiceProviderManager::Instance()) manager->Init();
    }
};

} // namespace

ZANDREL_REFLECT(ServiceProviderManager, Engine::MonoBehaviour) {}

Engine::Ref<ServiceProviderManager> ServiceProviderManager::Instance()
{
    auto& stored = Stored();
    if (!stored) {
        // Only a hit is kept: after a miss the stored Ref stays empty, so the next call searches
        // the scenes and logs again.
        stored = Engine::Object::FindObjectOfType<ServiceProviderManager>();
        if (!stored) Engine::Debug::LogError("Can not find PlatformManager instance");
    }
    return stored;
}

void ServiceProviderManager::InstallServerHooks()
{
    static const auto setup = std::make_shared<ManagerSetup>();
    // The static keeps one hook object for the process, so comparing pointers is enough: repeated
    // calls leave it in place, and it is installed again only when another provider hook has
    // replaced it.
    if (Zandrel::IPlatformServiceProvider::Current() != setup.get()) Zandrel::IPlatformServiceProvider::Install(setup);
    SystemUtility::InstallNotificationService();
    AnalyticsManager::InstallService();
}

void ServiceProviderManager::Awake()
{
    // Stored before the provider and the hooks are set up, so anything they run that asks for
    // Instance() gets this component without a scene search.
    Stored() = Engine::Ref<ServiceProviderManager>(this);
    currentSP = Android::NimraServiceProvider::Instance();
    InstallServerHooks();
}

void ServiceProviderManager::OnDisable()
{
    // Clears the slot only for the registered manager, so an older one disabled after a newer one
    // woke leaves the newer registration alone.
    if (Stored().Get() == this) Stored() = {};
}

void ServiceProviderManager::Init()
{
    if (currentSP) currentSP->Setup(this);
}

void ServiceProviderManager::RateGame()
{
    if (currentSP) currentSP->RateGame();
}

void ServiceProviderManager::ShowForum()
{
    if (currentSP) currentSP->ShowForum();
}

void ServiceProviderManager::StartRecord()
{
    if (currentSP) currentSP->StartRecord();
}

void ServiceProviderManager::StopRecording()
{
    if (currentSP) currentSP->StopRecording();
}

void ServiceProviderManager::ExitGame()
{
    if (currentSP) currentSP->ExitGame();
}

void ServiceProviderManager::SystemExitGame()
{
    if (currentSP) currentSP->SystemExitGame();
}

void ServiceProviderManager::OnInitialized()
{
    StoreInitCompleted.Raise();
}

void ServiceProviderManager::OnStartRecord(bool success)
{
    StartRecordComplete.Raise(success);
}

void ServiceProviderManager::OnStopRecord(bool success)
{
    StopRecordComplete.Raise(success);
}

void ServiceProviderManager::OnGameExit(bool isExit)
{
    OnGameExitComplete.Raise(isExit);
}

void ServiceProviderManager::OnShowGameExit()
{
    OnShowGameExitComplete.Raise();
}

} // namespace Corvane::Platform
