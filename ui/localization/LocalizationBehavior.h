#pragma once
// LocalizationBehavior: the scene's relay of Localization::LanguageChanged, for item models that live
// no longer than a scene. When destroyed it drops its own subscribers and unsubscribes from the core,
// so the relay's subscribers are released together with the scene.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

class LocalizationBehavior : public Engine::Cloneable<LocalizationBehavior, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(LocalizationBehavior)
    LocalizationBehavior() = default;
    LocalizationBehavior(const LocalizationBehavior& other) : Cloneable(other) {}

    // The stored instance, else the first one in the loaded scenes, else a new scene object named
    // "LocalizationBehavior" with the component. Never empty.
    static Engine::Ref<LocalizationBehavior> Instance();

    Engine::Event<> LanguageChanged;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Subscription relay_;
};
