#pragma once
// SplineHelper: road geometry over lane splines: joining and cutting the lane splines of
// consecutive chunks, finding the spline nearest to a point with the distance along the chained
// splines, and road-distance queries.
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Spline.h"

#include <cstdint>
#include <memory>
#include <vector>

class Chunk;
class Lane;
class LaneLocomotion;

class SplineHelper {
public:
    // Which of the five lanes a join concerns.
    enum class ConnectChunkIndex : int32_t { Left2 = 0, Left = 1, Center = 2, Right = 3, Right2 = 4 };

    using SplineRef = Engine::Ref<Engine::Spline>;
    using ControlPointRef = Engine::Ref<Engine::SplineControlPoint>;

    // Joins the last centre piece of `first` to the centre lane of `next`, for one of the lanes.
    static void ConnectChunk(const Chunk& first, const Chunk& next, ConnectChunkIndex index);
    static void ConnectLane(const Engine::Ref<Lane>& first, const Engine::Ref<Lane>& next, ConnectChunkIndex index);
    // ConnectLane for each of the five lanes.
    static void ConnectAllLanes(const Engine::Ref<Lane>& first, const Engine::Ref<Lane>& next);
    // Joins the last control point of `first` to the first control point of `next`.
    static void ConnectSpline(const SplineRef& first, const SplineRef& next);
    // Adds `firstNode` to the connection that `nextNode` is already in.
    static void ConnectControlPointsPeer(Engine::SplineControlPoint& firstNode, Engine::SplineControlPoint& nextNode);
    static void DisconnectChunk(const Chunk& current);
    static void DisconnectLane(const Engine::Ref<Lane>& first, const Engine::Ref<Lane>& last);
    // Cuts the last control point of `lastSpline` and the first control point of `firstSpline`
    // from their connections.
    static void DisconnectSpline(const SplineRef& firstSpline, const SplineRef& lastSpline);

    // The control point of the connection that a move from `source` follows.
    static ControlPointRef GetConnectedCP(const std::shared_ptr<Engine::SplineConnection>& connection,
                                          const ControlPointRef& source, int32_t direction);
    static SplineRef GetNextSpline(const SplineRef& spline);
    static SplineRef GetPreviousSpline(const SplineRef& spline);

    // The first spline of the chain `from`, then `splines`, that has the position near it;
    // splineIndex counts the splines of `splines` examined and totalDistance is the distance along
    // the chain to the position.
    static SplineRef GetNeanestSpline(Engine::Vector3 position, const SplineRef& from,
                                      const std::vector<SplineRef>& splines, int32_t& splineIndex,
                                      float& totalDistance);
    static SplineRef FindClosestSpline(Engine::Vector3 position, const std::vector<SplineRef>& splines);
    static void GetAllLaneSplineInChunk(const Chunk& chunk, std::vector<SplineRef>& list);
    static SplineRef GetCenterSpline(const Lane& lane);
    static Engine::Ref<Lane> SearchLastLane(const Chunk& chunk);
    static float GetTFByPosition(Engine::Vector3 position, const Engine::Spline& spline);
    static float GetDistanceByPosition(Engine::Vector3 position, const Engine::Spline& spline);
    static SplineRef SearchSplineLoop(const SplineRef& startSpline, Engine::Vector3 position, int32_t direction,
                                      int32_t maxLoopCount);
    static float CalculateLevelLength(float& distanceDiff, const SplineRef& startSpline, const SplineRef& targetSpline,
                                      Engine::Vector3 startPosition, Engine::Vector3 targetPosition);
    static float CalculateLengthPrevious(const SplineRef& startSpline, const SplineRef& targetSpline,
                                         Engine::Vector3 startPosition, Engine::Vector3 targetPosition);
    // Road distance from the player to the enemy: along the splines when the enemy is on the
    // player's spline or the next one, else straight in the ground plane.
    static float DistanceBetweenTarget(const LaneLocomotion& enemy, const LaneLocomotion& player);

    // At most this many splines are walked by the length queries.
    static constexpr int32_t kMaxChainLength = 50;
};
