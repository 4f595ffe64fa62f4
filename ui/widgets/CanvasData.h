#pragma once
// CanvasData: a tall map picture described as data: its size, a background, every node (widget)
// with its template (a prefab path), placement and metadata, and a grid of sections listing the
// nodes that touch each one (row by row from the top; index = column + row x
// horizontalSectionCount). Loaded from a JSON text asset:
//   {"width": 1080, "height": 4000, "sectionWidth": 1080, "sectionHeight": 500,
//    "horizontalSectionCount": 1,
//    "backGroundInfo": {"template": "UI/Maps/Background", "anchoredPosition": [0, 0],
//                       "sizeDelta": [1080, 4000], "rect": [0, 0, 1080, 4000]},
//    "nodeList": [{"index": 0, "lowDepth": false, "template": "UI/Maps/LevelNode",
//                  "anchoredPosition": [540, -250], "sizeDelta": [120, 120],
//                  "localRotation": [0, 0, 0, 1], "metadata": "1-1", "rect": [480, 190, 120, 120]}],
//    "sectionList": [{"rect": [0, 0, 1080, 500], "nodeIndexList": [0]}]}
// Every member is optional (defaults: zeros, no background, no nodes or sections); a member of
// the wrong kind, an integer that does not fit, or a node index outside nodeList is a read error.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class CanvasData {
public:
    struct BackGroundInfo {
        std::string template_; // prefab path; empty: none
        Engine::Vector2 anchoredPosition;
        Engine::Vector2 sizeDelta;
        Engine::Rect rect;
    };
    struct Node {
        int32_t index = 0;
        bool lowDepth = false;
        std::string template_; // prefab path
        Engine::Vector2 anchoredPosition;
        Engine::Vector2 sizeDelta;
        Engine::Quaternion localRotation = Engine::Quaternion::identity();
        std::string metadata;
        Engine::Rect rect;
        // "(Node: <template>_<index>)".
        std::string ToString() const;
    };
    struct Section {
        Engine::Rect rect;
        std::vector<int32_t> nodeIndexList;
        std::vector<std::shared_ptr<Node>> children; // filled on load, not stored
    };

    float width = 0.0f;
    float height = 0.0f;
    float sectionWidth = 0.0f;
    float sectionHeight = 0.0f;
    int32_t horizontalSectionCount = 0;
    std::optional<BackGroundInfo> backGroundInfo;
    std::vector<std::shared_ptr<Node>> nodeList;
    std::vector<Section> sectionList;

    // Rebuilds every section's children from its node indexes.
    void OnEnable();

    // Throws std::invalid_argument("CanvasData: <what>") for a text that is not a map.
    static std::shared_ptr<CanvasData> FromJson(std::string_view json);
    // The map asset at a resource path; nullptr when it is missing or malformed (logged).
    static std::shared_ptr<CanvasData> Load(const std::string& path);
};
