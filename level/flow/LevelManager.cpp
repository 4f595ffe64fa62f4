#include "level/flow/LevelManager.h"

#include "engine/Object.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(LevelManager, Engine::MonoBehaviour)
{
    setting("levelType", &LevelManager::levelType);
    setting("timeRef", &LevelManager::timeRef);
}

namespace {
struct Stored {
    Engine::Ref<LevelManager> instance;
    bool searched = false;
};
Stored& StoredInstance()
{
    static Stored stored;
    return stored;
}
} // namespace

Engine::Ref<LevelManager> LevelManager::Instance()
{
    auto& stored = StoredInstance();
    if (!stored.instance && !stored.searched) {
        stored.searched = true;
        stored.instance = Engine::Object::FindObjectOfType<LevelManager>();
    }
    return stored.instance;
}

void LevelManager::Awake()
{
    StoredInstance().instance = Engine::Ref<LevelManager>(this);
}

void LevelManager::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.instance.Get() == this) {
        stored.instance = nullptr;
        stored.searched = false;
    }
}
