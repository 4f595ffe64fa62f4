#include "ui/shell/ToastController.h"

#include "databinding/BindUtility.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"

#include <cmath>

ZANDREL_REFLECT(ToastItemModel, Corvane::DataBinding::BindableObject)
{
    prop("ItemText", &ToastItemModel::ItemText, &ToastItemModel::SetItemText);
    prop("ItemIcon", &ToastItemModel::ItemIcon, &ToastItemModel::SetItemIcon);
}

ZANDREL_REFLECT(ToastController, Corvane::DataBinding::BindableComponent)
{
    setting("duration", &ToastController::duration);
    prop("ItemList", &ToastController::ItemList);
}

namespace {
Engine::Ref<ToastController>& StoredInstance()
{
    static Engine::Ref<ToastController> instance;
    return instance;
}
} // namespace

Engine::Ref<ToastController> ToastController::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<ToastController>();
    if (!stored) Engine::Debug::Log("Can not find ToastController instance");
    return stored;
}

void ToastController::Awake()
{
    itemList = std::make_shared<Corvane::DataBinding::ObservableList<std::shared_ptr<ToastItemModel>>>();
    pendingItemList.clear();
    StoredInstance() = Engine::Ref<ToastController>(this);
}

void ToastController::Start()
{
    BindUtility::AddSource(*this, BindingName);
}

void ToastController::OnDestroy()
{
    BindUtility::RemoveSource(*this);
    if (itemList) itemList->Clear();
    itemList = nullptr;
    pendingItemList.clear();
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}

void ToastController::Show(const std::string& text)
{
    if (text.empty() || duration <= 0.0f || std::abs(duration) < 1e-6f || !itemList) return;
    auto toast = std::make_shared<ToastItemModel>(text, duration);
    if (itemList->Count() >= MaxToastCount) itemList->RemoveAt(0);
    itemList->Add(std::move(toast));
}

void ToastController::Update()
{
    if (!itemList) return;
    const float dt = Engine::Time::unscaledDeltaTime();
    for (int32_t i = 0; i < itemList->Count(); ++i) {
        const auto& toast = (*itemList)[i];
        toast->timer -= dt;
        if (toast->timer < 0.0f) pendingItemList.push_back(toast);
    }
    for (const auto& toast : pendingItemList) itemList->Remove(toast);
    pendingItemList.clear();
}
