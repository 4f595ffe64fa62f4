#pragma once
// The mission item models: MissionItemModel (a daily or weekly mission with its pushed message) and
// its two kinds, DailyPointMissionItemModel (the day's points mission) and
// HomeDispatchMissionItemModel (a dispatch mission of the radar station). Each is made from a
// mission id, looks up its mission record and follows the message handed to SetNestMissionMsg.
#include <cstdint>
#include <memory>

#include "client/models/WatchedEntry.h"
#include "databinding/BindableObject.h"
#include "gamedata/model/Enums.h"

namespace Corvane::Zandrel {

struct MissionData;
struct DailyPointMissionData;
struct DispatchMissionData;
class MissionMessage;
class DailyPointMissionMessage;
class DispatchMissionMessage;

class MissionItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(MissionItemModel)

    int32_t MissionID() const { return missionID; }
    const std::shared_ptr<const MissionData>& NestMissionData() const { return data; }
    const std::shared_ptr<MissionMessage>& NestMessage() const { return message.Get(); }
    void SetNestMissionMsg(std::shared_ptr<MissionMessage> value);
    int32_t CurrentValue() const;
    Corvane::Zandrel::MissionState State() const;

protected:
    MissionItemModel(int32_t missionID, std::shared_ptr<const MissionData> data);

private:
    int32_t missionID = 0;
    std::shared_ptr<const MissionData> data;
    WatchedEntry<MissionMessage> message;
};

class DailyMissionItemModel : public MissionItemModel {
public:
    ZANDREL_OBJECT(DailyMissionItemModel)
    explicit DailyMissionItemModel(int32_t missionID);
};

class WeeklyMissionItemModel : public MissionItemModel {
public:
    ZANDREL_OBJECT(WeeklyMissionItemModel)
    explicit WeeklyMissionItemModel(int32_t missionID);
};

class DailyPointMissionItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(DailyPointMissionItemModel)
    explicit DailyPointMissionItemModel(int32_t missionID);

    int32_t MissionID() const { return missionID; }
    const std::shared_ptr<const DailyPointMissionData>& NestMissionData() const { return data; }
    const std::shared_ptr<DailyPointMissionMessage>& NestMissionMsg() const { return message.Get(); }
    void SetNestMissionMsg(std::shared_ptr<DailyPointMissionMessage> value);
    int32_t CurrentValue() const;
    Corvane::Zandrel::MissionState State() const;

private:
    int32_t missionID = 0;
    std::shared_ptr<const DailyPointMissionData> data;
    WatchedEntry<DailyPointMissionMessage> message;
};

class HomeDispatchMissionItemModel : public DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(HomeDispatchMissionItemModel)
    explicit HomeDispatchMissionItemModel(int32_t missionID);

    int32_t MissionID() const { return missionID; }
    const std::shared_ptr<const DispatchMissionData>& NestMissionData() const { return data; }
    const std::shared_ptr<DispatchMissionMessage>& NestMissionMsg() const { return message.Get(); }
    void SetNestMissionMsg(std::shared_ptr<DispatchMissionMessage> value);
    Corvane::Zandrel::MissionState State() const;

private:
    int32_t missionID = 0;
    std::shared_ptr<const DispatchMissionData> data;
    WatchedEntry<DispatchMissionMessage> message;
};

} // namespace Corvane::Zandrel
