/*
 * Splits the platform link in two: the game calls the provider, and results come back through the
 * listener given to Setup.
 */
#pragma once
// IServiceProvider: the platform's services (rating, forum, screen recording, exit);
// IServiceProviderListener: who hears their answers.
namespace Corvane::Platform {

class IServiceProviderListener {
public:
    virtual ~IServiceProviderListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnStartRecord(bool success) = 0;
    virtual void OnStopRecord(bool success) = 0;
    virtual void OnGameExit(bool isExit) = 0;
    virtual void OnShowGameExit() = 0;
};

class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;
    virtual bool IsReady() const = 0;
    // Takes a plain pointer; DummyServiceProvider and NimraServiceProvider store it without owning
    // it, so the listener must stay alive while they may use it.
    virtual void Setup(IServiceProviderListener* listener) = 0;
    virtual void RateGame() = 0;
    virtual void ShowForum() = 0;
    virtual void StartRecord() = 0;
    virtual void StopRecording() = 0;
    virtual void ExitGame() = 0;
    virtual void SystemExitGame() = 0;
};

} // namespace Corvane::Platform
