#pragma once
// Score pop-ups: every kill score and ruble pickup shows a short-lived pop-up with its amount and an
// icon. ScoreAddController (binding source "ScoreAddController") keeps the visible pop-ups as a
// bindable list of ScoreAddItem entries, at most maxPopItemNumber at once (more are dropped, the
// amount still reaches Count); each lives itemDuration seconds of scaled time, so pop-ups stay
// while the game is paused. Expired entries are reused: a new one is made only when every entry
// made so far is visible.
// A scene singleton: stored when created, forgotten when disabled; Instance falls back to the
// first one in the scene, without a message when there is none.
#include "databinding/BindableComponent.h"
#include "databinding/BindableObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::DataBinding {
class AnimatorTrigger;
template <class T> class ObservableList;
} // namespace Corvane::DataBinding
namespace Engine {
class Camera;
class Transform;
} // namespace Engine

ZANDREL_ENUM(ScorePopAddType, int32_t, (None, 0)(Diamond, 1)(Ruble, 2)(Score, 3)(DoubleScore, 4)(DoubleRuble, 5))

// One pop-up.
class ScoreAddItem : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ScoreAddItem)
    // Every pop-up is a rectangle of this size, in screen units.
    static constexpr float Width = 271.0f;
    static constexpr float Height = 100.0f;

    ScoreAddItem() = default;
    explicit ScoreAddItem(float duration) : timer(duration) {}

    bool EnableIcon() const { return enableIcon; }
    void SetEnableIcon(bool value) { SetProperty(enableIcon, value, "EnableIcon"); }
    int32_t Score() const { return score; }
    // Also notifies "CountAffixFormat".
    void SetScore(int32_t value);
    // The amount in the short number form.
    std::string CountAffixFormat() const;
    Engine::Vector2 ItemOffsetMin() const { return itemOffsetMin; }
    void SetItemOffsetMin(Engine::Vector2 value) { SetProperty(itemOffsetMin, value, "ItemOffsetMin"); }
    Engine::Vector2 ItemOffsetMax() const { return itemOffsetMax; }
    void SetItemOffsetMax(Engine::Vector2 value) { SetProperty(itemOffsetMax, value, "ItemOffsetMax"); }
    const std::string& IconName() const { return iconName; }
    void SetIconName(const std::string& value) { SetProperty(iconName, value, "IconName"); }
    ScorePopAddType PopItemType() const { return popItemType; }
    void SetPopItemType(ScorePopAddType value) { SetProperty(popItemType, value, "PopItemType"); }
    const std::string& ScoreExtra() const { return scoreExtra; }
    void SetScoreExtra(const std::string& value) { SetProperty(scoreExtra, value, "ScoreExtra"); }

    // Seconds of scaled time left.
    float timer = 0.0f;

private:
    bool enableIcon = false;
    int32_t score = 0;
    Engine::Vector2 itemOffsetMin;
    Engine::Vector2 itemOffsetMax;
    std::string iconName;
    ScorePopAddType popItemType = ScorePopAddType::None;
    std::string scoreExtra;
};

class ScoreAddController : public Engine::Cloneable<ScoreAddController, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(ScoreAddController)
    static constexpr const char* ScoreAdd = "ScoreAddController";
    using ItemList = Corvane::DataBinding::ObservableList<std::shared_ptr<ScoreAddItem>>;

    ScoreAddController();
    // A copy takes the scene settings; its lists and triggers start new.
    ScoreAddController(const ScoreAddController& other);
    ~ScoreAddController() override;

    static Engine::Ref<ScoreAddController> Instance();

    // ---- scene settings ----
    std::string ScoreIconName = "Icon_guanka_defen";
    std::string DiamondIconName = "Icon_zuanshi";
    std::string RubleIconName = "Icon_zuanshi";
    float maxPopItemNumber = 10.0f;
    Engine::Vector3 screenOffset;
    float itemDuration = 2.0f;
    Engine::Vector2 maxRandomOffset = Engine::Vector2(100.0f, 100.0f);

    // Shows one pop-up of the amount.
    void AddPopItem(ScorePopAddType type, int32_t coinNumber);
    // Makes and shows one item, unless maxPopItemNumber are visible.
    void SpawnItem(Engine::Vector3 position, const std::string& iconName, int32_t score, ScorePopAddType type,
                   bool enableIcon);
    // A free item, or a new one.
    std::shared_ptr<ScoreAddItem> GetScoreAddInstance();
    // The player car projected to the screen; zero without camera or car.
    Engine::Vector3 PlayerScreenPosition() const;

    // ---- bindable ----
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& AnimationTrigger() const { return animationTrigger; }
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& KnockAnimation() const { return knockAnimation; }
    int32_t PerfectCollectionScore() const { return perfectCollectionScore; }
    void SetPerfectCollectionScore(int32_t value) { SetProperty(perfectCollectionScore, value, "PerfectCollectionScore"); }
    const std::shared_ptr<ItemList>& ScoreAddItemlist() const { return scoreAddItemlist; }
    const std::string& IconName() const { return iconName; }
    void SetIconName(const std::string& value) { SetProperty(iconName, value, "IconName"); }
    int32_t Count() const { return count; }
    void SetCount(int32_t value) { SetProperty(count, value, "Count"); }

    // How many items were ever made (the pool's size).
    int32_t MadeItemCount() const { return madeItemCount; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> animationTrigger;
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> knockAnimation;
    int32_t perfectCollectionScore = 0;
    std::shared_ptr<ItemList> scoreAddItemlist;
    std::string iconName;
    int32_t count = 0;
    std::vector<std::shared_ptr<ScoreAddItem>> pendingItemList;
    Engine::Ref<Engine::Transform> player;
    Engine::Ref<Engine::Camera> curCamera;
    std::deque<std::shared_ptr<ScoreAddItem>> instancePoolList;
    int32_t madeItemCount = 0;
};
