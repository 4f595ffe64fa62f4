/*
 * Keeps a short bindable list of toasts and ages it in Update. Awake creates the list, Start
 * publishes the component as a binding source, Show appends to the list and Update drops entries
 * whose time has run out. The list exists between Awake and OnDestroy; outside that span Show and
 * Update return at once.
 */
#include "ui/shell/ToastController.h"

#include "databinding/BindUtility.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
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

Engine::Ref<ToastController> ToastController::Instance()
{
    return Engine::SceneInstance<ToastController>::Get({.name = "ToastController"});
}

void ToastController::Awake()
{
    itemList = std::make_shared<Corvane::DataBinding::ObservableList<std::shared_ptr<ToastItemModel>>>();
    pendingItemList.clear();
    Engine::SceneInstance<ToastController>::Register(this);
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
    Engine::SceneInstance<ToastController>::Unregister(this);
}

void ToastController::Show(const std::string& text)
{
    if (text.empty() || duration <= 0.0f || std::abs(duration) < 1e-6f || !itemList) return;
    auto toast = std::make_shared<ToastItemModel>(text, duration);
    // Making room first keeps the count at MaxToastCount: with three toasts up, the one at index 0
    // goes before the fourth is added.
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
        // Expired toasts are only collected here; removing them inside the loop would shift the
        // later ones down, and the index would skip one.
        if (toast->timer < 0.0f) pendingItemList.push_back(toast);
    }
    for (const auto& toast : pendingItemList) itemList->Remove(toast);
    pendingItemList.clear();
}
