#include "client/models/MissionItemModels.h"

#include "engine/reflection/Type.h"
#include "gamedata/model/MissionMessages.h"
#include "gamedata/tables/GameDataSet.h"

ZANDREL_REFLECT(Corvane::Zandrel::MissionItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::MissionItemModel;
    prop("MissionID", &M::MissionID);
    prop("CurrentValue", &M::CurrentValue);
    prop("State", &M::State);
}
ZANDREL_REFLECT(Corvane::Zandrel::DailyMissionItemModel, Corvane::Zandrel::MissionItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::WeeklyMissionItemModel, Corvane::Zandrel::MissionItemModel) {}
ZANDREL_REFLECT(Corvane::Zandrel::DailyPointMissionItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::DailyPointMissionItemModel;
    prop("MissionID", &M::MissionID);
    prop("CurrentValue", &M::CurrentValue);
    prop("State", &M::State);
}
ZANDREL_REFLECT(Corvane::Zandrel::HomeDispatchMissionItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::HomeDispatchMissionItemModel;
    prop("MissionID", &M::MissionID);
    prop("State", &M::State);
}

namespace Corvane::Zandrel {

namespace {
// The record under the key, without the lookup's warning for a missing one.
template <class Index, class K> auto RecordOf(const Index& index, const K& key)
{
    const auto* found = index.Find(key);
    return found ? *found : typename Index::Entry::second_type{};
}
} // namespace

MissionItemModel::MissionItemModel(int32_t missionID, std::shared_ptr<const MissionData> data)
    : missionID(missionID), data(std::move(data))
{
}

void MissionItemModel::SetNestMissionMsg(std::shared_ptr<MissionMessage> value)
{
    message.Set(std::move(value), ForwardChanges(this));
    NotifyAllPropertiesChanged();
}

int32_t MissionItemModel::CurrentValue() const
{
    return message ? message->CurrentValue() : 0;
}

MissionState MissionItemModel::State() const
{
    return message ? message->State() : MissionState::UnStart;
}

DailyMissionItemModel::DailyMissionItemModel(int32_t missionID)
    : MissionItemModel(missionID, RecordOf(GameDataSet::Instance().dailyMissionDic, missionID))
{
}

WeeklyMissionItemModel::WeeklyMissionItemModel(int32_t missionID)
    : MissionItemModel(missionID, RecordOf(GameDataSet::Instance().weeklyMissionDic, missionID))
{
}

DailyPointMissionItemModel::DailyPointMissionItemModel(int32_t missionID)
    : missionID(missionID), data(RecordOf(GameDataSet::Instance().dailyPointMissionDic, missionID))
{
}

void DailyPointMissionItemModel::SetNestMissionMsg(std::shared_ptr<DailyPointMissionMessage> value)
{
    message.Set(std::move(value), ForwardChanges(this));
    NotifyAllPropertiesChanged();
}

int32_t DailyPointMissionItemModel::CurrentValue() const
{
    return message ? message->CurrentValue() : 0;
}

MissionState DailyPointMissionItemModel::State() const
{
    return message ? message->State() : MissionState::UnStart;
}

HomeDispatchMissionItemModel::HomeDispatchMissionItemModel(int32_t missionID)
    : missionID(missionID), data(RecordOf(GameDataSet::Instance().dispatchMissionDic, missionID))
{
}

void HomeDispatchMissionItemModel::SetNestMissionMsg(std::shared_ptr<DispatchMissionMessage> value)
{
    message.Set(std::move(value), ForwardChanges(this));
    NotifyAllPropertiesChanged();
}

MissionState HomeDispatchMissionItemModel::State() const
{
    return message ? message->State() : MissionState::UnStart;
}

} // namespace Corvane::Zandrel
