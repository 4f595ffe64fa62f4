#pragma once
// ToastViewModel: one toast at a time through the message box "ToastMessageBox" (binding source
// "ToastViewModel"). A text shown while a toast is up replaces it and restarts its time without
// queuing the box again; the box closes `duration` seconds of real time after the last text.
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindableComponent.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <memory>
#include <string>

class ToastViewModel : public Engine::Cloneable<ToastViewModel, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ToastViewModel)

    static constexpr const char* BindingName = "ToastViewModel";

    float duration = 2.0f;

    // Logs "Can not find ToastViewModel instance" and is empty when there is none.
    static Engine::Ref<ToastViewModel> Instance();

    void ShowText(const std::string& text, bool inGame);

    const std::string& Description() const { return description; }
    void SetDescription(const std::string& v) { SetProperty(description, v, "Description"); }
    bool InGame() const { return inGame; }
    void SetInGame(bool v) { SetProperty(inGame, v, "InGame"); }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& GeneralPopEvent() const { return generalPopEvent; }
    bool IsShowing() const { return static_cast<bool>(closeTask); }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine CloseAfter(float seconds);

    std::string description;
    bool inGame = false;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> generalPopEvent =
        std::make_shared<Corvane::DataBinding::AnimatorTrigger>();
    Engine::Coroutine closeTask;
};
