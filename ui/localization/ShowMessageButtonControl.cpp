/*
 * Subscribes to the button beside it in Start and turns each click into a toast.
 */
#include "ui/localization/ShowMessageButtonControl.h"
#include "engine/reflection/Type.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "gamedata/text/Localization.h"
#include "ui/shell/ToastController.h"

void ShowMessageButtonControl::Start()
{
    requireButton = gameObject().GetComponent<Engine::Button>();
    if (requireButton) click_ = requireButton->onClick.Subscribe([this] { OnButtonClicked(); });
}

void ShowMessageButtonControl::OnDestroy()
{
    // The handler captures this, so the subscription must not outlive the component.
    click_.Reset();
}

void ShowMessageButtonControl::OnButtonClicked()
{
    const auto toast = ToastController::Instance();
    // Looked up at click time, so the toast follows the current language; a key without a text
    // passes an empty string.
    if (toast) toast->Show(Localization::Instance().Get(std::string_view(translateID)).value_or(std::string()));
}

ZANDREL_REFLECT(ShowMessageButtonControl, Engine::MonoBehaviour)
{
    setting("translateID", &ShowMessageButtonControl::translateID);
}
