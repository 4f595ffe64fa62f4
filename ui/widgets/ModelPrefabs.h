#pragma once
// ModelPrefabs: the menu models are prefab files under content/Resources, one per AssetName of the
// car and wingman tables ("<AssetName>.json": a root named after the asset with a "Model" child
// that carries a mesh renderer).
#include <string>
#include <vector>

class ModelPrefabs {
public:
    // The asset names listed by the tables (Data/Common/CharacterItems, Data/Common/WingmanData).
    static std::vector<std::string> MenuModelNames();
};
