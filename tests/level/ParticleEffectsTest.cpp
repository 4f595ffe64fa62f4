// The effect helpers and components: playing, stopping, smooth stops, recycling, quality sets,
// clipping inside UI panels and the view binders that play effects.
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "level/render/GraphicQualityManager.h"
#include "level/render/ParticleClipper.h"
#include "level/render/ParticleDestroyer.h"
#include "level/render/ParticlePlayBinder.h"
#include "level/render/ParticlePlayer.h"
#include "level/render/ParticleSetting.h"
#include "level/render/ParticleSmoothStop.h"
#include "level/render/ParticleSystemPlayHelper.h"
#include "level/render/ParticleUtilityComponents.h"
#include "level/road/GameElementController.h"
#include "tests/level/LevelFixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace particletest {

// Counts the "Init" messages its object receives.
class InitProbe : public Engine::Cloneable<InitProbe, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(InitProbe)
    int inits = 0;
    void Init() { ++inits; }
};

// A view model with a trigger and an index.
class TriggerModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(TriggerModel)
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> Trigger() const { return trigger; }
    int32_t Index() const { return index; }
    void SetIndex(int32_t v) { SetProperty(index, v, "Index"); }
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> trigger =
        std::make_shared<Corvane::DataBinding::AnimatorTrigger>();
    int32_t index = 1;
};

} // namespace particletest

ZANDREL_REFLECT(particletest::InitProbe, Engine::MonoBehaviour)
{
    method("Init", &particletest::InitProbe::Init);
}
ZANDREL_REFLECT(particletest::TriggerModel, Corvane::DataBinding::BindableObject)
{
    prop("Trigger", &particletest::TriggerModel::Trigger);
    prop("Index", &particletest::TriggerModel::Index, &particletest::TriggerModel::SetIndex);
}

namespace {

using Engine::GameObject;
using Engine::Object;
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

// PlayFx on an active effect sends Init, then restarts it cleared
TEST_F(ParticleEffectsTest, PlayFxOnAnActiveEffectSendsInitThenRestartsItCleared)
{
    auto fx = MakeFx("Active", true);
    fx->Play();
    Frames(2);
    ASSERT_GT(fx->particleCount(), 0);
    ParticlePlayer::PlayFx(fx);
    EXPECT_EQ(Inits(fx), 1);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_TRUE(fx->isEmitting());
}

// PlayFx on a hidden effect shows and plays it without Init
TEST_F(ParticleEffectsTest, PlayFxOnAHiddenEffectShowsAndPlaysItWithoutInit)
{
    auto fx = MakeFx("Hidden", false);
    ParticlePlayer::PlayFx(fx);
    EXPECT_EQ(Inits(fx), 0);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    EXPECT_TRUE(fx->isEmitting());
}

// PlayFx of an object plays without clearing; StopFx clears and hides
TEST_F(ParticleEffectsTest, PlayFxOfAnObjectPlaysWithoutClearingStopFxClearsAndHides)
{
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
}

// Missing effects and objects without a particle system are ignored
TEST_F(ParticleEffectsTest, MissingEffectsAndObjectsWithoutAParticleSystemAreIgnored)
{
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
}

// The road's switch shows and plays, then hides and clears
TEST_F(ParticleEffectsTest, TheRoadsSwitchShowsAndPlaysThenHidesAndClears)
{
    auto fx = MakeFx("Road", false);
    ParticleSystemPlayHelper::PlayFx(fx, true);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    EXPECT_TRUE(fx->isEmitting());
    EXPECT_EQ(Inits(fx), 0);
    Frames(2);
    ParticleSystemPlayHelper::PlayFx(Ref<GameObject>(&fx->gameObject()), false);
    EXPECT_FALSE(fx->gameObject().activeSelf());
    EXPECT_EQ(fx->particleCount(), 0);
}

// The play-on-enable component plays its own effect on every enable
TEST_F(ParticleEffectsTest, ThePlayOnEnableComponentPlaysItsOwnEffectOnEveryEnable)
{
    auto fx = MakeFx("OnEnable", false);
    fx->gameObject().AddComponent<ParticleSystemPlayHelper>();
    fx->gameObject().SetActive(true);
    EXPECT_TRUE(fx->isEmitting());
    fx->gameObject().SetActive(false); // deactivation stops it
    fx->gameObject().SetActive(true);
    EXPECT_TRUE(fx->isEmitting());
}

// A smooth stop lets the particles die out before the object goes
TEST_F(ParticleEffectsTest, ASmoothStopLetsTheParticlesDieOutBeforeTheObjectGoes)
{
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
}

// A play during the die-out cancels it
TEST_F(ParticleEffectsTest, APlayDuringTheDieOutCancelsIt)
{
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
}

// A delayed smooth play starts a hidden effect later; a stop does not cancel it
TEST_F(ParticleEffectsTest, ADelayedSmoothPlayStartsAHiddenEffectLaterAStopDoesNotCancelIt)
{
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
}

// A destroyer on game time waits longer at half speed than one on real time
TEST_F(ParticleEffectsTest, ADestroyerOnGameTimeWaitsLongerAtHalfSpeedThanOneOnRealTime)
{
    Engine::Time::SetTimeScale(0.5f);
    auto scaled = MakeFx("Scaled", false);
    auto destroyer = scaled->gameObject().AddComponent<ParticleDestroyer>();
    destroyer->duration = 1.0f;
    destroyer->onlyDisable = true;
    auto real = MakeFx("Real", false);
    auto realDestroyer = real->gameObject().AddComponent<ParticleDestroyer>();
    realDestroyer->duration = 1.0f;
    realDestroyer->onlyDisable = true;
    realDestroyer->realTime = true;
    auto parent = GameObject::Create("Recycled");
    destroyer->parentNode = Ref<Engine::Transform>(&parent->transform());
    scaled->gameObject().SetActive(true);
    real->gameObject().SetActive(true);
    Frames(4); // 1 s real, 0.5 s game
    EXPECT_FALSE(real->gameObject().activeSelf());
    EXPECT_TRUE(scaled->gameObject().activeSelf());
    Frames(4);
    EXPECT_FALSE(scaled->gameObject().activeSelf());
    EXPECT_EQ(scaled->transform().parent(), &parent->transform());
    // A new enable starts a new countdown; Kill disposes at once.
    scaled->gameObject().SetActive(true);
    EXPECT_TRUE(destroyer->Waiting());
    destroyer->Kill();
    EXPECT_FALSE(scaled->gameObject().activeSelf());
    EXPECT_FALSE(destroyer->Waiting());
}

// A destroyer that recycles goes back to the road spawner's pool
TEST_F(ParticleEffectsTest, ADestroyerThatRecyclesGoesBackToTheRoadSpawnersPool)
{
    auto spawner = GameObject::Create("Spawner")->AddComponent<GameElementController>();
    auto fx = MakeFx("Pooled", false);
    auto destroyer = fx->gameObject().AddComponent<ParticleDestroyer>();
    destroyer->duration = 0.5f;
    fx->gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(fx);
    Frames(1); // handed back: without a pool the spawner destroys it at the frame's end
    EXPECT_FALSE(fx);
    (void)spawner;
}

// Delayed enable, real-time effects and cleared tails
TEST_F(ParticleEffectsTest, DelayedEnableRealTimeEffectsAndClearedTails)
{
    auto fx = MakeFx("Late", false);
    auto holder = GameObject::Create("Holder");
    holder->SetActive(false);
    auto delay = holder->AddComponent<ParticleSystemDelayEnable>();
    delay->duration = 0.5f;
    delay->fx = Ref<GameObject>(&fx->gameObject());
    holder->SetActive(true);
    Frames(1);
    EXPECT_FALSE(fx->gameObject().activeSelf());
    Frames(1);
    EXPECT_TRUE(fx->isEmitting());

    Engine::Time::SetTimeScale(0.0f);
    auto frozen = MakeFx("Frozen", true);
    frozen->Play();
    frozen->gameObject().AddComponent<UnScaleTimeParticale>()->particle = frozen;
    Frames(4); // 1 s of real time while the game stands still
    EXPECT_EQ(frozen->particleCount(), 10);
    Engine::Time::SetTimeScale(1.0f);

    auto tail = MakeFx("Tail", true);
    tail->Play();
    Frames(2);
    tail->gameObject().SetActive(false);
    tail->gameObject().AddComponent<ClearParticleTail>()->fx = tail;
    tail->Simulate(1.0f);
    ASSERT_GT(tail->particleCount(), 0);
    tail->gameObject().SetActive(true);
    EXPECT_EQ(tail->particleCount(), 0);

    auto trailGo = GameObject::Create("Trail");
    auto trail = trailGo->AddComponent<Engine::TrailRenderer>();
    for (int i = 0; i < 3; ++i) {
        trailGo->transform().SetPosition(Engine::Vector3(0, 0, static_cast<float>(i)));
        Frames(1);
    }
    ASSERT_GT(trail->positionCount(), 0);
    trailGo->SetActive(false);
    trailGo->AddComponent<ClearTrailRendererTail>()->renderer = trail;
    trailGo->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0);
}

// ParticleSetting switches its targets per level (Low: A and B off, High: B off)
TEST_F(ParticleEffectsTest, ParticleSettingSwitchesItsTargetsPerLevelLowAAndBOffHighBOff)
{
    auto a = GameObject::Create("A");
    auto b = GameObject::Create("B");
    auto go = GameObject::Create("Quality");
    go->SetActive(false);
    auto setting = go->AddComponent<ParticleSetting>();
    setting->configs = {{QualityLevel::Low, {a, b}}, {QualityLevel::High, {b}}};
    go->SetActive(true); // applies the quality in force
    const QualityLevel current = GraphicQualityManager::CurrentQuality();
    EXPECT_EQ(a->activeSelf(), current != QualityLevel::Low);
    EXPECT_EQ(b->activeSelf(), current == QualityLevel::Normal);
    struct Level {
        QualityLevel level;
        bool aOn, bOn;
    };
    for (const Level& l : {Level{QualityLevel::Low, false, false}, Level{QualityLevel::Normal, true, true},
                           Level{QualityLevel::High, true, false}}) {
        setting->SetSetting(l.level);
        EXPECT_EQ(a->activeSelf(), l.aOn) << Engine::EnumToString(l.level);
        EXPECT_EQ(b->activeSelf(), l.bOn) << Engine::EnumToString(l.level);
    }
    ASSERT_EQ(setting->targetDictionary.size(), 2u);
}

// Clippers under one mask share one material instance, another mask has its own
TEST_F(ParticleEffectsTest, ClippersUnderOneMaskShareOneMaterialInstanceAnotherMaskHasItsOwn)
{
    auto canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Engine::RectTransform>();
    canvasGo->AddComponent<Engine::Canvas>();
    auto panel = [&](const std::string& name, Engine::Vector2 at) {
        auto go = GameObject::Create(name);
        auto rt = go->AddComponent<Engine::RectTransform>();
        rt->SetParent(&canvasGo->transform(), false);
        rt->SetSizeDelta(Engine::Vector2(100, 50));
        rt->SetAnchoredPosition(at);
        return go->AddComponent<Engine::RectMask2D>();
    };
    auto material = std::make_shared<Engine::Material>();
    auto clipper = [&](const std::string& name, const Ref<Engine::RectMask2D>& mask) {
        auto go = GameObject::Create(name);
        go->transform().SetParent(&mask->transform(), false);
        auto renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        go->AddComponent<ParticleClipper>();
        return renderer;
    };
    auto first = panel("First", Engine::Vector2(0, 0));
    auto second = panel("Second", Engine::Vector2(300, 0));
    auto r1 = clipper("R1", first);
    auto r2 = clipper("R2", first);
    auto r3 = clipper("R3", second);
    Frames(1);
    EXPECT_EQ(r1->sharedMaterial(), r2->sharedMaterial());
    EXPECT_NE(r1->sharedMaterial(), material);
    EXPECT_NE(r3->sharedMaterial(), r1->sharedMaterial());
    EXPECT_TRUE(GameObject::Find(ParticleClipperManager::ObjectName));
    std::array<Engine::Vector3, 4> corners;
    first->rectTransform().GetWorldCorners(corners);
    const Engine::Vector4 clip = r1->sharedMaterial()->GetVector(ParticleClipper::ClipRectProperty);
    EXPECT_FLOAT_EQ(clip.x, corners[0].x);
    EXPECT_FLOAT_EQ(clip.y, corners[0].y);
    EXPECT_FLOAT_EQ(clip.z, corners[2].x);
    EXPECT_FLOAT_EQ(clip.w, corners[2].y);
    const auto secondInstance = r3->sharedMaterial();
    Object::Destroy(Ref<GameObject>(&r1->gameObject()));
    Object::Destroy(Ref<GameObject>(&r2->gameObject()));
    Frames(1);
    auto r4 = clipper("R4", second);
    Frames(1);
    EXPECT_EQ(r4->sharedMaterial(), secondInstance);
    // Without a mask above, a clipper does nothing.
    auto loose = GameObject::Create("Loose");
    auto looseRenderer = loose->AddComponent<Engine::MeshRenderer>();
    looseRenderer->SetSharedMaterial(material);
    loose->AddComponent<ParticleClipper>();
    Frames(1);
    EXPECT_EQ(looseRenderer->sharedMaterial(), material);
}

// A play binder's delay restarts on a second trigger; a reset stops the effect
TEST_F(ParticleEffectsTest, APlayBindersDelayRestartsOnASecondTriggerAResetStopsTheEffect)
{
    auto model = std::make_shared<particletest::TriggerModel>();
    auto root = GameObject::Create("View");
    root->AddComponent<Corvane::DataBinding::DataContext>()->SetSource(Engine::Value(model));
    auto fx = MakeFx("Bound", true);
    fx->transform().SetParent(&root->transform(), false);
    auto binderGo = GameObject::Create("Binder");
    binderGo->transform().SetParent(&root->transform(), false);
    auto binder = binderGo->AddComponent<ParticlePlayBinder>();
    binder->sourcePath = "Trigger";
    binder->fx = fx;
    binder->useDelayTime = true;
    binder->delayTime = 0.5f;
    Frames(1); // starts: binds and hides the effect
    EXPECT_FALSE(fx->gameObject().activeSelf());
    ASSERT_EQ(binder->TriggerEvent(), model->trigger);
    model->trigger->SetTrigger();
    Frames(1);
    model->trigger->SetTrigger(); // 0.25 s in: the delay starts again
    Frames(1);
    EXPECT_FALSE(fx->gameObject().activeSelf());
    Frames(1);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    EXPECT_TRUE(fx->isEmitting());
    model->trigger->ResetTrigger();
    EXPECT_FALSE(fx->gameObject().activeSelf());
}

// An indexed binder ignores triggers at -1 and outside its list, plays the indexed effect
TEST_F(ParticleEffectsTest, AnIndexedBinderIgnoresTriggersAt1AndOutsideItsListPlaysTheIndexedEffect)
{
    auto model = std::make_shared<particletest::TriggerModel>();
    auto root = GameObject::Create("View");
    root->AddComponent<Corvane::DataBinding::DataContext>()->SetSource(Engine::Value(model));
    auto fx0 = MakeFx("Fx0", false);
    auto fx1 = MakeFx("Fx1", false);
    auto binderGo = GameObject::Create("Binder");
    binderGo->transform().SetParent(&root->transform(), false);
    auto binder = binderGo->AddComponent<IntConditionParticlePlayBinder>();
    binder->sourcePath = "Trigger";
    binder->intPath = "Index";
    binder->fxs = {fx0, fx1};
    EXPECT_EQ(binder->IndexValue(), -1);
    binder->SetTrigger(); // never bound: ignored
    EXPECT_FALSE(fx0->gameObject().activeSelf());
    EXPECT_FALSE(fx1->gameObject().activeSelf());
    Frames(1);
    EXPECT_EQ(binder->IndexValue(), 1);
    model->trigger->SetTrigger();
    EXPECT_FALSE(fx0->gameObject().activeSelf());
    EXPECT_TRUE(fx1->isEmitting());
    model->trigger->ResetTrigger();
    EXPECT_FALSE(fx1->gameObject().activeSelf());
    model->SetIndex(2);
    model->trigger->SetTrigger();
    EXPECT_FALSE(fx0->gameObject().activeSelf());
    EXPECT_FALSE(fx1->gameObject().activeSelf());
}

// A binder without a data context logs and stays unbound
TEST_F(ParticleEffectsTest, ABinderWithoutADataContextLogsAndStaysUnbound)
{
    std::vector<std::string> lines;
    const int sink = Engine::Debug::AddSink([&](const Engine::LogEntry& e) { lines.push_back(e.message); });
    auto binder = GameObject::Create("Orphan")->AddComponent<ParticlePlayBinder>();
    binder->sourcePath = "Trigger";
    Frames(1);
    Engine::Debug::RemoveSink(sink);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Failed to find DataContext"), 1);
    EXPECT_FALSE(binder->TriggerEvent());
}

} // namespace
