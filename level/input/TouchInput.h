#pragma once
// TouchInput: taps, double taps and swipes of the first touch. A swipe runs from the touch's
// first frame until a direction is recognised (OnSwipe, at the first frame the movement is long
// enough) or the touch ends; a touch that ends without a direction is a tap (OnSingleTap, then
// OnDelayedSingleTap for a tap after a pause or OnDoubleTap for a quick second tap; a third quick
// tap starts over). Times are real seconds since start-up, distances inches.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <limits>
#include <optional>

class TouchInput : public Engine::Cloneable<TouchInput, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(TouchInput)
    ZANDREL_NESTED_ENUM(SwipeDirection, int32_t, (Up, 0)(Down, 1)(Left, 2)(Right, 3)(None, 4))

    struct InputInfo {
        // Shortest swipe, inches.
        float minDistance = 0.1f;
        // Longest pause between the taps of a double tap, seconds.
        float doubleTapDuration = 0.3f;
    };

    struct Swipe {
        Engine::Vector3 start;
        Engine::Vector3 end;
        float startTime = 0.0f;
        float endTime = 0.0f;
    };

    TouchInput() = default;
    // A copy takes the settings only.
    TouchInput(const TouchInput& other)
        : Cloneable(other), swipeInfo(other.swipeInfo), swipeDownwardsWeight(other.swipeDownwardsWeight),
          swipeHorizontalWeight(other.swipeHorizontalWeight), swipeUpwardsWeight(other.swipeUpwardsWeight)
    {
    }

    InputInfo swipeInfo;
    // Each adds that many percent to the pull of its direction.
    float swipeDownwardsWeight = 0.0f;
    float swipeHorizontalWeight = 0.0f;
    float swipeUpwardsWeight = 0.0f;

    // Off: a swipe in progress and the double-tap mark are dropped, nothing is recognised.
    bool AcceptInput = true;

    Engine::Event<> OnDelayedSingleTap;
    Engine::Event<> OnDoubleTap;
    Engine::Event<> OnSingleTap;
    Engine::Event<SwipeDirection> OnSwipe;
    // Every frame with a touch: the first touch's position.
    Engine::Event<Engine::Vector3> OnTap;

    const std::optional<Swipe>& currentSwipe() const { return currentSwipe_; }
    float lastTapTime() const { return lastTapTime_; }
    bool wasDoubleTapped() const { return wasDoubleTapped_; }

    // The direction of a swipe from start to end (screen pixels), None when it is shorter than
    // minDistance. Ties go to the earlier of Up, Down, Left, Right.
    SwipeDirection AnalyzeSwipe(Engine::Vector3 start, Engine::Vector3 end) const;

protected:
    void Update() override;

private:
    void HandleTap(float now);

    std::optional<Swipe> currentSwipe_;
    // Far in the past, so the first tap of the run is never the second of a double tap.
    float lastTapTime_ = -std::numeric_limits<float>::infinity();
    bool wasDoubleTapped_ = false;
};
