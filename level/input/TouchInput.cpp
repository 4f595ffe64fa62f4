/*
 * Reads the first touch once a frame and sorts it into a swipe or a tap. currentSwipe_ carries the
 * decision: it is filled when the touch begins and emptied as soon as a direction is raised, so
 * one touch gives at most one swipe, and a touch that swiped is not also counted as a tap when it
 * ends. HandleTap then tells single from double taps by the time since the previous tap.
 */
#include "level/input/TouchInput.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/reflection/Type.h"
#include "level/input/InputControl.h"

ZANDREL_REFLECT(TouchInput, Engine::MonoBehaviour)
{
    prop("AcceptInput", &TouchInput::AcceptInput);
    prop("swipeDownwardsWeight", &TouchInput::swipeDownwardsWeight);
    prop("swipeHorizontalWeight", &TouchInput::swipeHorizontalWeight);
    prop("swipeUpwardsWeight", &TouchInput::swipeUpwardsWeight);
}

void TouchInput::Update()
{
    if (!AcceptInput) {
        currentSwipe_.reset();
        wasDoubleTapped_ = false;
        return;
    }
    if (Engine::Input::touchCount() == 0) return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    const Engine::Vector3 position(touch.position.x, touch.position.y, 0.0f);
    const float now = Engine::Time::realtimeSinceStartup();
    OnTap.Raise(position);
    if (touch.phase == Engine::TouchPhase::Began) currentSwipe_ = Swipe{position, position, now, now};
    const bool ended = touch.phase == Engine::TouchPhase::Ended;
    const bool finished = ended || touch.phase == Engine::TouchPhase::Canceled;
    if ((touch.phase == Engine::TouchPhase::Moved || finished) && currentSwipe_) {
        currentSwipe_->endTime = now;
        currentSwipe_->end = position;
        const SwipeDirection direction = AnalyzeSwipe(currentSwipe_->start, currentSwipe_->end);
        if (direction != SwipeDirection::None) {
            // Emptied before the event, so handlers already see no swipe in progress.
            currentSwipe_.reset();
            OnSwipe.Raise(direction);
        }
    }
    // Only Ended can become a tap; a canceled touch is dropped without one.
    if (ended && currentSwipe_) {
        currentSwipe_->endTime = now;
        currentSwipe_->end = position;
        if (AnalyzeSwipe(currentSwipe_->start, currentSwipe_->end) == SwipeDirection::None) HandleTap(now);
    }
    if (finished) currentSwipe_.reset();
}

TouchInput::SwipeDirection TouchInput::AnalyzeSwipe(Engine::Vector3 start, Engine::Vector3 end) const
{
    const Engine::Vector3 v = end - start;
    // The length test uses the raw movement; the weights only decide between directions. For (30,
    // -25) with swipeDownwardsWeight 50, down scores 37.5 and beats right's 30.
    if (InputControl::ToInches(v.magnitude()) < swipeInfo.minDistance) return SwipeDirection::None;
    const float horizontal = 1.0f + swipeHorizontalWeight * 0.01f;
    const float up = v.y * (1.0f + swipeUpwardsWeight * 0.01f);
    const float down = -v.y * (1.0f + swipeDownwardsWeight * 0.01f);
    const float left = -v.x * horizontal;
    const float right = v.x * horizontal;
    SwipeDirection best = up > 0.0f ? SwipeDirection::Up : SwipeDirection::None;
    float bestScore = up > 0.0f ? up : 0.0f;
    const std::pair<float, SwipeDirection> others[] = {
        {down, SwipeDirection::Down}, {left, SwipeDirection::Left}, {right, SwipeDirection::Right}};
    for (const auto& [score, direction] : others)
        if (score > bestScore) {
            bestScore = score;
            best = direction;
        }
    return best;
}

void TouchInput::HandleTap(float now)
{
    OnSingleTap.Raise();
    // OnDelayedSingleTap is raised in the same frame as OnSingleTap, without waiting for a second
    // tap. With 0.3 s allowed, taps at 10.0, 10.2, 10.4 and 10.6 give delayed single, double,
    // neither, double.
    if (lastTapTime_ + swipeInfo.doubleTapDuration <= now) {
        wasDoubleTapped_ = false;
        OnDelayedSingleTap.Raise();
    } else if (!wasDoubleTapped_) {
        OnDoubleTap.Raise();
        wasDoubleTapped_ = true;
    } else {
        wasDoubleTapped_ = false;
    }
    lastTapTime_ = now;
}
