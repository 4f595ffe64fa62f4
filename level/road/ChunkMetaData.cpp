/*
 * Registers the three marker components and their fields with reflection, and swaps a spot's model
 * instance for a freshly made copy of its source model.
 */
#include "level/road/ChunkMetaData.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(ChunkMetaData, Engine::MonoBehaviour)
{
    setting("sceneEffect", &ChunkMetaData::sceneEffect);
    setting("sourceModel", &ChunkMetaData::sourceModel);
    setting("modeInstance", &ChunkMetaData::modeInstance);
}
ZANDREL_REFLECT(ChunkModel, Engine::MonoBehaviour) {}
ZANDREL_REFLECT(EndlessChunkMetaData, Engine::MonoBehaviour)
{
    setting("newChunkStyle", &EndlessChunkMetaData::newChunkStyle);
    setting("instanceID", &EndlessChunkMetaData::instanceID);
}

void ChunkMetaData::CreateInstance()
{
    if (!sourceModel || !modeInstance) {
        Engine::Debug::LogError("Source or Instance not set");
        return;
    }
    auto copy = Engine::Object::Instantiate(sourceModel, Engine::Ref<Engine::Transform>(&transform()), false);
    copy->transform().SetLocalPosition(Engine::Vector3(0, 0, 0));
    copy->transform().SetLocalRotation(Engine::Quaternion::identity());
    copy->transform().SetLocalScale(Engine::Vector3(1, 1, 1));
    // The old instance goes only once its replacement stands in place, and the reference moves
    // over last. Both references must be set on entry, so a spot that has no instance yet gets no
    // copy.
    Engine::Object::Destroy(modeInstance.Get());
    modeInstance = copy;
}
