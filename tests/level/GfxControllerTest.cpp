#include "level/render/GfxController.h"
#include "LevelFixture.h"
#include "core/pools/ObjectPool.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "level/player/PlayerController.h"
#include "level/road/GameElementController.h"

#include <vector>

class GfxControllerTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        MakeCar();
        // The road spawner, idle unless a test lets it serve: its queue shows the requests.
        auto go = Engine::GameObject::Create("Spawner");
        go->SetActive(false);
        spawner = go->AddComponent<GameElementController>();
        spawner->pool = go->AddComponent<ObjectPool>();
        // Only the decoration hands lent effects back here.
        spawner->particleMaxLifeTime = 1e6f;
        spawner->fxDisableDistance = 1e6f;
        go->SetActive(true);
        spawner->SetEnabled(false);
    }
    void TearDown() override
    {
        GfxController::enableDebug = false;
        LevelFixture::TearDown();
    }

    void MakeCar() { car = Engine::GameObject::Create("Player")->AddComponent<PlayerController>(); }
    void SetCarZ(float z) { car->transform().SetPosition({0.0f, 0.0f, z}); }

    // A decoration at z with a group of two objects, the first with a playing particle system.
    Engine::Ref<GfxController> Decoration(float z, bool pool = false)
    {
        first = Engine::GameObject::Create("Sparks");
        particles = first->AddComponent<Engine::ParticleSystem>();
        second = Engine::GameObject::Create("Lamp");
        fxTemplate = Engine::GameObject::CreatePrefab("FxTemplate");
        fxTemplate->AddComponent<Engine::ParticleSystem>();
        return Make<GfxController>("Decoration", [&](GfxController& c) {
            c.transform().SetPosition({0.0f, 0.0f, z});
            c.useParticlePool = pool;
            if (!pool) c.group = {first, Engine::Ref<Engine::GameObject>(), second};
            c.template_ = fxTemplate;
            c.fxParent = Engine::Ref<Engine::Transform>(&c.transform());
            c.overrideDistance = true;
        });
    }

    // Lets the spawner serve the queued requests for one frame.
    void Lend()
    {
        spawner->SetEnabled(true);
        Frames(1);
        spawner->SetEnabled(false);
    }
    // The lent instance, handed back to the spawner's pool: inactive and no longer under the
    // decoration.
    static bool HandedBack(const Engine::Ref<Engine::GameObject>& lent, const GfxController& gfx)
    {
        return !lent->activeSelf() && lent->transform().parent() != gfx.fxParent.Get();
    }

    // Steps to just after the next check (checkInterval 1 s, four frames).
    static void NextCheck() { Frames(4); }

    Engine::Ref<PlayerController> car;
    Engine::Ref<GameElementController> spawner;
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
        MakeCar();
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
    SetCarZ(10.5f);
    NextCheck();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_EQ(CountLogs("Disable GFX", Engine::LogType::Log), 2u);

    // Without a player car nothing is checked.
    car->gameObject().SetActive(false);
    gfx->transform().SetPosition({0.0f, 0.0f, 20.0f});
    NextCheck();
    EXPECT_FALSE(first->activeSelf());

    // A pooled road piece enabled again starts afresh: group off until its first check.
    car->gameObject().SetActive(true);
    SetCarZ(0.0f);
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
    ASSERT_EQ(spawner->particleProxyQueue.size(), 1u);
    const auto& request = spawner->particleProxyQueue.front();
    EXPECT_EQ(request.owner, gfx);
    EXPECT_EQ(request.template_, fxTemplate);
    EXPECT_TRUE(request.overrideDistance);
    EXPECT_FLOAT_EQ(request.distance, 50.0f);
    EXPECT_TRUE(gfx->fxCreated);
    Lend();
    EXPECT_TRUE(spawner->particleProxyQueue.empty());
    ASSERT_TRUE(gfx->fxInstance);
    const auto lent = gfx->fxInstance;
    EXPECT_TRUE(lent->activeSelf());
    EXPECT_EQ(lent->transform().parent(), &gfx->transform());

    // Still within range, and then behind by no more than the view distance: kept.
    NextCheck();
    SetCarZ(80.0f);
    NextCheck();
    EXPECT_TRUE(spawner->particleProxyQueue.empty()) << "one request per enabling";
    EXPECT_FALSE(HandedBack(lent, *gfx));
    // Passed by more than the view distance: handed back and forgotten.
    SetCarZ(80.5f);
    NextCheck();
    EXPECT_TRUE(HandedBack(lent, *gfx));
    EXPECT_FALSE(gfx->fxInstance);

    // No new request until the component is enabled again.
    SetCarZ(0.0f);
    NextCheck();
    EXPECT_TRUE(spawner->particleProxyQueue.empty());
    gfx->SetEnabled(false);
    gfx->SetEnabled(true);
    EXPECT_FALSE(gfx->fxCreated);
    NextCheck();
    EXPECT_EQ(spawner->particleProxyQueue.size(), 1u);
}

TEST_F(GfxControllerTest, BorrowEdgeCases)
{
    // Exactly the view distance ahead is not within the borrow range.
    auto gfx = Decoration(50.0f, true);
    NextCheck();
    EXPECT_TRUE(spawner->particleProxyQueue.empty());
    EXPECT_FALSE(gfx->fxCreated);

    // Without a template no request is made, but the check is spent.
    gfx->template_ = nullptr;
    SetCarZ(1.0f);
    NextCheck();
    EXPECT_TRUE(spawner->particleProxyQueue.empty());
    EXPECT_TRUE(gfx->fxCreated);

    // A lent instance moved under another parent is left alone; an inactive one too.
    gfx->template_ = fxTemplate;
    gfx->SetEnabled(false);
    gfx->SetEnabled(true);
    NextCheck();
    Lend();
    ASSERT_TRUE(gfx->fxInstance);
    const auto lent = gfx->fxInstance;
    auto elsewhere = Engine::GameObject::Create("Elsewhere");
    lent->transform().SetParent(&elsewhere->transform());
    SetCarZ(120.0f);
    NextCheck();
    EXPECT_TRUE(lent->activeSelf());
    EXPECT_EQ(lent->transform().parent(), &elsewhere->transform());
    EXPECT_EQ(gfx->fxInstance, lent);
    lent->transform().SetParent(gfx->fxParent);
    lent->SetActive(false);
    NextCheck();
    EXPECT_EQ(lent->transform().parent(), gfx->fxParent.Get());
    EXPECT_EQ(gfx->fxInstance, lent);

    // Without a spawner nothing is handed back; RecycleParticle then hands it back at once.
    lent->SetActive(true);
    spawner->gameObject().SetActive(false);
    Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&spawner->gameObject()));
    Frames(1);
    gfx->RecycleParticle();
    EXPECT_EQ(gfx->fxInstance, lent);
    auto go = Engine::GameObject::Create("Spawner2");
    go->SetActive(false);
    spawner = go->AddComponent<GameElementController>();
    spawner->pool = go->AddComponent<ObjectPool>();
    go->SetActive(true);
    gfx->RecycleParticle();
    EXPECT_FALSE(gfx->fxInstance);
    Frames(1);
    EXPECT_FALSE(lent) << "a pool that did not make it destroys it";
    gfx->RecycleParticle();
}

TEST_F(GfxControllerTest, PooledDecorationWithAGroupAlsoSwitchesIt)
{
    auto gfx = Decoration(20.0f, true);
    gfx->group = {first};
    NextCheck();
    EXPECT_EQ(spawner->particleProxyQueue.size(), 1u);
    EXPECT_TRUE(first->activeSelf());

    auto animated = Engine::GameObject::Create("Animated")->AddComponent<Engine::Animator>();
    GfxController::EnableAnimator(animated, false);
    EXPECT_FALSE(animated->enabled());
    GfxController::EnableAnimator(animated, true);
    EXPECT_TRUE(animated->enabled());
    GfxController::EnableAnimator(Engine::Ref<Engine::Animator>(), true);
}
