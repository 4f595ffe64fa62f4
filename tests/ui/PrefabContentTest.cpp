// The shipped prefab files, and the settings of every component class up to the ui layer.
#include "engine/Component.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PrefabJson.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "tests/support/TestSupport.h"
#include "ui/audio/AudioName.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/effects/RewardEffectPrefabs.h"
#include "ui/effects/UIFlyItem.h"
#include "ui/effects/UIItemFlyFxManager.h"
#include "ui/widgets/ModelPrefabs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Engine::GameObject;
using Engine::Ref;

// Points the engine at the real content folder, so these tests fail when a shipped file and the
// code that reads it drift apart.
class PrefabContentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        // The clip form is registered after the reset and before any prefab is loaded, as the
        // audio prefabs refer to clips.
        GameAudioContent::RegisterClipForm();
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }

    // Reads in binary mode so that line ends are compared byte for byte. A file that cannot be
    // opened gives an empty string, which then fails the comparison with the written text.
    static std::string FileText(const std::string& path)
    {
        std::ifstream in(TestSupport::ContentDir() / "Resources" / (path + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PrefabContentTest, EveryShippedPrefabFileLoadsAndWritesBackItsOwnText)
{
    std::vector<std::string> paths = {RewardEffectPrefabs::FlyItemPath, RewardEffectPrefabs::ExplosionPath,
                                      GameAudioContent::BaseAudioPrefabPath, GameAudioContent::ManagerPrefabPath};
    for (const std::string& model : ModelPrefabs::MenuModelNames()) paths.push_back(model);
    // Capture starts before the first load, so a failed load can show its first logged message and
    // the error count at the end covers all paths.
    Engine::LogCapture log;
    for (const std::string& path : paths) {
        Ref<GameObject> prefab = Engine::Resources::LoadPrefab(path);
        ASSERT_TRUE(prefab) << path << ": " << (log.Messages().empty() ? "" : log.Messages().front());
        // Loading and writing must give back the exact file text, so a change in number format,
        // key order or spacing fails here, as does a lost setting.
        EXPECT_EQ(Engine::PrefabJson::Write(*prefab), FileText(path)) << path;
    }
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0u);
}

TEST_F(PrefabContentTest, TheAudioManagerFileHoldsEverySoundWithItsClip)
{
    Ref<GameObject> prefab = Engine::Resources::LoadPrefab(GameAudioContent::ManagerPrefabPath);
    ASSERT_TRUE(prefab);
    // Equal counts together with the check by index below mean that child i is sound i: no sound
    // is missing, extra or out of order.
    ASSERT_EQ(prefab->transform().childCount(), static_cast<int32_t>(AudioName::All.size()));
    for (size_t i = 0; i < AudioName::All.size(); ++i) {
        GameObject& child = prefab->transform().GetChild(static_cast<int32_t>(i)).gameObject();
        EXPECT_EQ(child.name(), AudioName::All[i]);
        auto source = child.GetComponent<Engine::AudioSource>();
        ASSERT_TRUE(source) << child.name();
        EXPECT_FALSE(source->playOnAwake());
        ASSERT_TRUE(source->clip()) << child.name();
        EXPECT_EQ(source->clip()->name(), AudioName::All[i]);
        // The name alone could belong to an empty clip, so the length is compared with a clip
        // loaded directly.
        EXPECT_FLOAT_EQ(source->clip()->length(), GameAudioContent::LoadClip(AudioName::All[i])->length());
    }
    auto manager = prefab->GetComponent<GameAudioManager>();
    ASSERT_TRUE(manager);
    EXPECT_FLOAT_EQ(manager->maxSfxVolume, 1.0f);
    // Compares object identity: the reference stored in the file must resolve to the same prefab
    // that a direct load returns.
    EXPECT_EQ(manager->baseAudioTemplate, Engine::Resources::LoadPrefab(GameAudioContent::BaseAudioPrefabPath));

    auto fly = Engine::Resources::LoadPrefab(RewardEffectPrefabs::FlyItemPath)->GetComponent<UIFlyItem>();
    ASSERT_TRUE(fly);
    // A reference inside the prefab must point to the component on this same object.
    EXPECT_EQ(fly->icon, fly->GetComponent<Engine::Image>());
    EXPECT_FLOAT_EQ(fly->duration, 0.8f);
    EXPECT_FLOAT_EQ(fly->explosionCurve.Evaluate(0.5f), 0.5f);
    auto boom = Engine::Resources::LoadPrefab(RewardEffectPrefabs::ExplosionPath);
    EXPECT_FALSE(boom->GetComponent<Engine::ParticleSystem>()->loop());
    EXPECT_TRUE(boom->GetComponent<UIFlyItemFxRecycle>()->realTime);
}

// Every component class of the engine, data binding and ui layers that prefab files can name: each
// setting has a form, and a template holding the component writes, reads and writes the same text.
TEST_F(PrefabContentTest, EveryListedComponentUpToTheUiLayerRoundTrips)
{
    // Counts the classes that were really tested. With an empty registry the loop would pass
    // without checking anything, and the minimum at the end prevents that.
    size_t checked = 0;
    for (const Engine::Type* type : Engine::TypeRegistry::All()) {
        // Skips types that are not components and those that cannot be created, such as abstract
        // bases.
        if (!Engine::Type::Of<Engine::Component>().IsAssignableFrom(*type) || !type->CanCreateInstance()) continue;
        // A new object already has its transform, so it is not added a second time.
        if (Engine::Type::Of<Engine::Transform>().IsAssignableFrom(*type)) continue;
        for (const Engine::PropertyInfo* p : type->GetProperties()) {
            // Properties that are not saved never reach a file and need no form.
            if (!p->IsSaved()) continue;
            EXPECT_TRUE(Engine::PrefabJson::HasForm(p->SavedType())) << type->FullName() << "." << p->Name();
        }
        Ref<GameObject> root = GameObject::CreatePrefab("Root");
        ASSERT_TRUE(root->AddComponent(*type)) << type->FullName();
        const std::string text = Engine::PrefabJson::Write(*root);
        std::string error;
        Ref<GameObject> again = Engine::PrefabJson::Read(text, type->Name() + ".json", &error);
        ASSERT_TRUE(again) << error;
        // Text is compared instead of objects, which works for every class without knowing its
        // fields. The component has its default settings here, so this covers the defaults and not
        // other values.
        EXPECT_EQ(Engine::PrefabJson::Write(*again), text) << type->FullName();
        ++checked;
    }
    EXPECT_GT(checked, 90u);
}

} // namespace
