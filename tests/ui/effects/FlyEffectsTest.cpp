// Reward icons flying to their counters, the arrival effects and their recycling, on the stepped
// clock at time scale 1 and 0.
#include <memory>

#include "core/pools/ObjectPool.h"
#include "core/pools/ParticlePool.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/effects/RewardEffectPrefabs.h"
#include "ui/effects/UIFlyItem.h"
#include "ui/effects/UIItemFlyFxManager.h"
#include "ui/effects/UIItemFlyManager.h"
#include "ui/effects/ViewFlyItem.h"

namespace {
using Engine::Vector3;
using TargetType = UIItemFlyManager::TargetType;

class FlyEffectsTest : public WidgetFixture {
protected:
    // An eighth of a second is exact in binary floating point, so frame times add up without
    // rounding and a duration of 0.5 s is reached on exactly the fourth frame.
    static constexpr float dt = 0.125f;
    Engine::Ref<UIFlyItem> MakeIcon(float duration)
    {
        auto go = Engine::GameObject::Create("Icon");
        auto fly = go->AddComponent<UIFlyItem>();
        fly->duration = duration;
        return fly;
    }
};
} // namespace

TEST_F(FlyEffectsTest, WithoutTheBurstAnIconLandsAfterItsDurationAndRunsItsActionOnce)
{
    // The two ways to end a flight: with onlyDisable the icon stays alive but inactive at the
    // target, otherwise it is destroyed.
    for (bool onlyDisable : {false, true}) {
        auto icon = MakeIcon(0.5f);
        icon->onlyDisable = onlyDisable;
        int arrivals = 0;
        icon->StartFlyingFromUI2UI(
            Vector3(0, 0, 0), Vector3(100, 50, 0), [&] { ++arrivals; }, false);
        EXPECT_EQ(icon->FlyState(), UIFlyItem::FlyStateType::Flying);
        EXPECT_EQ(icon->transform().position(), Vector3(0, 0, 0));
        // This is 0.375 s of 0.5 s, so the icon is still on its way. The next frame reaches 0.5 s
        // and must both land the icon and run the action.
        Frames(3, dt);
        EXPECT_EQ(arrivals, 0);
        EXPECT_NE(icon->transform().position(), Vector3(100, 50, 0));
        Frames(1, dt);
        EXPECT_EQ(arrivals, 1);
        if (onlyDisable) {
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->transform().position(), Vector3(100, 50, 0));
            EXPECT_FALSE(icon->enableFlying);
            EXPECT_EQ(icon->FlyState(), UIFlyItem::FlyStateType::None);
            EXPECT_FALSE(icon->gameObject().activeSelf());
        } else {
            EXPECT_FALSE(icon) << "destroyed on arrival";
        }
        // Four more frames, a full flight's time, show that the action does not run a second time.
        Frames(4, dt);
        EXPECT_EQ(arrivals, 1);
    }
}

TEST_F(FlyEffectsTest, TheFlightFollowsItsCurveAndScalesPerIcon)
{
    Engine::Random::InitState(3);
    auto icon = MakeIcon(1.0f);
    // Both ends of the range are 2, so the random pick has one possible result; with constValue as
    // y the handle is (2, 4, 0).
    icon->handleInRange = Engine::Vector2(2, 2);
    icon->constValue = 4;
    icon->enableScale = true;
    icon->targetScale = Vector3(0.5f, 0.5f, 0.5f);
    icon->scaleOffset = Vector3(0.1f, 0.1f, 0.1f);
    icon->indexOffset = 2;
    icon->StartFlyingFromUI2UI(Vector3(0, 0, 0), Vector3(8, 0, 0), nullptr, false);
    EXPECT_EQ(icon->currentHandleIn, Vector3(2, 4, 0));
    EXPECT_EQ(icon->transform().localScale(), Vector3(0.8f, 0.8f, 0.8f)) << "1 - scaleOffset x indexOffset";
    // Four frames are 0.5 s of 1 s, so t = 0.5 and the weights are 0.125, 0.375, 0.375 and 0.125.
    // The start is the origin and drops out: x = 0.375 x 2 + 0.5 x 8 = 4.75 and y = 0.375 x 4 =
    // 1.5.
    Frames(4, dt); // half way
    // (1-t)^3 S + 3(1-t)^2 t (S+H) + 3(1-t) t^2 T + t^3 T at t = 0.5
    EXPECT_EQ(icon->transform().position(), Vector3(0.375f * 2 + 0.5f * 8, 0.375f * 4, 0));
    // Halfway between full size 1 and targetScale 0.5. The smaller first size of 0.8 does not
    // enter: halfway from there would be 0.65.
    EXPECT_EQ(icon->transform().localScale(), Vector3(0.75f, 0.75f, 0.75f));
}

TEST_F(FlyEffectsTest, APausedGameStillBurstsButAMainMenuFlightWaits)
{
    Engine::Random::InitState(11);
    Engine::Time::SetTimeScale(0.0f);
    auto icon = MakeIcon(0.5f);
    icon->holdTime = 0.25f;
    icon->delayTime = 0.25f;
    icon->explosionForce = 10.0f;
    int arrivals = 0;
    icon->StartFlyingFromUI2UI(
        Vector3(0, 0, 0), Vector3(100, 0, 0), [&] { ++arrivals; }, true);
    EXPECT_EQ(icon->FlyState(), UIFlyItem::FlyStateType::Prepare);
    EXPECT_NE(icon->explosionTargetPos, icon->explosionSrcPos);
    EXPECT_FLOAT_EQ(icon->explosionTargetPos.z, 0.0f);
    Frames(1, dt);
    EXPECT_NE(icon->transform().position(), Vector3(0, 0, 0)) << "the burst moves at time scale 0";
    // The second frame completes holdTime, 0.25 s: the icon stands on the burst target and the
    // state moves to Delay.
    Frames(1, dt);
    EXPECT_EQ(icon->transform().position(), icon->explosionTargetPos);
    EXPECT_EQ(icon->FlyState(), UIFlyItem::FlyStateType::Delay);
    EXPECT_EQ(icon->startPosition, icon->explosionTargetPos) << "the flight starts where the burst ended";
    // The delay needs a third frame: after two, exactly 0.25 s, the state is still Delay. The
    // flight's time starts with the change to Flying, so landing takes four more frames, nine from
    // the start.
    Frames(2, dt);
    EXPECT_EQ(icon->FlyState(), UIFlyItem::FlyStateType::Delay) << "a pause of 0.25 s of real time";
    Frames(1, dt);
    EXPECT_EQ(icon->FlyState(), UIFlyItem::FlyStateType::Flying);
    Frames(3, dt);
    EXPECT_EQ(arrivals, 0);
    Frames(1, dt);
    EXPECT_EQ(arrivals, 1) << "real time";

    // mainMenu puts the flight on game time: eight frames at time scale 0 leave it at its start,
    // and four at scale 1 land it. arrivals goes on from 1, hence 2 at the end.
    auto menu = MakeIcon(0.5f);
    menu->mainMenu = true;
    menu->StartFlyingFromUI2UI(
        Vector3(0, 0, 0), Vector3(100, 0, 0), [&] { ++arrivals; }, false);
    Frames(8, dt);
    EXPECT_EQ(menu->transform().position(), Vector3(0, 0, 0)) << "game time stands";
    Engine::Time::SetTimeScale(1.0f);
    Frames(4, dt);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(FlyEffectsTest, TargetsArePerTypeAndEffectsComeFromThePoolAndGoBack)
{
    auto counter = Engine::GameObject::Create("GoldCounter");
    auto finish = counter->AddComponent<Engine::ParticleSystem>();
    // The template itself must not count as a live effect; the search below expects just the one
    // instance made from it.
    auto boom = Engine::GameObject::CreatePrefab("Boom");
    boom->AddComponent<Engine::ParticleSystem>();
    auto recycle = boom->AddComponent<UIFlyItemFxRecycle>();
    recycle->duration = 0.5f;

    auto managers = Engine::GameObject::Create("Managers");
    // The pool link and the target table are filled in while the managers are inactive, so that
    // they are in place when the components start.
    managers->SetActive(false);
    auto pools = managers->AddComponent<ObjectPool>();
    auto particles = managers->AddComponent<ParticlePool>();
    particles->fxPool = pools;
    auto flyManager = managers->AddComponent<UIItemFlyManager>();
    flyManager->flyItemParent = Engine::Ref<Engine::Transform>(&canvas->transform());
    flyManager->rewardTarget = {
        {TargetType::Gold, Engine::Ref<Engine::Transform>(&counter->transform()), finish, {}, boom}};
    auto fxManager = managers->AddComponent<UIItemFlyFxManager>();
    managers->SetActive(true);
    Frames(1, dt);

    EXPECT_EQ(UIItemFlyManager::Instance().Get(), flyManager.Get());
    ASSERT_NE(flyManager->GetTargetConfig(TargetType::Gold, ""), nullptr);
    EXPECT_EQ(flyManager->GetTargetConfig(TargetType::Ticket, ""), nullptr);
    EXPECT_EQ(flyManager->GetTargetFx(TargetType::Gold, "").Get(), finish.Get());
    EXPECT_FALSE(flyManager->GetTargetFx(TargetType::Diamond, "")) << "a type without a config gives none";

    fxManager->PlayExplosionFx(TargetType::Gold, Vector3(5, 6, 0));
    fxManager->PlayExplosionFx(TargetType::Ticket, Vector3(5, 6, 0)); // not configured: nothing
    auto fx = boom->GetComponent<UIFlyItemFxRecycle>();               // the template
    auto live = Engine::Object::FindObjectsOfType<UIFlyItemFxRecycle>();
    // One instance after two calls: Gold made it, Ticket has no config and made none.
    ASSERT_EQ(live.size(), 1u);
    // The reference stays usable after the wait, because the effect is deactivated for reuse and
    // not destroyed.
    auto& effect = live[0]->gameObject();
    EXPECT_EQ(effect.transform().position(), Vector3(5, 6, 0));
    EXPECT_EQ(effect.transform().parent(), &canvas->transform());
    EXPECT_TRUE(effect.GetComponent<Engine::ParticleSystem>()->isPlaying());
    Frames(4, dt);
    EXPECT_FALSE(effect.activeInHierarchy()) << "back in the pool after its duration";
    EXPECT_TRUE(fx);
}

TEST_F(FlyEffectsTest, AnArrivalEffectEnabledTwiceRunsOneWaitAndWithoutAManagerIsDestroyed)
{
    auto go = Engine::GameObject::Create("Boom");
    go->SetActive(false);
    auto recycle = go->AddComponent<UIFlyItemFxRecycle>();
    recycle->duration = 0.5f;
    recycle->realTime = true;
    Engine::Time::SetTimeScale(0.0f);
    go->SetActive(true);
    Frames(2, dt);
    go->SetActive(false);
    // At 0.25 s the wait begins anew, and InitInstance is called on top of it. Three frames later
    // the new wait is 0.375 s old while the first would have been 0.625 s, past the 0.5 s
    // duration, so being alive shows that the first was dropped.
    go->SetActive(true); // enabled again: the wait starts over
    recycle->InitInstance();
    Frames(3, dt); // 0.625 s after the first enabling
    EXPECT_TRUE(recycle);
    EXPECT_TRUE(recycle->IsWaiting());
    Frames(1, dt);
    Frames(1, dt);
    EXPECT_FALSE(recycle) << "no fx manager: destroyed";
    EXPECT_TRUE(Logged("Can not find UIItemFlyFxManager instance"));

    auto other = Engine::GameObject::Create("Other")->AddComponent<UIFlyItemFxRecycle>();
    other->duration = 5.0f;
    // Kill does not wait for duration: one frame is enough although 5 s are set.
    other->Kill();
    Frames(1, dt);
    EXPECT_FALSE(other) << "at once";
}

TEST_F(FlyEffectsTest, AViewFlyItemGoesBackToItsContainerAndClearingRunsPendingActions)
{
    // A container that counts what comes back. It deactivates the instance and keeps it, which is
    // why go can still be asked for its position after landing.
    struct Box : Engine::Cloneable<Box, Engine::MonoBehaviour>, IInstanceContainer {
        int recycled = 0;
        void Recycle(const Engine::Ref<Engine::GameObject>& instance) override
        {
            ++recycled;
            instance->SetActive(false);
        }
    };
    auto box = Engine::GameObject::Create("Box")->AddComponent<Box>();
    auto manager = Engine::GameObject::Create("Manager")->AddComponent<UIItemFlyManager>();
    auto go = Engine::GameObject::Create("Coin");
    auto fly = go->AddComponent<ViewFlyItem>();
    fly->duration = 0.25f;
    fly->disableRandom = true;
    int done = 0;
    fly->StartFlying(Engine::Ref<IInstanceContainer>(box.Get()), Vector3(0, 0, 0), Vector3(4, 0, 0), [&] { ++done; });
    EXPECT_EQ(fly->currentHandleIn, Vector3(-1, 0, 0)) << "the lower end without randomness";
    Frames(2, dt);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(box->recycled, 1);
    EXPECT_EQ(go->transform().position(), Vector3(4, 0, 0));

    auto pending = Engine::GameObject::Create("Pending");
    auto pendingFly = pending->AddComponent<ViewFlyItem>();
    pendingFly->duration = 5.0f;
    // Started without a container, so there is nothing to take it back, and clearing has to
    // destroy it.
    pendingFly->StartFlying({}, Vector3(0, 0, 0), Vector3(1, 0, 0), [&] { done += 10; });
    manager->RegisterFlyItem(pending);
    // Runs the action straight away though the flight has hardly begun: done goes from 1 to 11.
    // The object itself is checked a frame later.
    manager->ClearFlyInstance();
    EXPECT_EQ(done, 11);
    Frames(1, dt);
    EXPECT_FALSE(pending);
    EXPECT_TRUE(manager->currentActiveContainer.empty());
}

TEST_F(FlyEffectsTest, TheShippedRewardIconsAndEffectTemplatesLoad)
{
    auto atlas = Engine::Resources::LoadSpriteAtlas(RewardEffectPrefabs::IconAtlasPath);
    ASSERT_NE(atlas, nullptr);
    for (const char* name : {"gold", "diamond", "energy", "reputation", "ticket", "fragment", "gift"})
        EXPECT_TRUE(atlas->Contains(name)) << name;

    auto flyTemplate = Engine::Resources::LoadPrefab(RewardEffectPrefabs::FlyItemPath);
    ASSERT_TRUE(flyTemplate);
    auto fly = flyTemplate->GetComponent<UIFlyItem>();
    ASSERT_TRUE(fly);
    EXPECT_TRUE(fly->icon);
    auto boom = Engine::Resources::LoadPrefab(RewardEffectPrefabs::ExplosionPath);
    ASSERT_TRUE(boom);
    EXPECT_TRUE(boom->GetComponent<UIFlyItemFxRecycle>());
    EXPECT_TRUE(boom->GetComponent<Engine::ParticleSystem>());

    // An instance is changed here and not the template, which stays as loaded.
    auto icon = Engine::Object::Instantiate(flyTemplate)->GetComponent<UIFlyItem>();
    icon->SetIcon("diamond");
    ASSERT_TRUE(icon->icon->sprite());
    EXPECT_EQ(icon->icon->sprite()->name(), "diamond");
}
