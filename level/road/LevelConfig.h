#pragma once
// LevelConfig: the data asset that lists road templates by style: the chunk templates by element
// style (ConfigPath), or the scenery model templates by model style (ModelConfigPath). An asset is
// a text resource: {"sceneStyleList": [{"sceneStyle": "City_Easy", "levelTemplateList":
// ["Road/Chunks/City_Easy_A", ...]}, ...]}, each template a prefab path.
#include "engine/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

class LevelConfig {
public:
    struct SceneStyle {
        std::string sceneStyle;
        std::vector<Engine::Ref<Engine::GameObject>> levelTemplateList;
        std::vector<std::string> chunkNameList;
    };

    static constexpr const char* ConfigPath = "Road/ChunkConfig";
    static constexpr const char* ModelConfigPath = "Road/ModelConfig";

    std::vector<SceneStyle> sceneStyleList;

    // The asset at a resource path, its templates loaded (through LoadFileName, so a template that
    // fails to load stays in the list as none). A missing or malformed asset logs one error naming
    // the path and gives none.
    static std::shared_ptr<LevelConfig> Load(const std::string& path, bool isChunk);

    // Appends the template under the style (added when missing). Logs an error for a chunk
    // template without a Chunk and for a name already listed; the template is appended in any case.
    void LoadFileName(const std::string& pathName, const Engine::Ref<Engine::GameObject>& templateInstance,
                      const std::string& sceneStyle, bool isChunk);
};
