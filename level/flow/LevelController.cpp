#include "level/flow/LevelController.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "level/road/Chunk.h"
#include "level/road/ChunkManager.h"

namespace {
Engine::Ref<LevelController>& StoredInstance()
{
    static Engine::Ref<LevelController> instance;
    return instance;
}
} // namespace

void LevelController::CopySettingsFrom(const LevelController& other)
{
    runTestMode = other.runTestMode;
    levelType = other.levelType;
    levelID = other.levelID;
    dynamicGroup = other.dynamicGroup;
}

Engine::Ref<LevelController> LevelController::Instance()
{
    auto& stored = StoredInstance();
    if (stored) return stored;
    stored = Engine::Object::FindObjectOfType<LevelController>();
    if (!stored) Engine::Debug::Log("Can not find LevelController instance");
    return stored;
}

void LevelController::SetLevelProcessState(LevelProcess state)
{
    if (state == levelProcessState_) return;
    levelProcessState_ = state;
    OnLevelProcessStateChanged.Raise(state);
}

void LevelController::Awake()
{
    StoredInstance() = Engine::Ref<LevelController>(this);
}

void LevelController::OnDisable()
{
    auto& stored = StoredInstance();
    if (stored.Get() == this) stored = nullptr;
}

bool LevelController::SpawnChunkElements() const
{
    auto road = Engine::Object::FindObjectOfType<ChunkManager>();
    if (!road || !road->InTutorialChunkLevel()) return true;
    return road->currentChunk && road->currentChunk->isTutorialChunk;
}
