#pragma once
// The hollow targets of the tutorial: a rectangle the darkened screen leaves open. Each registers
// with the director under its key before its first frame and removes the key when destroyed.
//
//   TutorialMaskHollowBase                         the plain target
//   TutorialMaskHollowButton                       a target the player taps to continue
//   TutorialCollectionBinderItemMaskHollow         on a list entry: only the matching entry
//                                                  registers; requireObjects follow its validity
//   TutorialCollectionBinderItemMaskHollowButton   the tappable form of the list target
//   TutorialTankItemMaskHollowButton               a tappable list target that always registers
//   TutorialMaskHollow_ShowCar                     follows a rival car in a level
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
class GameObject;
class RectTransform;
class Transform;
} // namespace Engine

namespace Corvane::DataBinding {
class IBinding;
}

#include "level/enemies/EnemyCar.h"

namespace Corvane::Zandrel {

class TutorialMaskHollowBase : public Engine::Cloneable<TutorialMaskHollowBase, Engine::MonoBehaviour>,
                               public ITutorialMaskHollowObj {
public:
    ZANDREL_OBJECT(TutorialMaskHollowBase)
    TutorialMaskHollowBase() = default;
    TutorialMaskHollowBase(const TutorialMaskHollowBase& other);

    MaskHollowObjectConfig type = MaskHollowObjectConfig::None;
    Engine::Ref<Engine::RectTransform> nodeTransform;
    Engine::Ref<Engine::Camera> canvasCamera;
    std::string cameraName = "UI Camera";

    MaskHollowObjectConfig Type() const override { return type; }
    Engine::Ref<Engine::RectTransform> NodeTransform() const override { return nodeTransform; }
    Engine::Ref<Engine::Camera> CanvasCamera() const override { return canvasCamera; }
    virtual bool VerifyButtonValid() { return true; }
    virtual void OnStart() {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool registered = false;
};

class TutorialMaskHollowButton : public Engine::Cloneable<TutorialMaskHollowButton, TutorialMaskHollowBase> {
public:
    ZANDREL_OBJECT(TutorialMaskHollowButton)
    TutorialMaskHollowButton() = default;
    TutorialMaskHollowButton(const TutorialMaskHollowButton& other);

    // React on touch-down (through the object's EventTrigger) rather than on the button's click.
    bool usePointDownCall = false;
    std::function<void()> ButtonClickCallBack;

    void OnStart() override;
    void OnClick();

private:
    Engine::Ref<Engine::Button> button;
    Engine::Subscription clickSubscription;
};

class TutorialCollectionBinderItemMaskHollow
    : public Engine::Cloneable<TutorialCollectionBinderItemMaskHollow, TutorialMaskHollowBase> {
public:
    ZANDREL_OBJECT(TutorialCollectionBinderItemMaskHollow)
    ZANDREL_NESTED_ENUM(ValueType, int32_t, (stringValue, 0)(intValue, 1))
    TutorialCollectionBinderItemMaskHollow() = default;
    TutorialCollectionBinderItemMaskHollow(const TutorialCollectionBinderItemMaskHollow& other);
    ~TutorialCollectionBinderItemMaskHollow() override;

    std::string path;
    std::string targetID;
    ValueType valueType = ValueType::stringValue;
    std::vector<Engine::Ref<Engine::GameObject>> requireObjects;

    const std::string& StringValue() const { return value.id; }
    void SetStringValue(std::string v) { value.SetString(std::move(v)); }
    int32_t IntValue() const { return value.count; }
    void SetIntValue(int32_t v) { value.SetInt(v); }

    bool VerifyButtonValid() override;
    void OnStart() override;

protected:
    void OnDestroy() override;

private:
    TutorialItemValue value;
    std::shared_ptr<Corvane::DataBinding::IBinding> binding;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
};

class TutorialCollectionBinderItemMaskHollowButton
    : public Engine::Cloneable<TutorialCollectionBinderItemMaskHollowButton, TutorialMaskHollowButton> {
public:
    ZANDREL_OBJECT(TutorialCollectionBinderItemMaskHollowButton)
    ZANDREL_NESTED_ENUM(ValueType, int32_t, (stringValue, 0)(intValue, 1))
    TutorialCollectionBinderItemMaskHollowButton() = default;
    TutorialCollectionBinderItemMaskHollowButton(const TutorialCollectionBinderItemMaskHollowButton& other);
    ~TutorialCollectionBinderItemMaskHollowButton() override;

    std::string path;
    std::string targetID;
    ValueType valueType = ValueType::stringValue;

    const std::string& StringValue() const { return value.id; }
    void SetStringValue(std::string v) { value.SetString(std::move(v)); }
    int32_t IntValue() const { return value.count; }
    void SetIntValue(int32_t v) { value.SetInt(v); }

    bool VerifyButtonValid() override;
    void OnStart() override;

protected:
    void OnDestroy() override;

private:
    TutorialItemValue value;
    std::shared_ptr<Corvane::DataBinding::IBinding> binding;
    Engine::Ref<Corvane::DataBinding::IDataContext> dataContext;
};

class TutorialTankItemMaskHollowButton
    : public Engine::Cloneable<TutorialTankItemMaskHollowButton, TutorialCollectionBinderItemMaskHollowButton> {
public:
    ZANDREL_OBJECT(TutorialTankItemMaskHollowButton)
    bool VerifyButtonValid() override { return true; }
};

class TutorialMaskHollow_ShowCar : public Engine::Cloneable<TutorialMaskHollow_ShowCar, TutorialMaskHollowBase> {
public:
    ZANDREL_OBJECT(TutorialMaskHollow_ShowCar)
    TutorialMaskHollow_ShowCar() = default;
    TutorialMaskHollow_ShowCar(const TutorialMaskHollow_ShowCar& other);

    // Hands the hollow the car to follow; the first car stays. The car is protected from damage
    // while it is shown.
    void SetLeaderboardCar(EnemyCar& enemy);
    Engine::Ref<EnemyCar> LeaderboardCar() const { return leaderboardCar; }

    void OnStart() override;

protected:
    void Update() override;

private:
    Engine::Ref<EnemyCar> leaderboardCar;
    Engine::Ref<Engine::Camera> gameCamera;
    Engine::Ref<Engine::Transform> playerTrans;
};

} // namespace Corvane::Zandrel
