// The HUD's two schedules: the next endless boss by the distance driven outside boss sections (the
// configured bosses in order, then the last one again every EndlessBossLoopDistance), and the
// leaderboard rivals, one after another, each after a wait of game time (story) or counted distance
// (endless). A story rival is current until its car dies or leaves the road; an endless rival only
// until it has been spawned. Names and head icons come from the HUD's own stream, seeded from the
// engine's source without drawing from it, so the road's seeded sequence stays as it was.
#include "level/hud/GameMenuViewModel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "gamedata/text/Localization.h"
#include "level/enemies/AISpawnerManager.h"
#include "level/enemies/EnemyCar.h"
#include "level/flow/LevelController.h"
#include "level/hud/InGameCarInfoItemModel.h"
#include "level/input/TutorialStepDirector.h"

#include <string_view>

using namespace Corvane::Zandrel;

namespace {
// Names from this length on are shortened.
constexpr size_t ShortNameLength = 5;
constexpr size_t ShortNameKeep = 3;
} // namespace

float GameMenuViewModel::AddDistance() const
{
    const auto count = static_cast<int32_t>(endlessBossList.size());
    if (CurEndlessZone < count) return 0.0f;
    const auto& data = GameDataSet::Instance();
    const float loop = data.endlessPlayData ? data.endlessPlayData->EndlessBossLoopDistance : 0.0f;
    return loop * static_cast<float>(CurEndlessZone - count + 1);
}

std::optional<std::string> GameMenuViewModel::NextAIPlayerName() const
{
    if (!nextLeaderboardAIInfoModel) return std::nullopt;
    const std::string& name = nextLeaderboardAIInfoModel->Name();
    if (name.size() < ShortNameLength) return name;
    return name.substr(0, ShortNameKeep) + "...";
}

void GameMenuViewModel::OnPlayerDeltaMoveCallBack(float distance)
{
    using Process = LevelController::LevelProcess;
    const Process process = levelController ? levelController->LevelProcessState() : Process::Nomal;
    if (process == Process::Boss) return;
    notBossMoveDistance += distance;
    const auto& data = GameDataSet::Instance();
    const int32_t perUnit = data.endlessPlayData ? data.endlessPlayData->EndlessMoveScorePerUnit : 0;
    SetEndlessMoveDistanceScore(notBossMoveDistance * static_cast<float>(perUnit));
    if (curStartLevelType != StartLevelType::Endless) return;
    if (process != Process::Nomal && process != Process::Variant) return;
    const auto boss = CurEndlessBossData();
    if (!boss) {
        WarnOnce("No endless boss record for zone " + std::to_string(CurEndlessZone) + ": no endless boss comes");
        return;
    }
    if (notBossMoveDistance < boss->Distance + AddDistance()) return;
    Engine::Debug::Log("Creat EndlessBoss At Distance:" + std::to_string(notBossMoveDistance), this);
    if (levelController) levelController->TestChangeToChaseBossState();
    const auto record = data.GetLevelBossData(boss->BossDataID);
    if (!record) {
        WarnOnce("No boss record " + boss->BossDataID + ": the HUD shows no boss");
        return;
    }
    SetBossPaintingName(record->ItemSplash);
    SetBossHeadIconName(record->ItemIcon);
    SetInGameBossBg1(record->InGameBossBg1);
    SetInGameBossBg2(record->InGameBossBg2);
    SetBossName(Localization::Instance().Get(std::string_view(record->ItemName)).value_or(""));
}

void GameMenuViewModel::AddPlayerChellengeAI()
{
    float wait = 0.0f;
    if (curStartLevelType == StartLevelType::Normal) {
        if (!subLevelData) return;
        wait = storyRivalsQueued == 0 ? subLevelData->AlRefreshWait : subLevelData->AlRefreshInterval;
        ++storyRivalsQueued;
    } else if (curStartLevelType == StartLevelType::Endless) {
        const auto& endless = GameDataSet::Instance().endlessPlayData;
        wait = endless ? endless->EndlessAlRefreshWait : 0.0f;
    } else {
        return;
    }
    const auto& data = GameDataSet::Instance();
    auto pick = [this](const std::vector<std::string>& list) {
        return list.empty() ? std::string()
                            : list[static_cast<size_t>(rivalRandom.Range(0, static_cast<int32_t>(list.size())))];
    };
    std::string name = pick(data.nameDataList);
    std::string icon = pick(data.headNameList);
    leaderboardAIQueue.push_back(
        std::make_shared<InGameCarInfoItemModel>(false, std::move(name), std::move(icon), wait));
}

void GameMenuViewModel::VerifyLeaderboardOnTimeChanged()
{
    // A story rival whose car left the road without dying is over as well.
    if (nextLeaderboardAIInfoModel && leaderboardAIOnRoad) {
        const auto& car = nextLeaderboardAIInfoModel->ownerCar;
        if (!car || !car->isActiveAndEnabled()) {
            leaderboardAIDead.Reset();
            leaderboardAIOnRoad = false;
            nextLeaderboardAIInfoModel = nullptr;
        }
    }
    if (!levelController || !levelController->InBattleState()) return;
    if (levelController->LevelProcessState() != LevelController::LevelProcess::Nomal) return;
    if (leaderboardAIQueue.empty() || nextLeaderboardAIInfoModel) return;
    nextLeaderboardAIInfoModel = leaderboardAIQueue.front();
    leaderboardAIQueue.pop_front();
    AddPlayerChellengeAI();
    const float start = curStartLevelType == StartLevelType::Endless ? notBossMoveDistance : totalGameTime;
    StartCoroutine(CreatLeaderboardAI(start, nextLeaderboardAIInfoModel));
}

Engine::Routine GameMenuViewModel::CreatLeaderboardAI(float startValue, std::shared_ptr<InGameCarInfoItemModel> AlCar)
{
    const bool endless = curStartLevelType == StartLevelType::Endless;
    while ((endless ? notBossMoveDistance : totalGameTime) - startValue < AlCar->waitValue) co_yield nullptr;
    Engine::Ref<EnemyCar> car;
    if (auto spawner = AISpawnerManager::Instance()) car = spawner->SpawnLeaderboardAI(*AlCar);
    AlCar->ownerCar = car;
    if (car)
        if (auto* director = FindTutorialStepDirector()) director->SetLeaderboardCar(car);
    if (endless || !car) {
        // Nothing to wait for: an endless rival does not wait for deaths, and no car cannot die.
        if (!car) Engine::Debug::LogWarning("No rival car could be spawned: the next rival follows", this);
        if (nextLeaderboardAIInfoModel == AlCar) nextLeaderboardAIInfoModel = nullptr;
    } else {
        leaderboardAIDead = car->OnEnemyDead.Subscribe([this](EnemyCar& enemy) { OnLeaderboardAIDead(enemy); });
        leaderboardAIOnRoad = true;
    }
    co_yield nullptr;
}

void GameMenuViewModel::OnLeaderboardAIDead(EnemyCar& /*enemy*/)
{
    leaderboardAIDead.Reset();
    leaderboardAIOnRoad = false;
    nextLeaderboardAIInfoModel = nullptr;
}
