#pragma once
// LevelConfig: the data asset that lists road templates by style: the chunk templates by element
// style, or the scenery model templates by model style.
#include "engine/Ref.h"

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

    std::vector<SceneStyle> sceneStyleList;

    // Appends the template under the style (added when missing). Logs an error for a chunk
    // template without a Chunk and for a name already listed; the template is appended in any case.
    void LoadFileName(const std::string& pathName, const Engine::Ref<Engine::GameObject>& templateInstance,
                      const std::string& sceneStyle, bool isChunk);
};
