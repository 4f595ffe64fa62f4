#include "level/road/ChunkMetaData.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"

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
    Engine::Object::Destroy(modeInstance.Get());
    modeInstance = copy;
}
