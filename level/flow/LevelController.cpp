#include "level/flow/LevelController.h"

#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/carvisual/IAppearanceItem.h"
#include "level/enemies/ComboController.h"
#include "level/player/PlayerController.h"
#include "level/road/Chunk.h"
#include "level/road/ChunkManager.h"
#include "ui/audio/GameAudioManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    spawnBossDistance = other.spawnBossDistance;
    missileHintDuration = other.missileHintDuration;
    missileHintNode = other.missileHintNode;
    onGroundMissileHintConfig = other.onGroundMissileHintConfig;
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

void LevelController::ChangeGameProcessState(GameProcess state)
{
    if (state == gameProcessState_) return;
    gameProcessState_ = state;
    OnGameProcessStateChanged.Raise(state);
}

void LevelController::Awake()
{
    StoredInstance() = Engine::Ref<LevelController>(this);
    LoadLevelRecord();
}

void LevelController::LoadLevelRecord()
{
    using Corvane::Zandrel::StartLevelType;
    if (runTestMode) return;
    auto global = Corvane::Zandrel::GameGlobalManager::Instance();
    if (!global) return;
    const auto& info = global->GlobalLevelInfo();
    levelType = info.curStartLevelType;
    if (levelType != StartLevelType::Normal) return;
    const auto subLevel = Corvane::Zandrel::GameDataSet::Instance().GetSubLevelData(info.curLevelID);
    if (!subLevel) {
        Engine::Debug::LogError("Level " + std::to_string(info.curLevelID) + " has no sub-level data", this);
        return;
    }
    difficultyLevelQueue_.clear();
    for (size_t i = 0; i < subLevel->LevelDifficulty.size(); ++i) {
        auto step = std::make_shared<Corvane::Zandrel::LevelDifficultyData>(subLevel->LevelDifficulty[i]);
        step->difficultyLevel = static_cast<int32_t>(i + 1);
        difficultyLevelQueue_.push_back(std::move(step));
    }
    std::stable_sort(difficultyLevelQueue_.begin(), difficultyLevelQueue_.end(),
                     [](const auto& a, const auto& b) { return a->RequireTime < b->RequireTime; });
    nextDifficultyIndex_ = 0;
}

void LevelController::Start()
{
    onGroundMissileHintDic_.clear();
    for (const auto& hint : onGroundMissileHintConfig) onGroundMissileHintDic_.emplace(hint.roadID, hint);
    if (auto player = PlayerController::Find())
        playerVarianed_ = player->OnVarianed.Subscribe([this](bool inState) { OnPlayerVarianed(inState); });
}

void LevelController::OnDestroy()
{
    playerVarianed_.Reset();
}

void LevelController::OnPlayerVarianed(bool inState)
{
    if (!inState) {
        SetLevelProcessState(LevelProcess::Nomal);
        return;
    }
    if (levelProcessState_ == LevelProcess::Nomal) SetLevelProcessState(LevelProcess::Variant);
    if (auto combo = Engine::Object::FindObjectOfType<Corvane::Zandrel::ComboController>()) combo->ShowFeverTimeHint();
}

void LevelController::Update()
{
    if (!InBattleState()) return;
    runGameTime_ += Engine::Time::deltaTime();
    CaculateDifficultyLevel(runGameTime_);
    UpdateMissileHint();
}

void LevelController::CaculateDifficultyLevel(float gameTime)
{
    if (nextDifficultyIndex_ >= difficultyLevelQueue_.size()) return;
    const auto& waiting = difficultyLevelQueue_[nextDifficultyIndex_];
    if (!(gameTime > static_cast<float>(waiting->RequireTime))) return;
    currentDifficultyData_ = waiting;
    ++nextDifficultyIndex_;
    DifficultyLevelChanged.Raise(currentDifficultyData_.get());
}

const Corvane::Zandrel::LevelDifficultyData* LevelController::CurrentDifficultyData() const
{
    return currentDifficultyData_.get();
}

bool LevelController::CheckMissileHintAvailible(RoadNumberID road) const
{
    return onGroundMissileHintDic_.count(road) > 0;
}

void LevelController::EnableMissileHint(RoadNumberID road)
{
    const auto it = onGroundMissileHintDic_.find(road);
    if (it == onGroundMissileHintDic_.end()) return;
    it->second.timer = missileHintDuration;
    if (it->second.effect && !it->second.effect->activeSelf()) it->second.effect->SetActive(true);
    if (auto audio = GameAudioManager::Instance()) audio->PlaySingleAudio("Alart", false);
}

RoadNumberID LevelController::GetMissileIDByPosition(float x) const
{
    RoadNumberID best = RoadNumberID::Road1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& hint : onGroundMissileHintConfig) {
        const auto it = onGroundMissileHintDic_.find(hint.roadID);
        if (it == onGroundMissileHintDic_.end() || !it->second.effect) continue;
        const float distance = std::fabs(it->second.effect->transform().position().x - x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = hint.roadID;
        }
    }
    return best;
}

float LevelController::GetMissilePositionX(RoadNumberID road) const
{
    const auto it = onGroundMissileHintDic_.find(road);
    if (it == onGroundMissileHintDic_.end() || !it->second.effect) return 0.0f;
    return it->second.effect->transform().position().x;
}

void LevelController::UpdateMissileHint()
{
    bool anyShown = false;
    for (auto& [road, hint] : onGroundMissileHintDic_) {
        if (hint.timer >= 0.0f) {
            hint.timer -= Engine::Time::deltaTime();
            if (hint.timer < 0.0f && hint.effect && hint.effect->activeSelf()) hint.effect->SetActive(false);
        }
        if (hint.effect && hint.effect->activeSelf()) anyShown = true;
    }
    if (!anyShown || !missileHintNode) return;
    if (auto player = PlayerController::Find()) {
        auto position = missileHintNode->position();
        position.z = player->transform().position().z;
        missileHintNode->SetPosition(position);
    }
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
