#pragma once
// RoadPrefabs: the road's templates as prefab recipes registered with Resources, described as
// plain data (styles, lengths, marker points) so that they can move to data files unchanged:
//   "Road/Chunks/<name>"   chunk templates, two per element style of the shipped chunk pools and
//                          endless zones, five straight lanes each, with marker points;
//   "Road/Models/<name>"   one scenery model template per model style;
//   "Road/Elements/<name>" what the points spawn: "Block" (an obstacle tagged "Block"), "Slope"
//                          (a ramp tagged "Slope"), "SkyZone" (a ChangeSkyBox trigger) and
//                          "Enemy" (a stand-in tagged "Enemy" until the enemy cars exist).
// ChunkConfig() and ModelConfig() are the two LevelConfig assets listing them by style.
#include "level/road/GameElementPoint.h"

#include <memory>
#include <string>
#include <vector>

class LevelConfig;

class RoadPrefabs {
public:
    struct PointRecipe {
        GameElementPoint::PointType type = GameElementPoint::PointType::NormalElement;
        std::string element; // an "Road/Elements/" name
        float x = 0.0f;
        float z = 0.0f;
        float triggerDistance = 0.0f;
    };
    struct ChunkRecipe {
        std::string name;
        std::string style;
        float length = 0.0f;
        std::vector<PointRecipe> points;
    };
    struct ModelRecipe {
        std::string name;
        std::string style;
    };

    static constexpr const char* ConfigPath = "Road/ChunkConfig";
    static constexpr const char* ModelConfigPath = "Road/ModelConfig";

    static const std::vector<ChunkRecipe>& ChunkRecipes();
    static const std::vector<ModelRecipe>& ModelRecipes();
    static std::string ChunkPath(const std::string& name) { return "Road/Chunks/" + name; }
    static std::string ModelPath(const std::string& name) { return "Road/Models/" + name; }
    static std::string ElementPath(const std::string& name) { return "Road/Elements/" + name; }

    // Registers every recipe (again: a recipe replaces the one of its path).
    static void Register();
    // The templates by style, loaded through Resources.
    static std::shared_ptr<LevelConfig> ChunkConfig();
    static std::shared_ptr<LevelConfig> ModelConfig();
};
