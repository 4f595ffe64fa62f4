// Hearts: one comes back every refill period while the player holds fewer than the capacity, whether
// the game runs or not (the catch-up at the start of play counts the whole periods since
// RefillStartTime); the refill timer is one real-time scheduled action of the time service, at most
// one at a time. Spending, the countdown query and the capacity purchase.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/log/ILogger.h"
#include "core/tasks/TimeService.h"
#include "core/util/TimeUtility.h"
#include "gamedata/model/Player.h"
#include "gamedata/tables/Config.h"
#include "gamedata/tables/GameDataSet.h"
#include "server/clientservice/ClientService.h"
#include "server/rules/LocalServerService.h"
#include "server/rules/RuleMath.h"

namespace Corvane::Zandrel {

namespace {

// Whole refill periods in an elapsed span, and what is left of the current one in whole seconds
// (with the span's sign).
struct Periods {
    int32_t whole = 0;
    Engine::TimeSpan remainder;
};

Periods PeriodsIn(Engine::TimeSpan elapsed)
{
    const double seconds = elapsed.TotalSeconds();
    const double period = Config::HeartRefillTime.TotalSeconds();
    Periods p;
    p.whole = BigNumber(std::trunc(seconds / period)).ToInt32();
    p.remainder = Engine::TimeSpan::FromSeconds(std::trunc(std::fmod(seconds, period)));
    return p;
}

} // namespace

bool LocalServerService::IsHeartFull() const
{
    const auto& heart = player->PlayerHeart();
    return heart->Amount() >= heart->Capacity();
}

bool LocalServerService::CanAffordHeart(int32_t amount) const
{
    return player->PlayerHeart()->Amount() >= amount;
}

void LocalServerService::BeginHeart()
{
    const auto& heart = player->PlayerHeart();
    if (heart->Amount() >= heart->Capacity()) return;
    const Periods p = PeriodsIn(TimeUtility::Now() - heart->RefillStartTime());
    const int32_t restored = std::clamp(p.whole, 0, heart->Capacity() - heart->Amount());
    Logger().Debug("Restore Heart {0}", restored);
    AddHeart(restored);
    if (heart->Amount() < heart->Capacity()) StartRefillHeartTask(p.remainder);
}

void LocalServerService::EndHeart()
{
    StopTask(heartRefillTask);
}

void LocalServerService::DoUseHeart(int32_t amount)
{
    const auto& heart = player->PlayerHeart();
    heart->SetAmount(std::max(RuleMath::Saturate32(int64_t{heart->Amount()} - amount), 0));
    CheckHeartAmount();
}

void LocalServerService::CheckHeartAmount()
{
    const auto& heart = player->PlayerHeart();
    if (heart->Amount() < heart->Capacity() && !heartRefillTask) StartRefillHeartTask();
}

void LocalServerService::StartRefillHeartTask()
{
    Logger().Debug("Start refill heart task");
    player->PlayerHeart()->SetRefillStartTime(TimeUtility::Now());
    DoStartRefillHeartTask(Config::HeartRefillTime);
}

void LocalServerService::StartRefillHeartTask(Engine::TimeSpan elapsedTime)
{
    Logger().Debug("Start refill heart task, elapsedTime={0}", elapsedTime.ToString());
    player->PlayerHeart()->SetRefillStartTime(TimeUtility::Now() - elapsedTime);
    DoStartRefillHeartTask(Config::HeartRefillTime - elapsedTime);
}

void LocalServerService::DoStartRefillHeartTask(Engine::TimeSpan delayTime)
{
    if (heartRefillTask) {
        Logger().Error("Task is already started");
        return;
    }
    if (!timeService) timeService = TimeService::Instance();
    if (!timeService) return;
    heartRefillTask = TimeService::CreateScheduledAction([this] { RefillHeartCallback(); }, delayTime);
    timeService->StartTask(heartRefillTask);
}

void LocalServerService::RefillHeartCallback()
{
    Logger().Debug("RefillHeartCallback called.");
    heartRefillTask.reset();
    const auto& heart = player->PlayerHeart();
    const Periods p = PeriodsIn(TimeUtility::Now() - heart->RefillStartTime());
    const int32_t room = std::max(heart->Capacity() - heart->Amount(), 0);
    const int32_t restored = std::clamp(p.whole, 0, room);
    Logger().Debug("Restore Heart {0}", restored);
    AddHeart(restored);
    if (heart->Amount() < heart->Capacity()) StartRefillHeartTask(p.remainder);
    SaveThenPush({Doc::Player});
}

void LocalServerService::GetHeartRefillCountdown()
{
    const auto left = [&] {
        return Config::HeartRefillTime - (TimeUtility::Now() - player->PlayerHeart()->RefillStartTime());
    };
    if (IsHeartFull()) return Client().RaiseReplyHeartRefillCountdownEvent(false, Engine::TimeSpan());
    Engine::TimeSpan time = left();
    if (time >= Engine::TimeSpan()) return Client().RaiseReplyHeartRefillCountdownEvent(true, time);
    // The period is overdue (the timer did not run): catch up, then answer for the moved period.
    EndHeart();
    BeginHeart();
    if (IsHeartFull()) return Client().RaiseReplyHeartRefillCountdownEvent(false, Engine::TimeSpan());
    time = std::max(left(), Engine::TimeSpan());
    Client().RaiseReplyHeartRefillCountdownEvent(true, time);
}

void LocalServerService::BuyHeratCapacity()
{
    const auto& heart = player->PlayerHeart();
    const auto row = GameDataSet::Instance().GetHeartCapacityData(heart->CapacityItemID() + 1);
    if (!row) return Client().RaiseReplyBuyHeratCapacityEvent(HeartResult::InvalidItemID);
    if (!CanAfford(row->Payment.Currency, row->Payment.Price))
        return Client().RaiseReplyBuyHeratCapacityEvent(HeartResult::NotEnoughRuble);
    Spend(row->Payment.Currency, row->Payment.Price, SpendAssetType::BuyHeartCapacity);
    heart->SetCapacity(row->Capacity);
    heart->SetCapacityItemID(heart->CapacityItemID() + 1);
    // Below the new capacity a period starts now, so time spent full brings no hearts.
    CheckHeartAmount();
    SaveThenPush({Doc::Player});
    Client().RaiseReplyBuyHeratCapacityEvent(HeartResult::Success);
}

void LocalServerService::LocalAddHeartCapacity()
{
    const auto& heart = player->PlayerHeart();
    const auto row = GameDataSet::Instance().GetHeartCapacityData(heart->CapacityItemID() + 1);
    if (!row) return;
    heart->SetCapacity(row->Capacity);
    heart->SetCapacityItemID(heart->CapacityItemID() + 1);
}

bool LocalServerService::CheckCanBuyHeartCapacity() const
{
    return GameDataSet::Instance().heartCapacityDataDictionary.Contains(player->PlayerHeart()->CapacityItemID() + 1);
}

void LocalServerService::AddHeart(const HeartItemData* data)
{
    // The row, then its Extra chain, stopping at a missing row or one of another type.
    for (int depth = 0; data && data->ItemType() == ItemType::Heart; ++depth) {
        if (depth >= 16) {
            Logger().Error("Heart chain of {0} loops: stopped", data->ItemID());
            return;
        }
        AddHeart(data->Amount);
        if (data->Extra.empty()) return;
        data = GameDataSet::Instance().heartItemDataDictionary.Get(data->Extra).get();
    }
}

} // namespace Corvane::Zandrel
