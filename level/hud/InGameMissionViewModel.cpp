#include "level/hud/InGameMissionViewModel.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(InGameMissionViewModel, Corvane::DataBinding::BindableComponent) {}
