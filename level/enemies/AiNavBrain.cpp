#include "level/enemies/AiNavBrain.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT_INTERFACE(IAiNavBrainControItem) {}

ZANDREL_REFLECT(AiNavBrain, Engine::MonoBehaviour)
{
    prop("curRoadCoverageConfigEnum", &AiNavBrain::curRoadCoverageConfigEnum);
}
