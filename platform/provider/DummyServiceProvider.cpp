/*
 * Keeps one provider component on a game object that survives scene loads, made by Instance when
 * none is stored. Its only outside effect besides logging is quitting the application.
 */
#include "platform/provider/DummyServiceProvider.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

namespace Corvane::Platform {

namespace {
Engine::Ref<DummyServiceProvider>& Stored()
{
    static Engine::Ref<DummyServiceProvider> instance;
    return instance;
}
} // namespace

ZANDREL_REFLECT(DummyServiceProvider, Engine::MonoBehaviour)
{
    setting("enableDebug", &DummyServiceProvider::enableDebug);
}

Engine::Ref<DummyServiceProvider> DummyServiceProvider::Instance()
{
    auto& stored = Stored();
    if (!stored) stored = Engine::GameObject::Create("DummyServiceProvider")->AddComponent<DummyServiceProvider>();
    return stored;
}

void DummyServiceProvider::Awake()
{
    // Covers a component that was not made through Instance; the first one awake is registered and
    // later ones leave it alone.
    if (!Stored()) Stored() = Engine::Ref<DummyServiceProvider>(this);
    Engine::Debug::Log("Created DummyServiceProvider");
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void DummyServiceProvider::ExitGame()
{
    Engine::Application::Quit();
}

// Same effect as ExitGame, as there is no separate system dialog to show here.
void DummyServiceProvider::SystemExitGame()
{
    Engine::Application::Quit();
}

} // namespace Corvane::Platform
