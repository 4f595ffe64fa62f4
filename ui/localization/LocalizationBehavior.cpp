/*
 * Passes Localization's language change on to subscribers of its own event. Awake registers the
 * instance and connects the relay; OnDestroy undoes both.
 */
#include "ui/localization/LocalizationBehavior.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "gamedata/text/Localization.h"

Engine::Ref<LocalizationBehavior> LocalizationBehavior::Instance()
{
    if (auto found = Engine::SceneInstance<LocalizationBehavior>::Get()) return found;
    auto created = Engine::GameObject::Create("LocalizationBehavior")->AddComponent<LocalizationBehavior>();
    // Registered here as well as in Awake, so the new instance is stored on return whether or not
    // Awake has run.
    Engine::SceneInstance<LocalizationBehavior>::Register(created.Get());
    return created;
}

void LocalizationBehavior::Awake()
{
    Engine::SceneInstance<LocalizationBehavior>::Register(this);
    relay_ = Localization::Instance().LanguageChanged.Subscribe([this] { LanguageChanged.Raise(); });
}

void LocalizationBehavior::OnDestroy()
{
    Engine::SceneInstance<LocalizationBehavior>::Unregister(this);
    LanguageChanged.Clear();
    // The relay's lambda captures this and must be released before the component goes.
    relay_.Reset();
}

ZANDREL_REFLECT(LocalizationBehavior, Engine::MonoBehaviour) {}
