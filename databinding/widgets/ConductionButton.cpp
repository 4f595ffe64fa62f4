/*
 * Forwards clicks through a subscription that lasts from Start to OnDestroy. The target `button`
 * is read at each click, so it can be replaced while running, and an empty one makes the click do
 * nothing.
 */
#include "databinding/widgets/ConductionButton.h"

#include "engine/GameObject.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ConductionButton, Engine::MonoBehaviour)
{
    using S = ConductionButton;
    setting("button", &S::button);
    method("OnClickedButton", &ConductionButton::OnClickedButton);
}

void ConductionButton::Start()
{
    ownerButton = gameObject().GetComponent<Engine::Button>();
    if (ownerButton) clickSubscription = ownerButton->onClick.Subscribe([this] { OnClickedButton(); });
}

void ConductionButton::OnDestroy()
{
    // The handler captures `this`, so the subscription must not outlive the object.
    clickSubscription.Reset();
}

void ConductionButton::OnClickedButton()
{
    if (button) button->onClick.Raise();
}
