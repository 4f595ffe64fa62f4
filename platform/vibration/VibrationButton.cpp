/*
 * Ties a button's click to the vibration manager: Start subscribes, a click runs PlayVibration,
 * and OnDestroy ends the subscription.
 */
#include "platform/vibration/VibrationButton.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"
#include "platform/vibration/VibrationManager.h"
#include "platform/vibration/VibrationType.h"

ZANDREL_REFLECT(VibrationButton, Engine::MonoBehaviour)
{
    setting("relateButton", &VibrationButton::relateButton);
    method("PlayVibration", &VibrationButton::PlayVibration);
    method("DoInitRelateButton", &VibrationButton::DoInitRelateButton);
}

void VibrationButton::Start()
{
    if (relateButton) click = relateButton->onClick.Subscribe([this] { PlayVibration(); });
}

void VibrationButton::OnDestroy()
{
    // The subscribed lambda holds a bare this, so the subscription must not outlive the component.
    click.Reset();
}

void VibrationButton::PlayVibration()
{
    if (!relateButton || !relateButton->IsInteractable()) return;
    if (auto manager = VibrationManager::Instance()) manager->PlayVibration(VibrationType::Selection);
}

void VibrationButton::DoInitRelateButton()
{
    // Only sets the field; the click is subscribed in Start, so relateButton has to be set before
    // that.
    relateButton = gameObject().GetComponent<Engine::Button>();
}
