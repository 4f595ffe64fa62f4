#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pools/IPooledObject.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/ParticleHelper.h"
#include "core/pools/ParticlePool.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/ParticleSystem.h"

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Ref;
using Engine::Vector3;

namespace PoolTest {

class Coin : public Engine::Cloneable<Coin, Engine::MonoBehaviour>, public IPooledObject {
public:
    Ref<IObjectPool> Pool() const override { return pool; }
    void SetPool(Ref<IObjectPool> p) override { pool = std::move(p); }
    void InitInstance() override { ++inits; }
    Ref<IObjectPool> pool;
    int inits = 0;
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::EngineLoop::Reset();
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { log.push_back(e.message); });
        Ref<GameObject> root = GameObject::Create("Pools");
        free = GameObject::Create("Free");
        pool = root->AddComponent<ObjectPool>();
        pool->freeNode = Ref<Engine::Transform>(&free->transform());
        coin = GameObject::CreatePrefab("Coin");
        coin->AddComponent<Coin>();
    }
    void TearDown() override
    {
        ParticlePool::SetDynamicGroupSource(nullptr);
        Engine::Debug::RemoveSink(sink);
        Engine::EngineLoop::Reset();
    }
    std::shared_ptr<ObjectPool::TemplateConfig> Config(const Ref<GameObject>& t)
    {
        return pool->templateDictionary.at(t->GetInstanceID());
    }
    int sink = 0;
    std::vector<std::string> log;
    Ref<GameObject> free;
    Ref<ObjectPool> pool;
    Ref<GameObject> coin;
};

TEST_F(PoolTest, UnknownTemplateGetsAPoolOfOneThenGrows)
{
    Ref<GameObject> a = pool->GetFreeObject(coin);
    ASSERT_TRUE(a);
    EXPECT_TRUE(pool->CheckTemplateInPool(coin));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->GetComponent<Coin>()->inits, 1);
    EXPECT_EQ(a->GetComponent<Coin>()->Pool(), Ref<IObjectPool>(pool.Get()));
    Ref<GameObject> b = pool->GetFreeObject(coin);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(Config(coin)->activeQueue.size(), 2u);
    EXPECT_EQ(Config(coin)->parentNode->parent(), &free->transform());
    EXPECT_EQ(Config(coin)->parentNode->gameObject().name(), "Coin");
}

TEST_F(PoolTest, GivingBack)
{
    pool->RegisterTemplate(coin, 2, false, 0);
    const auto config = Config(coin);
    ASSERT_EQ(config->freeQueue.size(), 2u);
    for (const auto& parked : config->freeQueue) EXPECT_FALSE(parked->activeSelf());

    struct Case {
        const char* what;
        int giveBack; // how often the handed-out instance is given back
        bool foreign; // give back an object that no pool made
        size_t parkedAfter;
        bool foreignDestroyed;
    };
    const Case cases[] = {
        {"once", 1, false, 2, false},
        {"twice is parked once", 2, false, 2, false},
        {"foreign object is destroyed", 0, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<GameObject> a = pool->GetFreeObject(coin);
        ASSERT_TRUE(a);
        for (int i = 0; i < c.giveBack; ++i) pool->SetFreeObject(a);
        Ref<GameObject> stranger = GameObject::Create("Stranger");
        if (c.foreign) pool->SetFreeObject(stranger);
        Engine::Step(0.02f);
        EXPECT_EQ(config->freeQueue.size(), c.parkedAfter);
        EXPECT_EQ(!stranger, c.foreignDestroyed);
        if (c.giveBack > 0) {
            EXPECT_FALSE(a->activeSelf());
            EXPECT_EQ(a->transform().parent(), config->parentNode.Get());
            EXPECT_TRUE(config->activeQueue.empty());
        } else {
            pool->SetFreeObject(a);
        }
    }
}

TEST_F(PoolTest, DuplicateTemplateKeepsFirstPoolAndDestroyedParkedInstancesAreSkipped)
{
    pool->RegisterTemplate(coin, 2, false, 0);
    pool->RegisterTemplate(coin, 5, true, 0);
    const auto config = Config(coin);
    EXPECT_EQ(config->freeQueue.size(), 2u);
    EXPECT_FALSE(config->willGrow);
    EXPECT_NE(std::find(log.begin(), log.end(), "ObjectPool: template Coin already has a pool"), log.end());

    Engine::Object::Destroy(config->freeQueue.front());
    Engine::Step(0.02f);
    Ref<GameObject> a = pool->GetFreeObject(coin);
    EXPECT_TRUE(a);
    EXPECT_FALSE(pool->GetFreeObject(coin)); // the destroyed one is not handed out, no growth
}

TEST_F(PoolTest, ReleasedInstancesGoOnePerFrame)
{
    pool->RegisterTemplate(coin, 3, true, 0);
    const auto config = Config(coin);
    std::vector<Ref<GameObject>> parked(config->freeQueue.begin(), config->freeQueue.end());
    Ref<GameObject> out = pool->GetFreeObject(coin);
    pool->ReleaseInstance(coin);
    EXPECT_FALSE(pool->CheckTemplateInPool(coin));
    EXPECT_EQ(config->preloadNumber, 0);
    for (int frame = 1; frame <= 2; ++frame) {
        Engine::Step(0.02f);
        EXPECT_EQ(std::count_if(parked.begin(), parked.end(), [](auto& r) { return !r; }), frame);
    }
    EXPECT_TRUE(out); // handed out: untouched
}

TEST_F(PoolTest, TemplatesListedOnTheComponentArePreloaded)
{
    Ref<GameObject> host = GameObject::CreatePrefab("Host");
    Ref<ObjectPool> listed = host->AddComponent<ObjectPool>();
    listed->templateConfigList.push_back(std::make_shared<ObjectPool::TemplateConfig>(coin, 4, true));
    listed->templateConfigList.push_back(std::make_shared<ObjectPool::TemplateConfig>(coin, 1, true));
    Ref<ObjectPool> live = Engine::Object::Instantiate(*listed);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->templateDictionary.size(), 1u);
    EXPECT_EQ(live->templateDictionary.begin()->second->freeQueue.size(), 4u);
}

class ParticlePoolTest : public PoolTest {
protected:
    void SetUp() override
    {
        PoolTest::SetUp();
        Ref<GameObject> host = GameObject::Create("ParticlePool");
        particles = host->AddComponent<ParticlePool>();
        particles->fxPool = pool;
        spark = GameObject::CreatePrefab("Spark");
        spark->AddComponent<Engine::ParticleSystem>();
    }
    Ref<ParticlePool> particles;
    Ref<GameObject> spark;
};

TEST_F(ParticlePoolTest, RegisteredTemplateGivesItsNumberThenNullUntilRecycled)
{
    EXPECT_EQ(ParticlePool::Instance(), particles);
    particles->RegisterTemplate(spark, 3);
    EXPECT_TRUE(particles->CheckHasTemplate(spark));
    std::vector<Ref<GameObject>> fx;
    for (int i = 0; i < 3; ++i) fx.push_back(particles->CreateFx(spark, Vector3(i, 0, 0), Quaternion::identity()));
    for (const auto& f : fx) EXPECT_TRUE(f && f->activeSelf());
    EXPECT_FALSE(particles->CreateFx(spark, Vector3::zero(), Quaternion::identity()));
    EXPECT_FALSE(particles->CreateFx(spark));
    particles->RecycleFx(fx[1]);
    EXPECT_EQ(particles->CreateFx(spark), fx[1]);
}

TEST_F(ParticlePoolTest, EffectsFollowTheCurrentChunkUnlessPlacedWithoutIt)
{
    particles->enableDebug = true;
    Ref<GameObject> chunk = GameObject::Create("Chunk");
    Ref<GameObject> group = GameObject::Create("DynamicGroup");
    group->transform().SetParent(&chunk->transform());
    ParticlePool::SetDynamicGroupSource([&] { return Ref<Engine::Transform>(&group->transform()); });

    Ref<GameObject> moving = particles->CreateFx(spark, Vector3(1, 2, 3), Quaternion::identity());
    Ref<GameObject> still = particles->CreateFxWithoutDynamicGroup(spark, Vector3(1, 2, 3), Quaternion::identity());
    Ref<GameObject> dynamic = particles->CreateFxDynamic(spark, Vector3(0, 0, 5), Quaternion::identity());
    ASSERT_TRUE(moving && still && dynamic);
    chunk->transform().SetPosition(Vector3(0, 0, -10));
    EXPECT_EQ(moving->transform().position(), Vector3(1, 2, -7));
    EXPECT_EQ(dynamic->transform().position(), Vector3(0, 0, -5));
    EXPECT_EQ(still->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(std::count(log.begin(), log.end(), "CreateFx Spark"), 3);

    ParticlePool::SetDynamicGroupSource([] { return Ref<Engine::Transform>(); }); // no current chunk
    Ref<GameObject> plain = particles->CreateFx(spark, Vector3(4, 0, 0), Quaternion::identity());
    EXPECT_EQ(plain->transform().parent(), nullptr);

    Ref<GameObject> holder = GameObject::Create("Holder");
    holder->transform().SetPosition(Vector3(9, 9, 9));
    Ref<GameObject> attached = particles->CreateFx(Ref<Engine::Transform>(&holder->transform()), spark);
    EXPECT_EQ(attached->transform().position(), Vector3(9, 9, 9));
}

TEST_F(ParticlePoolTest, InstanceIsLoggedMissingAndHelperPlaysAndStops)
{
    Engine::Object::DestroyImmediate(&particles->gameObject());
    EXPECT_FALSE(ParticlePool::Instance());
    EXPECT_NE(std::find(log.begin(), log.end(), "Can not find ParticlePool instance"), log.end());

    Ref<GameObject> fx = GameObject::Create("Fx");
    Ref<Engine::ParticleSystem> ps = fx->AddComponent<Engine::ParticleSystem>();
    ParticleHelper::PlayFx(fx);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(ps->isEmitting());
    ParticleHelper::StopFx(ps);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FALSE(ps->isEmitting());
    ParticleHelper::PlayFx(Ref<GameObject>()); // nothing happens
    ParticleHelper::PlayFx(GameObject::Create("Plain"));
}

} // namespace PoolTest
