/*
 * Ties scene buttons to the director's registry and turns a tap into a single callback. For a
 * TutorialButton, Start lets the subclass bind its values, checks whether the button is valid and
 * then registers it. Later value changes come back through RefreshRegistration, which adds or
 * removes the key to match. A button that finds no director in Start sets nothing up. The
 * touch-down variant has no validity check and gets its taps from an event relay instead of a
 * Button.
 */
#include "meta/tutorial/TutorialButton.h"

#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "meta/tutorial/ITutorialManager.h"

ZANDREL_REFLECT(Corvane::Zandrel::TutorialButton, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::TutorialButton;
    setting("stepType", &C::stepType);
    setting("buttonNode", &C::buttonNode);
    setting("buttonTransform", &C::buttonTransform);
    setting("camera", &C::camera);
    setting("cameraName", &C::cameraName);
    setting("tabButton", &C::tabButton);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialCollectionBinderItemButton, Corvane::Zandrel::TutorialButton)
{
    using C = Corvane::Zandrel::TutorialCollectionBinderItemButton;
    setting("path", &C::path);
    setting("shouldSkipPath", &C::shouldSkipPath);
    setting("targetID", &C::targetID);
    setting("valueType", &C::valueType);
    // The setters behind these properties are how bound values arrive. "ShouldSkipFlag" is also
    // named as a string in OnStart, so both spellings must stay the same.
    prop("StringValue", &C::StringValue, &C::SetStringValue);
    prop("IntValue", &C::IntValue, &C::SetIntValue);
    prop("BooleanValue", &C::BooleanValue, &C::SetBooleanValue);
    prop("ShouldSkipFlag", &C::ShouldSkipFlag, &C::SetShouldSkipFlag);
}

ZANDREL_REFLECT(Corvane::Zandrel::TutorialOnPointDownButton, Engine::MonoBehaviour)
{
    using C = Corvane::Zandrel::TutorialOnPointDownButton;
    setting("stepType", &C::stepType);
    setting("buttonNode", &C::buttonNode);
    setting("buttonTransform", &C::buttonTransform);
    setting("camera", &C::camera);
    setting("cameraName", &C::cameraName);
}

namespace Corvane::Zandrel {

Engine::Ref<Engine::Camera> FindCameraByName(const std::string& name)
{
    if (name.empty()) return {};
    const auto go = Engine::GameObject::Find(name);
    return go ? go->GetComponent<Engine::Camera>() : Engine::Ref<Engine::Camera>();
}

namespace {

// Empties the slot before the call, so the action can store a follow-up action in the same slot
// without it being wiped afterwards. The explicit null is needed because a moved-from
// std::function may still hold something.
void RunOneShot(std::function<void()>& slot)
{
    if (!slot) return;
    auto action = std::move(slot);
    slot = nullptr;
    action();
}

} // namespace

// ---- TutorialButton ----

TutorialButton::TutorialButton(const TutorialButton& other)
    : Cloneable(other), stepType(other.stepType), buttonNode(other.buttonNode), buttonTransform(other.buttonTransform),
      camera(other.camera), cameraName(other.cameraName), tabButton(other.tabButton)
{
}

void TutorialButton::Start()
{
    auto* director = ITutorialManager::Current();
    if (!director) return;
    // Runs while started is still false: a value set during OnStart is stored, but its refresh
    // returns early, and the check below decides once about registering.
    OnStart();
    started = true;
    if (!VerifyButtonValid()) return;
    Register(*director);
}

void TutorialButton::Register(ITutorialManager& director)
{
    if (!camera) camera = FindCameraByName(cameraName);
    // An entry can register, hand its key back and register again. The guard keeps the first
    // subscription, as a second one would run OnClick twice per tap.
    if (!button) {
        button = gameObject().GetComponent<Engine::Button>();
        if (button) clickSubscription = button->onClick.Subscribe([this] { OnClick(); });
    }
    director.PutButtonToDic(stepType, *this);
    // A key another button holds stays with it (and is not this button's to hand back).
    registered = director.HoldsButton(stepType, *this);
}

void TutorialButton::Unregister(ITutorialManager& director)
{
    // Asks the director again as well as the own flag, so a key that has since passed to another
    // button is not removed.
    if (registered && director.HoldsButton(stepType, *this)) director.RemoveButtonFromDic(stepType);
    registered = false;
}

// Acts on a change of validity alone. A valid button that is already registered, or an invalid one
// that is not, leaves the registry as it is. A valid button that was refused its key stays
// unregistered and tries again at the next refresh.
void TutorialButton::RefreshRegistration()
{
    if (!started) return;
    auto* director = ITutorialManager::Current();
    if (!director) return;
    const bool valid = VerifyButtonValid();
    if (valid && !registered)
        Register(*director);
    else if (!valid && registered)
        Unregister(*director);
}

void TutorialButton::OnDestroy()
{
    // Cleared first, so a value that still changes during teardown cannot register the button
    // again.
    started = false;
    clickSubscription.Reset();
    if (auto* director = ITutorialManager::Current(); director && registered && VerifyButtonValid())
        Unregister(*director);
    registered = false;
}

void TutorialButton::OnClick()
{
    RunOneShot(ButtonClickCallBack);
}

// ---- TutorialCollectionBinderItemButton ----

TutorialCollectionBinderItemButton::TutorialCollectionBinderItemButton(const TutorialCollectionBinderItemButton& other)
    : Cloneable(other), path(other.path), shouldSkipPath(other.shouldSkipPath), targetID(other.targetID),
      valueType(other.valueType)
{
}

TutorialCollectionBinderItemButton::~TutorialCollectionBinderItemButton() = default;

// Stores first and refreshes second, since the refresh compares the stored value with targetID.
// The other two typed setters keep the same order.
void TutorialCollectionBinderItemButton::SetStringValue(std::string text)
{
    value.SetString(std::move(text));
    RefreshRegistration();
}

void TutorialCollectionBinderItemButton::SetIntValue(int32_t number)
{
    value.SetInt(number);
    RefreshRegistration();
}

void TutorialCollectionBinderItemButton::SetBooleanValue(bool on)
{
    value.SetBoolean(on);
    RefreshRegistration();
}

void TutorialCollectionBinderItemButton::OnStart()
{
    using Corvane::DataBinding::Binding;
    using Corvane::DataBinding::BindingUtility;
    bindings.clear();
    // The cast carries the number over unchanged, so ValueType and TutorialItemValue::Kind must
    // number their kinds alike.
    bindings.push_back(value.Bind(static_cast<TutorialItemValue::Kind>(valueType), path, targetID, *this));
    // With an empty path no binding is made, and the skip flag keeps its default of false unless
    // something else sets it.
    if (!shouldSkipPath.empty())
        bindings.push_back(
            std::make_shared<Binding>(shouldSkipPath, BindingUtility::ObjectValue(*this), "ShouldSkipFlag"));
    BindingUtility::AddBinding(bindings, transform(), dataContext);
}

bool TutorialCollectionBinderItemButton::VerifyButtonValid()
{
    return value.Matches(static_cast<TutorialItemValue::Kind>(valueType), targetID);
}

void TutorialCollectionBinderItemButton::OnDestroy()
{
    // The base goes first: it hands the key back while the bound value is still in place and
    // blocks further refreshes. The bindings are then removed with the same dataContext they were
    // added with.
    TutorialButton::OnDestroy();
    Corvane::DataBinding::BindingUtility::RemoveBinding(bindings, dataContext);
    bindings.clear();
}

// ---- TutorialOnPointDownButton ----

TutorialOnPointDownButton::TutorialOnPointDownButton(const TutorialOnPointDownButton& other)
    : Cloneable(other), stepType(other.stepType), buttonNode(other.buttonNode), buttonTransform(other.buttonTransform),
      camera(other.camera), cameraName(other.cameraName)
{
}

void TutorialOnPointDownButton::Start()
{
    auto* director = ITutorialManager::Current();
    if (!director) return;
    // A camera assigned in the scene wins; the name is looked up just when none is set.
    if (!camera) camera = FindCameraByName(cameraName);
    // The pointer-down relay is the object's own; without one the button reacts to nothing.
    if (auto relay = gameObject().GetComponent<Engine::EventTrigger>())
        relay->AddEntry(Engine::EventTrigger::EventTriggerType::PointerDown,
                        [self = Engine::Ref<TutorialOnPointDownButton>(this)](Engine::PointerEventData&) {
                            // The handler holds a Ref instead of a bare this and tests it at each
                            // touch-down before calling the button.
                            if (self) self->OnClick();
                        });
    director->PutButtonToDic(stepType, *this);
    registered = true;
}

void TutorialOnPointDownButton::OnDestroy()
{
    if (auto* director = ITutorialManager::Current(); director && registered) director->RemoveButtonFromDic(stepType);
}

// A second touch-down does nothing until a new action has been stored, as the first one emptied
// the slot.
void TutorialOnPointDownButton::OnClick()
{
    RunOneShot(ButtonClickCallBack);
}

} // namespace Corvane::Zandrel
