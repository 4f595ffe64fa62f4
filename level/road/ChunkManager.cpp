/*
 * Lays the road ahead of the player and takes up the pieces behind. Awake gathers the styles the
 * level can use and keeps the matching chunk and model templates, then Start places the first
 * stretch. After that, each entered chunk calls RecycleLastChunk, which moves passed pieces from
 * currentChunkQueue to pendingQueue, returns the oldest and generates new ones until two wait
 * ahead or none can be had. Each piece is placed on sceneStartNode, which then moves to that
 * piece's end. In story levels, distance and process changes raise a pending event that the next
 * GenerateChunk turns into a new style.
 */
#include "level/road/ChunkManager.h"

#include "client/startup/GameGlobalManager.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/ParticlePool.h"
#include "core/util/ArrayExtention.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/flow/LevelContext.h"
#include "level/player/PlayerController.h"
#include "level/road/Chunk.h"
#include "level/road/LevelConfig.h"
#include "level/road/SplineHelper.h"

#include <algorithm>

// The level configurations and the table lookups are given in code, not settings.
ZANDREL_REFLECT(ChunkManager, Engine::MonoBehaviour)
{
    setting("usePool", &ChunkManager::usePool);
    setting("pool", &ChunkManager::pool);
    setting("freeNode", &ChunkManager::freeNode);
    setting("generatedNode", &ChunkManager::generatedNode);
    setting("sceneStartNode", &ChunkManager::sceneStartNode);
    setting("lastChunk", &ChunkManager::lastChunk);
    setting("startChunk", &ChunkManager::startChunk);
    setting("maxDistance", &ChunkManager::maxDistance);
    setting("pendingQueueCount", &ChunkManager::pendingQueueCount);
    setting("enableDebug", &ChunkManager::enableDebug);
}

using Corvane::Zandrel::ChunkPoolData;
using Corvane::Zandrel::EndlessPlayData;
using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::StartLevelType;
using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;

namespace {

// Takes the nearest valid entry when the index is out of range: with three values, index 5 gives
// the third and index -1 the first. The list must not be empty, which callers check beforehand.
template <class T> const T& Clamped(const std::vector<T>& values, int32_t index)
{
    return values[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(values.size()) - 1))];
}
} // namespace

ChunkManager::Tables ChunkManager::Tables::FromGameData()
{
    Tables t;
    t.levelChunk = [](int32_t id) { return GameDataSet::Instance().GetLevelChunkData(id); };
    t.chunkPool = [](const std::string& id) { return GameDataSet::Instance().GetChunkPoolData(id); };
    t.modelGroup = [](const std::string& id) { return GameDataSet::Instance().GetChunkGroupData(id); };
    t.endless = [] { return std::shared_ptr<const EndlessPlayData>(GameDataSet::Instance().endlessPlayData); };
    return t;
}

Ref<ChunkManager> ChunkManager::Instance()
{
    return Engine::SceneInstance<ChunkManager>::Get({.name = "ChunkManager"});
}

// ---- creation ----

void ChunkManager::Awake()
{
    Engine::SceneInstance<ChunkManager>::Register(this);
    // levelChunk stands for the whole set: lookups supplied before Awake are kept, and the game
    // data is used only when that one is unset.
    if (!tables.levelChunk) tables = Tables::FromGameData();
    currentChunkQueue.clear();
    pendingQueue.clear();
    currentChunk = lastChunk;

    StartLevelType type = StartLevelType::None;
    int32_t levelID = 0;
    auto level = LevelController::Instance();
    // In test mode the level controller's own type and id win over the global level info.
    if (level && level->runTestMode) {
        type = level->levelType;
        levelID = level->levelID;
    } else if (auto global = Corvane::Zandrel::GameGlobalManager::Instance()) {
        type = global->GlobalLevelInfo().curStartLevelType;
        levelID = global->GlobalLevelInfo().curLevelID;
    }

    std::vector<std::string> chunkStyles;
    std::vector<std::string> modelStyles;
    if (type == StartLevelType::Endless) {
        endless_ = true;
        SetupEndless();
        SetChunkDataToList(chunkStyles, endlessElementList);
        for (const auto& id : endlessModelGroupList)
            if (auto group = tables.modelGroup(id)) SetChunkDataToList(modelStyles, group->ModelStyles);
    } else if (type == StartLevelType::Normal) {
        SetupStoryLevel(levelID);
        CaculateCurLevelStyle(chunkStyles, modelStyles);
        ResetRandomSceneStyleSequence();
    } else {
        ReportNoStyle("start type " + std::to_string(static_cast<int32_t>(type)) + " has no road");
    }

    if (level) {
        processSubscription_ = level->OnLevelProcessStateChanged.Subscribe(
            [this](LevelController::LevelProcess s) { OnLevelProcessStateChangedCallBack(s); });
        levelProcessState = level->LevelProcessState();
    }

    if (startChunk) {
        // The setting names a template; from here on startChunk is an inactive instance of it,
        // parked under freeNode. GenerateWorld puts it first in the list and PlaceChunk activates
        // it.
        auto instance = Engine::Object::Instantiate(startChunk->gameObject());
        auto chunk = instance->GetComponent<Chunk>();
        chunk->templateName = startChunk->gameObject().name();
        instance->SetActive(false);
        instance->transform().SetParent(freeNode, false);
        instance->transform().SetLocalPosition(Engine::Vector3(0, 0, 0));
        instance->transform().SetLocalRotation(Engine::Quaternion::identity());
        startChunk = chunk;
    }

    // Both calls keep only the styles collected above, so they must come after the level setup.
    // Despite its name, the first one serves story levels too.
    InitEndlessLevelConfig(chunkStyles);
    InitChunkModelConfig(modelStyles);

    ParticlePool::SetDynamicGroupSource([] {
        // The manager is looked up on each call instead of being captured, so the source gives an
        // empty reference when there is no manager or no current chunk.
        auto manager = Engine::SceneInstance<ChunkManager>::Stored();
        if (!manager || !manager->currentChunk) return Ref<Transform>();
        return manager->currentChunk->dynamicGroup;
    });
}

void ChunkManager::SetupEndless()
{
    auto data = tables.endless ? tables.endless() : nullptr;
    // Without data both lists stay empty, and CurrentElementStyle later reports that there is no
    // style.
    if (!data) return;
    endlessModelGroupList = data->ModelGroupData;
    endlessElementList = data->ElementGroupData;
}

void ChunkManager::SetupStoryLevel(int32_t levelID)
{
    specialStyleChanged_ = false;
    auto data = tables.levelChunk(levelID);
    if (!data) return;
    // One normal pool is drawn at random here and serves the whole level, while the other three
    // types are fixed by the level's data. An empty id leaves a null pool, which readers of the
    // dictionary have to expect.
    const std::string normalID = ArrayExtention::RandomObject(data->NomalChunkPools);
    chunkPoolDataDic[ChunkDataType::Nomal] = normalID.empty() ? nullptr : tables.chunkPool(normalID);
    chunkPoolDataDic[ChunkDataType::Boss] = tables.chunkPool(data->BossChunkPool);
    chunkPoolDataDic[ChunkDataType::Master] = tables.chunkPool(data->MasterChunkPool);
    chunkPoolDataDic[ChunkDataType::Addtive] = tables.chunkPool(data->AddtiveChunkPool);
    targetChangeDistance = data->AddtiveDistance;
}

void ChunkManager::AddPoolStyles(const std::shared_ptr<const ChunkPoolData>& poolData,
                                 std::vector<std::string>& chunkStyles, std::vector<std::string>& modelStyles)
{
    if (!poolData) return;
    SetChunkDataToList(chunkStyles, poolData->ElementStyles);
    for (const auto& id : poolData->ModelGroups)
        if (auto group = tables.modelGroup(id)) SetChunkDataToList(modelStyles, group->ModelStyles);
}

// Collects the styles of all four pool types up front, including those the level reaches only
// later. A style left out here gets no queue in freeChunkDictionary, and GetChunk would then
// refuse it.
void ChunkManager::CaculateCurLevelStyle(std::vector<std::string>& chunkStyles, std::vector<std::string>& modelStyles)
{
    auto it = chunkPoolDataDic.find(ChunkDataType::Nomal);
    if (it != chunkPoolDataDic.end()) AddPoolStyles(it->second, chunkStyles, modelStyles);
    for (auto type : {ChunkDataType::Boss, ChunkDataType::Master, ChunkDataType::Addtive}) {
        auto found = chunkPoolDataDic.find(type);
        if (found == chunkPoolDataDic.end() || !found->second) continue;
        AddPoolStyles(tables.chunkPool(found->second->ItemID), chunkStyles, modelStyles);
    }
}

void ChunkManager::InitEndlessLevelConfig(const std::vector<std::string>& chunkStyles)
{
    originalChunkDictionary.clear();
    freeChunkDictionary.clear();
    if (!levelConfig) return;
    for (const auto& sceneStyle : levelConfig->sceneStyleList) {
        if (!CheckValueInArray(chunkStyles, sceneStyle.sceneStyle)) continue;
        auto& list = originalChunkDictionary[sceneStyle.sceneStyle];
        // Creates the empty queue on purpose. GetChunk treats a missing key as an unknown style
        // and an empty queue as one to refill.
        freeChunkDictionary[sceneStyle.sceneStyle];
        for (const auto& templ : sceneStyle.levelTemplateList) {
            Ref<Chunk> chunk = templ ? templ->GetComponent<Chunk>() : Ref<Chunk>();
            if (!chunk) {
                if (enableDebug) Engine::Debug::LogError("Null Prefab");
                continue;
            }
            list.push_back(chunk);
            if (pool) pool->RegisterTemplate(templ, 1, true, pendingQueueCount + 1);
        }
    }
}

void ChunkManager::InitChunkModelConfig(const std::vector<std::string>& modelStyles)
{
    originalModelDic.clear();
    if (!levelModelConfig) return;
    for (const auto& sceneStyle : levelModelConfig->sceneStyleList) {
        if (!CheckValueInArray(modelStyles, sceneStyle.sceneStyle)) continue;
        auto& list = originalModelDic[sceneStyle.sceneStyle];
        for (const auto& templ : sceneStyle.levelTemplateList) {
            if (!templ) {
                if (enableDebug) Engine::Debug::LogError("Null Prefab");
                continue;
            }
            list.push_back(templ);
            if (pool) pool->RegisterTemplate(templ, 3, true, pendingQueueCount + 1);
        }
    }
}

void ChunkManager::OnDisable()
{
    Engine::SceneInstance<ChunkManager>::Unregister(this);
}

void ChunkManager::OnDestroy()
{
    // The callback holds a pointer to this manager, so the subscription has to end before the
    // object goes.
    processSubscription_.Reset();
    ParticlePool::SetDynamicGroupSource({});
}

// ---- the first stretch ----

void ChunkManager::Start()
{
    if (!lastChunk) return;
    // The player's distance is counted from the trigger of the first piece: a player at z 12 with
    // the trigger at z 5 starts at 7.
    if (auto player = PlayerController::Instance())
        if (lastChunk->trigger)
            player->calculatedDistance = player->transform().position().z - lastChunk->trigger->position().z;
    if (sceneStartNode && lastChunk->endNode) sceneStartNode->SetPosition(lastChunk->endNode->position());
    // The piece already in the scene counts towards the stretch: with maxDistance 300 and a first
    // piece of 50, another 250 is generated.
    GenerateWorld(maxDistance - lastChunk->distance);
}

void ChunkManager::Update()
{
    const auto player = PlayerController::Find();
    if (!player) return;
    const float z = player->transform().position().z;
    Ref<Chunk> passed;
    for (const auto& chunk : currentChunkQueue) {
        if (!chunk || !chunk->trigger) continue;
        // The queue is in driving order, so the first trigger still ahead ends the search. With
        // triggers at z 10, 40 and 70 and the player at 50, the chunk at 40 is picked, and
        // RecycleLastChunk then counts the one at 10 as passed.
        if (chunk->trigger->position().z > z) break;
        if (!chunk->triggered) passed = chunk;
    }
    // Called after the loop because entering a chunk removes entries from currentChunkQueue and
    // may add new ones, which must not happen while it is being walked.
    if (passed) passed->OnPlayerEnter();
}

void ChunkManager::GenerateWorld(float length)
{
    if (enableDebug) Engine::Debug::Log("GenerateWorld, distance " + std::to_string(length));
    // Chunks are gathered first and placed only when the whole length is covered, so a failure
    // halfway leaves no partial stretch on the road.
    std::vector<Ref<Chunk>> list;
    if (startChunk) {
        list.push_back(startChunk);
        length -= startChunk->distance;
    }
    // The last chunk may overshoot. For a length of 250, a start chunk of 50 and further chunks of
    // 80, the rest goes 200, 120, 40, -40: three chunks are taken and 290 is laid. Chunks need a
    // positive distance, as nothing else brings the loop to its end.
    while (length > 0.0f) {
        Ref<Chunk> chunk = GetChunk();
        if (!chunk) {
            if (enableDebug) Engine::Debug::LogError("No valid chunks");
            // Nothing is placed: the chunks taken for the list go back.
            for (const auto& taken : list)
                if (taken != startChunk) {
                    // The model goes back before its chunk, because it hangs below the chunk's
                    // transform and would otherwise go along with it.
                    RecycleChunkModel(*taken);
                    ReturnObject(Ref<GameObject>(&taken->gameObject()));
                }
            return;
        }
        list.push_back(chunk);
        length -= chunk->distance;
    }
    // The piece already in the scene lies before the new ones, so their points start counting
    // after its length.
    if (lastChunk) totalDistanceGenerated += lastChunk->distance;
    float sum = 0.0f;
    for (const auto& chunk : list) {
        sum += chunk->distance;
        PlaceChunk(chunk);
    }
    generatedDistance += sum;
    SetCurrentChangeStyleDistance(currentChangeStyleDistance_ + sum);
}

void ChunkManager::PlaceChunk(const Ref<Chunk>& chunk)
{
    GameObject& go = chunk->gameObject();
    if (!go.activeSelf()) go.SetActive(true);
    go.transform().SetParent(generatedNode, true);
    if (sceneStartNode) {
        chunk->SetPosition(sceneStartNode->position(), sceneStartNode->rotation());
        if (chunk->endNode)
            sceneStartNode->SetPositionAndRotation(chunk->endNode->position(), chunk->endNode->rotation());
    }
    // Init comes after the placement, since it puts effects at the world positions of the chunk's
    // markers, and before lastChunk is replaced, since it needs the predecessor.
    chunk->Init(lastChunk);
    // The offset is the road length before this chunk. With 100 laid and a chunk of 60, a point 15
    // into it gets 115, and the next chunk starts at 160. The points are handed to the controller
    // only after this.
    chunk->AddGameElementDistance(totalDistanceGenerated);
    chunk->PushSpawnPointToController();
    totalDistanceGenerated += chunk->distance;
    currentChunkQueue.push_back(chunk);
    lastChunk = chunk;
}

void ChunkManager::GenerateChunk()
{
    if (pendingEvent_ != ActionEvent::None && !endless_) {
        // A process change drops the rest of the sequence, so that the reset below chooses the
        // pool again. A plain style change goes on to the next index of the same sequence.
        if (pendingEvent_ == ActionEvent::ChangeProcessState) currentStyleIndexSequence.clear();
        ResetRandomSceneStyleSequence();
        SetCurrentChangeStyleDistance(0.0f);
        currentChangeStyleDistance_ = 0.0f;
    }
    pendingEvent_ = ActionEvent::None;

    Ref<Chunk> chunk = GetChunk();
    if (!chunk) {
        if (enableDebug) Engine::Debug::LogError("No valid chunks");
        return;
    }
    PlaceChunk(chunk);
    generatedDistance += chunk->distance;
    // A style change raised here takes effect with the next chunk, since this one is already
    // placed.
    SetCurrentChangeStyleDistance(currentChangeStyleDistance_ + chunk->distance);
}

// ---- taking a chunk ----

std::shared_ptr<const ChunkPoolData> ChunkManager::CurrentPool() const
{
    auto it = chunkPoolDataDic.find(curChunkDataType);
    return it == chunkPoolDataDic.end() ? nullptr : it->second;
}

std::string ChunkManager::CurrentElementStyle() const
{
    if (endless_) {
        if (endlessElementList.empty()) {
            ReportNoStyle("the endless mode lists no element style");
            return {};
        }
        const auto* run = Corvane::Zandrel::LevelContext::OpenRun();
        const int32_t zone = run ? run->curEndlessZone : 0;
        // Zones beyond the list stay on the last style: with three styles, zone 4 still uses index
        // 2. CurrentModelStyle wraps around instead.
        return Clamped(endlessElementList, zone);
    }
    auto poolData = CurrentPool();
    if (!poolData || poolData->ElementStyles.empty()) {
        ReportNoStyle("no chunk pool with element styles");
        return {};
    }
    return Clamped(poolData->ElementStyles, currentSceneStyleIndex);
}

Ref<Chunk> ChunkManager::GetChunk()
{
    const std::string style = CurrentElementStyle();
    if (style.empty()) return {};
    auto it = freeChunkDictionary.find(style);
    if (it == freeChunkDictionary.end()) {
        Engine::Debug::LogError("Inexistence currentSceneStyle:" + style);
        return {};
    }
    // The queue is refilled only once it has run out, so each template in it is used once before
    // the next shuffle. If it is still empty afterwards, no template is available.
    if (it->second.empty()) ResetChunkQueue(style);
    if (it->second.empty()) return {};
    Ref<Chunk> chunkTemplate = it->second.front();
    it->second.pop_front();
    return CreateChunk(chunkTemplate, style);
}

void ChunkManager::ResetChunkQueue(const std::string& style)
{
    chunkRandomPendingList.clear();
    for (const auto& chunk : originalChunkDictionary[style])
        if (chunk && !chunk->markInUse) chunkRandomPendingList.push_back(chunk);
    auto& queue = freeChunkDictionary[style];
    // Draws without putting back: every pending template enters the queue exactly once, in random
    // order.
    while (!chunkRandomPendingList.empty()) {
        const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(chunkRandomPendingList.size()));
        queue.push_back(chunkRandomPendingList[static_cast<size_t>(index)]);
        chunkRandomPendingList.erase(chunkRandomPendingList.begin() + index);
    }
}

Ref<Chunk> ChunkManager::CreateChunk(const Ref<Chunk>& chunkTemplate, const std::string& style)
{
    Ref<GameObject> templ(&chunkTemplate->gameObject());
    Ref<GameObject> instance =
        usePool && pool ? pool->GetFreeObject(templ) : Engine::Object::Instantiate(chunkTemplate->gameObject());
    if (!instance) return {};
    Ref<Chunk> chunk = instance->GetComponent<Chunk>();
    if (!chunk) return {};
    CreatChunkModel(*chunk);
    // The style is kept on the chunk because OnPlayerEnter compares it with the previous chunk's
    // and CheckActiveChunkInKingState looks it up in the Master pool.
    chunk->style = style;
    return chunk;
}

std::string ChunkManager::CurrentModelStyle() const
{
    std::string groupID;
    if (endless_) {
        if (endlessModelGroupList.empty()) return {};
        const auto* run = Corvane::Zandrel::LevelContext::OpenRun();
        const int32_t zone = run ? run->curEndlessZone : 0;
        const int32_t count = static_cast<int32_t>(endlessModelGroupList.size());
        // Wraps the zone around the list, also for negative values: with three groups, zone 4
        // gives index 1 and zone -1 gives index 2.
        groupID = endlessModelGroupList[static_cast<size_t>(((zone % count) + count) % count)];
    } else {
        auto poolData = CurrentPool();
        if (!poolData || poolData->ModelGroups.empty()) return {};
        groupID = Clamped(poolData->ModelGroups, currentSceneStyleIndex);
    }
    auto group = tables.modelGroup(groupID);
    return group ? group->GetRandomStyle() : std::string();
}

void ChunkManager::CreatChunkModel(Chunk& chunk)
{
    // A reused chunk may still hold a model from its last placement, so that one is returned
    // first.
    RecycleChunkModel(chunk);
    const std::string style = CurrentModelStyle();
    auto it = originalModelDic.find(style);
    // An unknown or empty model style is not an error: CreateChunk still returns the chunk, just
    // without a model.
    if (it == originalModelDic.end() || it->second.empty()) return;
    Ref<GameObject> templ = ArrayExtention::RandomObject(it->second);
    if (!templ) return;
    Ref<GameObject> model = usePool && pool ? pool->GetFreeObject(templ) : Engine::Object::Instantiate(templ);
    if (!model) return;
    chunk.SetChunkModel(model);
    model->transform().SetParent(chunk.chunkModelNode ? chunk.chunkModelNode : Ref<Transform>(&chunk.transform()),
                                 true);
    model->transform().SetLocalPosition(Engine::Vector3(0, 0, 0));
    model->transform().SetRotation(Engine::Quaternion::identity());
}

void ChunkManager::RecycleChunkModel(Chunk& chunk)
{
    if (chunk.ChunkModel()) ReturnObject(chunk.ChunkModel());
    // Clearing the reference keeps the same model from being returned twice.
    chunk.SetChunkModel({});
}

void ChunkManager::ReturnObject(const Ref<GameObject>& object)
{
    if (!object) return;
    // CreateChunk and CreatChunkModel make the same test when they take an object, so the three
    // places have to change together.
    if (usePool && pool)
        pool->SetFreeObject(object);
    else
        Engine::Object::Destroy(object);
}

// ---- entering and recycling ----

void ChunkManager::RecycleLastChunk(const Ref<Chunk>& c)
{
    if (currentChunkQueue.empty()) {
        Engine::Debug::LogError("Chunk queue is empty");
        return;
    }
    // The car can pass a queued chunk without touching its trigger (the start places it on the road
    // past the first pieces): those chunks count as entered, so that the distances are re-based on the
    // chunk the car is really in and not on one it has left behind.
    if (c && std::find(currentChunkQueue.begin(), currentChunkQueue.end(), c) != currentChunkQueue.end()) {
        // Afterwards c is at the front of the queue. If c is not in the queue, this is skipped and
        // the front chunk is retired as it is.
        while (currentChunkQueue.front() != c) {
            Ref<Chunk> passed = currentChunkQueue.front();
            currentChunkQueue.pop_front();
            if (!passed) continue;
            passed->triggered = true;
            pendingQueue.push_back(passed);
            pendingChunkLength += passed->distance;
        }
    }
    Ref<Chunk> head = currentChunkQueue.front();
    // Must run before the pop, because the entered chunk is the zero point of the new distances
    // and has to be part of the walk.
    RecalculateGameElementsDistance(*head);
    currentChunkQueue.pop_front();
    pendingQueue.push_back(head);
    pendingChunkLength += head->distance;
    // Ends the use of the chunk just left, so it cannot be entered again. It may still stand on
    // the road as part of pendingQueue.
    if (c && c->lastChunk) c->lastChunk->RecycleChunk();
    if (enableDebug) Engine::Debug::Log("Add chunk to pending queue.", head.Get());
    // The entered chunk is in this queue as well. With pendingQueueCount at 2, it and the one
    // before it stay; at 0 the chunk under the player would go at once.
    while (static_cast<int32_t>(pendingQueue.size()) > pendingQueueCount) {
        Ref<Chunk> oldest = pendingQueue.front();
        pendingQueue.pop_front();
        if (!oldest) continue;
        pendingChunkLength -= oldest->distance;
        RecycleChunk(oldest);
    }
    while (currentChunkQueue.size() < 2) {
        const size_t before = currentChunkQueue.size();
        GenerateChunk();
        // GenerateChunk adds nothing when no chunk can be had; without this check the loop would
        // never end.
        if (currentChunkQueue.size() == before) break;
    }
}

void ChunkManager::RecalculateGameElementsDistance(const Chunk& head)
{
    // The player is put at the head's trigger. With a head of 60 and a following chunk of 40, the
    // offsets become 0 and 60 and totalDistanceGenerated ends at 100, where the next placed chunk
    // goes on.
    if (auto player = PlayerController::Instance()) player->calculatedDistance = head.startTriggerDistance;
    totalDistanceGenerated = 0.0f;
    float offset = 0.0f;
    for (const auto& chunk : currentChunkQueue) {
        if (!chunk) continue;
        chunk->AddGameElementDistance(offset);
        totalDistanceGenerated += chunk->distance;
        offset += chunk->distance;
    }
}

void ChunkManager::RecycleChunk(const Ref<Chunk>& chunk)
{
    if (enableDebug) Engine::Debug::Log("RecycleChunk " + chunk->templateName);
    // The joins are undone before the object is given back, so that neighbours still on the road
    // do not lead into a chunk that is no longer there.
    SplineHelper::DisconnectChunk(*chunk);
    chunk->markInUse = false;
    RecycleChunkModel(*chunk);
    // Compared before the return, as the object may be destroyed by it. Clearing startChunk
    // afterwards leaves no reference to the returned instance.
    const bool isStart = chunk == startChunk;
    ReturnObject(Ref<GameObject>(&chunk->gameObject()));
    if (isStart) startChunk = nullptr;
}

// ---- style scheduling ----

bool ChunkManager::ResetRandomSceneStyleSequence()
{
    // The pool is chosen only when the sequence has run out or was cleared. The Boss state comes
    // first, then the additive pool once its distance was reached, then the normal one.
    if (currentStyleIndexSequence.empty()) {
        if (levelProcessState == LevelController::LevelProcess::Boss)
            curChunkDataType = ChunkDataType::Boss;
        else if (specialStyleChanged_)
            curChunkDataType = ChunkDataType::Addtive;
        else
            curChunkDataType = ChunkDataType::Nomal;
        auto poolData = CurrentPool();
        if (!poolData || poolData->ElementStyles.empty()) {
            ReportNoStyle("no chunk pool with element styles");
            return false;
        }
        // The indices are queued in table order, not shuffled: three styles give 0, 1, 2, and the
        // fourth call builds the sequence anew.
        for (int32_t i = 0; i < static_cast<int32_t>(poolData->ElementStyles.size()); ++i)
            currentStyleIndexSequence.push_back(i);
    }
    currentSceneStyleIndex = currentStyleIndexSequence.front();
    currentStyleIndexSequence.pop_front();
    return true;
}

void ChunkManager::SetCurrentChangeStyleDistance(float value)
{
    currentChangeStyleDistance_ = value;
    if (endless_) return;
    // Happens once per level. Clearing the sequence makes the next reset choose the pool again,
    // and returning here keeps the old pool's change distance from being checked as well.
    if (!specialStyleChanged_ && generatedDistance > targetChangeDistance) {
        specialStyleChanged_ = true;
        currentStyleIndexSequence.clear();
        RaiseStyleChange();
        return;
    }
    auto poolData = CurrentPool();
    if (!poolData || poolData->ChangeDistance.empty()) return;
    const float d = Clamped(poolData->ChangeDistance, currentSceneStyleIndex);
    // A change distance of 0 means that the style has no limit. With 200, a value of 200 changes
    // nothing yet and 230 raises the change.
    if (d == 0.0f || value <= d) return;
    RaiseStyleChange();
}

void ChunkManager::RaiseStyleChange()
{
    // A waiting process change is kept, since it also clears the sequence and so does more than a
    // style change.
    if (pendingEvent_ != ActionEvent::ChangeProcessState) pendingEvent_ = ActionEvent::ChangeStyle;
    currentChangeStyleDistance_ = 0.0f;
}

void ChunkManager::SetPendingEvent(ActionEvent value)
{
    // The numeric order of the events is their priority: a lower one cannot replace a higher one
    // that is waiting, while None always clears it.
    if (value == ActionEvent::None || static_cast<int32_t>(value) >= static_cast<int32_t>(pendingEvent_))
        pendingEvent_ = value;
}

void ChunkManager::OnLevelProcessStateChangedCallBack(LevelController::LevelProcess newState)
{
    // The state is only noted here. Chunks already placed keep their style, and the next
    // GenerateChunk acts on the event.
    levelProcessState = newState;
    SetPendingEvent(ActionEvent::ChangeProcessState);
}

bool ChunkManager::CheckActiveChunkInKingState() const
{
    auto it = chunkPoolDataDic.find(ChunkDataType::Master);
    const auto master = it == chunkPoolDataDic.end() ? nullptr : it->second;
    for (const auto& chunk : currentChunkQueue) {
        if (!chunk) continue;
        // Without a Master pool, any chunk in the queue gives false. An empty queue gives true.
        if (!master || !CheckValueInArray(master->ElementStyles, chunk->style)) return false;
    }
    return true;
}

bool ChunkManager::CheckValueInArray(const std::vector<std::string>& array, const std::string& value)
{
    return std::find(array.begin(), array.end(), value) != array.end();
}

// Adds each value once and keeps the order of first appearance: "a", "b" followed by "b", "c"
// gives "a", "b", "c".
void ChunkManager::SetChunkDataToList(std::vector<std::string>& resultList, const std::vector<std::string>& values)
{
    for (const auto& v : values)
        if (!CheckValueInArray(resultList, v)) resultList.push_back(v);
}

void ChunkManager::ReportNoStyle(const std::string& reason) const
{
    // Only the first reason is logged for each manager, since a road without a style would run
    // into this at every attempt to take a chunk.
    if (noStyleReported_) return;
    noStyleReported_ = true;
    Engine::Debug::LogError("The road has no style to take: " + reason);
}
