#include "level/flow/LevelController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/carvisual/IAppearanceItem.h"
#include "level/player/PlayerController.h"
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
    defaultCharacter = other.defaultCharacter;
    wingman = other.wingman;
    playerCarAppearanceConfigData = other.playerCarAppearanceConfigData;
    playerEquipmentConfigs = other.playerEquipmentConfigs;
    kingEquipmentConfigs = other.kingEquipmentConfigs;
    bossEquipmentConfig = other.bossEquipmentConfig;
    variantSpeed = other.variantSpeed;
    battleBossSpeed = other.battleBossSpeed;
    winKingAnimSpeedCurve = other.winKingAnimSpeedCurve;
    wingmanGroupNode = other.wingmanGroupNode;
}

float LevelController::GetCarSpeedInShowBossSection(bool /*isPlayer*/) const
{
    return battleBossSpeed;
}

Engine::Ref<Engine::GameObject>
LevelController::GetAppearanceObjectInGame(Corvane::Zandrel::AppearanceLocation location, const std::string& id,
                                           Corvane::Zandrel::CarType type)
{
    using Corvane::Zandrel::CarType;
    std::shared_ptr<CarEquipmentConfig> config;
    if (type == CarType::PlayerCar || type == CarType::KingCar) {
        const auto& configs = type == CarType::PlayerCar ? playerEquipmentConfigs : kingEquipmentConfigs;
        const auto it = configs.find(location);
        if (it != configs.end()) config = it->second;
    } else if (type == CarType::BossCar) {
        config = bossEquipmentConfig;
    }
    if (!config) return {};
    auto object = config->GetAppearanceObjectInGame(id);
    if (object && type == CarType::PlayerCar && location == Corvane::Zandrel::AppearanceLocation::Center)
        if (auto player = PlayerController::Find()) player->SetMainLauncher(object->GetComponent<IAppearanceItem>());
    return object;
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
