#include "level/screens/StartGamePropViewModel.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(StartGamePropViewModel, Corvane::DataBinding::BindableComponent)
{
    method("UsePowerUpOnGameStart", &StartGamePropViewModel::UsePowerUpOnGameStart);
}
