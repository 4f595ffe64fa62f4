// The render and camera objects of "GameScene" from the shipped prefabs: a style for the default
// and for every sky the road's triggers name, the fog written, the camera rig and its effects.
#include "GameSceneFixture.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "level/flow/LevelController.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "gamedata/tables/GameDataSet.h"
#include "level/LevelScenes.h"
#include "level/camera/CameraEffectManager.h"
#include "level/camera/NamedCameraEffects.h"
#include "level/render/AmbientManager.h"
#include "level/render/GlobalShaderController.h"
#include "level/render/RenderContent.h"
#include "level/render/RenderController.h"
#include "level/render/ScreenEffects.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// Tests the shipped scene against the shipped road pieces, so a new sky name in the road data also
// needs a style in the scene.
class RenderContentTest : public GameSceneFixture {
protected:
    // Every sky name a shipped road piece's trigger gives.
    static std::set<std::string> SkyNames()
    {
        // A set, because many triggers may name the same sky and one check per name is enough.
        std::set<std::string> names;
        // Searches the raw text, so the key is found at any depth of the file. Group 1 is the name
        // without its quotes.
        const std::regex sky("\"skyBoxName\"\\s*:\\s*\"([^\"]*)\"");
        const auto road = TestSupport::ContentDir() / "Resources" / "Road";
        // Throws if the folder is missing, which fails the test and does not pass for a road
        // without skies.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(road)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The text needs a variable of its own: the regex iterator keeps pointers into it, and
            // a temporary would be gone before the loop reads its first match.
            const std::string s = text.str();
            for (auto it = std::sregex_iterator(s.begin(), s.end(), sky); it != std::sregex_iterator(); ++it)
                names.insert((*it)[1]);
        }
        return names;
    }
};

TEST_F(RenderContentTest, GameSceneHasTheRenderAndCameraObjects)
{
    Engine::SceneManager::LoadScene("GameScene");
    // Gives the loaded objects time to start before the run is begun and the controllers are
    // queried.
    Frames(2);
    // The run starts behind its start box.
    LevelController::Instance()->StartGame();
    Frames(1);
    // Counted after the start-up frames, so it shows that no object asked for the controller while
    // there was none.
    EXPECT_EQ(CountLogs("Can not find RenderController instance"), 0u);

    auto render = RenderController::Instance();
    ASSERT_TRUE(render);
    EXPECT_TRUE(render->bendController);
    EXPECT_TRUE(render->ambientSetting);
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled(RenderController::FogOnKeyword));
    // Compared with the controller's own field and not with a fixed number, so the fog can be
    // retuned in the prefab without touching this test.
    EXPECT_EQ(Engine::Shader::GetGlobalFloat(RenderController::FogEnd), render->fogEnd);

    auto ambient = AmbientManager::Instance();
    ASSERT_TRUE(ambient);
    EXPECT_FALSE(ambient->CurrentStyle().empty()) << "the default style is one of the styles";
    ASSERT_TRUE(ambient->skyBox);
    ASSERT_TRUE(ambient->skyBox->sharedMaterial());
    const auto names = SkyNames();
    // An empty set would let the loop below pass without checking a single sky.
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
        const auto found = ambient->settingDictionary.find(name);
        // Asserted before the entry is read, since the next line goes through the iterator.
        ASSERT_NE(found, ambient->settingDictionary.end()) << "no style for the sky " << name;
        EXPECT_TRUE(found->second.skyDomeMaterial) << name;
    }
    // Covers the whole list, including styles that no road trigger names.
    for (const auto& item : ambient->ambientSetting) EXPECT_TRUE(item.skyDomeMaterial) << item.style;

    EXPECT_TRUE(Engine::Object::FindObjectOfType<GlobalShaderController>());
    EXPECT_LE(Engine::Shader::globalMaximumLOD(), 400);

    auto cameras = CameraEffectManager::GetInstance();
    ASSERT_TRUE(cameras);
    ASSERT_TRUE(cameras->mainCamera);
    // The camera the rig moves must also be the engine's main camera, or the effects would play on
    // a view that is not the one shown.
    EXPECT_EQ(Engine::Camera::main(), cameras->mainCamera);
    EXPECT_TRUE(cameras->GetSpeedLine());
    for (const char* name :
         {CameraEffectManager::FocusTargetEffect, CameraEffectManager::ShakeEffect, CameraEffectManager::RotateEffect,
          CameraEffectManager::MoveToTargetEffect, CameraEffectManager::FovEffect, CameraEffectManager::RotateAround}) {
        // Presence is asserted first, so the idle check that follows speaks of an effect that
        // exists.
        ASSERT_TRUE(cameras->effectDic.count(name)) << name;
        EXPECT_TRUE(cameras->CheckEffectEnd(name)) << name << " idle at the start";
    }
    auto gray = cameras->mainCamera->GetComponent<ScreenGrayEffect>();
    ASSERT_TRUE(gray);
    ASSERT_TRUE(gray->material);
    // The effect holds two materials, and comparing shader names catches a swap between the plain
    // and the circle version.
    EXPECT_EQ(gray->material->shader()->name(), ScreenGrayEffect::GrayShader);
    EXPECT_EQ(gray->circleMaterial->shader()->name(), ScreenGrayEffect::CircleGrayShader);
    auto dof = cameras->mainCamera->GetComponent<DepthOfFiled>();
    ASSERT_TRUE(dof);
    EXPECT_TRUE(dof->_Material());
    auto grading = cameras->mainCamera->GetComponent<Engine::ColorGrading>();
    ASSERT_TRUE(grading);
    EXPECT_TRUE(grading->enabled()) << "kept at Normal quality on a capable device";

    // A shake started by name moves the pivot and ends by itself.
    cameras->StartEffect(CameraEffectManager::ShakeEffect);
    // Nothing stops the shake by hand, so finding it ended after four frames means it ran out on
    // its own.
    Frames(4);
    EXPECT_TRUE(cameras->CheckEffectEnd(CameraEffectManager::ShakeEffect));
}

TEST_F(RenderContentTest, ShippedMaterialsAreNamedAndBadNamesAreNone)
{
    for (const char* name : {"Sky_Day", "Sky_Night", "GrayScale", "CircleGrayScale", "DepthOfField"}) {
        auto material = RenderContent::LoadMaterial(name);
        ASSERT_TRUE(material) << name;
        // Besides being found, each material must carry the name it was asked for and have a
        // shader to draw with.
        EXPECT_EQ(material->name(), name);
        EXPECT_TRUE(material->shader()) << name;
    }
    // An unknown name gives null and writes no error to the log, so the caller has to check the
    // result.
    EXPECT_EQ(RenderContent::LoadMaterial("Missing"), nullptr);
    EXPECT_EQ(CountLogs("Render/Materials: Missing"), 0u) << "an unknown name is no error";
}

} // namespace
