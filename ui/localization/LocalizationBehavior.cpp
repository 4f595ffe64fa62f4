#include "ui/localization/LocalizationBehavior.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "gamedata/text/Localization.h"

namespace {
Engine::Ref<LocalizationBehavior>& StoredInstance()
{
    static Engine::Ref<LocalizationBehavior> instance;
    return instance;
}
} // namespace

Engine::Ref<LocalizationBehavior> LocalizationBehavior::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<LocalizationBehavior>();
    if (stored) return stored;
    stored = Engine::GameObject::Create("LocalizationBehavior")->AddComponent<LocalizationBehavior>();
    return stored;
}

void LocalizationBehavior::Awake()
{
    StoredInstance() = Engine::Ref<LocalizationBehavior>(this);
    relay_ = Localization::Instance().LanguageChanged.Subscribe([this] { LanguageChanged.Raise(); });
}

void LocalizationBehavior::OnDestroy()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
    LanguageChanged.Clear();
    relay_.Reset();
}

ZANDREL_REFLECT(LocalizationBehavior, Engine::MonoBehaviour) {}
