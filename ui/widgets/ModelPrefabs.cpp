/*
 * Gathers the asset names of two JSON tables into one list without duplicates, in order of first
 * appearance. Both tables append to the same vector, and a missing or malformed one does not keep
 * the other from being read.
 */
#include "ui/widgets/ModelPrefabs.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

void CollectAssetNames(const char* tablePath, const char* listName, std::vector<std::string>& names)
{
    const auto text = Engine::Resources::LoadText(tablePath);
    if (!text) return;
    try {
        // The last two arguments make parse errors throw, to be logged below, and allow comments
        // in the table.
        const nlohmann::json table = nlohmann::json::parse(*text, nullptr, true, true);
        const auto list = table.find(listName);
        if (list == table.end() || !list->is_array()) return;
        for (const auto& row : *list) {
            const auto name = row.find("AssetName");
            if (name == row.end() || !name->is_string()) continue;
            const std::string value = name->get<std::string>();
            // The search covers names from earlier tables too, since the vector is shared.
            if (!value.empty() && std::find(names.begin(), names.end(), value) == names.end()) names.push_back(value);
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Model names of ") + tablePath + ": " + e.what());
    }
}

} // namespace

std::vector<std::string> ModelPrefabs::MenuModelNames()
{
    std::vector<std::string> names;
    CollectAssetNames("Data/Common/CharacterItems", "CharacterItems", names);
    CollectAssetNames("Data/Common/WingmanData", "WingmanItems", names);
    return names;
}
