#include "ui/widgets/ModelPrefabs.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace {

void CollectAssetNames(const char* tablePath, const char* listName, std::vector<std::string>& names)
{
    const auto text = Engine::Resources::LoadText(tablePath);
    if (!text) return;
    try {
        const nlohmann::json table = nlohmann::json::parse(*text, nullptr, true, true);
        const auto list = table.find(listName);
        if (list == table.end() || !list->is_array()) return;
        for (const auto& row : *list) {
            const auto name = row.find("AssetName");
            if (name == row.end() || !name->is_string()) continue;
            const std::string value = name->get<std::string>();
            if (!value.empty() && std::find(names.begin(), names.end(), value) == names.end()) names.push_back(value);
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Model names of ") + tablePath + ": " + e.what());
    }
}

Engine::Ref<Engine::GameObject> BuildModel(const std::string& name)
{
    Engine::Ref<Engine::GameObject> root = Engine::GameObject::CreatePrefab(name);
    Engine::Ref<Engine::GameObject> body = Engine::GameObject::CreatePrefab("Model");
    body->transform().SetParent(&root->transform(), false);
    body->AddComponent<Engine::MeshFilter>();
    body->AddComponent<Engine::MeshRenderer>();
    return root;
}

} // namespace

std::vector<std::string> ModelPrefabs::MenuModelNames()
{
    std::vector<std::string> names;
    CollectAssetNames("Data/Common/CharacterItems", "CharacterItems", names);
    CollectAssetNames("Data/Common/WingmanData", "WingmanItems", names);
    return names;
}

size_t ModelPrefabs::RegisterMenuModels()
{
    const std::vector<std::string> names = MenuModelNames();
    for (const std::string& name : names) Engine::Resources::RegisterPrefab(name, [name] { return BuildModel(name); });
    return names.size();
}
