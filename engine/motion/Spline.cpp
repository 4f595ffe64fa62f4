/*
 * Builds linear or cubic curves from child control points, measures them, and moves positions
 * along them by distance. Refresh fills caches in the spline's local space, and the curve queries
 * read just those, so edits show up after the next refresh. At PreUpdate the registry first
 * synchronises connected points, which marks their splines dirty, and then refreshes the splines,
 * so both happen in one frame. MoveByLength raises events on the way, and a handler may call
 * Follow to continue on another spline.
 */
#include "engine/motion/Spline.h"

#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/motion/Bezier.h"
#include "engine/reflection/Type.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Engine {

ZANDREL_REFLECT(Spline, Behaviour)
{
    setting("interpolation", &Spline::interpolation, &Spline::SetInterpolation);
    setting("usePooling", &Spline::usePooling, &Spline::SetUsePooling);
    setting("checkTransform", &Spline::checkTransform, &Spline::SetCheckTransform);
}
ZANDREL_REFLECT(SplineControlPoint, Component)
{
    // Handles set by value stop following the neighbours; autoHandles true makes them follow again.
    setting("handleIn", &SplineControlPoint::handleIn,
            [](SplineControlPoint& p, Vector3 v) { p.SetHandles(v, p.handleOut()); });
    // SetHandles stores both handles, so the current value of the other one is passed along to
    // keep it.
    setting("handleOut", &SplineControlPoint::handleOut,
            [](SplineControlPoint& p, Vector3 v) { p.SetHandles(p.handleIn(), v); });
    // Switching off freezes the handles at the values the accessors return at that moment.
    setting("autoHandles", &SplineControlPoint::autoHandles, [](SplineControlPoint& p, bool automatic) {
        if (automatic)
            p.SetAutoHandles();
        else
            p.SetHandles(p.handleIn(), p.handleOut());
    });
}

namespace {
// Steps per Bézier segment, used both for the length table and for the first scan of the
// nearest-point search.
constexpr int kBezierSamples = 32;

bool Moved(Vector3 a, Vector3 b)
{
    return (a - b).sqrMagnitude() > 1e-10f;
}
bool Turned(Quaternion a, Quaternion b)
{
    // The absolute value treats q and -q as the same rotation. For unit quaternions the dot
    // product is the cosine of half the angle, so turns below roughly 0.16 degrees are ignored.
    return std::abs(Quaternion::Dot(a, b)) < 1.0f - 1e-6f;
}
float Tolerance(float length)
{
    // Grows with the length because float spacing does: 1e-5 up to length 1, and 0.01 at length
    // 1000.
    return 1e-5f * std::max(1.0f, length);
}
} // namespace

// The enabled splines and live connections, refreshed and synchronised at PreUpdate.
struct SplineRegistry {
    std::vector<Ref<Spline>> splines;
    // Weak, so the registry does not keep a connection alive; its control points and other holders
    // do.
    std::vector<std::weak_ptr<SplineConnection>> connections;
    Subscription preUpdate;

    static SplineRegistry& Get()
    {
        // Allocated once and not deleted, so it remains usable while other static objects are
        // being destroyed.
        static SplineRegistry* r = new SplineRegistry();
        return *r;
    }
    void Hook()
    {
        if (!preUpdate) preUpdate = EngineLoop::AddFrameCallback(FramePhase::PreUpdate, [] { Get().PreUpdate(); });
    }
    void PreUpdate()
    {
        std::erase_if(connections, [](const std::weak_ptr<SplineConnection>& w) { return w.expired(); });
        // The loop runs over a copy, since moving transforms may lead to new connections being
        // registered meanwhile.
        auto conns = connections;
        for (auto& w : conns)
            if (auto c = w.lock()) c->SyncMoved();
        std::erase_if(splines, [](const Ref<Spline>& s) { return !s; });
        auto list = splines;
        for (auto& ref : list) {
            Spline* s = ref.Get();
            if (!s || s->IsDestroyed()) continue;
            // The costly comparison of all points comes last and is skipped when a refresh is
            // already due or checkTransform is off.
            if (!s->initialized_ || s->dirty_ || (s->checkTransform_ && s->Changed())) s->Refresh();
        }
    }
};

// ---- SplineMoveEvent ----

void SplineMoveEvent::Follow(SplineControlPoint& cp, ConnectionHeading heading)
{
    // Must be read before spline is overwritten, because delta is still expressed on the old
    // spline.
    Spline* old = spline.Get();
    // An untouched delta uses the exact remaining distance. Converting it back would lose any part
    // beyond the old spline's length: 15 units left on a spline of length 10 show up as delta 1,
    // which is only 10 units.
    float rest = delta == givenDelta_ ? exactRemaining_ : (old ? old->ParamToDistance(delta) : 0.0f);
    Spline* next = cp.spline().Get();
    spline = cp.spline();
    controlPoint = Ref<SplineControlPoint>(&cp);
    t = cp.param();
    if (heading == ConnectionHeading::Plus) {
        direction = 1;
    } else if (heading == ConnectionHeading::Minus) {
        direction = -1;
    } else if (next && next->ControlPointCount() > 1) {
        // With no explicit heading, the first point leads forward and the last one backward; a
        // point in between keeps the current direction.
        if (cp.index() == 0)
            direction = 1;
        else if (cp.index() == next->ControlPointCount() - 1)
            direction = -1;
    }
    delta = next ? next->DistanceToParam(rest) : 0.0f;
    // Recording the converted value lets the mover tell whether the handler changes delta again
    // after following.
    givenDelta_ = delta;
    exactRemaining_ = rest;
    followed_ = true;
}

// ---- Spline ----

void Spline::SetInterpolation(SplineInterpolation i)
{
    if (interpolation_ == i) return;
    interpolation_ = i;
    // The change takes effect at the next refresh, not at once.
    dirty_ = true;
}

void Spline::OnEnable()
{
    auto& reg = SplineRegistry::Get();
    reg.Hook();
    Ref<Spline> self(this);
    // The search keeps a spline from being listed twice.
    if (std::find(reg.splines.begin(), reg.splines.end(), self) == reg.splines.end()) reg.splines.push_back(self);
}

void Spline::OnDisable()
{
    auto& reg = SplineRegistry::Get();
    Ref<Spline> self(this);
    // Only the registration ends; the cached curve stays and still answers queries.
    std::erase(reg.splines, self);
}

SplineControlPoint* Spline::AsControlPoint(const Transform& child)
{
    // Children with an inactive object are left out, so the curve closes over the gap between
    // their neighbours.
    if (!child.gameObject().activeSelf()) return nullptr;
    return child.gameObject().GetComponent<SplineControlPoint>().Get();
}

std::vector<SplineControlPoint*> Spline::ReadControlPoints() const
{
    std::vector<SplineControlPoint*> out;
    for (Transform* child : transform().children())
        if (SplineControlPoint* cp = AsControlPoint(*child)) out.push_back(cp);
    return out;
}

bool Spline::Changed() const
{
    // Points are compared in the spline's local space, so moving or turning the whole spline is
    // not a change. Handle edits are not looked for here, since SetHandles sets the dirty flag
    // itself.
    const Transform& st = transform();
    size_t i = 0;
    for (Transform* child : st.children()) {
        SplineControlPoint* cp = AsControlPoint(*child);
        if (!cp) continue;
        if (i >= cps_.size() || cps_[i].Get() != cp) return true;
        if (Moved(st.InverseTransformPoint(child->position()), points_[i])) return true;
        if (Moved(st.InverseTransformDirection(child->up()), ups_[i])) return true;
        ++i;
    }
    // Reached when every child found matched; a difference here means points at the end have gone.
    return i != cps_.size();
}

void Spline::Refresh()
{
    auto cps = ReadControlPoints();
    // Releases the old points first, but just those that still name this spline, as another one
    // may have claimed them since. Points that remain are attached again below.
    for (auto& old : cps_)
        if (auto* cp = old.Get(); cp && cp->spline_.Get() == this) cp->spline_ = {};
    cps_.clear();
    points_.clear();
    ups_.clear();
    handleIn_.clear();
    handleOut_.clear();
    distances_.clear();
    table_.clear();
    // clear() keeps the capacity for the next refresh; without pooling that memory is given back.
    if (!usePooling_) {
        distances_.shrink_to_fit();
        points_.shrink_to_fit();
        ups_.shrink_to_fit();
        handleIn_.shrink_to_fit();
        handleOut_.shrink_to_fit();
        table_.shrink_to_fit();
    }
    const Transform& st = transform();
    for (size_t i = 0; i < cps.size(); ++i) {
        SplineControlPoint* cp = cps[i];
        cp->spline_ = Ref<Spline>(this);
        cp->index_ = static_cast<int32_t>(i);
        cps_.emplace_back(cp);
        points_.push_back(st.InverseTransformPoint(cp->transform().position()));
        ups_.push_back(st.InverseTransformDirection(cp->transform().up()));
    }
    const size_t n = points_.size();
    // A separate pass, because an automatic handle needs the position of the following point as
    // well.
    for (size_t i = 0; i < n; ++i) {
        const SplineControlPoint& cp = *cps[i];
        Vector3 p = points_[i];
        if (cp.autoHandles_) {
            Vector3 prev = i > 0 ? points_[i - 1] : p;
            Vector3 next = i + 1 < n ? points_[i + 1] : p;
            // The handles lie parallel to the line between the neighbours, each a third of the
            // distance to its side. For points at x = 0, 3 and 9 the middle handles land at 2 and
            // 5. An end point stands in for its missing neighbour.
            Vector3 dir = (next - prev).normalized();
            float in = i > 0 ? Vector3::Distance(p, prev) / 3.0f : 0.0f;
            float out = i + 1 < n ? Vector3::Distance(next, p) / 3.0f : 0.0f;
            handleIn_.push_back(p - dir * in);
            handleOut_.push_back(p + dir * out);
        } else {
            // Handles set by value are stored as offsets from the point, in the spline's local
            // space.
            handleIn_.push_back(p + cp.handleIn_);
            handleOut_.push_back(p + cp.handleOut_);
        }
    }
    const int32_t segments = Segments();
    const int samples = IsBezier() ? kBezierSamples : 1;
    float total = 0.0f;
    // Each row pairs a parameter with the distance travelled up to it. The length is a sum of
    // chords, so a curved Bézier segment measures slightly short.
    if (n > 0) table_.push_back({0.0f, 0.0f});
    if (n > 0) cps[0]->distance_ = 0.0f;
    for (int32_t s = 0; s < segments; ++s) {
        Vector3 prev = points_[static_cast<size_t>(s)];
        for (int k = 1; k <= samples; ++k) {
            float u = static_cast<float>(k) / static_cast<float>(samples);
            // The last sample takes the stored point rather than the evaluated curve, so rounding
            // does not leave a gap between segments.
            Vector3 p = k == samples ? points_[static_cast<size_t>(s) + 1] : SegmentPoint(s, u);
            total += Vector3::Distance(prev, p);
            prev = p;
            // At a segment's end t is formed as a plain quotient of whole numbers, as param()
            // does, so a lookup at a control point can hit its row exactly.
            float t = k == samples ? static_cast<float>(s + 1) / static_cast<float>(segments)
                                   : (static_cast<float>(s) + u) / static_cast<float>(segments);
            table_.push_back({t, total});
        }
        cps[static_cast<size_t>(s) + 1]->distance_ = total;
    }
    for (SplineControlPoint* cp : cps) distances_.push_back(cp->distance_);
    length_ = total;
    // From here on MoveByLength works; before the first refresh it returns without moving.
    initialized_ = true;
    dirty_ = false;
}

Ref<SplineControlPoint> Spline::FirstVisibleControlPoint() const
{
    return cps_.empty() ? Ref<SplineControlPoint>() : cps_.front();
}

Ref<SplineControlPoint> Spline::LastVisibleControlPoint() const
{
    return cps_.empty() ? Ref<SplineControlPoint>() : cps_.back();
}

void Spline::Locate(float t, int32_t& segment, float& u) const
{
    const int32_t n = Segments();
    if (n == 0) {
        segment = 0;
        u = 0.0f;
        return;
    }
    // Each segment takes an equal share of t, whatever its length. With 4 segments, t = 0.6 gives
    // segment 2 and u = 0.4, while t = 1 is held in segment 3 with u = 1.
    float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
    segment = std::min(static_cast<int32_t>(std::floor(x)), n - 1);
    u = std::clamp(x - static_cast<float>(segment), 0.0f, 1.0f);
}

Vector3 Spline::SegmentPoint(int32_t segment, float u) const
{
    auto s = static_cast<size_t>(segment);
    // A segment is shaped by the outgoing handle of its start and the incoming handle of its end.
    if (IsBezier()) return Bezier::Point(points_[s], handleOut_[s], handleIn_[s + 1], points_[s + 1], u);
    return Vector3::LerpUnclamped(points_[s], points_[s + 1], u);
}

Vector3 Spline::SegmentDerivative(int32_t segment, float u) const
{
    auto s = static_cast<size_t>(segment);
    if (IsBezier()) {
        Vector3 d = Bezier::Tangent(points_[s], handleOut_[s], handleIn_[s + 1], points_[s + 1], u);
        // The derivative vanishes where a handle coincides with its point; the straight line
        // between the two points then supplies a direction.
        if (d.sqrMagnitude() > 1e-12f) return d;
    }
    return points_[s + 1] - points_[s];
}

Vector3 Spline::PointAt(float t) const
{
    if (points_.empty()) return Vector3::zero();
    if (Segments() == 0) return points_[0];
    int32_t s;
    float u;
    Locate(t, s, u);
    return SegmentPoint(s, u);
}

Vector3 Spline::TangentAt(float t) const
{
    if (Segments() == 0) return Vector3::forward();
    int32_t s;
    float u;
    Locate(t, s, u);
    return SegmentDerivative(s, u).normalized();
}

Vector3 Spline::UpAt(float t) const
{
    if (ups_.empty()) return Vector3::up();
    if (Segments() == 0) return ups_[0].normalized();
    int32_t s;
    float u;
    Locate(t, s, u);
    auto i = static_cast<size_t>(s);
    // Blended between the two points alone; the result is not made perpendicular to the tangent.
    return Vector3::LerpUnclamped(ups_[i], ups_[i + 1], u).normalized();
}

float Spline::ParamToDistance(float t) const
{
    if (table_.size() < 2) return 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    // Rows are ordered by t, so a binary search finds the first one not below it.
    auto it = std::lower_bound(table_.begin(), table_.end(), t, [](const Sample& s, float v) { return s.t < v; });
    if (it == table_.begin()) return 0.0f;
    if (it == table_.end()) return length_;
    if (it->t == t) return it->distance;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    float span = b.t - a.t;
    // Interpolates between neighbouring rows: with (0.25, 2) and (0.5, 6), t = 0.3 gives 2 + 4 *
    // 0.05 / 0.25 = 2.8.
    return span > 0.0f ? a.distance + (b.distance - a.distance) * (t - a.t) / span : b.distance;
}

float Spline::DistanceToParam(float distance) const
{
    if (table_.size() < 2) return 0.0f;
    distance = std::clamp(distance, 0.0f, length_);
    // Coinciding points produce several rows with the same distance; the search picks the first of
    // them.
    auto it = std::lower_bound(table_.begin(), table_.end(), distance,
                               [](const Sample& s, float v) { return s.distance < v; });
    if (it == table_.begin()) return 0.0f;
    if (it == table_.end()) return 1.0f;
    if (it->distance == distance) return it->t;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    float span = b.distance - a.distance;
    return span > 0.0f ? a.t + (b.t - a.t) * (distance - a.distance) / span : a.t;
}

Ref<SplineControlPoint> Spline::SegmentAt(float t) const
{
    if (cps_.empty()) return {};
    int32_t s;
    float u;
    Locate(t, s, u);
    // Returns the point that starts the segment, so t = 1 gives the last but one point when there
    // are two or more.
    return cps_[static_cast<size_t>(s)];
}

float Spline::NearestOnSegment(int32_t segment, Vector3 point) const
{
    if (!IsBezier()) {
        auto s = static_cast<size_t>(segment);
        Vector3 ab = points_[s + 1] - points_[s];
        float len2 = ab.sqrMagnitude();
        // Projects the point onto the line and limits it to the segment; a segment of no length
        // answers 0.
        return len2 > 0.0f ? std::clamp(Vector3::Dot(point - points_[s], ab) / len2, 0.0f, 1.0f) : 0.0f;
    }
    auto dist2 = [&](float u) { return (SegmentPoint(segment, u) - point).sqrMagnitude(); };
    // The distance to a curve can have several minima, so a coarse scan finds the best sample
    // before the refinement narrows in around it.
    int best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (int k = 0; k <= kBezierSamples; ++k) {
        float d = dist2(static_cast<float>(k) / kBezierSamples);
        if (d < bestD) {
            bestD = d;
            best = k;
        }
    }
    float lo = static_cast<float>(std::max(0, best - 1)) / kBezierSamples;
    float hi = static_cast<float>(std::min(kBezierSamples, best + 1)) / kBezierSamples;
    // Each round drops a third of the interval, so after 40 rounds about 1e-7 of its width is
    // left.
    for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3.0f;
        float m2 = hi - (hi - lo) / 3.0f;
        if (dist2(m1) <= dist2(m2))
            hi = m2;
        else
            lo = m1;
    }
    float u = (lo + hi) / 2.0f;
    // The refinement merely approaches the ends, so they are tested separately; a tie goes to the
    // end, which gives exactly 0 or 1.
    if (dist2(0.0f) <= dist2(u)) u = 0.0f;
    if (dist2(1.0f) <= dist2(u)) u = 1.0f;
    return u;
}

float Spline::NearestParam(Vector3 point) const
{
    Vector3 nearest;
    return NearestParam(point, nearest);
}

float Spline::NearestParam(Vector3 point, Vector3& nearest) const
{
    const int32_t n = Segments();
    if (n == 0) {
        // Both point and nearest are in the spline's local space, like the cached points.
        nearest = points_.empty() ? Vector3::zero() : points_[0];
        return 0.0f;
    }
    float best = std::numeric_limits<float>::max();
    float bestT = 0.0f;
    for (int32_t s = 0; s < n; ++s) {
        float u = NearestOnSegment(s, point);
        Vector3 p = SegmentPoint(s, u);
        float d = (p - point).sqrMagnitude();
        // The strict comparison keeps the earlier segment on a tie, for example at a shared
        // control point.
        if (d < best) {
            best = d;
            bestT = (static_cast<float>(s) + u) / static_cast<float>(n);
            nearest = p;
        }
    }
    return bestT;
}

namespace {
// The first control point strictly ahead of distance `dist` in direction `dir`, or past the end.
int32_t NextAhead(const std::vector<float>& distances, float dist, int dir, float eps)
{
    // Points within eps count as already passed, so a move does not report the point it starts on.
    // For distances 0, 4 and 10 and a start at 4, the result is 2 going forward and 0 going back.
    const auto count = static_cast<int32_t>(distances.size());
    if (dir > 0) {
        for (int32_t k = 0; k < count; ++k)
            if (distances[static_cast<size_t>(k)] > dist + eps) return k;
        return count;
    }
    for (int32_t k = count - 1; k >= 0; --k)
        if (distances[static_cast<size_t>(k)] < dist - eps) return k;
    return -1;
}
} // namespace

// Walks from control point to control point, using up the length and raising an event at each. t
// and direction are read as the start and overwritten with the result, which refers to the
// returned spline; that one differs from this one if a handler followed a connection.
Ref<Spline> Spline::MoveByLength(float& t, int& direction, float length, bool clamp)
{
    if (!initialized_) return Ref<Spline>(this);
    const SplineContext ctx = context_;
    // A negative length travels against the direction without changing which way the mover faces.
    const int sign = length < 0.0f ? -1 : 1;
    Spline* s = this;
    int dir = direction < 0 ? -1 : 1;
    float remaining = std::abs(length);
    float dist = s->ParamToDistance(t);
    int32_t next = NextAhead(s->distances_, dist, dir * sign, Tolerance(s->length_));
    int redirects = 0;

    auto makeEvent = [&](int32_t index) {
        SplineMoveEvent e;
        e.spline = Ref<Spline>(s);
        const auto count = static_cast<int32_t>(s->cps_.size());
        if (index >= 0 && index < count) e.controlPoint = s->cps_[static_cast<size_t>(index)];
        e.t = index >= 0 && index < count && count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1)
                                                       : s->DistanceToParam(dist);
        e.direction = dir;
        // This value is limited to 1 when more than the whole spline is left, so the exact
        // distance travels alongside it.
        e.delta = s->DistanceToParam(remaining);
        e.givenDelta_ = e.delta;
        e.exactRemaining_ = remaining;
        e.context = ctx;
        return e;
    };
    // Takes up what a handler did with the event; false when the move must stop.
    auto takeUp = [&](SplineMoveEvent& e, int32_t index) {
        if (!e.followed_) {
            // A handler that changed delta without following sets how far the move still goes; 0
            // ends it at this point.
            if (e.delta != e.givenDelta_) remaining = s->ParamToDistance(e.delta);
            next = index + dir * sign;
            return true;
        }
        Spline* ns = e.spline.Get();
        SplineControlPoint* cp = e.controlPoint.Get();
        // The point's distance and index come from its spline's refresh, so both are usable only
        // if that spline is initialised and holds the point.
        if (!ns || !cp || !ns->initialized_ || cp->spline_.Get() != ns) {
            Debug::LogError("Spline move followed a control point of no initialised spline; stopped", s);
            return false;
        }
        // Stops handlers that send the move back and forth without using up any length.
        if (++redirects > kMaxRedirects) {
            Debug::LogError("Spline move redirected more than " + std::to_string(kMaxRedirects) + " times; stopped", s);
            return false;
        }
        s = ns;
        dir = e.direction < 0 ? -1 : 1;
        dist = cp->distance_;
        remaining = e.delta == e.givenDelta_ ? e.exactRemaining_ : s->ParamToDistance(e.delta);
        // Begins beyond the point just joined, so it is not reported again.
        next = cp->index_ + dir * sign;
        return true;
    };

    for (;;) {
        const int eff = dir * sign;
        const float eps = Tolerance(s->length_);
        // Fetched anew in every round because s may now be another spline.
        const std::vector<float>& distances = s->distances_;
        const auto count = static_cast<int32_t>(distances.size());
        if (next >= 0 && next < count) {
            float gap = std::abs(distances[static_cast<size_t>(next)] - dist);
            if (gap <= remaining + eps) {
                // The gap may exceed the remaining length by up to eps, which must not turn it
                // negative.
                remaining = std::max(0.0f, remaining - gap);
                dist = distances[static_cast<size_t>(next)];
                int32_t index = next;
                SplineMoveEvent e = makeEvent(index);
                s->ControlPointReached.Raise(e);
                if (!takeUp(e, index)) break;
                continue;
            }
        }
        // No further point is within reach, so the rest ends inside a segment. With points at 0, 4
        // and 10, a move of 5 from 3 reports the point at 4 and stops at 8.
        float target = dist + static_cast<float>(eff) * remaining;
        if (target >= -eps && target <= s->length_ + eps) {
            dist = std::clamp(target, 0.0f, s->length_);
            break;
        }
        // Reached when length is left over at an end. A move that stops exactly there reports the
        // control point but not the end.
        const float end = eff > 0 ? s->length_ : 0.0f;
        remaining = std::max(0.0f, remaining - std::abs(end - dist));
        dist = end;
        const int32_t endIndex = eff > 0 ? count - 1 : 0;
        SplineMoveEvent e = makeEvent(endIndex);
        s->EndReached.Raise(e);
        if (e.followed_) {
            if (!takeUp(e, endIndex)) break;
            continue;
        }
        // With fewer than two points there is no opposite end to wrap to.
        if (clamp || count < 2) break;
        if (++redirects > kMaxRedirects) break;
        if (e.delta != e.givenDelta_) remaining = s->ParamToDistance(e.delta);
        // Wraps as on a closed loop: on a length of 10, a move of 5 from 8 ends at 3. The search
        // resumes one point further in, so the point at the opposite end is not reported.
        dist = eff > 0 ? 0.0f : s->length_;
        next = eff > 0 ? 1 : count - 2;
    }
    t = s->DistanceToParam(dist);
    // Stores the facing direction, not the direction of travel, so a negative length leaves it
    // alone.
    direction = dir;
    return Ref<Spline>(s);
}

// ---- SplineControlPoint ----

Ref<Spline> SplineControlPoint::spline() const
{
    // Looks the spline up through the parent, so it works before a refresh, whereas the cached
    // link is set by one.
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<Spline>() : Ref<Spline>();
}

float SplineControlPoint::param() const
{
    Spline* s = spline_.Get();
    if (!s || s->ControlPointCount() < 2) return 0.0f;
    return static_cast<float>(index_) / static_cast<float>(s->ControlPointCount() - 1);
}

void SplineControlPoint::SetHandles(Vector3 in, Vector3 out)
{
    autoHandles_ = false;
    handleIn_ = in;
    handleOut_ = out;
    if (Spline* s = spline_.Get()) s->dirty_ = true;
}

std::shared_ptr<SplineConnection> SplineControlPoint::ConnectTo(SplineControlPoint& other, ConnectionHeading heading,
                                                                bool syncPosition, bool syncRotation)
{
    if (&other == this) return connection_;
    // Reuses this point's connection, or else the other's. If both have one, the other point
    // leaves its own, since a point belongs to a single connection.
    std::shared_ptr<SplineConnection> c = connection_ ? connection_ : other.connection_;
    if (!c) c = SplineConnection::Create(syncPosition, syncRotation);
    c->syncPosition_ = syncPosition;
    c->syncRotation_ = syncRotation;
    std::vector<SplineControlPoint*> join;
    // This point is listed first, so in a new connection it sets the pose and the other point
    // moves to it.
    if (connection_ != c) join.push_back(this);
    if (other.connection_ != c) join.push_back(&other);
    c->AddControlPoints(join);
    // The link is one-way; the other point's own follow-up is left as it was.
    SetFollowUp(other, heading);
    return c;
}

void SplineControlPoint::Disconnect()
{
    // The local copy keeps the connection alive while the points let go of it.
    if (auto c = connection_) {
        for (auto& other : c->OtherControlPoints(*this))
            if (other->followUp_.Get() == this) other->ClearFollowUp();
        c->RemoveControlPoint(*this);
    }
    ClearFollowUp();
}

void SplineControlPoint::SetFollowUp(SplineControlPoint& target, ConnectionHeading heading)
{
    followUp_ = Ref<SplineControlPoint>(&target);
    followUpHeading_ = heading;
}

void SplineControlPoint::ClearFollowUp()
{
    followUp_ = {};
    followUpHeading_ = ConnectionHeading::Auto;
}

// ---- SplineConnection ----

std::shared_ptr<SplineConnection> SplineConnection::Create(bool syncPosition, bool syncRotation)
{
    auto c = std::make_shared<SplineConnection>();
    c->syncPosition_ = syncPosition;
    c->syncRotation_ = syncRotation;
    auto& reg = SplineRegistry::Get();
    reg.Hook();
    reg.connections.push_back(c);
    return c;
}

std::vector<Ref<SplineControlPoint>> SplineConnection::ControlPoints() const
{
    std::vector<Ref<SplineControlPoint>> out;
    for (const auto& p : points_)
        if (p) out.push_back(p);
    return out;
}

std::vector<Ref<SplineControlPoint>> SplineConnection::OtherControlPoints(const SplineControlPoint& source) const
{
    std::vector<Ref<SplineControlPoint>> out;
    for (const auto& p : points_)
        if (p && p.Get() != &source) out.push_back(p);
    return out;
}

size_t SplineConnection::OtherControlPointCount(const SplineControlPoint& source) const
{
    size_t n = 0;
    for (const auto& p : points_)
        if (p && p.Get() != &source) ++n;
    return n;
}

Ref<SplineControlPoint> SplineConnection::FirstOtherControlPoint(const SplineControlPoint& source) const
{
    return FindOtherControlPoint(source, [](const Ref<SplineControlPoint>&) { return true; });
}

void SplineConnection::AddControlPoints(const std::vector<SplineControlPoint*>& points)
{
    // Needs an object owned by a shared pointer, which Create provides.
    auto self = shared_from_this();
    std::vector<SplineControlPoint*> added;
    for (SplineControlPoint* p : points) {
        if (!p || p->connection_ == self) continue;
        if (p->connection_) p->connection_->RemoveControlPoint(*p);
        points_.emplace_back(p);
        p->connection_ = self;
        added.push_back(p);
    }
    auto live = ControlPoints();
    if (live.empty()) return;
    const SplineControlPoint& first = *live.front();
    // The longest-standing live point is the source, so newcomers move to it and existing members
    // keep their place.
    if (std::any_of(added.begin(), added.end(), [&](SplineControlPoint* p) { return p != &first; })) Synchronize(first);
    syncedPosition_ = first.transform().position();
    syncedRotation_ = first.transform().rotation();
}

void SplineConnection::RemoveControlPoint(SplineControlPoint& point)
{
    // Holds a reference to itself, because resetting the points' pointers below could otherwise
    // destroy the object in mid-call.
    auto self = shared_from_this();
    std::erase_if(points_, [&](const Ref<SplineControlPoint>& p) { return !p || p.Get() == &point; });
    if (point.connection_ == self) point.connection_.reset();
    // A connection of one point joins nothing, so the last member is released too.
    if (points_.size() <= 1) {
        for (auto& p : points_)
            if (p) p->connection_.reset();
        points_.clear();
    }
}

void SplineConnection::Synchronize(const SplineControlPoint& source)
{
    Vector3 pos = source.transform().position();
    Quaternion rot = source.transform().rotation();
    for (auto& p : OtherControlPoints(source)) {
        Transform& t = p->transform();
        bool changed = false;
        // Writing only real differences keeps splines whose points are already in place from being
        // rebuilt.
        if (syncPosition_ && Moved(t.position(), pos)) {
            t.SetPosition(pos);
            changed = true;
        }
        if (syncRotation_ && Turned(t.rotation(), rot)) {
            t.SetRotation(rot);
            changed = true;
        }
        // Set directly so that the spline is rebuilt even when it does not check its transforms.
        if (changed)
            if (Spline* s = p->spline_.Get()) s->dirty_ = true;
    }
    // The new pose becomes the reference, so the next check does not take this move for another
    // one.
    syncedPosition_ = pos;
    syncedRotation_ = rot;
}

void SplineConnection::SyncMoved()
{
    if (!syncPosition_ && !syncRotation_) return;
    // The first point found away from the stored pose becomes the source. If several moved in the
    // same frame, the others are brought to its pose.
    for (auto& p : ControlPoints()) {
        const Transform& t = p->transform();
        if ((syncPosition_ && Moved(t.position(), syncedPosition_)) ||
            (syncRotation_ && Turned(t.rotation(), syncedRotation_))) {
            Synchronize(*p);
            return;
        }
    }
}

} // namespace Engine
