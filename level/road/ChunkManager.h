#pragma once
// ChunkManager: the level scene's road. Builds the road ahead of the player car before the first
// frame (maxDistance long, the scene's initial chunk included), appends one chunk each time the car
// enters a chunk (so that two placed chunks are always ahead), keeps pendingQueueCount entered
// chunks and recycles older ones, and re-bases the road distances of the chunks ahead on the
// chunk just entered, together with the car's calculatedDistance.
//
// Style scheduling. A story level (start type Normal) uses the pools of its LevelChunkData: one
// normal pool drawn from NomalChunkPools, the additive, boss and master pools. Within a pool the
// styles follow in table order and start over; a style changes once more than its ChangeDistance
// was generated in it (0 keeps it); the first chunk after more than AddtiveDistance of road was
// generated switches once to the additive pool; the boss process takes the boss pool. A style or
// process change applies from the next appended chunk. Indices past the end of ElementStyles,
// ModelGroups or ChangeDistance use the last entry. The endless mode takes the element style and
// the scenery group of the current endless zone.
//
// Within a style each template is used once, in random order, before any repeats.
//
// A level with no style to take (an unknown level or pool, a pool without styles, a start type
// other than Normal and Endless) logs one error and places nothing.
//
// While it lives the manager lends the current chunk's "DynamicGroup" node to the particle pool.
#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "level/flow/LevelController.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Chunk;
class LevelConfig;
class ObjectPool;
namespace Corvane::Zandrel {
struct LevelChunkData;
struct ChunkPoolData;
struct ChunkModelGroupData;
struct EndlessPlayData;
} // namespace Corvane::Zandrel
namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

class ChunkManager : public Engine::Cloneable<ChunkManager, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ChunkManager)
    using LevelChunkData = Corvane::Zandrel::LevelChunkData;
    using ChunkPoolData = Corvane::Zandrel::ChunkPoolData;
    using ChunkModelGroupData = Corvane::Zandrel::ChunkModelGroupData;
    using EndlessPlayData = Corvane::Zandrel::EndlessPlayData;

    enum class ChunkDataType : int32_t { Nomal = 0, Boss = 1, Master = 2, Addtive = 3 };
    enum class ActionEvent : int32_t { None = 0, ChangeStyle = 1, ChangeProcessState = 2 };

    // The table lookups the road uses; the configuration tables when left empty.
    struct Tables {
        std::function<std::shared_ptr<const LevelChunkData>(int32_t)> levelChunk;
        std::function<std::shared_ptr<const ChunkPoolData>(const std::string&)> chunkPool;
        std::function<std::shared_ptr<const ChunkModelGroupData>(const std::string&)> modelGroup;
        std::function<std::shared_ptr<const EndlessPlayData>()> endless;
        static Tables FromGameData();
    };

    ChunkManager() = default;
    ChunkManager(const ChunkManager&) = delete;

    // The stored instance, else the one in the scene (stored); none logs
    // "Can not find ChunkManager instance". Forgotten when disabled.
    static Engine::Ref<ChunkManager> Instance();

    // Scene settings.
    bool usePool = true;
    Engine::Ref<ObjectPool> pool;
    Engine::Ref<Engine::Transform> freeNode;
    Engine::Ref<Engine::Transform> generatedNode;
    Engine::Ref<Engine::Transform> sceneStartNode;
    Engine::Ref<Chunk> lastChunk;
    Engine::Ref<Chunk> startChunk;
    std::shared_ptr<const LevelConfig> levelConfig;
    std::shared_ptr<const LevelConfig> levelModelConfig;
    float maxDistance = 120.0f;
    int32_t pendingQueueCount = 3;
    bool enableDebug = false;
    Tables tables;

    // Run state.
    Engine::Ref<Chunk> currentChunk;
    std::function<void(const Engine::Ref<Chunk>&)> onCurrentChunkChangedCallBack;
    float totalDistanceGenerated = 0.0f;
    float generatedDistance = 0.0f;
    int32_t currentSceneStyleIndex = 0;
    std::deque<int32_t> currentStyleIndexSequence;
    ChunkDataType curChunkDataType = ChunkDataType::Nomal;
    std::map<ChunkDataType, std::shared_ptr<const ChunkPoolData>> chunkPoolDataDic;
    float targetChangeDistance = 0.0f;
    LevelController::LevelProcess levelProcessState = LevelController::LevelProcess::Nomal;
    std::vector<std::string> endlessModelGroupList;
    std::vector<std::string> endlessElementList;
    std::map<std::string, std::vector<Engine::Ref<Chunk>>> originalChunkDictionary;
    std::map<std::string, std::deque<Engine::Ref<Chunk>>> freeChunkDictionary;
    std::map<std::string, std::vector<Engine::Ref<Engine::GameObject>>> originalModelDic;
    std::deque<Engine::Ref<Chunk>> currentChunkQueue;
    std::deque<Engine::Ref<Chunk>> pendingQueue;
    float pendingChunkLength = 0.0f;
    std::vector<Engine::Ref<Chunk>> chunkRandomPendingList;

    bool InTutorialChunkLevel() const { return inTutorialChunkLevel_; }
    void SetInTutorialChunkLevel(bool value) { inTutorialChunkLevel_ = value; }
    bool SpecialStyleChanged() const { return specialStyleChanged_; }
    float CurrentChangeStyleDistance() const { return currentChangeStyleDistance_; }
    // Stores the length generated in the style and runs the style-change rule.
    void SetCurrentChangeStyleDistance(float value);
    ActionEvent PendingEvent() const { return pendingEvent_; }
    // Stores None, or a value not lower than the pending one.
    void SetPendingEvent(ActionEvent value);
    bool Endless() const { return endless_; }

    // The player car has entered `currentTriggeredChunk`.
    void RecycleLastChunk(const Engine::Ref<Chunk>& currentTriggeredChunk);
    bool CheckActiveChunkInBossState() const { return true; }
    // Every chunk ahead has a style of the master pool (true when none is ahead).
    bool CheckActiveChunkInKingState() const;
    static bool CheckValueInArray(const std::vector<std::string>& array, const std::string& value);
    static void SetChunkDataToList(std::vector<std::string>& resultList, const std::vector<std::string>& originalValus);
    void OnLevelProcessStateChangedCallBack(LevelController::LevelProcess newState);

    // The element style of the next chunk; empty when there is none to take.
    std::string CurrentElementStyle() const;

protected:
    void Awake() override;
    void Start() override;
    // A car that moves farther in one frame than a chunk's trigger is deep can pass the trigger
    // between two physics steps: the farthest queued chunk whose trigger the car is past counts as
    // entered then.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetupStoryLevel(int32_t levelID);
    void SetupEndless();
    void CaculateCurLevelStyle(std::vector<std::string>& chunkStyles, std::vector<std::string>& modelStyles);
    void AddPoolStyles(const std::shared_ptr<const ChunkPoolData>& pool, std::vector<std::string>& chunkStyles,
                       std::vector<std::string>& modelStyles);
    void InitEndlessLevelConfig(const std::vector<std::string>& chunkStyles);
    void InitChunkModelConfig(const std::vector<std::string>& modelStyles);
    bool ResetRandomSceneStyleSequence();
    void RaiseStyleChange();
    std::shared_ptr<const ChunkPoolData> CurrentPool() const;

    void GenerateWorld(float length);
    void GenerateChunk();
    void PlaceChunk(const Engine::Ref<Chunk>& chunk);
    Engine::Ref<Chunk> GetChunk();
    void ResetChunkQueue(const std::string& style);
    Engine::Ref<Chunk> CreateChunk(const Engine::Ref<Chunk>& chunkTemplate, const std::string& style);
    void CreatChunkModel(Chunk& chunk);
    std::string CurrentModelStyle() const;
    void RecycleChunkModel(Chunk& chunk);
    void RecycleChunk(const Engine::Ref<Chunk>& chunk);
    void RecalculateGameElementsDistance(const Chunk& head);
    void ReturnObject(const Engine::Ref<Engine::GameObject>& object);
    void ReportNoStyle(const std::string& reason) const;

    bool endless_ = false;
    bool inTutorialChunkLevel_ = false;
    bool specialStyleChanged_ = false;
    float currentChangeStyleDistance_ = 0.0f;
    ActionEvent pendingEvent_ = ActionEvent::None;
    mutable bool noStyleReported_ = false;
    Engine::Subscription processSubscription_;
};
