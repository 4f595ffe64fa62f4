// The shipped content of "GameScene": every name the scene's templates use resolves (template paths,
// timeline and animation-event methods, enemy ids, render styles, the road's styles), and the scene
// of each chapter-1 sub-level loads and starts on them without an error or a warning.
#include "StoryLevelFixture.h"

#include "engine/Log.h"
#include "engine/reflection/Type.h"
#include "gamedata/tables/LevelDataContainer.h"
#include "level/road/LevelConfig.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The folders of content/Resources that hold the level's templates.
const char* const TemplateFolders[] = {"Level",   "Road",   "Enemies", "Items",   "Player",
                                       "Weapons", "Render", "Spawner", "UI/Level"};

struct Named {
    std::string file;
    std::string key;
    std::string value;
};

// The path of every named object of a file, from its root ("Root/Panel/Entry").
void ObjectPaths(const json& node, const std::string& parent, std::set<std::string>& out)
{
    if (node.is_array()) {
        for (const auto& item : node) ObjectPaths(item, parent, out);
        return;
    }
    if (!node.is_object()) return;
    std::string path = parent;
    if (node.contains("name") && node["name"].is_string() &&
        (node.contains("components") || node.contains("children"))) {
        path = parent.empty() ? node["name"].get<std::string>() : parent + "/" + node["name"].get<std::string>();
        out.insert(path);
    }
    for (const auto& [k, v] : node.items()) ObjectPaths(v, path, out);
}

// Whether an object of the file sits at the path below some object ("List/Entry" matches
// "Root/Panel/List/Entry").
bool HasObjectAt(const std::set<std::string>& paths, const std::string& path)
{
    for (const auto& p : paths)
        if (p == path || (p.size() > path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
                          p[p.size() - path.size() - 1] == '/'))
            return true;
    return false;
}

// Every string value in the template files, with the key it stands under ("" inside a list of
// strings under that key keeps the key).
std::vector<Named> StringsOfTemplates(std::vector<std::string>& files,
                                      std::map<std::string, std::set<std::string>>& objects)
{
    std::vector<Named> out;
    const auto root = TestSupport::ContentDir() / "Resources";
    for (const char* folder : TemplateFolders) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const std::string file = std::filesystem::relative(entry.path(), root).string();
            std::ifstream in(entry.path());
            const json doc = json::parse(in, nullptr, false);
            files.push_back(file);
            if (doc.is_discarded()) {
                ADD_FAILURE() << file << " is not JSON";
                continue;
            }
            std::function<void(const json&, const std::string&)> walk = [&](const json& node, const std::string& key) {
                if (node.is_string()) out.push_back({file, key, node.get<std::string>()});
                if (node.is_array())
                    for (const auto& item : node) walk(item, key);
                if (node.is_object())
                    for (const auto& [k, v] : node.items()) walk(v, k);
            };
            walk(doc, "");
            ObjectPaths(doc, "", objects[file]);
        }
    }
    return out;
}

// How many loaded templates the list has under the style.
size_t TemplatesOf(const LevelConfig& config, const std::string& style)
{
    size_t count = 0;
    for (const auto& entry : config.sceneStyleList)
        if (entry.sceneStyle == style)
            for (const auto& t : entry.levelTemplateList) count += t ? 1 : 0;
    return count;
}

bool HasMethodNamed(const std::string& name)
{
    for (const Engine::Type* type : Engine::TypeRegistry::All())
        if (type && type->FindMethod(name)) return true;
    return false;
}

class GameSceneContentTest : public StoryLevelFixture {};

TEST_F(GameSceneContentTest, EveryNameTheTemplatesUseResolves)
{
    std::vector<std::string> files;
    std::map<std::string, std::set<std::string>> objects;
    const auto strings = StringsOfTemplates(files, objects);
    ASSERT_GT(files.size(), 50u);
    const auto& data = Corvane::Zandrel::GameDataSet::Instance();
    std::set<std::string> styles; // every render style a template lists
    for (const auto& s : strings)
        if (s.key == "style") styles.insert(s.value);

    size_t templates = 0, methods = 0;
    for (const auto& s : strings) {
        SCOPED_TRACE(s.file + ": " + s.key + " = " + s.value);
        if (s.key == "prefab") {
            ++templates;
            EXPECT_TRUE(Engine::Resources::LoadPrefab(s.value)) << "no template";
        } else if (s.key == "viewTemplate" || s.key == "flyMoveTemplate") {
            // A template inside the same file, by its path below an object.
            EXPECT_TRUE(HasObjectAt(objects[s.file], s.value)) << "no object at that path in the file";
        } else if (s.value.rfind("DrivenDo_", 0) == 0 || s.value.rfind("AnimDo_", 0) == 0) {
            ++methods;
            EXPECT_TRUE(HasMethodNamed(s.value)) << "no component has this method";
        } else if (s.key == "requireEnemyID") {
            EXPECT_TRUE(data.enemyDataDic.Find(s.value)) << "no enemy row";
        } else if (s.key == "defaultStyle") {
            EXPECT_TRUE(styles.count(s.value)) << "no such style";
        }
    }
    EXPECT_GT(templates, 100u);
    EXPECT_GT(methods, 0u);

    // The road: every chunk and model style of the chapter's pools has templates in the lists.
    const auto chunks = LevelConfig::Load(LevelConfig::ConfigPath, true);
    const auto models = LevelConfig::Load(LevelConfig::ModelConfigPath, false);
    ASSERT_TRUE(chunks && models);
    for (int32_t level = 101; level <= 104; ++level) {
        const auto row = data.GetLevelChunkData(level);
        ASSERT_TRUE(row) << level;
        for (const auto& poolId : row->NomalChunkPools) {
            const auto pool = data.GetChunkPoolData(poolId);
            ASSERT_TRUE(pool) << poolId;
            for (const auto& style : pool->ElementStyles)
                EXPECT_GT(TemplatesOf(*chunks, style), 0u) << level << " " << poolId << " " << style;
            for (const auto& groupId : pool->ModelGroups) {
                const auto group = data.GetChunkGroupData(groupId);
                ASSERT_TRUE(group) << groupId;
                for (const auto& style : group->ModelStyles)
                    EXPECT_GT(TemplatesOf(*models, style), 0u) << groupId << " " << style;
            }
        }
    }
}

TEST_F(GameSceneContentTest, EachChapterOneSceneLoadsAndStartsWithoutErrorsOrWarnings)
{
    for (int32_t level = 101; level <= 104; ++level) {
        SCOPED_TRACE(level);
        Engine::LogCapture log;
        LoadGameScene(level);
        Frames(4, 0.1f);
        StartRun();
        Frames(20, 0.1f);
        for (const auto& entry : log.Entries())
            if (entry.type != Engine::LogType::Log) ADD_FAILURE() << entry.message;
        ASSERT_TRUE(LevelController::Instance());
        EXPECT_EQ(LevelController::Instance()->CurrentStateName(), LevelController::LevelControllerState::GameState);
        Engine::EngineLoop::Reset();
    }
}

} // namespace
