/*
 * Registers the model for reflection and makes its copies.
 */
#include "client/startup/GameDataSourceModel.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Zandrel::GameDataSourceModel, Corvane::DataBinding::BindableObject) {}

namespace Corvane::Zandrel {

std::shared_ptr<GameDataSourceModel> GameDataSourceModel::Clone() const
{
    auto copy = std::make_shared<GameDataSourceModel>();
    // Copied field by field, so a new field needs its own line here.
    copy->inGamePlay = inGamePlay;
    return copy;
}

} // namespace Corvane::Zandrel
