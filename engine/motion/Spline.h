#pragma once
// Splines of control points. A Spline component's control points are its child objects that carry
// a SplineControlPoint, in sibling order. Geometry is in the spline's local space ("spline
// space"); world values go through the spline's transform.
//
// The parameter t runs 0..1 over the whole spline, each segment (control point to the next) taking
// an equal share; arc-length tables convert t and distance. A spline is initialised at its first
// refresh: the PreUpdate after it becomes enabled and active, or Refresh(). With transform checking
// on, control points that moved (or were added or removed) refresh it at the next PreUpdate; with
// it off the geometry stays until Refresh().
//
// Control points join splines through a SplineConnection. MoveByLength moves a parameter along the
// spline by a distance, raising ControlPointReached for each control point it reaches and
// EndReached when it runs against an end; a handler may Follow a control point of another spline
// and the move goes on there (see engine/README.md, "Splines").
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Enum.h"

#include <memory>
#include <vector>

namespace Engine {

class Spline;
class SplineControlPoint;
class SplineConnection;

ZANDREL_ENUM(SplineInterpolation, int32_t, (Linear, 0)(Bezier, 1))
// Which way a move goes on after following a control point: Auto goes forward from the first
// control point of a spline, backward from the last, and keeps its direction elsewhere.
enum class ConnectionHeading { Minus = -1, Auto = 0, Plus = 1 };
// The caller's value handed to the events of a move; compared by identity, never dereferenced.
using SplineContext = const void*;

struct SplineMoveEvent {
    Ref<Spline> spline;
    Ref<SplineControlPoint> controlPoint;
    float t = 0.0f;
    int direction = 1;
    // The movement still to go, as the parameter whose distance from the start of `spline` is that
    // movement (so at most one spline length). Setting it changes what is left of the move.
    float delta = 0.0f;
    SplineContext context = nullptr;

    // Carries the move on from controlPoint on its spline: spline, controlPoint, t and direction
    // now refer to it, and delta is converted to the same distance on that spline.
    void Follow(SplineControlPoint& controlPoint, ConnectionHeading heading = ConnectionHeading::Auto);
    bool Followed() const { return followed_; }

private:
    friend class Spline;
    bool followed_ = false;
    float exactRemaining_ = 0.0f; // the remaining distance while delta is left as given
    float givenDelta_ = 0.0f;
};

class Spline : public Cloneable<Spline, Behaviour> {
public:
    ZANDREL_OBJECT(Spline)
    Spline() = default;

    SplineInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(SplineInterpolation i);
    bool IsBezier() const { return interpolation_ == SplineInterpolation::Bezier; }
    // Segment pooling keeps the tables' storage between refreshes; off, a refresh releases it.
    bool usePooling() const { return usePooling_; }
    void SetUsePooling(bool on) { usePooling_ = on; }
    bool checkTransform() const { return checkTransform_; }
    void SetCheckTransform(bool on) { checkTransform_ = on; }
    SplineContext context() const { return context_; }
    void SetContext(SplineContext c) { context_ = c; }

    bool IsInitialized() const { return initialized_; }
    // Reads the control points and rebuilds the geometry and the tables now.
    void Refresh();

    const std::vector<Ref<SplineControlPoint>>& ControlPoints() const { return cps_; }
    int32_t ControlPointCount() const { return static_cast<int32_t>(cps_.size()); }
    Ref<SplineControlPoint> FirstVisibleControlPoint() const;
    Ref<SplineControlPoint> LastVisibleControlPoint() const;
    float Length() const { return length_; }

    // In spline space, t clamped to 0..1.
    Vector3 PointAt(float t) const;
    Vector3 TangentAt(float t) const; // normalised
    Vector3 UpAt(float t) const;      // from the control points' up axes
    Vector3 PointAtDistance(float distance) const { return PointAt(DistanceToParam(distance)); }
    float ParamToDistance(float t) const;
    float DistanceToParam(float distance) const;
    // The control point that starts the segment holding t (the last segment's for t = 1).
    Ref<SplineControlPoint> SegmentAt(float t) const;
    // The parameter of the spline point nearest to a spline-space point.
    float NearestParam(Vector3 point) const;
    float NearestParam(Vector3 point, Vector3& nearest) const;

    // Moves t by `length` along the spline in `direction` (+1 forward, -1 back, 0 counts as
    // forward), raising the events below with this spline's context. At an end that no handler
    // follows, clamp stops the move there; otherwise it wraps to the other end. Returns the spline
    // the move ended on; t and direction refer to it.
    Ref<Spline> MoveByLength(float& t, int& direction, float length, bool clamp = true);
    static constexpr int kMaxRedirects = 64;

    Event<SplineMoveEvent&> ControlPointReached;
    Event<SplineMoveEvent&> EndReached;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SplineControlPoint;
    friend class SplineConnection;
    friend struct SplineRegistry;
    struct Sample {
        float t;
        float distance;
    };
    int32_t Segments() const { return cps_.size() > 1 ? static_cast<int32_t>(cps_.size()) - 1 : 0; }
    void Locate(float t, int32_t& segment, float& u) const;
    Vector3 SegmentPoint(int32_t segment, float u) const;
    Vector3 SegmentDerivative(int32_t segment, float u) const;
    float NearestOnSegment(int32_t segment, Vector3 point) const;
    bool Changed() const;
    std::vector<SplineControlPoint*> ReadControlPoints() const;
    static SplineControlPoint* AsControlPoint(const Transform& child);

    SplineInterpolation interpolation_ = SplineInterpolation::Linear;
    bool usePooling_ = true;
    bool checkTransform_ = true;
    SplineContext context_ = nullptr;
    bool initialized_ = false;
    bool dirty_ = false;

    std::vector<Ref<SplineControlPoint>> cps_;
    std::vector<Vector3> points_;               // spline space
    std::vector<Vector3> ups_;                  // spline space
    std::vector<Vector3> handleIn_, handleOut_; // absolute, spline space
    std::vector<Vector3> worldPoints_;          // what the transform check compares
    std::vector<float> distances_;              // of the control points
    std::vector<Sample> table_;
    float length_ = 0.0f;
};

class SplineControlPoint : public Cloneable<SplineControlPoint, Component> {
public:
    ZANDREL_OBJECT(SplineControlPoint)
    SplineControlPoint() = default;

    // The spline of its parent object (known before the spline's first refresh). Index, distance
    // and parameter are those of the last refresh of the spline that read it.
    Ref<Spline> spline() const;
    int32_t index() const { return index_; }
    float distance() const { return distance_; }
    float param() const;

    // Bézier handles: automatic (along the neighbours, a third of each segment long) unless set;
    // offsets from the point, in spline space.
    bool autoHandles() const { return autoHandles_; }
    void SetHandles(Vector3 handleIn, Vector3 handleOut);
    void SetAutoHandles() { autoHandles_ = true; }
    Vector3 handleIn() const { return handleIn_; }
    Vector3 handleOut() const { return handleOut_; }

    const std::shared_ptr<SplineConnection>& connection() const { return connection_; }
    // Joins this point and other (into the connection either is in, else a new one); the points
    // that join take the pose of the connection's first point when it synchronises them. Sets this
    // point's follow-up to other with the heading.
    std::shared_ptr<SplineConnection> ConnectTo(SplineControlPoint& other,
                                                ConnectionHeading heading = ConnectionHeading::Auto,
                                                bool syncPosition = true, bool syncRotation = true);
    // Leaves its connection (a connection left with one point dissolves) and drops the follow-ups
    // that involve it.
    void Disconnect();

    Ref<SplineControlPoint> followUp() const { return followUp_; }
    ConnectionHeading followUpHeading() const { return followUpHeading_; }
    void SetFollowUp(SplineControlPoint& target, ConnectionHeading heading = ConnectionHeading::Auto);
    void ClearFollowUp();

protected:
    void OnDestroy() override { Disconnect(); }

private:
    friend class Spline;
    friend class SplineConnection;
    Ref<Spline> spline_;
    int32_t index_ = -1;
    float distance_ = 0.0f;
    bool autoHandles_ = true;
    Vector3 handleIn_;
    Vector3 handleOut_;
    std::shared_ptr<SplineConnection> connection_;
    Ref<SplineControlPoint> followUp_;
    ConnectionHeading followUpHeading_ = ConnectionHeading::Auto;
};

// Control points joined across splines. With synchronisation on, the points share one world
// position and/or rotation: joining points take the first point's pose, and a point that moves
// later carries the others with it at the next PreUpdate (their splines refresh).
class SplineConnection : public std::enable_shared_from_this<SplineConnection> {
public:
    static std::shared_ptr<SplineConnection> Create(bool syncPosition = true, bool syncRotation = true);
    // In order of joining; destroyed points drop out.
    std::vector<Ref<SplineControlPoint>> ControlPoints() const;
    std::vector<Ref<SplineControlPoint>> OtherControlPoints(const SplineControlPoint& source) const;
    // The same look-ups without a list (they allocate nothing): how many other points there are,
    // the first of them (empty when none), and the first for which match(point) is true.
    size_t OtherControlPointCount(const SplineControlPoint& source) const;
    Ref<SplineControlPoint> FirstOtherControlPoint(const SplineControlPoint& source) const;
    template <class Match>
    Ref<SplineControlPoint> FindOtherControlPoint(const SplineControlPoint& source, Match&& match) const
    {
        for (const auto& p : points_)
            if (p && p.Get() != &source && match(p)) return p;
        return {};
    }
    // Adds the points in order (a point in another connection leaves it first).
    void AddControlPoints(const std::vector<SplineControlPoint*>& points);
    void RemoveControlPoint(SplineControlPoint& point);
    bool syncPosition() const { return syncPosition_; }
    bool syncRotation() const { return syncRotation_; }
    // Gives every other point the source's pose (as the sync switches say).
    void Synchronize(const SplineControlPoint& source);

private:
    friend struct SplineRegistry;
    friend class SplineControlPoint;
    void SyncMoved();
    std::vector<Ref<SplineControlPoint>> points_;
    bool syncPosition_ = true;
    bool syncRotation_ = true;
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
};

} // namespace Engine
