#include "level/items/ItemDropping.h"

#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ItemDropping, Engine::MonoBehaviour)
{
    setting("enableClosePlayer", &ItemDropping::enableClosePlayer);
}

void ItemDropping::OnEnable()
{
    State = MoveState::Explode;
}
