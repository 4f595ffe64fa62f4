#pragma once
// ChunkMetaData: a spot inside a chunk template where a scene effect is placed each time the chunk
// is placed; with the template it also makes the spot's model copy (CreateInstance).
// ChunkModel marks scenery model templates; EndlessChunkMetaData tags endless templates. Neither
// has behaviour.
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <string>

namespace Engine {
class GameObject;
}

class ChunkMetaData : public Engine::Cloneable<ChunkMetaData, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ChunkMetaData)
    Engine::Ref<Engine::GameObject> sceneEffect;
    Engine::Ref<Engine::GameObject> sourceModel;
    Engine::Ref<Engine::GameObject> modeInstance;

    // Authoring: a copy of sourceModel under this node (local pose reset) replaces modeInstance;
    // logs "Source or Instance not set" when either is missing.
    void CreateInstance();
};

class ChunkModel : public Engine::Cloneable<ChunkModel, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ChunkModel)
};

class EndlessChunkMetaData : public Engine::Cloneable<EndlessChunkMetaData, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(EndlessChunkMetaData)
    std::string newChunkStyle;
    std::string instanceID;
};
