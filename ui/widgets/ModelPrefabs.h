#pragma once
// ModelPrefabs: the prefab recipes of the menu models, one per AssetName of the car and wingman
// tables (a root named after the asset with a "Model" child that carries a mesh renderer).
#include <string>
#include <vector>

class ModelPrefabs {
public:
    // The asset names listed by the tables (Data/Common/CharacterItems, Data/Common/WingmanData).
    static std::vector<std::string> MenuModelNames();
    // Registers a recipe for each of them with Engine::Resources; returns how many.
    static size_t RegisterMenuModels();
};
