#include "level/render/GfxController.h"
#include "LevelFixture.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"

#include <optional>
#include <vector>

class GfxControllerTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        auto& road = GfxController::Road();
        road.playerCarZ = [this] { return carZ; };
        road.registerParticle = [this](const Engine::Ref<Engine::GameObject>& fx, GfxController& controller,
                                       bool overrideDistance, float viewDistance) {
            requests.push_back({fx.Get(), overrideDistance, viewDistance});
            if (!lend) return;
            auto instance = Engine::GameObject::Create("Lent");
            instance->transform().SetParent(controller.fxParent, false);
            controller.fxInstance = instance;
        };
        road.stopParticle = [this](const Engine::Ref<Engine::GameObject>& instance) {
            returned.push_back(instance.Get());
        };
    }
    void TearDown() override
    {
        GfxController::Road() = {};
        GfxController::enableDebug = false;
        LevelFixture::TearDown();
    }

    // A decoration at z with a group of two objects, the first with a playing particle system.
    Engine::Ref<GfxController> Decoration(float z, bool pool = false)
    {
        first = Engine::GameObject::Create("Sparks");
        particles = first->AddComponent<Engine::ParticleSystem>();
        second = Engine::GameObject::Create("Lamp");
        fxTemplate = Engine::GameObject::CreatePrefab("FxTemplate");
        return Make<GfxController>("Decoration", [&](GfxController& c) {
            c.transform().SetPosition({0.0f, 0.0f, z});
            c.useParticlePool = pool;
            if (!pool) c.group = {first, Engine::Ref<Engine::GameObject>(), second};
            c.template_ = fxTemplate;
            c.fxParent = Engine::Ref<Engine::Transform>(&c.transform());
            c.overrideDistance = true;
        });
    }

    // Steps to just after the next check (checkInterval 1 s, four frames).
    static void NextCheck() { Frames(4); }

    struct Request {
        Engine::GameObject* fx;
        bool overrideDistance;
        float viewDistance;
    };
    std::optional<float> carZ = 0.0f;
    bool lend = true;
    std::vector<Request> requests;
    std::vector<Engine::GameObject*> returned;
    Engine::Ref<Engine::GameObject> first, second, fxTemplate;
    Engine::Ref<Engine::ParticleSystem> particles;
};

TEST_F(GfxControllerTest, GroupIsOnOnlyWithinViewDistanceAhead)
{
    struct Case {
        float z;
        bool on;
    };
    for (const Case c :
         {Case{-0.5f, false}, Case{0.0f, true}, Case{25.0f, true}, Case{50.0f, true}, Case{50.5f, false}}) {
        Engine::EngineLoop::Reset();
        carZ = 0.0f;
        auto gfx = Decoration(c.z);
        EXPECT_EQ(gfx->group.size(), 2u) << "empty entries are dropped";
        EXPECT_FALSE(first->activeSelf());
        EXPECT_FALSE(second->activeSelf());
        NextCheck();
        EXPECT_EQ(gfx->gfxEnabled, c.on) << c.z;
        EXPECT_EQ(first->activeSelf(), c.on) << c.z;
        EXPECT_EQ(second->activeSelf(), c.on) << c.z;
        EXPECT_EQ(particles->isPlaying(), c.on) << c.z;
    }
}

TEST_F(GfxControllerTest, FirstCheckComesOneIntervalAfterEnablingAndSwitchesOnlyOnChange)
{
    GfxController::enableDebug = true;
    auto gfx = Decoration(10.0f);
    EXPECT_EQ(CountLogs("Disable GFX", Engine::LogType::Log), 1u);
    Frames(3);
    EXPECT_FALSE(first->activeSelf()) << "within range, but not checked yet";
    Frames(1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    Frames(8);
    EXPECT_EQ(CountLogs("Enabled GFX", Engine::LogType::Log), 1u);

    // The car passes the decoration: the group goes off, its particles stopped and cleared.
    carZ = 10.5f;
    NextCheck();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_EQ(CountLogs("Disable GFX", Engine::LogType::Log), 2u);

    // Without a player car nothing is checked.
    carZ.reset();
    gfx->transform().SetPosition({0.0f, 0.0f, 20.0f});
    NextCheck();
    EXPECT_FALSE(first->activeSelf());

    // A pooled road piece enabled again starts afresh: group off until its first check.
    carZ = 0.0f;
    NextCheck();
    EXPECT_TRUE(first->activeSelf());
    gfx->gameObject().SetActive(false);
    gfx->gameObject().SetActive(true);
    EXPECT_FALSE(first->activeSelf());
    Frames(3);
    EXPECT_FALSE(first->activeSelf());
    Frames(1);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(GfxControllerTest, BorrowsOncePerEnablingAndHandsBackAfterThePass)
{
    auto gfx = Decoration(30.0f, true);
    NextCheck();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fx, fxTemplate.Get());
    EXPECT_TRUE(requests[0].overrideDistance);
    EXPECT_FLOAT_EQ(requests[0].viewDistance, 50.0f);
    EXPECT_TRUE(gfx->fxCreated);
    ASSERT_TRUE(gfx->fxInstance);
    Engine::GameObject* lent = gfx->fxInstance.Get();

    // Still within range, and then behind by no more than the view distance: kept.
    NextCheck();
    carZ = 80.0f;
    NextCheck();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(returned.empty());
    // Passed by more than the view distance: handed back and forgotten.
    carZ = 80.5f;
    NextCheck();
    EXPECT_EQ(returned, std::vector<Engine::GameObject*>{lent});
    EXPECT_FALSE(gfx->fxInstance);

    // No new request until the component is enabled again.
    carZ = 0.0f;
    NextCheck();
    EXPECT_EQ(requests.size(), 1u);
    gfx->SetEnabled(false);
    gfx->SetEnabled(true);
    EXPECT_FALSE(gfx->fxCreated);
    NextCheck();
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(GfxControllerTest, BorrowEdgeCases)
{
    // Exactly the view distance ahead is not within the borrow range.
    auto gfx = Decoration(50.0f, true);
    NextCheck();
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(gfx->fxCreated);

    // Without a template no request is made, but the check is spent.
    gfx->template_ = nullptr;
    carZ = 1.0f;
    NextCheck();
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(gfx->fxCreated);

    // A lent instance moved under another parent is left alone; an inactive one too.
    gfx->template_ = fxTemplate;
    gfx->SetEnabled(false);
    gfx->SetEnabled(true);
    NextCheck();
    ASSERT_TRUE(gfx->fxInstance);
    auto elsewhere = Engine::GameObject::Create("Elsewhere");
    gfx->fxInstance->transform().SetParent(&elsewhere->transform());
    carZ = 120.0f;
    NextCheck();
    EXPECT_TRUE(returned.empty());
    EXPECT_TRUE(gfx->fxInstance);
    gfx->fxInstance->transform().SetParent(gfx->fxParent);
    gfx->fxInstance->SetActive(false);
    NextCheck();
    EXPECT_TRUE(returned.empty());

    // RecycleParticle hands it back at once.
    Engine::GameObject* lent = gfx->fxInstance.Get();
    gfx->RecycleParticle();
    EXPECT_EQ(returned, std::vector<Engine::GameObject*>{lent});
    EXPECT_FALSE(gfx->fxInstance);
    gfx->RecycleParticle();
    EXPECT_EQ(returned.size(), 1u);
}

TEST_F(GfxControllerTest, PooledDecorationWithAGroupAlsoSwitchesIt)
{
    lend = false;
    auto gfx = Decoration(20.0f, true);
    gfx->group = {first};
    NextCheck();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(first->activeSelf());

    auto animated = Engine::GameObject::Create("Animated")->AddComponent<Engine::Animator>();
    GfxController::EnableAnimator(animated, false);
    EXPECT_FALSE(animated->enabled());
    GfxController::EnableAnimator(animated, true);
    EXPECT_TRUE(animated->enabled());
    GfxController::EnableAnimator(Engine::Ref<Engine::Animator>(), true);
}
