#pragma once
// TrailRenderer: the points its object passed through during the last `time` seconds of game time,
// sampled once per frame (after PostLateUpdate) while emitting, a new point when the object moved
// at least minVertexDistance from the last one. Clear drops them all.
#include "engine/render/Renderer.h"

#include <deque>

namespace Engine {

class TrailRenderer : public Cloneable<TrailRenderer, Renderer> {
public:
    ZANDREL_OBJECT(TrailRenderer)
    TrailRenderer() = default;
    // A copy starts without points.
    TrailRenderer(const TrailRenderer& o)
        : Cloneable(o), time_(o.time_), minVertexDistance_(o.minVertexDistance_), emitting_(o.emitting_),
          widthMultiplier_(o.widthMultiplier_)
    {
    }

    float time() const { return time_; }
    void SetTime(float t) { time_ = t; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool e) { emitting_ = e; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float w) { widthMultiplier_ = w; }

    int32_t positionCount() const { return static_cast<int32_t>(points_.size()); }
    // Oldest first.
    Vector3 GetPosition(int32_t index) const;
    void Clear() { points_.clear(); }
    // Engine side: one sample at game time `now`.
    void Sample(double now);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double time = 0.0;
    };
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    float widthMultiplier_ = 1.0f;
    std::deque<Point> points_;
};

} // namespace Engine
