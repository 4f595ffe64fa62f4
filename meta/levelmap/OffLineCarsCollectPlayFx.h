#pragma once
// OffLineCarsCollectPlayFx: plays the effect named after an item when an offline car has delivered
// it (TransportItemFinish(itemId), called by the scene's views). The item names and their effect
// objects are scene settings; an item without an entry plays nothing.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Corvane::Zandrel {

class OffLineCarsCollectPlayFx : public Engine::Cloneable<OffLineCarsCollectPlayFx, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(OffLineCarsCollectPlayFx)

    struct ItemFx {
        ZANDREL_TYPE(ItemFx)
        std::string ItemName;
        Engine::Ref<Engine::GameObject> FX;
    };

    std::vector<ItemFx> itemFxes;

    // Plays the effect of the first entry named itemId.
    void TransportItemFinish(const std::string& itemId);
};

} // namespace Corvane::Zandrel
