/*
 * Registers a rival's bindable properties under string names, and both constructors make the
 * animator trigger up front, so ShowMessageTrigger returns a real object from the start.
 */
#include "level/hud/InGameCarInfoItemModel.h"

#include "databinding/AnimatorTrigger.h"
#include "engine/reflection/Type.h"
#include "level/enemies/EnemyCar.h"

ZANDREL_REFLECT(InGameCarInfoItemModel, Corvane::DataBinding::BindableObject)
{
    using C = InGameCarInfoItemModel;
    prop("Name", &C::Name, &C::SetName);
    prop("Dead", &C::Dead, &C::SetDead);
    // Getter only: the trigger object stays the same for the model's life.
    prop("ShowMessageTrigger", &C::ShowMessageTrigger);
    prop("HeadIconName", &C::HeadIconName, &C::SetHeadIconName);
    prop("IsPlayer", &C::IsPlayer, &C::SetIsPlayer);
}

InGameCarInfoItemModel::InGameCarInfoItemModel()
    : showMessageTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>())
{
}

// Dead keeps its default of false and ownerCar is not set here.
InGameCarInfoItemModel::InGameCarInfoItemModel(bool isPlayer, std::string name, std::string headIconName,
                                               float waitValue)
    : waitValue(waitValue), name(std::move(name)),
      showMessageTrigger(std::make_shared<Corvane::DataBinding::AnimatorTrigger>()),
      headIconName(std::move(headIconName)), isPlayer(isPlayer)
{
}
