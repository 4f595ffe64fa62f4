/*
 * Lays out a ranking list and animates one entry from its old slot to its new one. Bindings supply
 * the two indexes and the triggers, whose events go through SetRollState. That method resets
 * rollingRatio and, for a roll, starts RollRoutine, which advances the ratio from 0 to 1 frame by
 * frame. RefreshView turns state, indexes and ratio into slot positions and shown ranks, so code
 * that changes the picture sets dirtyFlag instead of moving views itself. Scrolling is separate:
 * FocusMoveToTargetPosition computes a content position and GlideRoutine moves there.
 */
#include "databinding/binders/ListRankChangeBinder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "databinding/AnimatorTrigger.h"
#include "databinding/Binding.h"
#include "databinding/BindingUtility.h"
#include "databinding/binders/ListRankChangeBinding.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using Corvane::DataBinding::ListRankChangeBinder;

ZANDREL_REFLECT(Corvane::DataBinding::ListRankChangeBinder, Corvane::DataBinding::ListDynamicBinderBase)
{
    using S = ListRankChangeBinder;
    setting("beforeRollIndexPath", &S::beforeRollIndexPath);
    setting("rollItemCurIndexPath", &S::rollItemCurIndexPath);
    setting("rankRollTriggerPath", &S::rankRollTriggerPath);
    setting("focusToCurItemTriggerPath", &S::focusToCurItemTriggerPath);
    setting("focusToDuration", &S::focusToDuration);
    setting("rollingRank", &S::rollingRank);
    setting("delayRolling", &S::delayRolling);
    setting("useStayEdge", &S::useStayEdge);
    setting("minEdgeIndexOffset", &S::minEdgeIndexOffset);
    setting("maxEdgeIndexOffset", &S::maxEdgeIndexOffset);
    setting("itemSize", &S::itemSize);
    setting("paddingEnd", &S::paddingEnd);
    setting("viewType", &S::viewType);
    setting("testBeforIndex", &S::testBeforIndex);
    setting("testCurIndex", &S::testCurIndex);
    setting("testFocusIndex", &S::testFocusIndex);
    // CreateBinding refers to these properties by name, so a renamed one must be changed there
    // too.
    prop("RollItemCurIndex", &ListRankChangeBinder::RollItemCurIndex, &ListRankChangeBinder::SetRollItemCurIndex);
    prop("BeforeRollIndex", &ListRankChangeBinder::BeforeRollIndex, &ListRankChangeBinder::SetBeforeRollIndex);
    prop(
        "RankRollTriggerValue",
        [](const ListRankChangeBinder&) { return std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>(); },
        &ListRankChangeBinder::SetRankRollTriggerValue);
    prop(
        "FocusTriggerValue",
        [](const ListRankChangeBinder&) { return std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>(); },
        &ListRankChangeBinder::SetFocusTriggerValue);
    prop("RollState", &ListRankChangeBinder::RollState, &ListRankChangeBinder::SetRollState);
}

namespace Corvane::DataBinding {

ListRankChangeBinder::ListRankChangeBinder(const ListRankChangeBinder& o)
    : Engine::Cloneable<ListRankChangeBinder, ListDynamicBinderBase>(o), beforeRollIndexPath(o.beforeRollIndexPath),
      rollItemCurIndexPath(o.rollItemCurIndexPath), rankRollTriggerPath(o.rankRollTriggerPath),
      focusToCurItemTriggerPath(o.focusToCurItemTriggerPath), focusToDuration(o.focusToDuration),
      rollingRank(o.rollingRank), delayRolling(o.delayRolling), useStayEdge(o.useStayEdge),
      minEdgeIndexOffset(o.minEdgeIndexOffset), maxEdgeIndexOffset(o.maxEdgeIndexOffset), itemSize(o.itemSize),
      paddingEnd(o.paddingEnd), viewType(o.viewType), testBeforIndex(o.testBeforIndex), testCurIndex(o.testCurIndex),
      testFocusIndex(o.testFocusIndex)
{
}

// ---- life ----

void ListRankChangeBinder::Start()
{
    // Start and OnEnable both schedule Init with different delays; whichever comes first does the
    // work, and the inited flag turns the other, and those of later enables, into no-ops.
    if (scrollRect) StartCoroutine(InitAfterFrames(1));
}

void ListRankChangeBinder::OnEnable()
{
    if (scrollRect) StartCoroutine(InitAfterFrames(2));
    // A roll cut short by hiding the list ends in the new order.
    if (rollState == RollingState::Rolling) SetRollState(RollingState::Nomal);
}

Engine::Routine ListRankChangeBinder::InitAfterFrames(int frames)
{
    for (int i = 0; i < frames; ++i) co_yield nullptr;
    Init();
}

void ListRankChangeBinder::Init()
{
    if (inited) return;
    inited = true;
    Initialize();
}

void ListRankChangeBinder::CreateBinding()
{
    // The same object is kept in binding, for RankBinding, and in bindings, which is what gets
    // added and removed. Both index bindings are made even when their paths are empty; only the
    // trigger bindings depend on a path.
    auto rankBinding = std::make_shared<ListRankChangeBinding>(path, this);
    binding = rankBinding;
    const Engine::Value self = BindingUtility::ObjectValue(*this);
    bindings = {rankBinding,
                std::make_shared<::Corvane::DataBinding::Binding>(rollItemCurIndexPath, self, "RollItemCurIndex"),
                std::make_shared<::Corvane::DataBinding::Binding>(beforeRollIndexPath, self, "BeforeRollIndex")};
    if (!rankRollTriggerPath.empty())
        bindings.push_back(
            std::make_shared<::Corvane::DataBinding::Binding>(rankRollTriggerPath, self, "RankRollTriggerValue"));
    if (!focusToCurItemTriggerPath.empty())
        bindings.push_back(
            std::make_shared<::Corvane::DataBinding::Binding>(focusToCurItemTriggerPath, self, "FocusTriggerValue"));
    BindingUtility::AddBinding(bindings, transform(), dataContext);
}

void ListRankChangeBinder::RemoveBindings()
{
    BindingUtility::RemoveBinding(bindings, dataContext);
    // The subscribed callbacks capture this binder, so they are dropped with the bindings;
    // otherwise a trigger could still start a roll on an unbound list.
    rankRollSubscriptions.Clear();
    focusSubscriptions.Clear();
}

std::shared_ptr<ListRankChangeBinding> ListRankChangeBinder::RankBinding() const
{
    // The cast is unchecked, so binding must hold nothing but the ListRankChangeBinding made in
    // CreateBinding. Before that the result is null, which callers test for.
    return std::static_pointer_cast<ListRankChangeBinding>(binding);
}

// ---- geometry ----

float ListRankChangeBinder::ContentOffset() const
{
    if (!content) return 0.0f;
    const Engine::Vector2 at = content->anchoredPosition();
    return viewType == ScrollViewType::Vertical ? at.y : at.x;
}

float ListRankChangeBinder::ViewportLength() const
{
    const Engine::Rect view = ViewportRect();
    return viewType == ScrollViewType::Vertical ? view.height : view.width;
}

// Gives the centre of a slot, and v may be fractional for an entry between two slots. In a
// vertical list with itemSize 100, slot 0 lies at y = -50 and slot 2.5 at y = -300.
Engine::Vector2 ListRankChangeBinder::SlotPosition(float v) const
{
    const Engine::Rect area = content ? content->rect() : Engine::Rect();
    const float w = itemSize;
    if (viewType == ScrollViewType::Vertical) return Engine::Vector2(area.width / 2, -v * w - w / 2);
    return Engine::Vector2(v * w + w / 2, area.height / 2);
}

const std::vector<int32_t>& ListRankChangeBinder::GetDynamicList()
{
    // The returned reference is to a member that is refilled on each call, so a caller must not
    // keep it across calls.
    indexList.clear();
    const int32_t count = Count();
    if (count == 0) return indexList;
    const float p = ContentOffset(), v = ViewportLength();
    // With itemSize 100, a content offset of 250 and a viewport of 400, the bounds passed are 2
    // and 6.
    AddRange(Truncate(p / itemSize), Truncate((p + v) / itemSize));
    // The own entry needs a view even when scrolled away, because it may be rolling or pinned to
    // the edge. The search keeps it from being listed twice.
    if (rollItemCurIndex >= 0 && rollItemCurIndex < count &&
        std::find(indexList.begin(), indexList.end(), rollItemCurIndex) == indexList.end())
        indexList.push_back(rollItemCurIndex);
    return indexList;
}

void ListRankChangeBinder::RefreshView()
{
    if (!content) return;
    const int32_t count = Count();
    const float viewLength = ViewportLength();
    const float length = std::max(itemSize * static_cast<float>(count) - viewLength, viewLength) + paddingEnd;
    const bool vertical = viewType == ScrollViewType::Vertical;
    SetSizeDelta(*content, vertical ? Engine::Vector2(0.0f, length) : Engine::Vector2(length, 0.0f));

    const int32_t cur = rollItemCurIndex, before = beforeRollIndex;
    // lo > hi is the empty range, so in Nomal no entry counts as passed.
    int32_t dir = 0, lo = 1, hi = 0;
    if (rollState != RollingState::Nomal) {
        // The entries between the old and new slot make room by one slot, and dir is the direction
        // the own entry travels. Moving from 5 to 2 gives dir -1 and the range 3 to 5; moving from
        // 2 to 5 gives dir 1 and the range 2 to 4. Equal indexes give an empty range. The own
        // index is never inside the range.
        if (cur < before) {
            dir = -1;
            lo = cur + 1;
            hi = before;
        } else {
            dir = 1;
            lo = before;
            hi = cur - 1;
        }
    }
    // The number of entries passed, which is also the distance in slots that the own entry covers.
    const auto span = static_cast<float>(hi - lo + 1);
    const std::shared_ptr<ListRankChangeBinding> ranks = RankBinding();
    if (!ranks) return;
    const Engine::Rect area = content->rect();
    const float r = rollingRatio;
    for (const auto& [i, item] : ranks->RankItems()) {
        if (!item->view) continue;
        const bool passed = i >= lo && i <= hi;
        const bool own = i == cur;
        // Passed entries start one slot off and end at their own index, while the own entry starts
        // at its old slot. Rolling from 5 to 2 at ratio 0.5, entry 3 is drawn at 3 - 0.5 = 2.5 and
        // the own entry at 5 - 1.5 = 3.5.
        const float d = passed ? static_cast<float>(dir) * (1.0f - r) : own ? r * span * static_cast<float>(dir) : 0.0f;
        float v = static_cast<float>(i);
        if (rollState == RollingState::Rolling) {
            if (own) {
                v = static_cast<float>(before) + d;
                // The glide target is renewed on each refresh, so the content follows the moving
                // entry.
                FocusMoveToTargetPosition(v);
            } else {
                v = static_cast<float>(i) + d;
            }
        } else if (rollState == RollingState::BeforeRoll) {
            v = own ? static_cast<float>(before) : passed ? static_cast<float>(i + dir) : static_cast<float>(i);
        }
        auto* rect = dynamic_cast<Engine::RectTransform*>(&item->view->transform());
        if (rect) {
            if (own) rect->SetAsLastSibling();
            // A pinned view is placed by its stored position rather than by slot, so it stays put
            // while the content scrolls beneath it.
            if (CheckStayOnEdge(item->view, i))
                rect->SetPosition(edgePosition);
            else
                SetAnchoredPosition(*rect, SlotPosition(v));
            SetSizeDelta(*rect,
                         vertical ? Engine::Vector2(area.width, itemSize) : Engine::Vector2(itemSize, area.height));
        }
        SetEntryName(*item->view, i);
    }

    // The ranks shown: the indexes, or while rolling the on-screen order.
    if (rollState == RollingState::Nomal) {
        for (const auto& [i, item] : ranks->RankItems()) item->SetRankIndex(i);
        return;
    }
    std::vector<std::shared_ptr<ListRankChangeBinding::Item>> order;
    for (const auto& [i, item] : ranks->RankItems())
        if (item->view) order.push_back(item);
    // Positions are read after the loop above has placed the views, so the order matches this
    // refresh.
    auto along = [vertical](const ListRankChangeBinding::Item& item) {
        const Engine::Vector3 at = item.view->transform().position();
        return vertical ? at.y : at.x;
    };
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return along(*a) > along(*b); });
    if (order.empty()) return;
    // Ranks count up from the first view in the sorted order. The own entry's index is already the
    // new one, so when it leads, counting starts from its old index instead.
    int32_t rank = order.front()->index == cur ? before : order.front()->index;
    for (const auto& item : order) item->SetRankIndex(rank++);
}

// ---- stay on edge ----

void ListRankChangeBinder::CalculateEdgeValidIndex(float& start, float& end) const
{
    // The offsets widen or narrow the window. At offset 250 with a viewport of 400 and itemSize
    // 100 it runs from 2.5 to 6.5; a maxEdgeIndexOffset of -1 makes the end 5.5, so entry 6 is
    // pinned at slot 5.5, whose far side is exactly the viewport's end at 650.
    const float p = ContentOffset(), v = ViewportLength();
    start = p / itemSize + minEdgeIndexOffset;
    end = (p + v) / itemSize + maxEdgeIndexOffset;
}

bool ListRankChangeBinder::CheckStayOnEdge(const Engine::Ref<Engine::GameObject>& view, int32_t index)
{
    // This is more than a test: it also updates onEdge, the animator bool and edgePosition. Only
    // the own entry gets past this line, and any state other than Nomal releases the pin.
    if (!useStayEdge || index != rollItemCurIndex) return false;
    if (rollState != RollingState::Nomal) {
        if (onEdge) {
            onEdge = false;
            SetAnimatorBool(view, "StayEdge", false);
        }
        return false;
    }
    float start = 0.0f, end = 0.0f;
    CalculateEdgeValidIndex(start, end);
    const auto at = static_cast<float>(index);
    if (at < start || at > end) {
        if (onEdge) return true;
        onEdge = true;
        SetAnimatorBool(view, "StayEdge", true);
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&view->transform())) {
            // The anchored position must be set first, because edgePosition is read back from the
            // view once it stands at the edge.
            rect->SetAnchoredPosition(SlotPosition(at < start ? start : end));
            edgePosition = rect->position();
        }
        return true;
    }
    if (onEdge) {
        onEdge = false;
        SetAnimatorBool(view, "StayEdge", false);
    }
    return false;
}

// ---- roll states ----

void ListRankChangeBinder::SetRollState(RollingState value)
{
    // Setting the current state again does nothing, so restarting a roll has to pass through
    // another state first.
    if (value == rollState) return;
    rollState = value;
    dirtyFlag = true; // the picture changes with the state
    switch (value) {
    case RollingState::Nomal:
        rollingRatio = 1.0f;
        SetInput(true);
        break;
    case RollingState::BeforeRoll:
        rollingRatio = 0.0f;
        break;
    case RollingState::Rolling:
        FocusMoveToTargetPosition(static_cast<float>(beforeRollIndex));
        rollingRatio = 0.0f;
        if (ratioRoutine) StopCoroutine(ratioRoutine);
        // On an inactive object no routine starts and the state stays Rolling until OnEnable ends
        // it.
        if (gameObject().activeInHierarchy()) ratioRoutine = StartCoroutine(RollRoutine());
        break;
    }
}

void ListRankChangeBinder::SetRankRollTriggerValue(const std::shared_ptr<AnimatorTrigger>& trigger)
{
    // Clearing first detaches the previous trigger, so a null trigger leaves the list without one.
    rankRollSubscriptions.Clear();
    rankRollTriggerValue = trigger;
    if (!trigger) return;
    rankRollSubscriptions += trigger->SetEvent.Subscribe([this] { SetRollingTrigger(); });
    rankRollSubscriptions += trigger->ResetEvent.Subscribe([this] { ResetRollingTrigger(); });
}

void ListRankChangeBinder::SetFocusTriggerValue(const std::shared_ptr<AnimatorTrigger>& trigger)
{
    focusSubscriptions.Clear();
    focusTriggerValue = trigger;
    if (!trigger) return;
    focusSubscriptions += trigger->SetEvent.Subscribe([this] { SetFocusTrigger(); });
    focusSubscriptions += trigger->ResetEvent.Subscribe([this] { ResetFocusTrigger(); });
}

void ListRankChangeBinder::ResetRollingTrigger()
{
    if (beforeRollIndex == rollItemCurIndex)
        SetRollState(RollingState::Nomal);
    else
        SetRollState(RollingState::BeforeRoll);
}

void ListRankChangeBinder::SetRollingTrigger()
{
    // Going through BeforeRoll first lets a set that arrives during a roll start it afresh, since
    // SetRollState ignores a repeated Rolling.
    ResetRollingTrigger();
    SetRollState(beforeRollIndex == rollItemCurIndex ? RollingState::Nomal : RollingState::Rolling);
}

void ListRankChangeBinder::SetFocusTrigger()
{
    if (!gameObject().activeInHierarchy()) return;
    // Leaving the roll comes before the glide, so scrolling input is on again and the layout shows
    // the new order.
    SetRollState(RollingState::Nomal);
    FocusMoveToTargetPosition(static_cast<float>(rollItemCurIndex));
}

void ListRankChangeBinder::ResetFocusTrigger()
{
    SetRollState(RollingState::Nomal);
}

void ListRankChangeBinder::SetInput(bool on)
{
    if (scrollRect) scrollRect->SetEnabled(on);
}

void ListRankChangeBinder::SetAnimatorBool(const Engine::Ref<Engine::GameObject>& view, const char* name, bool value)
{
    if (!view) return;
    if (Engine::Ref<Engine::Animator> animator = view->GetComponent<Engine::Animator>()) animator->SetBool(name, value);
}

Engine::Routine ListRankChangeBinder::RollRoutine()
{
    SetInput(false);
    dirtyFlag = true;
    // Two frames pass before the own entry's view is looked up. If there is still none, the error
    // is logged and the roll goes on, as SetAnimatorBool ignores an empty view.
    co_yield nullptr;
    co_yield nullptr;
    Engine::Ref<Engine::GameObject> ownView;
    if (auto ranks = RankBinding())
        if (auto item = ranks->Find(rollItemCurIndex)) ownView = item->view;
    if (!ownView)
        Engine::Debug::LogError(fmt::format("Can not find the rolling item of {0}", gameObject().name()), this);
    SetAnimatorBool(ownView, "Rolling", true);
    co_yield Engine::WaitForSecondsRealtime(delayRolling);
    // With rollingRank 0.2 and a move from 5 to 2 this is 0.6 seconds. A total of 0 skips the
    // loop, which also keeps t / total from dividing by zero.
    const float total = rollingRank * static_cast<float>(std::abs(beforeRollIndex - rollItemCurIndex));
    float t = 0.0f;
    while (t < total) {
        t += Engine::Time::deltaTime();
        rollingRatio = std::clamp(t / total, 0.0f, 1.0f);
        dirtyFlag = true;
        co_yield nullptr;
    }
    SetRollState(RollingState::Nomal);
    // Repeated here because SetRollState returns early, without restoring ratio and input, if the
    // state is already Nomal.
    rollingRatio = 1.0f;
    SetInput(true);
    co_yield Engine::WaitForSecondsRealtime(0.1f);
    SetAnimatorBool(ownView, "Rolling", false);
}

// ---- glide ----

void ListRankChangeBinder::FocusMoveToTargetPosition(float index)
{
    if (Count() < 2 || !content) return;
    dirtyFlag = true;
    const Engine::Rect area = content->rect();
    const bool vertical = viewType == ScrollViewType::Vertical;
    const float length = vertical ? area.height : area.width;
    const float view = ViewportLength(), w = itemSize;
    // Aims the start of the slot at the middle of the viewport, then limits the result to the
    // content. With a viewport of 400, itemSize 100 and a content length of 800, index 1 gives -1
    // and becomes 0, while index 7 gives 5 and is cut to 8 - 4 + 0.1 = 4.1, or position 410.
    float s = index - (view / w) * 0.5f;
    s = std::max(s, 0.0f);
    s = std::min(s, length / w - view / w + 0.1f);
    contentMoveToPos = content->anchoredPosition();
    (vertical ? contentMoveToPos.y : contentMoveToPos.x) = s * w;
    // Only one glide may run, since two would both write the content's position.
    if (rollingRoutine) StopCoroutine(rollingRoutine);
    if (gameObject().activeInHierarchy())
        rollingRoutine = StartCoroutine(GlideRoutine());
    else
        content->SetAnchoredPosition(contentMoveToPos);
}

Engine::Routine ListRankChangeBinder::GlideRoutine()
{
    float t = 0.0f;
    while (t < focusToDuration) {
        t += Engine::Time::unscaledDeltaTime();
        const float k = std::clamp(t / focusToDuration, 0.0f, 1.0f);
        const Engine::Vector2 at = content->anchoredPosition();
        // Each step covers a share k of the distance still left, not of the whole way. With a
        // duration of 0.2 and steps of 0.05, k is 0.25, 0.5, 0.75 and 1, leaving 75%, 37.5%, about
        // 9% and 0% of the distance.
        content->SetAnchoredPosition(at + (contentMoveToPos - at) * k);
        co_yield nullptr;
    }
    // Also covers a duration of 0, where the loop never runs and the content jumps to the target.
    content->SetAnchoredPosition(contentMoveToPos);
}

// ---- other operations ----

void ListRankChangeBinder::RollContent(float moveToIndex, bool up)
{
    if (!content) return;
    Engine::Vector2 at = content->anchoredPosition();
    // Jumps without a glide or limits. With itemSize 100, a viewport of 400 and index 6, up gives
    // 600, with slot 6 at the viewport's start; otherwise 200 puts the start of slot 6 at the
    // viewport's end.
    const float value = itemSize * moveToIndex - (up ? 0.0f : ViewportLength());
    (viewType == ScrollViewType::Vertical ? at.y : at.x) = value;
    content->SetAnchoredPosition(at);
}

void ListRankChangeBinder::DoTest()
{
    rollItemCurIndex = testCurIndex;
    beforeRollIndex = testBeforIndex;
    // Nomal comes first so that Rolling counts as a change even during a roll.
    SetRollState(RollingState::Nomal);
    SetRollState(RollingState::Rolling);
}

void ListRankChangeBinder::DoFocus()
{
    FocusMoveToTargetPosition(static_cast<float>(testFocusIndex));
}

} // namespace Corvane::DataBinding
