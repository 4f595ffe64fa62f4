/*
 * Makes scene objects available to the tutorial director as hollow targets. Start lets the
 * subclass prepare itself in OnStart, asks VerifyButtonValid whether this object is the wanted
 * one, and then registers it under its type. List targets bind their entry's value in OnStart, and
 * that value decides the answer. The button variants pass a tap on to a one-shot
 * ButtonClickCallBack, and the car variant moves its node along with an enemy car each frame.
 */
#include "meta/tutorial/TutorialMaskHollowBase.h"

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "level/enemies/EnemyCar.h"
#include "level/player/PlayerController.h"
#include "meta/tutorial/ITutorialManager.h"
#include "meta/tutorial/TutorialButton.h"

ZANDREL_REFLECT(Corvane::Zandrel::TutorialMaskHollowBase, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::TutorialMaskHollowBase;
    setting("type", &C::type);
    setting("nodeTransform", &C::nodeTransform);
    setting("canvasCamera", &C::canvasCamera);
    setting("cameraName", &C::cameraName);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialMaskHollowButton, Corvane::Zandrel::TutorialMaskHollowBase)
{
    setting("usePointDownCall", &Corvane::Zandrel::TutorialMaskHollowButton::usePointDownCall);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialCollectionBinderItemMaskHollow, Corvane::Zandrel::TutorialMaskHollowBase)
{
    using C = Corvane::Zandrel::TutorialCollectionBinderItemMaskHollow;
    setting("path", &C::path);
    setting("targetID", &C::targetID);
    setting("valueType", &C::valueType);
    setting("requireObjects", &C::requireObjects);
    // TutorialItemValue::Bind addresses these properties by name, so the strings must match the
    // ones it chooses.
    prop("StringValue", &C::StringValue, &C::SetStringValue);
    prop("IntValue", &C::IntValue, &C::SetIntValue);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialCollectionBinderItemMaskHollowButton,
                Corvane::Zandrel::TutorialMaskHollowButton)
{
    using C = Corvane::Zandrel::TutorialCollectionBinderItemMaskHollowButton;
    setting("path", &C::path);
    setting("targetID", &C::targetID);
    setting("valueType", &C::valueType);
    prop("StringValue", &C::StringValue, &C::SetStringValue);
    prop("IntValue", &C::IntValue, &C::SetIntValue);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialTankItemMaskHollowButton,
                Corvane::Zandrel::TutorialCollectionBinderItemMaskHollowButton)
{
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialMaskHollow_ShowCar, Corvane::Zandrel::TutorialMaskHollowBase) {}

namespace Corvane::Zandrel {

namespace {

// Binds the entry's value (by valueType: "StringValue" or "IntValue") from the data context.
template <typename Owner>
void BindItemValue(Owner& owner, TutorialItemValue& value, std::shared_ptr<Corvane::DataBinding::IBinding>& binding,
                   Engine::Ref<Corvane::DataBinding::IDataContext>& dataContext)
{
    // Bind reads owner.targetID into value before the binding is attached, so the target is ready
    // when the entry's value arrives.
    binding = value.Bind(static_cast<TutorialItemValue::Kind>(owner.valueType), owner.path, owner.targetID, owner);
    Corvane::DataBinding::BindingUtility::AddBinding(binding, owner.transform(), dataContext);
}

} // namespace

// ---- TutorialMaskHollowBase ----

TutorialMaskHollowBase::TutorialMaskHollowBase(const TutorialMaskHollowBase& other)
    : Cloneable(other), type(other.type), nodeTransform(other.nodeTransform), canvasCamera(other.canvasCamera),
      cameraName(other.cameraName)
{
}

// Without a director nothing is set up, not even the subclass's OnStart, so taps are not wired
// either.
void TutorialMaskHollowBase::Start()
{
    auto* director = ITutorialManager::Current();
    if (!director) return;
    // Must come before VerifyButtonValid: list targets attach their binding here, and before that
    // value still holds its defaults.
    OnStart();
    if (!VerifyButtonValid()) return;
    // A camera assigned in the settings wins; the lookup by cameraName is the fallback.
    if (!canvasCamera) canvasCamera = FindCameraByName(cameraName);
    director->PutMaskHollowToDic(type, *this);
    registered = true;
}

void TutorialMaskHollowBase::OnDestroy()
{
    // Removal goes by key, not by object. The registered flag keeps an entry that never registered
    // from removing the key of another entry with the same type.
    if (auto* director = ITutorialManager::Current(); director && registered && VerifyButtonValid())
        director->RemoveMaskHollowFromDic(type);
}

// ---- TutorialMaskHollowButton ----

TutorialMaskHollowButton::TutorialMaskHollowButton(const TutorialMaskHollowButton& other)
    : Cloneable(other), usePointDownCall(other.usePointDownCall)
{
}

void TutorialMaskHollowButton::OnStart()
{
    if (usePointDownCall) {
        auto relay = gameObject().GetComponent<Engine::EventTrigger>();
        // An existing trigger component is reused, so entries already on it stay.
        if (!relay) relay = gameObject().AddComponent<Engine::EventTrigger>();
        relay->AddEntry(Engine::EventTrigger::EventTriggerType::PointerDown,
                        [self = Engine::Ref<TutorialMaskHollowButton>(this)](Engine::PointerEventData&) {
                            if (self) self->OnClick();
                        });
        // Returning here leaves the Button's click unsubscribed; otherwise one tap would be
        // reported on press and again on click.
        return;
    }
    button = gameObject().GetComponent<Engine::Button>();
    if (button) clickSubscription = button->onClick.Subscribe([this] { OnClick(); });
}

// Runs the callback once. It is cleared before the call, so a second tap does nothing and the
// callback can install its successor.
void TutorialMaskHollowButton::OnClick()
{
    if (!ButtonClickCallBack) return;
    auto action = std::move(ButtonClickCallBack);
    ButtonClickCallBack = nullptr;
    action();
}

// ---- list targets ----

TutorialCollectionBinderItemMaskHollow::TutorialCollectionBinderItemMaskHollow(
    const TutorialCollectionBinderItemMaskHollow& other)
    : Cloneable(other), path(other.path), targetID(other.targetID), valueType(other.valueType),
      requireObjects(other.requireObjects)
{
}

TutorialCollectionBinderItemMaskHollow::~TutorialCollectionBinderItemMaskHollow() = default;

// Every entry of a list may carry this component; the one whose value equals targetID answers true
// and gets registered.
bool TutorialCollectionBinderItemMaskHollow::VerifyButtonValid()
{
    return value.Matches(static_cast<TutorialItemValue::Kind>(valueType), targetID);
}

void TutorialCollectionBinderItemMaskHollow::OnStart()
{
    BindItemValue(*this, value, binding, dataContext);
    // Relies on the binding having delivered the entry's value by now. The required objects are
    // then switched on for the wanted entry and off for the others; empty slots are skipped.
    const bool valid = VerifyButtonValid();
    for (const auto& object : requireObjects)
        if (object && object->activeSelf() != valid) object->SetActive(valid);
}

void TutorialCollectionBinderItemMaskHollow::OnDestroy()
{
    // The base goes first because its check reads the bound value, so the binding stays attached
    // until that is done.
    TutorialMaskHollowBase::OnDestroy();
    Corvane::DataBinding::BindingUtility::RemoveBinding(binding, dataContext);
}

TutorialCollectionBinderItemMaskHollowButton::TutorialCollectionBinderItemMaskHollowButton(
    const TutorialCollectionBinderItemMaskHollowButton& other)
    : Cloneable(other), path(other.path), targetID(other.targetID), valueType(other.valueType)
{
}

TutorialCollectionBinderItemMaskHollowButton::~TutorialCollectionBinderItemMaskHollowButton() = default;

bool TutorialCollectionBinderItemMaskHollowButton::VerifyButtonValid()
{
    return value.Matches(static_cast<TutorialItemValue::Kind>(valueType), targetID);
}

void TutorialCollectionBinderItemMaskHollowButton::OnStart()
{
    // Taps are wired on every entry, matching or not; the match in Start decides just the
    // registration.
    TutorialMaskHollowButton::OnStart();
    BindItemValue(*this, value, binding, dataContext);
}

void TutorialCollectionBinderItemMaskHollowButton::OnDestroy()
{
    TutorialMaskHollowButton::OnDestroy();
    Corvane::DataBinding::BindingUtility::RemoveBinding(binding, dataContext);
}

// ---- TutorialMaskHollow_ShowCar ----

TutorialMaskHollow_ShowCar::TutorialMaskHollow_ShowCar(const TutorialMaskHollow_ShowCar& other) : Cloneable(other) {}

void TutorialMaskHollow_ShowCar::OnStart()
{
    // Camera and player are looked up once. If there is no player at this point, playerTrans stays
    // empty and Update hides the object.
    gameCamera = Engine::Camera::main();
    if (auto player = PlayerController::Instance()) playerTrans = Engine::Ref<Engine::Transform>(&player->transform());
}

void TutorialMaskHollow_ShowCar::SetLeaderboardCar(EnemyCar& enemy)
{
    // The first car is kept for as long as leaderboardCar is set; later calls change nothing, so a
    // second car gains no protection.
    if (leaderboardCar) return;
    // Update switches the object off while it has no car, so it has to be switched on again here.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    leaderboardCar = Engine::Ref<EnemyCar>(&enemy);
    // Adds the tutorial bit with OR, which leaves the car's other protection flags in place.
    enemy.damageProtect = enemy.damageProtect | EnemyCarDamageProtect::TutorialProtect;
}

void TutorialMaskHollow_ShowCar::Update()
{
    if (!leaderboardCar || !playerTrans) {
        if (gameObject().activeSelf()) gameObject().SetActive(false);
        return;
    }
    const Engine::Vector3 car = leaderboardCar->transform().position();
    // The node follows while the car is at least 3 units ahead in z, and otherwise keeps its last
    // position. With the player at z 10, a car at 12.5 gives 9.5 and is ignored, while one at 14
    // gives 11 and is followed.
    if (car.z - 3.0f < playerTrans->position().z) return;
    if (!gameCamera || !nodeTransform) return;
    Engine::Vector3 viewport = gameCamera->WorldToViewportPoint(car);
    // Raises the point by 5% of the view height: a car at 0.50 puts the node at 0.55.
    viewport.y += 0.05f;
    const auto canvas = CanvasCamera();
    // Viewport coordinates carry the point from the game camera to the canvas camera. Without a
    // canvas camera the node is placed in screen pixels, so 0.55 on a screen 1000 pixels high
    // becomes 550.
    nodeTransform->SetPosition(canvas ? canvas->ViewportToWorldPoint(viewport)
                                      : gameCamera->ViewportToScreenPoint(viewport));
}

} // namespace Corvane::Zandrel
