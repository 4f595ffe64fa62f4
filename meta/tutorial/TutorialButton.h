#pragma once
// The highlightable buttons of the tutorial. Each registers with the director under its key before
// its first frame (when a director exists) and removes the key when destroyed. The director lifts
// the button's view node into the overlay and hands it a one-shot action (ButtonClickCallBack)
// that the next tap invokes once.
//
//   TutorialButton                       registers when VerifyButtonValid(); camera "UI Camera"
//
// A button that sits on one tab of a screen names the tab's switch (tabButton): a button that is
// hidden with its tab never starts, so never registers, and the director clicks the switch to show
// the tab before it points at the button (also when the button registered earlier and its tab has
// been switched away since).
//   TutorialCollectionBinderItemButton   on a list entry: only the entry whose bound value equals
//                                        targetID registers; its bound skip flag answers ShouldSkip.
//                                        The check runs again whenever the bound value changes after
//                                        the start: an entry that becomes the target registers (a car
//                                        that becomes unlockable while the garage is open), one that
//                                        stops being it hands its key back
//   TutorialOnPointDownButton            reacts on touch-down through the object's EventTrigger;
//                                        camera "MainCamera"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "databinding/IDataContext.h"
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "meta/tutorial/TutorialItemValue.h"
#include "meta/tutorial/TutorialItems.h"

namespace Engine {
class Button;
class Camera;
class Transform;
} // namespace Engine

namespace Corvane::DataBinding {
class IBinding;
}

namespace Corvane::Zandrel {

class ITutorialManager;

// Looks up the scene object with that name and answers its camera (empty when none).
Engine::Ref<Engine::Camera> FindCameraByName(const std::string& name);

class TutorialButton : public Engine::Cloneable<TutorialButton, Engine::MonoBehaviour>, public ITutorialButtonItem {
public:
    ZANDREL_OBJECT(TutorialButton)
    TutorialButton() = default;
    TutorialButton(const TutorialButton& other);

    // Scene settings.
    ButtonConfig stepType = ButtonConfig::None;
    Engine::Ref<Engine::Transform> buttonNode;
    Engine::Ref<Engine::Transform> buttonTransform;
    Engine::Ref<Engine::Camera> camera;
    std::string cameraName = "UI Camera";
    // The switch of the tab that shows this button; none when the button is not on a tab.
    Engine::Ref<Engine::Button> tabButton;

    // Set by the director; the next tap invokes it once and clears it.
    std::function<void()> ButtonClickCallBack;

    ButtonConfig StepType() const override { return stepType; }
    Engine::Ref<Engine::Transform> ViewNode() const override { return buttonNode; }
    Engine::Ref<Engine::Transform> ButtonTransform() const override { return buttonTransform; }
    Engine::Ref<Engine::Camera> CanvasCamera() const override { return camera; }
    virtual bool VerifyButtonValid() { return true; }
    virtual void OnStart() {}
    bool ShouldSkip() const override { return false; }

    // The tap: runs the one-shot action.
    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;
    // After the start: registers when the button has become valid, hands the key back when it no
    // longer is. Does nothing before the start, without a director, or once destroyed.
    void RefreshRegistration();

private:
    void Register(ITutorialManager& director);
    void Unregister(ITutorialManager& director);

    Engine::Ref<Engine::Button> button;
    Engine::Subscription clickSubscription;
    bool registered = false;
    bool started = false;
};

class TutorialCollectionBinderItemButton
    : public Engine::Cloneable<TutorialCollectionBinderItemButton, TutorialButton> {
public:
    ZANDREL_OBJECT(TutorialCollectionBinderItemButton)
    ZANDREL_NESTED_ENUM(ValueType, int32_t, (stringValue, 0)(intValue, 1)(booleanValue, 2))
    TutorialCollectionBinderItemButton() = default;
    TutorialCollectionBinderItemButton(const TutorialCollectionBinderItemButton& other);
    ~TutorialCollectionBinderItemButton() override;

    // Scene settings: the entry's value path, an optional skip-flag path, the target value.
    std::string path;
    std::string shouldSkipPath;
    std::string targetID;
    ValueType valueType = ValueType::stringValue;

    const std::string& StringValue() const { return value.id; }
    void SetStringValue(std::string value);
    int32_t IntValue() const { return value.count; }
    void SetIntValue(int32_t value);
    bool BooleanValue() const { return value.boolean; }
    void SetBooleanValue(bool value);
    bool ShouldSkipFlag() const { return shouldSkipFlag; }
    void SetShouldSkipFlag(bool value) { shouldSkipFlag = value; }

    bool VerifyButtonValid() override;
    void OnStart() override;
    bool ShouldSkip() const override { return shouldSkipFlag; }

protected:
    void OnDestroy() override;

private:
    TutorialItemValue value;
    bool shouldSkipFlag = false;
    std::vector<std::shared_ptr<Corvane::DataBinding::IBinding>> bindings;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
};

class TutorialOnPointDownButton : public Engine::Cloneable<TutorialOnPointDownButton, Engine::MonoBehaviour>,
                                  public ITutorialButtonItem {
public:
    ZANDREL_OBJECT(TutorialOnPointDownButton)
    TutorialOnPointDownButton() = default;
    TutorialOnPointDownButton(const TutorialOnPointDownButton& other);

    ButtonConfig stepType = ButtonConfig::None;
    Engine::Ref<Engine::Transform> buttonNode;
    Engine::Ref<Engine::Transform> buttonTransform;
    Engine::Ref<Engine::Camera> camera;
    std::string cameraName = "MainCamera";
    std::function<void()> ButtonClickCallBack;

    ButtonConfig StepType() const override { return stepType; }
    Engine::Ref<Engine::Transform> ViewNode() const override { return buttonNode; }
    Engine::Ref<Engine::Transform> ButtonTransform() const override { return buttonTransform; }
    Engine::Ref<Engine::Camera> CanvasCamera() const override { return camera; }
    bool ShouldSkip() const override { return false; }
    void OnClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool registered = false;
};

} // namespace Corvane::Zandrel
