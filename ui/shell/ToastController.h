#pragma once
// ToastController: the toasts shown over the screens, as a bindable list (binding source
// "ToastController") of at most MaxToastCount entries, oldest first. Each goes after `duration`
// seconds of real time, also while the game is paused. A scene singleton, cleared when destroyed.
#include "databinding/BindableComponent.h"
#include "databinding/ObservableList.h"
#include "engine/Ref.h"
#include "ui/shell/ToastItemModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ToastController : public Engine::Cloneable<ToastController, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ToastController)

    static constexpr const char* BindingName = "ToastController";
    static constexpr int32_t MaxToastCount = 3;

    float duration = 2.0f;

    // Logs "Can not find ToastController instance" and is empty when there is none.
    static Engine::Ref<ToastController> Instance();

    void Show(const std::string& text);
    const std::shared_ptr<Corvane::DataBinding::ObservableList<std::shared_ptr<ToastItemModel>>>& ItemList() const
    {
        return itemList;
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Corvane::DataBinding::ObservableList<std::shared_ptr<ToastItemModel>>> itemList;
    std::vector<std::shared_ptr<ToastItemModel>> pendingItemList;
};
