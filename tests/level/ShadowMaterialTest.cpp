/*
 * Checks how a style name becomes a material on a shadow's renderer. ShadowMaterialManager looks
 * the style up in its configs, answers with a pair for circle and rectangle and remembers the last
 * style found. ShadowMaterialModifier asks the manager in the scene for that pair, picks one by
 * isCircle and shows or hides the renderer's object. The materials are told apart by pointer
 * alone, so a new one is made for each role.
 */
#include "LevelFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "level/render/ShadowMaterialManager.h"

#include <memory>

class ShadowMaterialTest : public LevelFixture {
protected:
    static std::shared_ptr<Engine::Material> Mat() { return std::make_shared<Engine::Material>(); }

    Engine::Ref<ShadowMaterialManager> Manager()
    {
        return Make<ShadowMaterialManager>("Shadows", [&](ShadowMaterialManager& m) {
            // Round appears twice with different materials, so taking the later entry would fail,
            // and Half has no rectangle material.
            m.shadowConfigs = {{"Round", roundCircle, roundRect},
                               {"Half", halfCircle, nullptr},
                               {"Round", Mat(), Mat()},
                               {"Square", squareCircle, squareRect}};
        });
    }

    std::shared_ptr<Engine::Material> roundCircle = Mat(), roundRect = Mat(), halfCircle = Mat(), squareCircle = Mat(),
                                      squareRect = Mat();
};

TEST_F(ShadowMaterialTest, GetMaterialTakesTheFirstConfigOfAStyleAndCachesIt)
{
    auto manager = Manager();
    EXPECT_EQ(manager->GetMaterial("Round"), (ShadowMaterialManager::MaterialPair{roundCircle, roundRect}));
    EXPECT_EQ(manager->currentCacheStyle, "Round");

    // The cached style answers from the cache without searching the configs.
    manager->shadowConfigs.clear();
    // The configs are empty now, so this answer can only come from the cache.
    EXPECT_EQ(manager->GetMaterial("Round"), (ShadowMaterialManager::MaterialPair{roundCircle, roundRect}));

    // An unknown style answers nothing and leaves the cache.
    EXPECT_EQ(manager->GetMaterial("Square"), ShadowMaterialManager::MaterialPair{});
    // A failed lookup must not overwrite the cached style, or the next request for Round would
    // find nothing.
    EXPECT_EQ(manager->currentCacheStyle, "Round");
    EXPECT_EQ(manager->cachedCircleMaterial, roundCircle);
}

TEST_F(ShadowMaterialTest, ModifyMaterialByWhatTheStyleHas)
{
    auto manager = Manager();
    // The renderer is found under the shadow, inactive ones included.
    auto shadow = Make<ShadowMaterialModifier>("Shadow", [](ShadowMaterialModifier& m) {
        auto blob = Engine::GameObject::Create("Blob");
        blob->AddComponent<Engine::MeshRenderer>();
        blob->transform().SetParent(&m.transform());
        // Inactive from the start, so the first case also shows that a known style switches the
        // object on.
        blob->SetActive(false);
    });
    ASSERT_TRUE(shadow->currentRender);
    auto& blob = shadow->currentRender->gameObject();

    struct Case {
        const char* style;
        bool isCircle;
        bool active;
        std::shared_ptr<Engine::Material> material;
    };
    // The order matters, as each row starts from the material and the active state that the row
    // before left. Nowhere hides the blob but keeps its material, and the last Round has to show
    // it again.
    const Case cases[] = {
        {"Round", false, true, roundRect},       {"Square", true, true, squareCircle},
        {"Half", false, true, squareCircle}, // one of the two missing: unchanged
        {"Nowhere", false, false, squareCircle}, {"Round", true, true, roundCircle},
    };
    for (const auto& c : cases) {
        // Set before the call, which reads it to choose between the two materials.
        shadow->isCircle = c.isCircle;
        shadow->ModifyMaterial(c.style);
        EXPECT_EQ(blob.activeSelf(), c.active) << c.style;
        EXPECT_EQ(shadow->currentRender->sharedMaterial(), c.material) << c.style;
    }

    // Without a manager nothing changes.
    Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&manager->gameObject()));
    // Runs a frame so that the destruction has taken effect before the style is asked for.
    Frames(1);
    shadow->ModifyMaterial("Square");
    EXPECT_EQ(shadow->currentRender->sharedMaterial(), roundCircle);
    // Exactly one message, from the single call made after the manager was gone.
    EXPECT_EQ(CountLogs("Can not find ShadowMaterialManager instance", Engine::LogType::Log), 1u);
}
