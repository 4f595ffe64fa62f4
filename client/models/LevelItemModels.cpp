#include "client/models/LevelItemModels.h"

#include "engine/reflection/Type.h"
#include "gamedata/model/LevelMessages.h"
#include "gamedata/tables/LevelDataContainer.h"

ZANDREL_REFLECT(Corvane::Zandrel::LevelItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::LevelItemModel;
    prop("LevelID", &M::LevelID);
    prop("IsLastLevel", &M::IsLastLevel, &M::SetIsLastLevel);
}
ZANDREL_REFLECT(Corvane::Zandrel::SubLevelItemModel, Corvane::DataBinding::BindableObject)
{
    using M = Corvane::Zandrel::SubLevelItemModel;
    prop("SubLevelID", &M::SubLevelID);
    prop("HasMaster", &M::HasMaster);
    prop("SubLevelOrder", &M::SubLevelOrder);
    prop("IndexOfList", &M::IndexOfList, &M::SetIndexOfList);
}

namespace Corvane::Zandrel {

LevelItemModel::LevelItemModel(std::shared_ptr<const LevelData> data) : data(std::move(data)) {}

void LevelItemModel::SetLevelStateMsg(std::shared_ptr<LevelState> message)
{
    if (!message) return;
    state.Set(std::move(message), ForwardChanges(this));
    NotifyAllPropertiesChanged();
}

int32_t LevelItemModel::LevelID() const
{
    return data ? data->LevelID : 0;
}

void LevelItemModel::SetMasterSubLevelModel(std::shared_ptr<SubLevelItemModel> value)
{
    SetProperty(masterSubLevel, std::move(value), "MasterSubLevelModel");
}

void LevelItemModel::SetIsLastLevel(bool value)
{
    SetProperty(isLastLevel, value, "IsLastLevel");
}

SubLevelItemModel::SubLevelItemModel(std::shared_ptr<const SubLevelData> data,
                                     const std::shared_ptr<LevelItemModel>& level)
    : data(std::move(data)), level(level)
{
}

void SubLevelItemModel::SetMessage(std::shared_ptr<SubLevelState> message)
{
    if (!message) return;
    state.Set(std::move(message), ForwardChanges(this));
    NotifyAllPropertiesChanged();
}

int32_t SubLevelItemModel::SubLevelID() const
{
    return data ? data->LevelID : 0;
}

bool SubLevelItemModel::HasMaster() const
{
    return data && data->HasMaster;
}

int32_t SubLevelItemModel::SubLevelOrder() const
{
    return data ? data->OrderInMainLevel : 0;
}

void SubLevelItemModel::SetIndexOfList(int32_t value)
{
    SetProperty(indexOfList, value, "IndexOfList");
}

} // namespace Corvane::Zandrel
