#pragma once
// ListRankChangeBinder: a ranking list (best first) in the ScrollRect on its object, one slot of
// itemSize per entry, that rolls the player's own entry from its old index (BeforeRollIndex) to
// its new one (RollItemCurIndex). Only the entries in the viewport plus the own entry have views.
//
//   Nomal       the new order; ranks = indexes; with useStayEdge the own entry's view stays at the
//               window's edge (animator bool "StayEdge") while it is scrolled out of the window.
//   BeforeRoll  the old order: the entries between the two indexes one slot back, the own entry at
//               its old slot.
//   Rolling     after delayRolling seconds of real time the own entry moves to its new slot over
//               rollingRank seconds of game time per rank passed, the others slide by one slot,
//               the ranks follow the on-screen order and the view glides after the own entry
//               (input off, animator bool "Rolling" on); then Nomal.
// The roll trigger's reset shows BeforeRoll (Nomal when both indexes are equal); its set rolls.
// The focus trigger ends a roll and glides to the own entry (over focusToDuration of unscaled
// time). Layout and the visible window are refreshed at most once per LateUpdate.
#include <memory>
#include <string>

#include "databinding/views/ListDynamicBinderBase.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"

namespace Corvane::DataBinding {

class AnimatorTrigger;
class IBinding;
class ListRankChangeBinding;

class ListRankChangeBinder : public Engine::Cloneable<ListRankChangeBinder, ListDynamicBinderBase> {
public:
    ZANDREL_OBJECT(ListRankChangeBinder)
    ZANDREL_NESTED_ENUM(ScrollViewType, int32_t, (Horizontal, 0)(Vertical, 1))
    ZANDREL_NESTED_ENUM(RollingState, int32_t, (Nomal, 0)(BeforeRoll, 1)(Rolling, 2))

    ListRankChangeBinder() = default;
    ListRankChangeBinder(const ListRankChangeBinder& other);

    // IDynamicViewFactory.
    const std::vector<int32_t>& GetDynamicList() override;
    void RefreshView() override;
    void CreateBinding() override;

    int32_t RollItemCurIndex() const { return rollItemCurIndex; }
    void SetRollItemCurIndex(int32_t value) { rollItemCurIndex = value; }
    int32_t BeforeRollIndex() const { return beforeRollIndex; }
    void SetBeforeRollIndex(int32_t value) { beforeRollIndex = value; }
    void SetRankRollTriggerValue(const std::shared_ptr<AnimatorTrigger>& trigger);
    void SetFocusTriggerValue(const std::shared_ptr<AnimatorTrigger>& trigger);
    RollingState RollState() const { return rollState; }
    void SetRollState(RollingState value);
    float RollingRatio() const { return rollingRatio; }
    bool OnEdge() const { return onEdge; }
    std::shared_ptr<ListRankChangeBinding> RankBinding() const;

    void FocusMoveToTargetPosition(float index);
    // The window in which the own entry is not pinned, in slots.
    void CalculateEdgeValidIndex(float& start, float& end) const;
    void RollContent(float moveToIndex, bool up);
    void SetRollingTrigger();
    void ResetRollingTrigger();
    void SetFocusTrigger();
    void ResetFocusTrigger();
    void DoTest();
    void DoFocus();

    // Settings.
    std::string beforeRollIndexPath;
    std::string rollItemCurIndexPath;
    std::string rankRollTriggerPath;
    std::string focusToCurItemTriggerPath;
    float focusToDuration = 0.2f;
    float rollingRank = 0.2f;
    float delayRolling = 1.0f;
    bool useStayEdge = false;
    float minEdgeIndexOffset = 0.0f;
    float maxEdgeIndexOffset = 0.0f;
    float itemSize = 0.0f;
    float paddingEnd = 0.0f;
    ScrollViewType viewType = ScrollViewType::Horizontal;
    int32_t testBeforIndex = 0;
    int32_t testCurIndex = 5;
    int32_t testFocusIndex = 5;

protected:
    void Start() override;
    void OnEnable() override;
    void RemoveBindings() override;

private:
    struct ItemView;
    bool CheckStayOnEdge(const Engine::Ref<Engine::GameObject>& view, int32_t index);
    void Init();
    Engine::Routine InitAfterFrames(int frames);
    Engine::Routine RollRoutine();
    Engine::Routine GlideRoutine();
    // The content's position and the viewport's length along the scroll axis.
    float ContentOffset() const;
    float ViewportLength() const;
    // The anchored position of slot v with the content's width and height.
    Engine::Vector2 SlotPosition(float v) const;
    void SetInput(bool on);
    static void SetAnimatorBool(const Engine::Ref<Engine::GameObject>& view, const char* name, bool value);

    std::vector<std::shared_ptr<IBinding>> bindings;
    Engine::Vector2 contentMoveToPos;
    Engine::Coroutine rollingRoutine;
    Engine::Coroutine ratioRoutine;
    float rollingRatio = 1.0f;
    bool onEdge = false;
    Engine::Vector3 edgePosition;
    bool inited = false;
    RollingState rollState = RollingState::Nomal;
    std::shared_ptr<AnimatorTrigger> rankRollTriggerValue;
    std::shared_ptr<AnimatorTrigger> focusTriggerValue;
    Engine::SubscriptionSet rankRollSubscriptions;
    Engine::SubscriptionSet focusSubscriptions;
    int32_t rollItemCurIndex = 0;
    int32_t beforeRollIndex = 0;
};

} // namespace Corvane::DataBinding
