/*
 * Steers a car sideways by searching small occupancy grids of the road ahead. Control alternates
 * between two frame steps: LateUpdate clears, fills and searches the grids, and the next Update
 * reads those results, so a decision rests on the road as it stood at the end of the previous
 * frame. Update eases the car toward steeringTarget first, then may pick a new target lane, then
 * applies the distance to the player car and writes x. New lane changes need currentLane and
 * targetLane to agree, which makes that pair the state shared by nearly all steering methods. The
 * template manager runs on its own timer and supplies a target x when the Template coverage asks
 * for one.
 */
#include "level/enemies/AiNavBrain.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/Type.h"
#include "level/carvisual/CarVisualDynamicController.h"
#include "level/flow/LevelController.h"
#include "level/player/PlayerController.h"
#include "level/road/RoadHelper.h"

#include <algorithm>
#include <cmath>

ZANDREL_REFLECT_INTERFACE(IAiNavBrainControItem) {}

ZANDREL_REFLECT_STRUCT(RoadCoverageConfig)
{
    setting("roadCoverageConfigEnum", &RoadCoverageConfig::roadCoverageConfigEnum);
    setting("coverageConfigs", &RoadCoverageConfig::coverageConfigs);
}

ZANDREL_REFLECT(AiNavBrain, Engine::MonoBehaviour)
{
    setting("avoidItemTypes", &AiNavBrain::avoidItemTypes);
    setting("steeringSmoother", &AiNavBrain::steeringSmoother);
    setting("center3LanesOnly", &AiNavBrain::center3LanesOnly);
    setting("m_buzziness", &AiNavBrain::m_buzziness);
    setting("steeringDelta", &AiNavBrain::steeringDelta);
    setting("steeringBlockerDelta", &AiNavBrain::steeringBlockerDelta);
    setting("leftmostLane", &AiNavBrain::leftmostLane);
    setting("rightmostLane", &AiNavBrain::rightmostLane);
    setting("maxCellLookAhead", &AiNavBrain::maxCellLookAhead);
    setting("roadCoverageConfigs", &AiNavBrain::roadCoverageConfigs);
    setting("forceToLane", &AiNavBrain::forceToLane);
    prop("curRoadCoverageConfigEnum", &AiNavBrain::curRoadCoverageConfigEnum);
    prop("curRoadCoverage", &AiNavBrain::curRoadCoverage);
}

ZANDREL_REFLECT(AiNavTemplateManager, Engine::MonoBehaviour)
{
    setting("useBossTemplate", &AiNavTemplateManager::useBossTemplate);
    prop("roadID", &AiNavTemplateManager::roadID);
}

namespace {

constexpr float Feet = RoadHelper::FeetToMeters;
// The sideways room a car keeps from the player car, and the distance along the road inside which
// it does, metres.
constexpr float PlayerSpace = 2.0f;

// The clamp on t keeps a steeringSmoother above 1 from overshooting: it acts like 1, a jump
// straight to b.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The centre of a lane in metres. Lanes are 10 road feet apart with lane 2 on x = 0, so lane 0
// lies at -20 feet and lane 4 at +20 feet.
float LaneX(int32_t lane)
{
    return static_cast<float>(lane * 10 - 20) * Feet;
}

// A random integer in 0..99.
int32_t Percent()
{
    return Engine::Random::Range(0, 100);
}

// Null without a player car, so callers must check. The raw pointer is also compared with the
// navigating car's own object to keep a car from avoiding itself.
Engine::GameObject* PlayerObject()
{
    const auto player = PlayerController::Find();
    return player ? &player->gameObject() : nullptr;
}

} // namespace

// ---- AiNavNode ----

void AiNavNode::init(AiNavGrid* grid, int32_t x, int32_t z)
{
    m_grid = grid;
    m_x = x;
    m_z = z;
    m_blocked = false;
    m_blockerObj = {};
    m_topNode = m_leftNode = m_rightNode = m_bottomNode = nullptr;
    m_topOpen = m_leftOpen = m_rightOpen = m_bottomOpen = false;
    if (grid->LeftmostLane() < x) {
        m_leftNode = grid->getNode(x - 1, z);
        m_leftOpen = true;
    }
    if (x < grid->RightmostLane()) {
        m_rightNode = grid->getNode(x + 1, z);
        m_rightOpen = true;
    }
    if (z > 0) {
        m_bottomNode = grid->getNode(x, z - 1);
        m_bottomOpen = true;
    }
    if (z < AiNavGrid::AiNavGridZSize - 1) {
        m_topNode = grid->getNode(x, z + 1);
        m_topOpen = true;
    }
}

// Tries straight ahead first and sideways only when that fails, and never goes back down a row. A
// node stays on the path stack only while the way through it may still succeed; a dead end pops it
// again. A complete failure therefore leaves the path empty, while a way from row 0 to row 9 holds
// at least 10 nodes.
bool AiNavNode::traverse(AiNavSide fromSide)
{
    // Checked before the push, so a blocked start cell gives an empty path.
    if (m_blocked) return false;
    m_grid->pushPathNode(this);
    if (m_z >= AiNavGrid::AiNavGridZSize - 1) return true;
    // Closing the side it came from stops two neighbours from entering each other without end. The
    // link stays closed until the next init, so a grid has to be reset before it is searched
    // again.
    if (fromSide == AiNavSide::NavRight) m_rightOpen = false;
    if (fromSide == AiNavSide::NavLeft) m_leftOpen = false;
    if (m_topOpen && m_topNode && m_topNode->traverse(AiNavSide::NavBottom)) return true;

    // The coverage only decides which side is tried first; the other side is still tried if that
    // one fails. Random goes left first for 0 to 49, half of the draws. Coverages without a case
    // of their own, such as FavorLeft and Fixable, try left first.
    bool leftFirst = true;
    switch (m_grid->AiRoadCoverage()) {
    case RoadCoverage::TrackPlayer: leftFirst = m_grid->PlayerLane() < m_x; break;
    case RoadCoverage::Random: leftFirst = Percent() <= 49; break;
    case RoadCoverage::FavorRight: leftFirst = false; break;
    default: leftFirst = true; break;
    }
    const auto goLeft = [this] { return m_leftOpen && m_leftNode && m_leftNode->traverse(AiNavSide::NavRight); };
    const auto goRight = [this] { return m_rightOpen && m_rightNode && m_rightNode->traverse(AiNavSide::NavLeft); };
    if (leftFirst ? (goLeft() || goRight()) : (goRight() || goLeft())) return true;
    m_grid->popPathNode();
    return false;
}

// ---- AiNavGrid ----

AiNavGrid::AiNavGrid()
{
    init(0, AiNavGridXSize - 1);
}

// Leaves the coverage as it was, so refilling the grids each frame does not lose what
// UpdateRoadCoverageFavoring set.
void AiNavGrid::init(int32_t leftmost, int32_t rightmost)
{
    m_startNode = nullptr;
    m_numNodesInPath = 0;
    m_leftmostLane = leftmost;
    m_rightmostLane = rightmost;
    for (int32_t x = 0; x < AiNavGridXSize; ++x)
        for (int32_t z = 0; z < AiNavGridZSize; ++z) m_grid[x][z].init(this, x, z);
}

AiNavNode* AiNavGrid::getNode(int32_t x, int32_t z)
{
    if (x < 0 || x >= AiNavGridXSize || z < 0 || z >= AiNavGridZSize) return nullptr;
    return &m_grid[x][z];
}

const AiNavNode* AiNavGrid::getNode(int32_t x, int32_t z) const
{
    return const_cast<AiNavGrid*>(this)->getNode(x, z);
}

void AiNavGrid::populateGrid(Engine::GameObject* smartAi, int32_t targetLane, AvoidItemType avoidTypes,
                             bool leftGrid, bool rightGrid)
{
    m_smartAi = smartAi;
    m_startNode = nullptr;
    // The side grids answer what would happen from the neighbouring lane. Where there is no such
    // lane the start node stays null and findPath leaves an empty path.
    if (leftGrid) {
        if (targetLane > 0) m_startNode = getNode(targetLane - 1, 0);
    } else if (rightGrid) {
        if (targetLane < AiNavGridXSize - 1) m_startNode = getNode(targetLane + 1, 0);
    } else {
        m_startNode = getNode(targetLane, 0);
    }
    // The car's own distance in whole road feet is row 0's origin, so it must be set before any
    // object is added.
    m_zStart = smartAi ? static_cast<int32_t>(smartAi->transform().position().z / Feet) : 0;

    if (const auto manager = FodderSpawnerManager::Find()) {
        for (const auto& item : manager->spawnObjects) {
            if (!item) continue;
            // The avoid types are bit flags: one shared bit is enough for the item to count.
            if ((static_cast<int32_t>(item->AvoidObjType()) & static_cast<int32_t>(avoidTypes)) == 0) continue;
            const auto object = item->AvoidObject();
            // The car may itself be in the list of spawned objects; without this test it would
            // block its own cell.
            if (!object || object.Get() == smartAi) continue;
            const AvoidZRange range = item->AvoidZOffsetRange();
            // Both ends are included: a range of -1 to 1 blocks the object's row and the rows
            // before and after it.
            if (range.useZOffset) {
                for (int32_t offset = range.minValue; offset <= range.maxValue; ++offset)
                    addEvalInteractive(*object, offset);
            } else {
                addEvalInteractive(*object, 0);
            }
        }
    }
    Engine::GameObject* player = PlayerObject();
    // The search reads this lane for TrackPlayer, so filling has to come before findPath. The
    // player car is then marked whatever the avoid types are, except in its own grid.
    m_playerLane = player ? RoadHelper::calculateLane(player->transform().position().x) : -1;
    if (player && player != smartAi) addEvalInteractive(*player, 0);
}

void AiNavGrid::addEvalInteractive(Engine::GameObject& object, int32_t zOffset)
{
    const Engine::Vector3 at = object.transform().position();
    const int32_t lane = RoadHelper::calculateLane(at.x);
    // An object 45 feet ahead gives 45 / 20 = 2.25, row 2. The cast cuts toward zero, so one less
    // than 20 feet behind the car still counts as row 0.
    const int32_t row = static_cast<int32_t>((at.z / Feet - static_cast<float>(m_zStart)) / CellFeet) + zOffset;
    if (row < 0 || row >= AiNavGridZSize) return;
    m_grid[lane][row].setBlocked(true, Engine::Ref<Engine::GameObject>(&object));
}

void AiNavGrid::findPath()
{
    m_numNodesInPath = 0;
    if (m_startNode) m_startNode->traverse(AiNavSide::NavBottom);
}

int32_t AiNavGrid::getPathX(int32_t index) const
{
    if (index < 0 || index >= m_numNodesInPath) return -1;
    return m_pathArray[index]->getX();
}

Engine::Ref<Engine::GameObject> AiNavGrid::getPathBlocker(int32_t index) const
{
    if (index < 0 || index >= m_numNodesInPath) return {};
    return m_pathArray[index]->getBlocker();
}

void AiNavGrid::pushPathNode(AiNavNode* node)
{
    if (m_numNodesInPath < AiNavGridXSize * AiNavGridZSize) m_pathArray[m_numNodesInPath++] = node;
}

AiNavNode* AiNavGrid::popPathNode()
{
    if (m_numNodesInPath == 0) return nullptr;
    return m_pathArray[--m_numNodesInPath];
}

// ---- AiNavBrain ----

AiNavBrain::AiNavBrain() = default;

// Copies settings and the coverage in use, but not grids, component references, lanes or steering.
// The copy's referencesFound_ and placed_ start false, so it looks up its own components and takes
// its own position.
AiNavBrain::AiNavBrain(const AiNavBrain& other)
    : Cloneable(other), avoidItemTypes(other.avoidItemTypes), steeringSmoother(other.steeringSmoother),
      center3LanesOnly(other.center3LanesOnly), m_buzziness(other.m_buzziness), steeringDelta(other.steeringDelta),
      steeringBlockerDelta(other.steeringBlockerDelta), leftmostLane(other.leftmostLane),
      rightmostLane(other.rightmostLane), maxCellLookAhead(other.maxCellLookAhead),
      curRoadCoverageConfigEnum(other.curRoadCoverageConfigEnum), curRoadCoverage(other.curRoadCoverage),
      roadCoverageConfigs(other.roadCoverageConfigs), curCoverageConfigs(other.curCoverageConfigs),
      forceToLane(other.forceToLane)
{
}

AiNavBrain::~AiNavBrain() = default;

bool AiNavBrain::NavEnable() const
{
    return !controlItem || controlItem->NavEnable();
}

// Called from both OnEnable and Start, whichever runs first; the flag makes the second call do
// nothing. The template manager is looked up only if some coverage set contains Template, and sets
// added later do not trigger another lookup.
void AiNavBrain::FindReferences()
{
    if (referencesFound_) return;
    referencesFound_ = true;
    body = GetComponent<Engine::Rigidbody>();
    carVisualDynamic = GetComponent<CarVisualDynamicController>();
    controlItem = GetComponent<IAiNavBrainControItem>();
    for (const auto& set : roadCoverageConfigs)
        if (std::find(set.coverageConfigs.begin(), set.coverageConfigs.end(), RoadCoverage::Template) !=
            set.coverageConfigs.end())
            templateManager = GetComponent<AiNavTemplateManager>();
}

void AiNavBrain::Start()
{
    FindReferences();
}

// Reuses existing grids across enables. Either way the paths end up empty, so Update starts no
// lane change from grid results until LateUpdate has filled them.
void AiNavBrain::MakeOrResetGrids()
{
    for (auto* grid : {&navGrid, &navGridLeft, &navGridRight}) {
        if (!*grid)
            *grid = std::make_unique<AiNavGrid>();
        else
            (*grid)->init(0, AiNavGrid::AiNavGridXSize - 1);
    }
}

void AiNavBrain::OnEnable()
{
    // The grids must exist before the coverage is drawn, because the draw is also written into
    // each of them.
    FindReferences();
    MakeOrResetGrids();
    UpdateRoadCoverageFavoring(curRoadCoverageConfigEnum);
    TakePlacedPosition();
    // A pooled car is enabled before its spawner places it: the lane is taken again at the first
    // update.
    placed_ = false;
    smoothedSteeringDelta = 0.0f;
    usedLeftGrid = usedRightGrid = false;
    bumpPlayerLeft = bumpPlayerRight = false;
    // Takes effect in the grids at the next RefreshGrids, which passes this band to init.
    if (center3LanesOnly) {
        leftmostLane = 1;
        rightmostLane = 3;
    }
}

void AiNavBrain::UpdateRoadCoverageFavoring(RoadCoverageConfigEnum config)
{
    curRoadCoverageConfigEnum = config;
    const auto it = std::find_if(roadCoverageConfigs.begin(), roadCoverageConfigs.end(),
                                 [config](const RoadCoverageConfig& c) { return c.roadCoverageConfigEnum == config; });
    // A behaviour without a set of its own keeps the coverage already in use, though the behaviour
    // itself is recorded.
    if (it == roadCoverageConfigs.end()) return;
    curCoverageConfigs = it->coverageConfigs;
    curRoadCoverage = curCoverageConfigs.empty()
                          ? RoadCoverage::Random
                          : curCoverageConfigs[static_cast<size_t>(
                                Engine::Random::Range(0, static_cast<int32_t>(curCoverageConfigs.size())))];
    for (auto* grid : {navGrid.get(), navGridLeft.get(), navGridRight.get()})
        if (grid) grid->SetAiRoadCoverage(curRoadCoverage);
}

// Only records a request, and only if the band has a lane on that side. Update starts the change
// once the car is settled and a way through exists, without the clearance test other changes need,
// and drops the request when the car reaches the requested lane.
void AiNavBrain::BumpPlayerToLeft()
{
    if (leftmostLane < currentLane) {
        bumpPlayerLeft = true;
        bumpPlayerTargetLane = currentLane - 1;
    }
}

void AiNavBrain::BumpPlayerToRight()
{
    if (currentLane < rightmostLane) {
        bumpPlayerRight = true;
        bumpPlayerTargetLane = currentLane + 1;
    }
}

void AiNavBrain::FavorLeftSteering(bool canGoLeft, bool)
{
    if (canGoLeft) initiateLeftLaneChange(true, 1);
}

void AiNavBrain::FavorRightSteering(bool, bool canGoRight)
{
    if (canGoRight) initiateRightLaneChange(true, 1);
}

namespace {
// Whether the near cells of a lane hold nothing but static blocks (or blockers that are gone).
bool LaneClear(const AiNavGrid* grid, int32_t lane, int32_t depth)
{
    // Without a grid nothing is known to be in the way, so the lane counts as clear.
    if (!grid) return true;
    for (int32_t row = 0; row < depth && row < AiNavGrid::AiNavGridZSize; ++row) {
        const AiNavNode* node = grid->getNode(lane, row);
        if (!node || !node->getBlocked()) continue;
        const auto& blocker = node->getBlocker();
        if (blocker && !blocker->CompareTag("Block")) return false;
    }
    return true;
}
} // namespace

// Depth counts rows of 20 feet: 2 looks 40 feet ahead, 6 looks 120 feet. The outermost lane of the
// band is never clear to its outer side.
bool AiNavBrain::clearToLeft(int32_t lane, int32_t depth) const
{
    if (lane <= leftmostLane) return false;
    return LaneClear(navGrid.get(), lane - 1, depth);
}

bool AiNavBrain::clearToRight(int32_t lane, int32_t depth) const
{
    if (lane >= rightmostLane) return false;
    return LaneClear(navGrid.get(), lane + 1, depth);
}

// Looks for a lower lane among the first nodes of the path. With a look-ahead of 5 and path lanes
// 2, 2, 2, 1, 1, a car in lane 2 needs to go left. Sideways nodes use up the look-ahead too, so it
// is not always 5 rows. An empty path gives false.
bool AiNavBrain::needToSteerLeft(const AiNavGrid& grid, int32_t lane) const
{
    const int32_t n = std::min(grid.GetPathStackDepth(), maxCellLookAhead);
    for (int32_t i = 0; i < n; ++i)
        if (grid.getPathX(i) < lane) return true;
    return false;
}

bool AiNavBrain::needToSteerRight(const AiNavGrid& grid, int32_t lane) const
{
    const int32_t n = std::min(grid.GetPathStackDepth(), maxCellLookAhead);
    for (int32_t i = 0; i < n; ++i)
        if (grid.getPathX(i) > lane) return true;
    return false;
}

// Sets the goal only; UpdateSteeringDeltas does the moving. From lane 2 with depth 1 the target is
// lane 1 at -10 feet. The band is not checked here, so callers must have done so. The flag picks
// the grid from which CalculateBlockerScalar reads its urgency.
void AiNavBrain::initiateLeftLaneChange(bool usedLeft, int32_t depth)
{
    usedRightGrid = false;
    usedLeftGrid = usedLeft;
    targetLane = currentLane - depth;
    steeringTarget = LaneX(currentLane - depth);
}

void AiNavBrain::initiateRightLaneChange(bool usedRight, int32_t depth)
{
    usedLeftGrid = false;
    usedRightGrid = usedRight;
    targetLane = currentLane + depth;
    steeringTarget = LaneX(currentLane + depth);
}

void AiNavBrain::UpdateRandomSteering(bool canGoLeft, bool canGoRight)
{
    // With both sides open, 51 to 99 go left and 0 to 50 go right, 49 against 51 in 100.
    if (canGoLeft && canGoRight) {
        if (Percent() > 50)
            initiateLeftLaneChange(true, 1);
        else
            initiateRightLaneChange(true, 1);
    } else if (canGoLeft) {
        initiateLeftLaneChange(true, 1);
    } else if (canGoRight) {
        initiateRightLaneChange(true, 1);
    }
}

// Moves one lane per call however far the goal is; a goal equal to targetLane changes nothing. A
// blocked side means waiting, not going round the other way.
void AiNavBrain::SteerTowardLane(int32_t goal, bool canGoLeft, bool canGoRight)
{
    if (targetLane < goal && canGoRight)
        initiateRightLaneChange(true, 1);
    else if (goal < targetLane && canGoLeft)
        initiateLeftLaneChange(true, 1);
}

void AiNavBrain::UpdateTrackPlayerSteering(bool canGoLeft, bool canGoRight)
{
    Engine::GameObject* player = PlayerObject();
    if (!player) return;
    SteerTowardLane(RoadHelper::calculateLane(player->transform().position().x), canGoLeft, canGoRight);
}

void AiNavBrain::UpdateTemplateSteering(bool canGoLeft, bool canGoRight)
{
    // Without a template manager the goal is x = 0, the centre of lane 2.
    const float x = templateManager ? templateManager->GetMoveToPosX() : 0.0f;
    SteerTowardLane(RoadHelper::calculateLane(x), canGoLeft, canGoRight);
}

// Urgency of the nearest blocked cell in the car's present lane: 3 for row 0, 2 for row 1, 1 for
// row 2 and 0 when those three are free. Unlike LaneClear, it counts static blocks as well.
int32_t AiNavBrain::CalculateBlockerScalar() const
{
    const AiNavGrid* grid = usedLeftGrid ? navGridLeft.get() : usedRightGrid ? navGridRight.get() : navGrid.get();
    if (!grid) return 0;
    for (int32_t row = 0; row < 3; ++row) {
        const AiNavNode* node = grid->getNode(currentLane, row);
        if (node && node->getBlocked()) return 3 - row;
    }
    return 0;
}

// Eases the step itself, not just the position, so a turn builds up gradually. With the defaults
// and no blocker the first step from rest is 0.075 * 0.2 = 0.015; with a blocker in row 0 the aim
// is 0.2 + 3 * 0.35 = 1.25 and the first step 0.094.
void AiNavBrain::UpdateSteeringDeltas()
{
    const float urgency = static_cast<float>(CalculateBlockerScalar());
    if (steeringCurrent > steeringTarget) {
        const float step = Lerp(smoothedSteeringDelta, -steeringDelta - urgency * steeringBlockerDelta, steeringSmoother);
        smoothedSteeringDelta = step;
        // The limit keeps the last step from passing the target and makes the two values exactly
        // equal, which the comparisons here and in the player-space logic rely on.
        steeringCurrent = std::max(steeringCurrent + step, steeringTarget);
    } else if (steeringCurrent < steeringTarget) {
        const float step = Lerp(smoothedSteeringDelta, steeringDelta + urgency * steeringBlockerDelta, steeringSmoother);
        smoothedSteeringDelta = step;
        steeringCurrent = std::min(steeringCurrent + step, steeringTarget);
    } else {
        // On target, the remaining step fades by a fifth per call, so the heading shown by the car
        // visual straightens out smoothly.
        smoothedSteeringDelta = Lerp(smoothedSteeringDelta, 0.0f, 0.2f);
    }
    // The move is over but the car is not in the wanted lane, for instance after being pushed
    // aside. Giving that lane up lets the two lanes agree again, which Update needs before it
    // decides anything new.
    if (currentLane != targetLane && steeringCurrent == steeringTarget) targetLane = currentLane;
}

void AiNavBrain::UpdateStayOutOfPlayerSpaceLogic()
{
    Engine::GameObject* player = PlayerObject();
    if (!player || player == &gameObject()) return;
    const Engine::Vector3 p = player->transform().position();
    Engine::Vector3 at = transform().position();
    if (std::fabs(p.z - at.z) >= PlayerSpace) return;
    // At d = -1.5 the car is moved 0.5 m further left, which restores the 2 m gap. Current and
    // target steering both take the new x; otherwise the next frame would steer the car back
    // toward the player car.
    const float d = at.x - p.x;
    if (d < 0.0f && std::fabs(d) < PlayerSpace) {
        at.x -= PlayerSpace - std::fabs(d);
        steeringCurrent = steeringTarget = at.x;
    } else if (d > 0.0f && std::fabs(d) < PlayerSpace) {
        at.x += PlayerSpace - std::fabs(d);
        steeringCurrent = steeringTarget = at.x;
    } else if (steeringCurrent == steeringTarget && targetLane != currentLane) {
        targetLane = currentLane;
    }
    transform().SetPosition(at);
}

// Goes one lane toward forceToLane when the next lane is clear for two rows, and otherwise waits.
void AiNavBrain::ForcedMove()
{
    const int32_t lane = currentLane;
    if (lane < forceToLane && clearToRight(lane, 2))
        initiateRightLaneChange(false, 1);
    else if (lane > forceToLane && clearToLeft(lane, 2))
        initiateLeftLaneChange(false, 1);
}

void AiNavBrain::RefreshGrids()
{
    if (!navGrid) MakeOrResetGrids();
    Engine::GameObject* car = &gameObject();
    // Reset, fill and search must run in this order: blocked cells and closed links from the last
    // frame would otherwise still be there.
    navGrid->init(leftmostLane, rightmostLane);
    navGrid->populateGrid(car, targetLane, avoidItemTypes, false, false);
    navGrid->findPath();
    // Taken from the position and not from currentLane, since the car may have moved since Update.
    // At the edge of the band the grid on the outer side is not refilled; clearToLeft or
    // clearToRight rejects that side before its path is consulted.
    const int32_t lane = RoadHelper::calculateLane(transform().position().x);
    if (leftmostLane < lane) {
        navGridLeft->init(leftmostLane, rightmostLane);
        navGridLeft->populateGrid(car, targetLane, avoidItemTypes, true, false);
        navGridLeft->findPath();
    }
    if (lane < rightmostLane) {
        navGridRight->init(leftmostLane, rightmostLane);
        navGridRight->populateGrid(car, targetLane, avoidItemTypes, false, true);
        navGridRight->findPath();
    }
}

// Current and target steering start equal, so a newly placed car holds its x instead of sliding
// over from where it was last used.
void AiNavBrain::TakePlacedPosition()
{
    const float x = transform().position().x;
    steeringCurrent = steeringTarget = x;
    currentLane = targetLane = RoadHelper::calculateLane(x);
    placed_ = true;
}

void AiNavBrain::LateUpdate()
{
    if (!placed_) TakePlacedPosition();
    if (NavEnable()) RefreshGrids();
}

void AiNavBrain::Update()
{
    if (!placed_) TakePlacedPosition();
    if (!NavEnable() || !navGrid) return;
    currentLane = RoadHelper::calculateLane(transform().position().x);
    UpdateSteeringDeltas();
    if (carVisualDynamic) carVisualDynamic->SetNewHeadingValue(smoothedSteeringDelta);
    if (currentLane == bumpPlayerTargetLane) bumpPlayerLeft = bumpPlayerRight = false;

    // More than 6 nodes: the main grid found a way through.
    const bool wayThrough = navGrid->GetPathStackDepth() > 6;
    // A forced change that starts here makes targetLane differ from currentLane, which skips the
    // block below for this frame. While forceToLane is set, path following, bumps and voluntary
    // changes are all passed over.
    if (forceToLane != -1 && currentLane == targetLane && wayThrough) ForcedMove();
    if (currentLane == targetLane && wayThrough) {
        if (forceToLane != -1) {
            ForcedMove();
        } else if ((bumpPlayerLeft && currentLane != bumpPlayerTargetLane) ||
                   (clearToLeft(currentLane, 2) && needToSteerLeft(*navGrid, currentLane))) {
            initiateLeftLaneChange(false, 1);
        } else if ((bumpPlayerRight && currentLane != bumpPlayerTargetLane) ||
                   (clearToRight(currentLane, 2) && needToSteerRight(*navGrid, currentLane))) {
            initiateRightLaneChange(false, 1);
        } else if (m_buzziness * 100.0f > static_cast<float>(Percent()) && curRoadCoverage != RoadCoverage::Fixable) {
            // Reached with a chance of m_buzziness: 0.05 gives 5, which beats draws 0 to 4, so 5
            // decision frames in 100. A voluntary change needs six clear rows beside the car, and
            // the path from that neighbouring lane must not soon lead across to the far side of
            // the present lane.
            const bool canGoLeft = clearToLeft(currentLane, 6) && dontNeedToSteerRight(*navGridLeft, currentLane);
            const bool canGoRight = clearToRight(currentLane, 6) && dontNeedToSteerLeft(*navGridRight, currentLane);
            // FavorLeft and FavorRight fall under the random choice here; their preference shows
            // only in the order of the path search.
            switch (curRoadCoverage) {
            case RoadCoverage::Template: UpdateTemplateSteering(canGoLeft, canGoRight); break;
            case RoadCoverage::TrackPlayer: UpdateTrackPlayerSteering(canGoLeft, canGoRight); break;
            default: UpdateRandomSteering(canGoLeft, canGoRight); break;
            }
        }
    }
    // Runs after the lane decision and before x is written below, so a push away from the player
    // car overrides a change begun in this frame.
    UpdateStayOutOfPlayerSpaceLogic();

    if (!NavEnable()) return;
    // 20 feet is the centre of the outermost lanes, so no steering or push puts the car beyond
    // them.
    const float edge = 20.0f * Feet;
    if (body) {
        const Engine::Vector3 v = body->velocity();
        // Only vertical velocity is kept, so a fall continues while x comes from the steering
        // alone.
        body->SetVelocity({0.0f, v.y, 0.0f});
        Engine::Vector3 at = body->position();
        at.x = std::clamp(steeringCurrent, -edge, edge);
        body->SetPosition(at);
    } else {
        Engine::Vector3 at = transform().position();
        at.x = std::clamp(steeringCurrent, -edge, edge);
        transform().SetPosition(at);
    }
}

// ---- AiNavTemplateManager ----

void AiNavTemplateManager::Start()
{
    levelController = LevelController::Instance();
    // The first step waits this long; until then roadID keeps its starting value.
    timer = levelController ? levelController->showBossAnimDuration : 8.0f;
}

void AiNavTemplateManager::Update()
{
    // The queue empties when the last step begins, so the next template is drawn while that step
    // is still running. Steps are copied in, which leaves the shared template unchanged. A null
    // template adds nothing and another is drawn at the next update.
    if (configQueue.empty()) {
        const std::vector<std::shared_ptr<AiNavTemplate>>* pool = &templates;
        // A boss pool replaces the component's own templates entirely, even when it is empty; they
        // are used only if the level returns no pool.
        if (useBossTemplate && levelController)
            if (const auto* boss = levelController->CurLevelBossNavTemplatePool()) pool = boss;
        if (!pool->empty()) {
            const auto& chosen =
                (*pool)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(pool->size())))];
            if (chosen)
                for (const auto& step : chosen->config) configQueue.push_back(step);
        }
    }
    timer -= Engine::Time::deltaTime();
    // At most one step starts per update. With an empty queue the timer keeps running below zero,
    // so the next step starts as soon as one is queued.
    if (timer < 0.0f && !configQueue.empty()) {
        const AiNavTemplateItemConfig step = configQueue.front();
        configQueue.pop_front();
        timer = step.duration;
        roadID = step.roadID;
    }
}

float AiNavTemplateManager::GetMoveToPosX() const
{
    return levelController ? levelController->GetMissilePositionX(roadID) : 0.0f;
}
