/*
 * Puts enemy cars on the road and gives them their attribute values. Cars come from timed traffic,
 * rows laid while the player is in the variant state, the boss spawn and the leaderboard rival;
 * all of these end up in aliveAIs with a matching entry in watched_, and Forget or Update must
 * remove both together. Start prepares the weighted tables before difficulty changes can select
 * among them. Each route finishes with InitEnemyAttributeData, which builds a car's values from
 * the level, the difficulty and the endless distance.
 */
#include "level/enemies/AISpawnerManager.h"

#include "client/startup/GameGlobalManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/carvisual/CarAppearanceConfigs.h"
#include "level/enemies/BossConfigs.h"
#include "level/enemies/EnemyCar.h"
#include "level/enemies/EnemyCarCommonProperty.h"
#include "level/flow/LevelContext.h"
#include "level/flow/LevelController.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/player/AttributeModifierController.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"

#include <algorithm>
#include <cmath>

using Corvane::Zandrel::CarType;
using Corvane::Zandrel::GameDataSet;
using Corvane::Zandrel::StartLevelType;

// The running weights and totals that go with these settings are not registered; SetUpTraffic
// computes them from the plain weights.
ZANDREL_REFLECT_STRUCT(AISpawnerManager::SpawnAICountWeight)
{
    setting("count", &AISpawnerManager::SpawnAICountWeight::count);
    setting("weight", &AISpawnerManager::SpawnAICountWeight::weight);
}

ZANDREL_REFLECT_STRUCT(AISpawnerManager::TemplateWeight)
{
    setting("aiTemplateName", &AISpawnerManager::TemplateWeight::aiTemplateName);
    setting("weight", &AISpawnerManager::TemplateWeight::weight);
}

ZANDREL_REFLECT_STRUCT(AISpawnerManager::DifficultyAIConfig)
{
    using C = AISpawnerManager::DifficultyAIConfig;
    setting("difficultyLevel", &C::difficultyLevel);
    setting("maxCount", &C::maxCount);
    setting("spawnTimeRange", &C::spawnTimeRange);
    setting("countWeightConfig", &C::countWeightConfig);
    setting("aiWeightConfig", &C::aiWeightConfig);
}

ZANDREL_REFLECT_STRUCT(AISpawnerManager::VariantSpawnConfig)
{
    using C = AISpawnerManager::VariantSpawnConfig;
    setting("variantAITemplates", &C::variantAITemplates);
    setting("minSpawnDistance", &C::minSpawnDistance);
    setting("maxSpawnDistance", &C::maxSpawnDistance);
    setting("distanceInterval", &C::distanceInterval);
    setting("distanceOffset", &C::distanceOffset);
    setting("weight", &C::weight);
}

ZANDREL_REFLECT(AISpawnerManager, Engine::MonoBehaviour)
{
    setting("aiTemplates", &AISpawnerManager::aiTemplates);
    setting("navAIConfig", &AISpawnerManager::navAIConfig);
    setting("variantConfig", &AISpawnerManager::variantConfig);
    setting("leaderboarAITemplates", &AISpawnerManager::leaderboarAITemplates);
}

namespace {

// Without a global manager this yields a default message, so callers need no null check of their
// own.
Corvane::Zandrel::GameGlobalManager::GlobalLevelMessage LevelInfo()
{
    auto global = Corvane::Zandrel::GameGlobalManager::Instance();
    return global ? global->GlobalLevelInfo() : Corvane::Zandrel::GameGlobalManager::GlobalLevelMessage{};
}

// The first entry whose running weight is at least r.
template <typename Entry> const Entry* PickWeighted(const std::vector<Entry>& entries, float r)
{
    // Needs the running sums built by SetUpTraffic. Weights 1 and 3 become 1 and 4, so r = 0.5
    // picks the first entry and r = 2.5 the second. An empty list, or r above the last sum, gives
    // null.
    for (const auto& e : entries)
        if (e.validWeight >= r) return &e;
    return nullptr;
}
} // namespace

AISpawnerManager::AISpawnerManager() = default;

// Copies only the four settings. The alive list, the watched cars and the subscriptions belong to
// one instance, whose callbacks capture its own this pointer, so a copy starts without them.
AISpawnerManager::AISpawnerManager(const AISpawnerManager& other)
    : Cloneable(other), aiTemplates(other.aiTemplates), navAIConfig(other.navAIConfig),
      variantConfig(other.variantConfig), leaderboarAITemplates(other.leaderboarAITemplates)
{
}

AISpawnerManager::~AISpawnerManager() = default;

Engine::Ref<AISpawnerManager> AISpawnerManager::Instance()
{
    return Engine::SceneInstance<AISpawnerManager>::Get({.name = "AISpawnerManager"});
}

void AISpawnerManager::Awake()
{
    Engine::SceneInstance<AISpawnerManager>::Register(this);
    player = PlayerController::Find();
}

void AISpawnerManager::OnDisable()
{
    Engine::SceneInstance<AISpawnerManager>::Unregister(this);
}

// The callbacks capture this, so the subscriptions must end before the object is gone; clearing
// watched_ drops the per-car death subscriptions too.
void AISpawnerManager::OnDestroy()
{
    difficultyChanged_.Reset();
    deltaMove_.Reset();
    varianed_.Reset();
    watched_.clear();
}

void AISpawnerManager::Start()
{
    aliveAIs.clear();
    watched_.clear();
    const auto info = LevelInfo();
    // Level tables and traffic are prepared for a normal level only; otherwise trafficReady_ is
    // not set here and the cached level data stays empty, which is why later methods look it up
    // again or test for null.
    if (info.curStartLevelType == StartLevelType::Normal) {
        const auto& data = GameDataSet::Instance();
        curLevelData = data.GetSubRequireLevelData(info.curLevelID);
        curSubLevelData = data.GetSubLevelData(info.curLevelID);
        SetUpTraffic();
    }
    if (auto level = LevelController::Instance()) {
        // Subscribed before the recalculation below, so that a change raised by that call already
        // reaches this object, and after SetUpTraffic, because a level is accepted only if its
        // config is in the dictionary.
        difficultyChanged_ = level->DifficultyLevelChanged.Subscribe(
            [this](const Corvane::Zandrel::LevelDifficultyData* d) { OnDifficultyLevelChanged(d); });
        level->CaculateDifficultyLevel(1.0f);
    }
    if (!player) player = PlayerController::Find();
    if (player) {
        deltaMove_ = player->OnPlayerDeltaMove.Subscribe([this](float delta) { OnPlayerDeltaMove(delta); });
        varianed_ = player->OnVarianed.Subscribe([this](bool in) { OnPlayerVarianed(in); });
    }
}

// Builds the lookup tables for traffic and narrows the leaderboard templates to one rival. Of
// templates sharing a name the last wins; of configs sharing a difficulty level the first wins.
void AISpawnerManager::SetUpTraffic()
{
    aiTemplateDic.clear();
    for (const auto& t : aiTemplates)
        if (t) aiTemplateDic[t->name()] = t;
    difficultyLevels.clear();
    difficultyAIDic.clear();
    for (size_t i = 0; i < navAIConfig.size(); ++i) {
        auto& config = navAIConfig[i];
        if (difficultyAIDic.count(config.difficultyLevel)) continue;
        difficultyLevels.push_back(config.difficultyLevel);
        // Stores the index rather than a pointer; CurrentLevelConfig resolves it on each call.
        difficultyAIDic[config.difficultyLevel] = i;
        float sum = 0.0f;
        // Turns weights into running sums for PickWeighted: 2, 3 and 5 become 2, 5 and 10, and the
        // total of 10 is the upper end of the draw.
        for (auto& c : config.countWeightConfig) c.validWeight = sum += c.weight;
        config.aiCountTotalWeight = sum;
        sum = 0.0f;
        for (auto& t : config.aiWeightConfig) t.validWeight = sum += t.weight;
        config.aiTemplateTotalWeight = sum;
    }
    // ConfigLevelFor compares neighbouring entries and reads the ends, so it depends on ascending
    // order.
    std::sort(difficultyLevels.begin(), difficultyLevels.end());
    // Reset so that selecting the lowest level below is not skipped as unchanged if the setup runs
    // again; the selection also draws the first spawn timer.
    currentLevel_ = -1;
    if (!difficultyLevels.empty()) SetCurrentLevelConfig(difficultyLevels.front());
    trafficReady_ = true;

    // The rival of this level, else the first one.
    Engine::Ref<Engine::GameObject> rival =
        leaderboarAITemplates.empty() ? Engine::Ref<Engine::GameObject>{} : leaderboarAITemplates.front();
    if (curLevelData)
        for (const auto& t : leaderboarAITemplates)
            if (t && t->name() == curLevelData->AlAssetName) {
                rival = t;
                break;
            }
    // With one template left, the random pick in SpawnLeaderboardAI has a single candidate. If the
    // rival is null the list stays empty and no rival can spawn.
    leaderboarAITemplates.clear();
    if (rival) leaderboarAITemplates.push_back(rival);
}

const AISpawnerManager::DifficultyAIConfig* AISpawnerManager::CurrentLevelConfig() const
{
    const auto it = difficultyAIDic.find(currentLevel_);
    return it == difficultyAIDic.end() ? nullptr : &navAIConfig[it->second];
}

// An unchanged or unknown level leaves the current config and the running timer alone, so repeated
// notifications do not keep postponing the next spawn.
void AISpawnerManager::SetCurrentLevelConfig(int32_t difficultyLevel)
{
    if (difficultyLevel == currentLevel_ || !difficultyAIDic.count(difficultyLevel)) return;
    currentLevel_ = difficultyLevel;
    DrawSpawnTimer();
}

void AISpawnerManager::DrawSpawnTimer()
{
    if (const auto* config = CurrentLevelConfig())
        spawnTimer = Engine::Random::Range(config->spawnTimeRange.x, config->spawnTimeRange.y);
}

// Maps a level between two configured ones to the upper one. With configs 1, 5 and 10, level 3
// gives 5, level 5 gives 10, level 12 gives 10 and level 0 gives 1. Without configs the result is
// -1.
int32_t AISpawnerManager::ConfigLevelFor(int32_t level) const
{
    if (difficultyLevels.empty()) return -1;
    if (level >= difficultyLevels.back()) return difficultyLevels.back();
    for (size_t i = 1; i < difficultyLevels.size(); ++i)
        if (difficultyLevels[i - 1] <= level && level < difficultyLevels[i]) return difficultyLevels[i];
    return difficultyLevels.front();
}

// The ratios are only stored here; they take effect when InitEnemyAttributeData next runs for a
// car, so cars already on the road keep their values. Null data changes nothing.
void AISpawnerManager::OnDifficultyLevelChanged(const Corvane::Zandrel::LevelDifficultyData* data)
{
    if (!data) return;
    SetCurrentLevelConfig(ConfigLevelFor(data->difficultyLevel));
    nomalEnemyAddHPRatioOnDifficultyChange = data->AddNomalEnemyHPRatio;
    nomalEnemyAddAtkRatioOnDifficultyChange = data->AddNomalEnemyAtkRatio;
}

void AISpawnerManager::Update()
{
    // Cars that left the road without dying no longer count.
    for (size_t i = watched_.size(); i-- > 0;) {
        // Forget can erase several entries at once, since it also drops those of destroyed cars,
        // so the index may lie past the end by now.
        if (i >= watched_.size()) continue;
        // A copy of the reference, because Forget erases the entry it came from while the car is
        // still in use.
        const Engine::Ref<EnemyCar> car = watched_[i]->car;
        if (!car) {
            watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
            aliveAIs.erase(std::remove_if(aliveAIs.begin(), aliveAIs.end(), [](const auto& c) { return !c; }),
                           aliveAIs.end());
        } else if (!car->isActiveAndEnabled()) {
            Forget(*car);
        }
    }
    auto level = LevelController::Instance();
    if (!level || !level->SpawnChunkElements() || level->levelType == StartLevelType::Endless || !trafficReady_) return;
    const auto* config = CurrentLevelConfig();
    // While the road is full the timer stands still and resumes later. The limit is tested once
    // per batch: with 4 cars alive, a maxCount of 5 and a drawn count of 3, the road ends up with
    // 7.
    if (!config || static_cast<int32_t>(aliveAIs.size()) >= config->maxCount) return;
    spawnTimer -= Engine::Time::deltaTime();
    if (spawnTimer >= 0.0f) return;
    // Drawn again before the picks, so a draw that yields no cars still costs a full interval.
    DrawSpawnTimer();
    const auto* count =
        PickWeighted(config->countWeightConfig, Engine::Random::Range(0.0f, config->aiCountTotalWeight));
    if (!count || count->count <= 0) return;
    for (int32_t i = 0; i < count->count; ++i) SpawnTrafficCar();
}

// Picks a point SpawnBehind lower in z than the player and shifted sideways towards the other half
// of the road: if SpawnSide were 5, a player at x = 2 would give x = -3. At exactly x = 0 the
// shift is positive; without a player the result is the origin.
Engine::Vector3 AISpawnerManager::TrafficSpawnPoint() const
{
    if (!player) return {};
    const Engine::Vector3 p = player->transform().position();
    return {p.x > 0.0f ? p.x - SpawnSide : p.x + SpawnSide, 0.0f, p.z - SpawnBehind};
}

// Takes an object from the pool, positions it and starts tracking its car. Attributes are left to
// the caller. An object without an EnemyCar stays placed but is not tracked, and the returned
// reference is empty, as it is when the template, the road controller or the pooled object is
// missing.
Engine::Ref<EnemyCar> AISpawnerManager::Place(const Engine::Ref<Engine::GameObject>& templateObject, Engine::Vector3 at)
{
    auto spawner = GameElementController::Instance();
    if (!templateObject || !spawner) return {};
    auto object = spawner->CreatFromPool(templateObject);
    if (!object) return {};
    if (auto level = LevelController::Instance(); level && level->dynamicGroup)
        object->transform().SetParent(level->dynamicGroup, true);
    object->transform().SetPositionAndRotation(at, Engine::Quaternion::identity());
    auto car = object->GetComponent<EnemyCar>();
    if (car) {
        aliveAIs.push_back(car);
        Watch(car);
    }
    return car;
}

// Pairs the car with its death subscription, so that removing the entry also ends the callback.
void AISpawnerManager::Watch(const Engine::Ref<EnemyCar>& car)
{
    auto entry = std::make_unique<Watched>();
    entry->car = car;
    entry->dead = car->OnEnemyDead.Subscribe([this](EnemyCar& dead) { Forget(dead); });
    watched_.push_back(std::move(entry));
}

// Reached from the death callback and from Update for cars switched off without dying. Ending the
// subscription matters because a pooled car can return through Place and be watched anew; a
// leftover entry would then react for its earlier life.
void AISpawnerManager::Forget(EnemyCar& car)
{
    const Engine::Ref<EnemyCar> ref(&car);
    aliveAIs.erase(std::remove(aliveAIs.begin(), aliveAIs.end(), ref), aliveAIs.end());
    // Dead refs compare equal to each other: entries of destroyed cars go as well.
    for (size_t i = watched_.size(); i-- > 0;)
        if (watched_[i]->car == ref || !watched_[i]->car) {
            watched_[i]->dead.Reset();
            watched_.erase(watched_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    aliveAIs.erase(std::remove_if(aliveAIs.begin(), aliveAIs.end(), [](const auto& c) { return !c; }), aliveAIs.end());
}

Engine::Ref<EnemyCar> AISpawnerManager::SpawnTrafficCar()
{
    const auto* config = CurrentLevelConfig();
    if (!config) return {};
    const auto* entry =
        PickWeighted(config->aiWeightConfig, Engine::Random::Range(0.0f, config->aiTemplateTotalWeight));
    if (!entry) return {};
    const auto it = aiTemplateDic.find(entry->aiTemplateName);
    // A config may name a template that is not in the list; that car is skipped and the rest of
    // the batch goes on.
    if (it == aiTemplateDic.end()) return {};
    auto car = Place(it->second, TrafficSpawnPoint());
    if (car) InitEnemyAttributeData(*car);
    return car;
}

// Rolls separately for each of five lanes centred on x = 0, so a row may hold zero to five cars. A
// weight of 0.25 fills a lane one time in four, about 1.25 cars per row.
void AISpawnerManager::SpawnVariantRow(float z)
{
    for (int32_t k = -2; k <= 2; ++k) {
        if (!(Engine::Random::Range(0.0f, 1.0f) < variantConfig.weight)) continue;
        const auto& templates = variantConfig.variantAITemplates;
        if (templates.empty()) continue;
        // Using the draw as an index relies on the integer Range excluding its upper bound; the
        // empty list is ruled out just before.
        const auto& chosen =
            templates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(templates.size())))];
        // Each car gets its own shift along z, so the cars of a row do not line up exactly.
        const float offset = Engine::Random::Range(variantConfig.distanceOffset.x, variantConfig.distanceOffset.y);
        auto car = Place(chosen, {static_cast<float>(k) * VariantLaneSpacing, 0.0f, z + offset});
        if (car) InitEnemyAttributeData(*car);
    }
}

// On entry, fills the stretch ahead with rows at once; OnPlayerDeltaMove then adds more as the
// player advances. Both entry and exit restart the distance count.
void AISpawnerManager::OnPlayerVarianed(bool inState)
{
    inVariantState = inState;
    moveDistanceInVariant = 0.0f;
    if (!inState || !player) return;
    const float z = player->transform().position().z;
    // A step of zero or less would keep the loop below from ever reaching its end.
    if (variantConfig.distanceInterval <= 0.0f) return;
    // The far end is excluded: with a minimum of 50, a maximum of 200 and an interval of 50, rows
    // appear 50, 100 and 150 ahead.
    for (float at = z + variantConfig.minSpawnDistance; at < z + variantConfig.maxSpawnDistance;
         at += variantConfig.distanceInterval)
        SpawnVariantRow(at);
}

void AISpawnerManager::OnPlayerDeltaMove(float delta)
{
    if (!inVariantState || !player) return;
    moveDistanceInVariant += delta;
    if (moveDistanceInVariant > variantConfig.distanceInterval) {
        // Starts again from zero instead of carrying the excess: with an interval of 50, a count
        // of 52 becomes 0, not 2.
        moveDistanceInVariant = 0.0f;
        SpawnVariantRow(player->transform().position().z + variantConfig.maxSpawnDistance);
    }
}

void AISpawnerManager::SpwanLevelBoss()
{
    // Cleared first, so that every early return below leaves no boss from an earlier call behind.
    bossCar = nullptr;
    const auto info = LevelInfo();
    // Declared at this level to keep the endless data alive, because models and groups point into
    // it until the end of the method.
    std::shared_ptr<const Corvane::Zandrel::EndlessBossData> endlessBoss;
    const std::vector<std::string>* models = nullptr;
    const std::vector<std::string>* groups = nullptr;
    if (info.curStartLevelType == StartLevelType::Normal) {
        if (curSubLevelData) {
            models = &curSubLevelData->BossModelPool;
            groups = &curSubLevelData->BossGroupPool;
        }
    } else if (info.curStartLevelType == StartLevelType::Endless) {
        if (auto* run = Corvane::Zandrel::LevelContext::OpenRun()) endlessBoss = run->CurEndlessBossData();
        if (endlessBoss) {
            models = &endlessBoss->BossModelPool;
            groups = &endlessBoss->BossGroupPool;
        }
    }
    auto level = LevelController::Instance();
    if (!models || models->empty() || !level || !level->bossCarAppearanceConfigData) {
        Engine::Debug::LogWarning("No boss body for this run", this);
        return;
    }
    const auto& name = (*models)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(models->size())))];
    auto body = level->bossCarAppearanceConfigData->GetAppearanceObjectInGame(name, std::string());
    if (!body) return;
    auto car = body->GetComponent<EnemyCar>();
    if (!car) {
        Engine::Debug::LogError("Boss body " + name + " has no enemy car", this);
        return;
    }
    if (level->dynamicGroup) body->transform().SetParent(level->dynamicGroup, true);
    // The boss stands on the centre line at the player's height, spawnBossDistance further along
    // z: a distance of 60 and a player at z = 100 give 160.
    Engine::Vector3 at(0.0f, 0.0f, level->spawnBossDistance);
    if (player) {
        const auto playerAt = player->transform().position();
        at.y = playerAt.y;
        at.z += playerAt.z;
    }
    body->transform().SetPositionAndRotation(at, Engine::Quaternion::identity());
    // The boss body does not go through Place, so it is tracked by hand here; it counts towards
    // maxCount like any other car.
    aliveAIs.push_back(car);
    Watch(car);
    bossCar = car;
    std::shared_ptr<LauncherNameGroupConfig> group;
    if (groups && !groups->empty()) {
        const auto& id = (*groups)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(groups->size())))];
        if (level->bossLauncherGroupData) group = level->bossLauncherGroupData->GetBossLauncherGroup(id);
    }
    // Called even when no group was found, in which case the car receives a null group.
    car->SetLauncherNameGroup(std::move(group));
    InitEnemyAttributeData(*car);
}

Engine::Ref<EnemyCar> AISpawnerManager::SpawnLeaderboardAI(const std::string& name, const std::string& headIconName)
{
    if (leaderboarAITemplates.empty()) return {};
    const auto& chosen = leaderboarAITemplates[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int32_t>(leaderboarAITemplates.size())))];
    auto car = Place(chosen, TrafficSpawnPoint());
    if (!car) return {};
    // The attribute model is optional: without it the rival still drives, but carries no name,
    // icon or leaderboard display.
    if (car->attributeModel) {
        car->attributeModel->SetEnemyName(name);
        car->attributeModel->SetHeadIconName(headIconName);
        car->attributeModel->SetShowLeaderboardInfo(true);
    }
    InitEnemyAttributeData(*car);
    return car;
}

// Gives attributes to a car that was spawned with a road element. The car is not added to
// aliveAIs, so it does not use up a place in the traffic limit.
void AISpawnerManager::InitElementSpawnEnemyData(const Engine::Ref<Engine::GameObject>& object)
{
    if (!object) return;
    if (auto car = object->GetComponent<EnemyCar>()) InitEnemyAttributeData(*car);
}

// Replaces the car's attribute values with the table row for its enemy ID and a chosen level,
// scaled by the kind of run. A car without an ID or controller is left untouched.
void AISpawnerManager::InitEnemyAttributeData(EnemyCar& car)
{
    if (car.requireEnemyID.empty() || !car.attributeController) return;
    const auto info = LevelInfo();
    const StartLevelType type = info.curStartLevelType;
    const CarType carType = car.Setting().carType;
    // The difficulty ratios are meant for ordinary enemy cars; boss and king cars get 0, which
    // leaves their values unscaled below.
    const float hp = carType == CarType::EnemyCar ? nomalEnemyAddHPRatioOnDifficultyChange : 0.0f;
    const float atk = carType == CarType::EnemyCar ? nomalEnemyAddAtkRatioOnDifficultyChange : 0.0f;
    const auto& data = GameDataSet::Instance();

    // Stays 1 when no table entry is found, and for cars other than the king in an endless run,
    // where strength grows through the scales instead.
    int32_t level = 1;
    // Tested before the run type, so a king car takes its level from the level master's range in
    // any kind of run.
    if (carType == CarType::KingCar) {
        const auto main = curLevelData ? curLevelData : data.GetSubRequireLevelData(info.curLevelID);
        if (main)
            if (const auto master = data.GetLevelMasterData(main->LevelMasterID))
                level = master->AttributeLevelRange.GetRandomValue();
    } else if (type != StartLevelType::Endless) {
        const auto sub = curSubLevelData ? curSubLevelData : data.GetSubLevelData(info.curLevelID);
        if (sub) level = sub->EnemyLevelRange.GetRandomValue();
    }

    float damageScale = 1.0f, healthScale = 1.0f;
    if (type == StartLevelType::Endless) {
        const auto* run = Corvane::Zandrel::LevelContext::OpenRun();
        // Counts whole distance steps: if EndlessScaleDistance were 1000, a distance of 2500 would
        // give n = 2, and a base ratio of 1.1 a scale of 1.21. Without an open run n is 0 and the
        // scales are 1.
        const int32_t n = run ? static_cast<int32_t>(std::trunc(run->notBossMoveDistance / EndlessScaleDistance)) : 0;
        if (const auto& endless = data.endlessPlayData) {
            // The ratio named for HP scales damage, the one named for damage scales HP.
            damageScale = static_cast<float>(std::pow(static_cast<double>(endless->EndlessHpBaseRatio), n));
            healthScale = static_cast<float>(std::pow(static_cast<double>(endless->EndlessDamageBaseRatio), n));
        }
    }

    const auto values = data.GetEnemyAttributeData(car.requireEnemyID, level);
    // A pooled car passes through here again in each life, so the previous values are removed
    // before new ones are added.
    car.attributeController->ClearAttributeValue();
    for (const auto& [key, raw] : values) {
        float value = raw;
        // A ratio is an increase, not a factor: HealthPoint 200 with a ratio of 0.5 becomes 300.
        // Keys other than these two, and run types other than these two, pass the table value on
        // unchanged.
        if (type == StartLevelType::Normal) {
            if (key == "HealthPoint") value *= 1.0f + hp;
            if (key == "DamagePoint") value *= 1.0f + atk;
        } else if (type == StartLevelType::Endless) {
            if (key == "DamagePoint") value *= damageScale;
            if (key == "HealthPoint") value *= healthScale;
        }
        car.attributeController->AddAttributeValue(key, value);
    }
}
