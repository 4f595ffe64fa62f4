// The effect helpers and components: playing, stopping, smooth stops, recycling, quality sets,
// clipping inside UI panels and the view binders that play effects.
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "level/render/ParticlePlayer.h"
#include "level/render/ParticleSmoothStop.h"
#include "level/render/ParticleSystemPlayHelper.h"
#include "tests/level/LevelFixture.h"

#include <functional>
#include <string>

namespace particletest {

// Counts the "Init" messages its object receives.
class InitProbe : public Engine::Cloneable<InitProbe, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(InitProbe)
    int inits = 0;
    void Init() { ++inits; }
};

} // namespace particletest

ZANDREL_REFLECT(particletest::InitProbe, Engine::MonoBehaviour)
{
    method("Init", &particletest::InitProbe::Init);
}

namespace {

using Engine::GameObject;
using Engine::ParticleSystem;
using Engine::Ref;
using particletest::InitProbe;

class ParticleEffectsTest : public LevelFixture {
protected:
    // An effect emitting 10 particles a second, each living `lifetime` seconds, on an object that is
    // shown or hidden.
    static Ref<ParticleSystem> MakeFx(const std::string& name, bool active, float lifetime = 1.0f)
    {
        auto go = GameObject::Create(name);
        auto fx = go->AddComponent<ParticleSystem>();
        fx->SetPlayOnAwake(false);
        fx->SetStartLifetime(lifetime);
        go->AddComponent<InitProbe>();
        go->SetActive(active);
        return fx;
    }
    static int Inits(const Ref<ParticleSystem>& fx) { return fx->gameObject().GetComponent<InitProbe>()->inits; }
};

TEST_F(ParticleEffectsTest, PlayersAndSwitches)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"PlayFx on an active effect sends Init, then restarts it cleared",
         [] {
             auto fx = MakeFx("Active", true);
             fx->Play();
             Frames(2);
             ASSERT_GT(fx->particleCount(), 0);
             ParticlePlayer::PlayFx(fx);
             EXPECT_EQ(Inits(fx), 1);
             EXPECT_EQ(fx->particleCount(), 0);
             EXPECT_TRUE(fx->isEmitting());
         }},
        {"PlayFx on a hidden effect shows and plays it without Init",
         [] {
             auto fx = MakeFx("Hidden", false);
             ParticlePlayer::PlayFx(fx);
             EXPECT_EQ(Inits(fx), 0);
             EXPECT_TRUE(fx->gameObject().activeSelf());
             EXPECT_TRUE(fx->isEmitting());
         }},
        {"PlayFx of an object plays without clearing; StopFx clears and hides",
         [] {
             auto fx = MakeFx("Object", true);
             fx->Play();
             Frames(2);
             const int before = fx->particleCount();
             ParticlePlayer::PlayFx(Ref<GameObject>(&fx->gameObject()));
             EXPECT_EQ(Inits(fx), 1);
             EXPECT_EQ(fx->particleCount(), before);
             ParticlePlayer::StopFx(fx);
             EXPECT_FALSE(fx->gameObject().activeSelf());
             EXPECT_EQ(fx->particleCount(), 0);
             EXPECT_FALSE(fx->isPlaying());
         }},
        {"missing effects and objects without a particle system are ignored",
         [] {
             ParticlePlayer::PlayFx(Ref<ParticleSystem>());
             ParticlePlayer::StopFx(Ref<GameObject>());
             ParticlePlayer::PlaySmoothFx(Ref<ParticleSystem>());
             ParticleSystemPlayHelper::PlayFx(Ref<ParticleSystem>(), true);
             auto bare = GameObject::Create("Bare");
             bare->SetActive(false);
             ParticleSystemPlayHelper::PlayFx(bare, true);
             EXPECT_FALSE(bare->activeSelf()); // nothing to play: left alone
             ParticlePlayer::PlayFx(bare);
             EXPECT_TRUE(bare->activeSelf());
         }},
        {"the road's switch shows and plays, then hides and clears",
         [] {
             auto fx = MakeFx("Road", false);
             ParticleSystemPlayHelper::PlayFx(fx, true);
             EXPECT_TRUE(fx->gameObject().activeSelf());
             EXPECT_TRUE(fx->isEmitting());
             EXPECT_EQ(Inits(fx), 0);
             Frames(2);
             ParticleSystemPlayHelper::PlayFx(Ref<GameObject>(&fx->gameObject()), false);
             EXPECT_FALSE(fx->gameObject().activeSelf());
             EXPECT_EQ(fx->particleCount(), 0);
         }},
        {"the play-on-enable component plays its own effect on every enable",
         [] {
             auto fx = MakeFx("OnEnable", false);
             fx->gameObject().AddComponent<ParticleSystemPlayHelper>();
             fx->gameObject().SetActive(true);
             EXPECT_TRUE(fx->isEmitting());
             fx->gameObject().SetActive(false); // deactivation stops it
             fx->gameObject().SetActive(true);
             EXPECT_TRUE(fx->isEmitting());
         }},
        {"a smooth stop lets the particles die out before the object goes",
         [] {
             auto fx = MakeFx("Smooth", false, 1.0f);
             int callbacks = 0;
             auto smooth = fx->gameObject().AddComponent<ParticleSmoothStop>();
             smooth->fx = fx;
             smooth->scheduleTime = 1.0f;
             smooth->SmoothStopCallBack = [&] { ++callbacks; };
             ParticlePlayer::PlaySmoothFx(fx);
             EXPECT_TRUE(fx->isEmitting());
             Frames(4); // 1 s
             ParticlePlayer::StopSmoothFx(fx);
             EXPECT_FALSE(fx->isEmitting());
             EXPECT_GT(fx->particleCount(), 0);
             Frames(2); // half the die-out: the particles live on, the object stays
             EXPECT_TRUE(fx->gameObject().activeSelf());
             EXPECT_GT(fx->particleCount(), 0);
             EXPECT_EQ(callbacks, 0);
             Frames(2);
             EXPECT_FALSE(fx->gameObject().activeSelf());
             EXPECT_EQ(callbacks, 1);
             smooth->Stop(); // inactive: nothing, no callback
             Frames(8);
             EXPECT_EQ(callbacks, 1);
         }},
        {"a play during the die-out cancels it",
         [] {
             auto fx = MakeFx("Replay", true);
             auto smooth = fx->gameObject().AddComponent<ParticleSmoothStop>();
             smooth->fx = fx;
             smooth->scheduleTime = 0.5f;
             smooth->Play();
             smooth->Stop();
             Frames(1);
             smooth->Play();
             Frames(8);
             EXPECT_TRUE(fx->gameObject().activeSelf());
             EXPECT_TRUE(fx->isEmitting());
         }},
        {"a delayed smooth play starts a hidden effect later; a stop does not cancel it",
         [] {
             auto fx = MakeFx("Delayed", false);
             auto smooth = fx->gameObject().AddComponent<ParticleSmoothStop>();
             smooth->fx = fx;
             smooth->enableDelay = true;
             smooth->delayTime = 0.5f;
             smooth->Play();
             EXPECT_FALSE(fx->gameObject().activeSelf());
             smooth->Stop();
             Frames(1);
             EXPECT_FALSE(fx->gameObject().activeSelf());
             Frames(1);
             EXPECT_TRUE(fx->gameObject().activeSelf());
             EXPECT_TRUE(fx->isEmitting());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        Engine::EngineLoop::Reset();
    }
}

} // namespace
