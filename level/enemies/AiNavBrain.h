#pragma once
// Lane navigation of computer-driven cars. AiNavBrain moves its car sideways only (the car's own
// controller drives it forward): after all per-frame work it refills up to three occupancy grids of
// the road ahead (5 lanes by 10 cells of 20 road feet) from the scene's avoid items and searches
// each for a way through; each frame it turns the latest results into one-lane changes of a
// steering target, eases the car's x toward it, keeps 2 m sideways from the player car and writes
// the x to the car's body. Which voluntary changes it makes is set by its road coverage.
// AiNavTemplateManager plays timed sequences of target roads for the Template coverage.
// IAiNavBrainControItem is what the brain asks of the car that carries it.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/IReflectable.h"
#include "level/enemies/AiNavTemplate.h"
#include "level/road/AvoidItems.h"

namespace Engine {
class GameObject;
class Rigidbody;
} // namespace Engine
class CarVisualDynamicController;
class LevelController;
class AiNavGrid;
class AiNavTemplateManager;

// The behaviour a coverage set belongs to.
ZANDREL_ENUM(RoadCoverageConfigEnum, int32_t, (Against, 0)(SpecialAttack, 1))
// Which voluntary lane changes a car makes.
ZANDREL_ENUM(RoadCoverage, int32_t,
             (Random, 0)(FavorLeft, 1)(FavorRight, 2)(TrackPlayer, 3)(MaxTypes, 4)(Fixable, 5)(Template, 6))
// The side of a node through which the search entered it.
ZANDREL_ENUM(AiNavSide, int32_t, (NavTop, 0)(NavLeft, 1)(NavRight, 2)(NavBottom, 3)(NavNumSides, 4))

class IAiNavBrainControItem {
public:
    ZANDREL_TYPE(IAiNavBrainControItem)
    virtual ~IAiNavBrainControItem() = default;
    // Whether the brain may steer the car now.
    virtual bool NavEnable() const = 0;
};

// One set of coverages to draw from, for one behaviour.
struct RoadCoverageConfig {
    ZANDREL_TYPE(RoadCoverageConfig)
    RoadCoverageConfigEnum roadCoverageConfigEnum = RoadCoverageConfigEnum::Against;
    std::vector<RoadCoverage> coverageConfigs{RoadCoverage::Fixable};
};

// One cell of a grid: its four links, whether it is blocked and by what.
class AiNavNode {
public:
    void init(AiNavGrid* grid, int32_t x, int32_t z);
    // Depth-first search toward the last row; pushes the way found on the grid's path stack.
    bool traverse(AiNavSide fromSide);

    bool getBlocked() const { return m_blocked; }
    const Engine::Ref<Engine::GameObject>& getBlocker() const { return m_blockerObj; }
    void setBlocked(bool blocked, const Engine::Ref<Engine::GameObject>& blocker)
    {
        m_blocked = blocked;
        m_blockerObj = blocker;
    }
    int32_t getX() const { return m_x; }
    int32_t getZ() const { return m_z; }

    bool m_topOpen = false, m_leftOpen = false, m_rightOpen = false, m_bottomOpen = false;
    bool m_blocked = false;
    // The last object written into the cell.
    Engine::Ref<Engine::GameObject> m_blockerObj;
    AiNavNode *m_topNode = nullptr, *m_leftNode = nullptr, *m_rightNode = nullptr, *m_bottomNode = nullptr;
    int32_t m_x = 0, m_z = 0;
    AiNavGrid* m_grid = nullptr;
};

// The occupancy grid of the road ahead of one car, with its path stack. Made once; every reset and
// fill reuses its nodes.
class AiNavGrid {
public:
    static constexpr int32_t AiNavGridXSize = 5;
    static constexpr int32_t AiNavGridZSize = 10;
    // Road feet per row.
    static constexpr int32_t CellFeet = 20;

    AiNavGrid();
    AiNavGrid(const AiNavGrid&) = delete;
    AiNavGrid& operator=(const AiNavGrid&) = delete;

    RoadCoverage AiRoadCoverage() const { return m_coverage; }
    void SetAiRoadCoverage(RoadCoverage coverage) { m_coverage = coverage; }
    int32_t LeftmostLane() const { return m_leftmostLane; }
    int32_t RightmostLane() const { return m_rightmostLane; }

    // Clears every cell and link, keeps the band, drops the start node and the path.
    void init(int32_t leftmostLane, int32_t rightmostLane);
    // Marks the avoid items and the player car ahead of smartAi; the start node is the lane
    // targetLane (main grid) or the lane beside it (left or right grid).
    void populateGrid(Engine::GameObject* smartAi, int32_t targetLane, AvoidItemType avoidTypes, bool leftGrid,
                      bool rightGrid);
    void findPath();
    // Blocks the cell of an object, zOffset rows from its own; rows outside the grid are ignored.
    void addEvalInteractive(Engine::GameObject& object, int32_t zOffset);

    AiNavNode* getNode(int32_t x, int32_t z);
    const AiNavNode* getNode(int32_t x, int32_t z) const;
    AiNavNode* getStartNode() const { return m_startNode; }
    Engine::GameObject* GetSmartAI() const { return m_smartAi; }
    int32_t GetPathStackDepth() const { return m_numNodesInPath; }
    int32_t getPathX(int32_t index) const;
    Engine::Ref<Engine::GameObject> getPathBlocker(int32_t index) const;
    void pushPathNode(AiNavNode* node);
    AiNavNode* popPathNode();
    // The lane of the player car at the last fill (-1 without one).
    int32_t PlayerLane() const { return m_playerLane; }

private:
    RoadCoverage m_coverage = RoadCoverage::Random;
    AiNavNode* m_pathArray[AiNavGridXSize * AiNavGridZSize] = {};
    int32_t m_numNodesInPath = 0;
    AiNavNode m_grid[AiNavGridXSize][AiNavGridZSize];
    AiNavNode* m_startNode = nullptr;
    int32_t m_zStart = 0;
    Engine::GameObject* m_smartAi = nullptr;
    int32_t m_leftmostLane = 0;
    int32_t m_rightmostLane = AiNavGridXSize - 1;
    int32_t m_playerLane = -1;
};

class AiNavBrain : public Engine::Cloneable<AiNavBrain, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AiNavBrain)
    AiNavBrain();
    AiNavBrain(const AiNavBrain& other);
    ~AiNavBrain() override;

    AvoidItemType avoidItemTypes = static_cast<AvoidItemType>(0);
    float steeringSmoother = 0.075f;
    bool center3LanesOnly = false;
    // The chance per decision frame of trying a voluntary lane change.
    float m_buzziness = 0.0f;
    std::unique_ptr<AiNavGrid> navGrid, navGridLeft, navGridRight;
    float steeringDelta = 0.2f;
    float steeringBlockerDelta = 0.35f;
    float steeringCurrent = 0.0f;
    float steeringTarget = 0.0f;
    int32_t currentLane = 0;
    int32_t leftmostLane = 0;
    int32_t rightmostLane = 4;
    int32_t targetLane = 0;
    float smoothedSteeringDelta = 0.0f;
    int32_t maxCellLookAhead = 5;
    bool usedLeftGrid = false;
    bool usedRightGrid = false;
    RoadCoverageConfigEnum curRoadCoverageConfigEnum = RoadCoverageConfigEnum::Against;
    RoadCoverage curRoadCoverage = RoadCoverage::Fixable;
    std::vector<RoadCoverageConfig> roadCoverageConfigs;
    std::vector<RoadCoverage> curCoverageConfigs;
    bool bumpPlayerLeft = false;
    bool bumpPlayerRight = false;
    int32_t bumpPlayerTargetLane = 0;
    int32_t forceToLane = -1;

    Engine::Ref<CarVisualDynamicController> carVisualDynamic;
    Engine::Ref<Engine::Rigidbody> body;
    Engine::Ref<IAiNavBrainControItem> controlItem;
    Engine::Ref<AiNavTemplateManager> templateManager;

    // The control item's answer; true without one.
    bool NavEnable() const;
    // Switches to the coverage set of that behaviour and draws the coverage in use from it.
    virtual void UpdateRoadCoverageFavoring(RoadCoverageConfigEnum config);

    void BumpPlayerToLeft();
    void BumpPlayerToRight();
    void FavorLeftSteering(bool canGoLeft, bool canGoRight);
    void FavorRightSteering(bool canGoLeft, bool canGoRight);

    bool clearToLeft(int32_t lane, int32_t depth) const;
    bool clearToRight(int32_t lane, int32_t depth) const;
    bool needToSteerLeft(const AiNavGrid& grid, int32_t lane) const;
    bool needToSteerRight(const AiNavGrid& grid, int32_t lane) const;
    bool dontNeedToSteerLeft(const AiNavGrid& grid, int32_t lane) const { return !needToSteerLeft(grid, lane); }
    bool dontNeedToSteerRight(const AiNavGrid& grid, int32_t lane) const { return !needToSteerRight(grid, lane); }
    void initiateLeftLaneChange(bool usedLeft, int32_t depth);
    void initiateRightLaneChange(bool usedRight, int32_t depth);
    void UpdateRandomSteering(bool canGoLeft, bool canGoRight);
    void UpdateTrackPlayerSteering(bool canGoLeft, bool canGoRight);
    void UpdateTemplateSteering(bool canGoLeft, bool canGoRight);
    int32_t CalculateBlockerScalar() const;
    void UpdateSteeringDeltas();
    void UpdateStayOutOfPlayerSpaceLogic();

    // Refills the three grids (what LateUpdate does while navigation is enabled).
    void RefreshGrids();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FindReferences();
    void ForcedMove();
    void SteerTowardLane(int32_t goal, bool canGoLeft, bool canGoRight);
    void MakeOrResetGrids();
    // The steering and lanes from where the car stands now.
    void TakePlacedPosition();
    bool referencesFound_ = false;
    bool placed_ = false;
};

// Plays the steps of navigation templates, one after the other, for a car using the Template
// coverage.
class AiNavTemplateManager : public Engine::Cloneable<AiNavTemplateManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(AiNavTemplateManager)

    bool useBossTemplate = false;
    std::vector<std::shared_ptr<AiNavTemplate>> templates;
    float timer = 0.0f;
    std::deque<AiNavTemplateItemConfig> configQueue;
    Engine::Ref<LevelController> levelController;
    RoadNumberID roadID = RoadNumberID::Road1;

    // The x of the level's ground-hint marker of the current road; 0 without one.
    float GetMoveToPosX() const;

protected:
    void Start() override;
    void Update() override;
};
