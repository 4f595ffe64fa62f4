/*
 * Turns a finished delivery into a particle effect by searching the scene-configured item list in
 * order and playing the first entry whose name equals the given id.
 */
#include "meta/levelmap/OffLineCarsCollectPlayFx.h"

#include "core/pools/ParticleHelper.h"
#include "engine/reflection/Type.h"

using Corvane::Zandrel::OffLineCarsCollectPlayFx;

ZANDREL_REFLECT_STRUCT(OffLineCarsCollectPlayFx::ItemFx)
{
    setting("ItemName", &OffLineCarsCollectPlayFx::ItemFx::ItemName);
    setting("FX", &OffLineCarsCollectPlayFx::ItemFx::FX);
}

ZANDREL_REFLECT(Corvane::Zandrel::OffLineCarsCollectPlayFx, Engine::MonoBehaviour)
{
    setting("itemFxes", &OffLineCarsCollectPlayFx::itemFxes);
    method("TransportItemFinish", &OffLineCarsCollectPlayFx::TransportItemFinish);
}

namespace Corvane::Zandrel {

void OffLineCarsCollectPlayFx::TransportItemFinish(const std::string& itemId)
{
    // Order matters: when two entries share a name, the later one never plays.
    for (const auto& entry : itemFxes)
        if (entry.ItemName == itemId) {
            ParticleHelper::PlayFx(entry.FX);
            return;
        }
}

} // namespace Corvane::Zandrel
