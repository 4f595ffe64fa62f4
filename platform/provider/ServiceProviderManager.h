#pragma once
// ServiceProviderManager: the scene component that fronts the platform service provider
// (NimraServiceProvider, taken when the component is created) and re-raises its listener callbacks
// as events. Its creation installs the game server's hooks: the provider set-up (Init), the
// local notifications (SystemUtility) and the analytics events (AnalyticsManager).
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "platform/provider/IServiceProvider.h"

namespace Corvane::Platform {

class ServiceProviderManager : public Engine::Cloneable<ServiceProviderManager, Engine::MonoBehaviour>,
                               public IServiceProviderListener {
public:
    ZANDREL_OBJECT(ServiceProviderManager)

    // The live manager; else the first one in the loaded scenes; none: logs
    // "Can not find PlatformManager instance" and gives an empty Ref.
    static Engine::Ref<ServiceProviderManager> Instance();
    // Installs the game server's hooks (the provider set-up, the notifications and the analytics);
    // the manager's creation does it too.
    static void InstallServerHooks();

    IServiceProvider* CurrentSP() const { return currentSP.Get(); }

    void Init();
    void RateGame();
    void ShowForum();
    void StartRecord();
    void StopRecording();
    void ExitGame();
    void SystemExitGame();

    void OnInitialized() override;
    void OnStartRecord(bool success) override;
    void OnStopRecord(bool success) override;
    void OnGameExit(bool isExit) override;
    void OnShowGameExit() override;

    Engine::Event<bool> StartRecordComplete;
    Engine::Event<bool> StopRecordComplete;
    Engine::Event<bool> OnGameExitComplete;
    Engine::Event<> OnShowGameExitComplete;
    Engine::Event<> StoreInitCompleted;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Ref<IServiceProvider> currentSP;
};

} // namespace Corvane::Platform
