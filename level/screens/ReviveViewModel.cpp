#include "level/screens/ReviveViewModel.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ReviveViewModel, Engine::MonoBehaviour) {}

namespace {
Engine::Ref<ReviveViewModel>& StoredInstance()
{
    static Engine::Ref<ReviveViewModel> instance;
    return instance;
}
} // namespace

Engine::Ref<ReviveViewModel> ReviveViewModel::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<ReviveViewModel>();
    if (!stored) Engine::Debug::Log("Can not find ReviveViewModel instance");
    return stored;
}

void ReviveViewModel::Awake()
{
    StoredInstance() = Engine::Ref<ReviveViewModel>(this);
}

void ReviveViewModel::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}
