/*
 * Treats the road as lane splines linked end to end through control point connections, and joins,
 * cuts, searches and measures along that chain. A lane knows the splines to its left and right,
 * and Lane::Of leads from such a spline to its lane, so the outermost lanes are two hops from the
 * centre. The walking functions step from a spline's end point to another point on the same
 * connection, so they find only what was joined before. Missing lanes and splines are passed along
 * as empty refs. Nothing is stored here between calls; the links live in the control points.
 */
#include "level/road/SplineHelper.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "level/road/Chunk.h"
#include "level/road/Lane.h"
#include "level/road/LaneLocomotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Engine::Ref;
using Engine::Spline;
using Engine::SplineControlPoint;
using Engine::Vector3;

namespace {
using SplineRef = SplineHelper::SplineRef;

// The spline searches here work in the spline's own space, so a world position has to pass through
// this before NearestParam sees it.
Vector3 ToLocal(const Spline& spline, Vector3 position)
{
    return spline.transform().InverseTransformPoint(position);
}

// The spline of the first other control point on the connection of `cp`; none without one.
SplineRef ConnectedSpline(const Ref<SplineControlPoint>& cp)
{
    if (!cp || !cp->connection()) return {};
    const Ref<SplineControlPoint> other = cp->connection()->FirstOtherControlPoint(*cp);
    return other ? other->spline() : SplineRef();
}

// An empty lane gives an empty spline, which ConnectSpline and DisconnectSpline skip, so a chunk
// that lacks a side lane needs no special case in the callers.
SplineRef LeftOf(const Ref<Lane>& lane)
{
    return lane ? lane->leftSpline : SplineRef();
}

SplineRef RightOf(const Ref<Lane>& lane)
{
    return lane ? lane->rightSpline : SplineRef();
}

SplineRef OwnOf(const Ref<Lane>& lane)
{
    return lane ? lane->spline() : SplineRef();
}
} // namespace

// ---- joining and cutting ----

void SplineHelper::ConnectChunk(const Chunk& first, const Chunk& next, ConnectChunkIndex index)
{
    // The join starts from the last lane piece of the first chunk, because a chunk with extra
    // lanes does not end at its centre lane.
    ConnectLane(SearchLastLane(first), next.centerLane, index);
}

void SplineHelper::ConnectLane(const Ref<Lane>& first, const Ref<Lane>& next, ConnectChunkIndex index)
{
    switch (index) {
    case ConnectChunkIndex::Left2:
        // Two hops: the left spline of the centre lane leads to the neighbouring lane, and that
        // lane's left spline is the outermost one. Right2 mirrors this.
        ConnectSpline(LeftOf(Lane::Of(LeftOf(first))), LeftOf(Lane::Of(LeftOf(next))));
        break;
    case ConnectChunkIndex::Left:
        ConnectSpline(LeftOf(first), LeftOf(next));
        break;
    case ConnectChunkIndex::Center:
        ConnectSpline(OwnOf(first), OwnOf(next));
        break;
    case ConnectChunkIndex::Right:
        ConnectSpline(RightOf(first), RightOf(next));
        break;
    case ConnectChunkIndex::Right2:
        ConnectSpline(RightOf(Lane::Of(RightOf(first))), RightOf(Lane::Of(RightOf(next))));
        break;
    }
}

void SplineHelper::ConnectAllLanes(const Ref<Lane>& first, const Ref<Lane>& next)
{
    for (const auto index : {ConnectChunkIndex::Left2, ConnectChunkIndex::Left, ConnectChunkIndex::Center,
                             ConnectChunkIndex::Right, ConnectChunkIndex::Right2})
        ConnectLane(first, next, index);
}

void SplineHelper::ConnectSpline(const SplineRef& first, const SplineRef& next)
{
    // A lane present in only one of the two chunks is left with an open end.
    if (!first || !next) return;
    Ref<SplineControlPoint> last = first->LastVisibleControlPoint();
    Ref<SplineControlPoint> start = next->FirstVisibleControlPoint();
    if (!last || !start) return;
    last->ConnectTo(*start, Engine::ConnectionHeading::Auto, true, true);
    // The connection is made with an automatic heading, which can leave a follow-up point on both
    // ends. Only Bezier splines keep it; each end is judged by its own spline, so a mixed pair is
    // handled correctly.
    if (!first->IsBezier()) last->ClearFollowUp();
    if (!next->IsBezier()) start->ClearFollowUp();
}

void SplineHelper::ConnectControlPointsPeer(SplineControlPoint& firstNode, SplineControlPoint& nextNode)
{
    // The connection is extended here and not created, so nextNode must have been joined earlier.
    // Without that, an error is logged and firstNode stays as it was.
    if (!nextNode.connection()) {
        Engine::Debug::LogError("The CP after bumper not connect yet");
        return;
    }
    nextNode.connection()->AddControlPoints({&firstNode});
    firstNode.ClearFollowUp();
}

void SplineHelper::DisconnectChunk(const Chunk& current)
{
    // Only the outer ends of the chunk are cut: the start of its centre lane and the end of its
    // last piece. Joins between the pieces inside the chunk remain.
    DisconnectLane(current.centerLane, SearchLastLane(current));
}

void SplineHelper::DisconnectLane(const Ref<Lane>& first, const Ref<Lane>& last)
{
    DisconnectSpline(OwnOf(first), OwnOf(last));
    DisconnectSpline(LeftOf(first), LeftOf(last));
    DisconnectSpline(RightOf(first), RightOf(last));
    DisconnectSpline(LeftOf(Lane::Of(LeftOf(first))), LeftOf(Lane::Of(LeftOf(last))));
    DisconnectSpline(RightOf(Lane::Of(RightOf(first))), RightOf(Lane::Of(RightOf(last))));
}

void SplineHelper::DisconnectSpline(const SplineRef& firstSpline, const SplineRef& lastSpline)
{
    // Both splines are needed; if one is missing, neither end is cut. For a chunk of a single
    // piece both arguments are the same spline, which then loses its links at both ends.
    if (!firstSpline || !lastSpline) return;
    if (auto cp = lastSpline->LastVisibleControlPoint()) cp->Disconnect();
    if (auto cp = firstSpline->FirstVisibleControlPoint()) cp->Disconnect();
}

// ---- following connections ----

Ref<SplineControlPoint> SplineHelper::GetConnectedCP(const std::shared_ptr<Engine::SplineConnection>& connection,
                                                     const Ref<SplineControlPoint>& source, int32_t direction)
{
    if (!connection || !source) {
        Engine::Debug::LogError("Invalid Arguments GetConnectedCP()");
        return {};
    }
    const size_t others = connection->OtherControlPointCount(*source);
    if (others == 0) {
        Engine::Debug::LogError("Connection Error");
        return {};
    }
    // With a single other point there is nothing to choose, so the direction is ignored, whatever
    // its value.
    if (others == 1) return connection->FirstOtherControlPoint(*source);
    if (direction == 1 || direction == -1) {
        const Ref<SplineControlPoint> found =
            connection->FindOtherControlPoint(*source, [direction](const Ref<SplineControlPoint>& cp) {
                // At a fork, travel in direction 1 enters a spline at its first visible point and
                // travel in direction -1 at its last, so a candidate must be that end of its own
                // spline. Any other direction falls through to the error below.
                Ref<Spline> s = cp->spline();
                return s && (direction == 1 ? s->FirstVisibleControlPoint() : s->LastVisibleControlPoint()) == cp;
            });
        if (found) return found;
    }
    Engine::Debug::LogError("Get Next Spline by connection failed");
    return {};
}

SplineRef SplineHelper::GetNextSpline(const SplineRef& spline)
{
    // Where a connection holds several other points, this takes the first one and does not weigh
    // directions as GetConnectedCP does.
    return spline ? ConnectedSpline(spline->LastVisibleControlPoint()) : SplineRef();
}

SplineRef SplineHelper::GetPreviousSpline(const SplineRef& spline)
{
    return spline ? ConnectedSpline(spline->FirstVisibleControlPoint()) : SplineRef();
}

// ---- nearest splines ----

SplineRef SplineHelper::GetNeanestSpline(Vector3 position, const SplineRef& from, const std::vector<SplineRef>& splines,
                                         int32_t& splineIndex, float& totalDistance)
{
    totalDistance = 0.0f;
    splineIndex = 0;
    // Whether the position lies near the spline (and not past its end); t is its parameter there.
    auto accepts = [&](const Spline& s, float& t) {
        const Vector3 local = ToLocal(s, position);
        t = s.NearestParam(local);
        // The limit is 200 units, compared as a square (200 * 200 = 40000) to avoid a root. A
        // position beyond the end also projects to parameter 1, so that value is refused and the
        // next spline gets its turn. Parameter 0 is accepted.
        return (s.PointAt(t) - local).sqrMagnitude() < 40000.0f && !Engine::Mathf::Approximately(t, 1.0f);
    };
    float t = 0.0f;
    SplineRef last;
    if (from) {
        if (accepts(*from, t)) {
            totalDistance += from->ParamToDistance(t);
            return from;
        }
        // A spline that is passed over counts with its full length. With `from` 30 long, a first
        // entry 40 long and a hit 5 into the second entry, totalDistance is 30 + 40 + 5 = 75 and
        // splineIndex is 2.
        totalDistance += from->Length();
    }
    for (const SplineRef& s : splines) {
        // Counted before the empty check, so an empty entry still moves the index but adds no
        // length. The index is therefore one more than the list position, and 0 means the hit was
        // on `from`.
        ++splineIndex;
        last = s;
        if (!s) continue;
        if (accepts(*s, t)) {
            totalDistance += s->ParamToDistance(t);
            return s;
        }
        totalDistance += s->Length();
    }
    Engine::Debug::LogError("Can't find valid spline");
    // Without a hit the caller gets the last list entry, which may be empty, and totalDistance
    // holds the length of the whole chain.
    return last;
}

SplineRef SplineHelper::FindClosestSpline(Vector3 position, const std::vector<SplineRef>& splines)
{
    SplineRef best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const SplineRef& s : splines) {
        if (!s) continue;
        Vector3 nearest;
        s->NearestParam(ToLocal(*s, position), nearest);
        // The nearest point is brought back to world space before comparing, since each spline
        // measures in its own space. On a tie the earlier spline wins, and a list without usable
        // splines gives an empty ref.
        const float d = (s->transform().TransformPoint(nearest) - position).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

void SplineHelper::GetAllLaneSplineInChunk(const Chunk& chunk, std::vector<SplineRef>& list)
{
    // Neighbouring lanes can refer to the same spline, so it is added only once. The list is not
    // cleared first: entries the caller already put in are kept and also count as duplicates.
    auto add = [&list](const SplineRef& s) {
        if (s && std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
    };
    for (const Ref<Lane>& lane : chunk.GetComponentsInChildren<Lane>(false)) {
        add(lane->leftSpline);
        add(lane->rightSpline);
        add(lane->spline());
    }
}

SplineRef SplineHelper::GetCenterSpline(const Lane& lane)
{
    // A lane at the road's edge has a neighbour on one side only, and that neighbour's spline is
    // returned in place of its own.
    if (!lane.leftSpline) return lane.rightSpline;
    if (!lane.rightSpline) return lane.leftSpline;
    return lane.spline();
}

Ref<Lane> SplineHelper::SearchLastLane(const Chunk& chunk)
{
    return chunk.extraLanes.empty() ? chunk.centerLane : chunk.extraLanes.back();
}

// ---- road distances ----

float SplineHelper::GetTFByPosition(Vector3 position, const Spline& spline)
{
    return spline.NearestParam(ToLocal(spline, position));
}

float SplineHelper::GetDistanceByPosition(Vector3 position, const Spline& spline)
{
    return spline.ParamToDistance(GetTFByPosition(position, spline));
}

SplineRef SplineHelper::SearchSplineLoop(const SplineRef& startSpline, Vector3 position, int32_t direction,
                                         int32_t maxLoopCount)
{
    // Any direction other than 1 searches backwards, towards parameter 0.
    const float end = direction == 1 ? 1.0f : 0.0f;
    SplineRef s = startSpline;
    for (int32_t i = 0; i < maxLoopCount && s; ++i) {
        // A nearest parameter within 0.001 of the end means the position lies at or past it, so
        // the search moves on to the connected spline. Anything else settles on this one. Once
        // maxLoopCount steps are used up, the spline reached last is returned untested.
        if (std::abs(GetTFByPosition(position, *s) - end) >= 0.001f) break;
        Ref<SplineControlPoint> cp = direction == 1 ? s->LastVisibleControlPoint() : s->FirstVisibleControlPoint();
        if (!cp || !cp->connection()) {
            Engine::Debug::LogError("Search Spline Fail!");
            return {};
        }
        s = ConnectedSpline(cp);
    }
    return s;
}

float SplineHelper::CalculateLevelLength(float& distanceDiff, const SplineRef& startSpline,
                                         const SplineRef& targetSpline, Vector3 startPosition, Vector3 targetPosition)
{
    distanceDiff = 0.0f;
    if (!startSpline || !targetSpline) return 0.0f;
    distanceDiff = GetDistanceByPosition(startPosition, *startSpline);
    // The length counts from the beginning of startSpline, and distanceDiff holds the part before
    // startPosition. With a start 20 into a spline of 100, one spline of 50 between and a target
    // 10 into its own, the result is 100 + 50 + 10 = 160 and distanceDiff is 20, so the road
    // between them is 140.
    float result = startSpline->Length();
    SplineRef s = GetNextSpline(startSpline);
    // The step limit also ends the walk when the splines form a ring.
    for (int32_t i = 0; s && s != targetSpline && i < kMaxChainLength; ++i) {
        result += s->Length();
        s = GetNextSpline(s);
    }
    // If the chain ends or the limit is hit before the target, only the splines walked so far are
    // counted.
    if (s && s == targetSpline) result += GetDistanceByPosition(targetPosition, *targetSpline);
    return result;
}

float SplineHelper::CalculateLengthPrevious(const SplineRef& startSpline, const SplineRef& targetSpline,
                                            Vector3 startPosition, Vector3 targetPosition)
{
    if (!startSpline || !targetSpline) return 0.0f;
    float result = GetDistanceByPosition(startPosition, *startSpline);
    SplineRef s = GetPreviousSpline(startSpline);
    for (int32_t i = 0; s && s != targetSpline && i < kMaxChainLength; ++i) {
        result += s->Length();
        s = GetPreviousSpline(s);
    }
    // Walking backwards, the target is entered from its end, so only the part after targetPosition
    // counts. A start 20 in, one spline of 50 between and a target at 90 of 100 give 20 + 50 + 10
    // = 80.
    if (s && s == targetSpline) result += targetSpline->Length() - GetDistanceByPosition(targetPosition, *targetSpline);
    return result;
}

float SplineHelper::DistanceBetweenTarget(const LaneLocomotion& enemy, const LaneLocomotion& player)
{
    const SplineRef& enemySpline = enemy.CurrentSpline();
    const SplineRef& playerSpline = player.CurrentSpline();
    if (enemySpline && playerSpline) {
        const float enemyDistance = enemySpline->ParamToDistance(enemy.CurrentTF());
        const float playerDistance = playerSpline->ParamToDistance(player.CurrentTF());
        // This is negative when the enemy is behind the player. On the next spline the remainder
        // of the player's spline is added: player at 80 of 100 and enemy at 10 give 10 + 20 = 30.
        if (enemySpline == playerSpline) return enemyDistance - playerDistance;
        if (GetNextSpline(playerSpline) == enemySpline)
            return enemyDistance + (playerSpline->Length() - playerDistance);
    }
    Vector3 d = enemy.WorldPosition() - player.WorldPosition();
    // Height is dropped, so a jump or slope does not change the distance.
    d.y = 0.0f;
    return d.magnitude();
}
