#pragma once
// DummyServiceProvider: a platform service provider that needs no device: always ready, does
// nothing but exit (which quits the application). Made by code on the object "DummyServiceProvider".
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "platform/provider/IServiceProvider.h"

namespace Corvane::Platform {

class DummyServiceProvider : public Engine::Cloneable<DummyServiceProvider, Engine::MonoBehaviour>,
                             public IServiceProvider {
public:
    ZANDREL_OBJECT(DummyServiceProvider)

    static Engine::Ref<DummyServiceProvider> Instance();

    bool IsReady() const override { return true; }
    void Setup(IServiceProviderListener* l) override { listener = l; }
    void RateGame() override {}
    void ShowForum() override {}
    void StartRecord() override {}
    void StopRecording() override {}
    void ExitGame() override;
    void SystemExitGame() override;

    bool enableDebug = false;

protected:
    void Awake() override;

private:
    IServiceProviderListener* listener = nullptr;
};

} // namespace Corvane::Platform
