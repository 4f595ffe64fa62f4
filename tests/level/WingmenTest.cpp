// Wingman launchers on a standing player car: the fly-in and the trailing, the icon sent one
// flight ahead of each shot, the sector sweep, and the item effect a wingman leaves behind.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "level/flow/LevelController.h"
#include "level/items/ItemEffectManager.h"
#include "level/items/ItemEffects.h"
#include "level/weapons/BulletLauncher_Extra.h"
#include "level/weapons/LauncherEffectToPlayer.h"
#include "tests/level/EffectTemplates.h"
#include "tests/level/WeaponFixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Mounts wingmen on a point beside the standing car and steps exact frames of 1/32 s, so 32 steps
// are one second. That lets the rows check the frame before an event as well as the event itself.
class WingmenTest : public WeaponFixture {
protected:
    void SetUp() override
    {
        WeaponFixture::SetUp();
        // Wingmen move under this node once their fly-in ends, so it has to exist before one is
        // mounted.
        level->wingmanGroupNode = Engine::GameObject::Create("WingmanGroup");
        auto mountGo = Engine::GameObject::Create("Mount");
        mountGo->transform().SetParent(&car->transform(), false);
        mountGo->transform().SetLocalPosition(Engine::Vector3(1.5f, 0.5f, 0.0f));
        mount = Engine::Ref<Engine::Transform>(&mountGo->transform());
    }

    // A wingman mounted on the mount now, as the launcher manager mounts one.
    template <class T = BulletLauncher_Extra> Engine::Ref<T> Mount(const std::function<void(T&)>& configure = {})
    {
        // The 100 s delays keep the timer from firing during a row, so a row either calls
        // ExtraFire itself or sets shorter times. configure runs last and can therefore override
        // the defaults.
        auto wingman = Make<T>("Wingman", [&](T& w) {
            w.launcherType = BulletLauncher::LauncherType::Auto;
            w.firstShootDelayTime = 100.0f;
            w.shootInterval = 100.0f;
            if (configure) configure(w);
        });
        // Parent and pivot are set before InitLauncher, so that the launcher starts out in the
        // mount's space.
        wingman->transform().SetParent(mount.Get(), false);
        wingman->SetPivortTransform(mount);
        wingman->InitLauncher(owner, nullptr);
        return wingman;
    }
    // Euler angles come as 0 to 360, which would break comparisons around zero. This maps them to
    // -180 to 180: 330 becomes -30, and 30 stays 30.
    static float Yaw(const Engine::Transform& t)
    {
        const float y = t.localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }

    Engine::Ref<Engine::Transform> mount;
};

TEST_F(WingmenTest, FlyInTrailIconsSweepAndLeave)
{
    using Row = std::pair<const char*, std::function<void()>>;
    // The rows share one scene and run in order, so wingmen and the moved mount of an earlier row
    // are still there in the next. Each row therefore looks at its own wingman or at types that
    // the earlier rows did not create. An ASSERT leaves just its own lambda, and the next row
    // still runs.
    const std::vector<Row> rows = {
        {"at the mount after 2 s, then trailing across at rate 10 and along at rate 100",
         [&] {
             auto wingman = Mount();
             EXPECT_EQ(wingman->transform().localPosition(), Engine::Vector3(0.0f, 0.0f, -3.0f));
             // 63 frames are 1.97 s: still on the way, between the start 3 behind the mount and
             // the mount itself.
             Step(63);
             EXPECT_FALSE(wingman->enableFollow);
             EXPECT_GT(wingman->transform().localPosition().z, -3.0f);
             EXPECT_LT(wingman->transform().localPosition().z, 0.0f);
             Step(1); // 2 s
             EXPECT_TRUE(wingman->enableFollow);
             EXPECT_EQ(wingman->transform().parent(), &level->wingmanGroupNode->transform()) << "moving in the world";
             EXPECT_EQ(wingman->transform().position(), mount->position());
             const Engine::Vector3 before = wingman->transform().position();
             // Moves the mount 2 across and 1 along in one jump, so a single frame shows both
             // follow rates. Across, 10 / 32 of the 2 is covered, which is 0.625. Along, 100 / 32
             // is more than the whole way, so the wingman is level with the mount at once.
             mount->SetLocalPosition(mount->localPosition() + Engine::Vector3(2.0f, 0.0f, 1.0f));
             Step(1);
             EXPECT_NEAR(wingman->transform().position().x, before.x + 2.0f * 10.0f * Frame, 1e-4f) << "lags across";
             EXPECT_NEAR(wingman->transform().position().z, mount->position().z, 1e-4f) << "keeps up along";
         }},
        {"one icon per shot, sent one flight ahead, reaching the car as the shot goes off",
         [&] {
             auto flyTo = Engine::GameObject::Create("FlyTo");
             flyTo->transform().SetParent(&car->transform(), false);
             flyTo->transform().SetLocalPosition(Engine::Vector3(0.0f, 3.0f, 0.0f));
             car->wingmanEffectConfig.wingmanFlyToTF = Engine::Ref<Engine::Transform>(&flyTo->transform());
             auto iconTemplate = Engine::GameObject::CreatePrefab("Icon");
             auto icon = iconTemplate->AddComponent<LauncherEffectToPlayer>();
             auto bullet = BulletTemplate("WingmanBullet", 1.0f);
             // Outlives the row, so bullets stay active and the number of active bullets equals
             // the shots fired so far.
             bullet->GetComponent<BulletBase_StraightLine>()->lifeDuration = 100.0f;
             auto wingman = Mount<BulletLauncher_Extra>([&](BulletLauncher_Extra& w) {
                 w.flyEffect = icon;
                 // With a flight of 1 s and a shot at 3 s, the icon has to leave at 2 s, which is
                 // frame 64.
                 w.firstShootDelayTime = 3.0f;
                 w.shootInterval = 3.0f;
                 w.bulletConfig = {Pivot(w, bullet)};
             });
             EXPECT_FLOAT_EQ(wingman->effectFlyDuration, 1.0f);
             auto flying = [] {
                 std::vector<Engine::Ref<LauncherEffectToPlayer>> out;
                 // Filters by Flying, since an icon object can be found without being on its way.
                 for (const auto& i : Engine::Object::FindObjectsOfType<LauncherEffectToPlayer>())
                     if (i->Flying()) out.push_back(i);
                 return out;
             };
             auto shots = [] {
                 size_t n = 0;
                 for (const auto& b : Engine::Object::FindObjectsOfType<BulletBase_StraightLine>())
                     n += b->gameObject().activeInHierarchy();
                 return n;
             };
             Step(63);
             EXPECT_TRUE(flying().empty());
             Step(1); // 2 s: a second before the shot
             ASSERT_EQ(flying().size(), 1u);
             // Frame 95, one frame before the 3 s mark: 31 of the 32 flight frames are done, so
             // 1/32 of the path should be left.
             Step(31);
             EXPECT_EQ(shots(), 0u);
             ASSERT_EQ(flying().size(), 1u) << "still on its way";
             const auto sent = flying().front();
             EXPECT_NEAR((sent->transform().position() - flyTo->transform().position()).magnitude(),
                         (sent->initPosation - sent->targetPosition).magnitude() / 32.0f, 1e-3f);
             // Goes one frame past 3 s, to frame 97, so the result does not hang on whether the
             // shot falls in frame 96 or 97.
             Step(2); // 3.03 s
             EXPECT_EQ(shots(), 1u);
             EXPECT_TRUE(flying().empty()) << "arrived and gone";
             // An icon is in flight for many frames, so the set of IDs counts it once. Two more
             // shots must give two IDs.
             std::set<int32_t> icons;
             for (int i = 0; i < 2 * 97; ++i) { // two more shots, 97 frames apart
                 Step(1);
                 for (const auto& f : flying()) icons.insert(f->GetInstanceID());
             }
             EXPECT_EQ(icons.size(), 2u);
             EXPECT_EQ(shots(), 3u);
         }},
        {"a sector laser sweeps from -30 to 30 degrees and back in 1 s, then is off",
         [&] {
             // The beam is made outside the configure lambda so the checks below can reach it;
             // inside, it is hung under the wingman and handed over as its laser.
             auto beam = Engine::GameObject::Create("Laser");
             auto wingman = Mount<BulletLauncher_ExtraSectorLaser>([&](BulletLauncher_ExtraSectorLaser& w) {
                 beam->transform().SetParent(&w.transform(), false);
                 w.laserTF = Engine::Ref<Engine::Transform>(&beam->transform());
             });
             EXPECT_FLOAT_EQ(wingman->rotateSpeed, 60.0f);
             // Fires directly instead of waiting for the shot timer, so the sweep starts at a
             // known frame.
             wingman->ExtraFire();
             EXPECT_TRUE(beam->activeSelf());
             EXPECT_NEAR(Yaw(beam->transform()), -30.0f, 1e-3f);
             // Starts below any angle of the sweep. The largest yaw is kept because the beam may
             // already have turned back by the last of the 16 frames.
             float widest = -90.0f;
             for (int i = 0; i < 16; ++i) {
                 Step(1);
                 widest = std::max(widest, Yaw(beam->transform()));
             }
             // 60 degrees in 0.5 s make 120 degrees a second, or 3.75 a frame. One frame's turn is
             // allowed here, and two after the way back.
             EXPECT_NEAR(widest, 30.0f, 120.0f * Frame + 1e-3f) << "to the end angle in half the time";
             EXPECT_TRUE(wingman->revertRotate);
             Step(15);
             EXPECT_TRUE(wingman->enableLaser);
             EXPECT_NEAR(Yaw(beam->transform()), -30.0f, 2.0f * 120.0f * Frame + 1e-3f) << "and back";
             Step(1); // 1 s
             EXPECT_FALSE(wingman->enableLaser);
             EXPECT_FALSE(beam->activeSelf());
         }},
        {"unmounting a sprint wingman leaves the sprint 1 s more; another effect goes at once",
         [&] {
             // The manager must be on the car before the templates are added and the wingmen fire.
             // Both effects last 10 s, so neither can run out by itself within this row.
             car->playerEffectManager = car->gameObject().AddComponent<ItemEffectManager>();
             AddEffectTemplate<SprintEffect>(*car->playerEffectManager, "InvincibleSpeedUp", 10.0f);
             AddEffectTemplate(*car->playerEffectManager, "MagnetEffect", 10.0f);
             auto sprinter = Mount<BulletLauncher_ExtraEffect>(
                 [](BulletLauncher_ExtraEffect& w) { w.effectType = "InvincibleSpeedUp"; });
             auto magnet =
                 Mount<BulletLauncher_ExtraEffect>([](BulletLauncher_ExtraEffect& w) { w.effectType = "MagnetEffect"; });
             sprinter->ExtraFire();
             magnet->ExtraFire();
             auto& effects = *car->playerEffectManager;
             ASSERT_TRUE(effects.CheckEffectActived("InvincibleSpeedUp"));
             ASSERT_TRUE(effects.CheckEffectActived("MagnetEffect"));
             sprinter->UnEnableLauncher();
             magnet->UnEnableLauncher();
             EXPECT_TRUE(sprinter->StopShooting());
             // Checked without a step in between: the magnet ends with the unmounting itself.
             EXPECT_FALSE(effects.CheckEffectActived("MagnetEffect"));
             // 30 frames are 0.94 s, just inside the extra second; the next 4 bring it to 1.06 s,
             // just past it.
             Step(30);
             EXPECT_TRUE(effects.CheckEffectActived("InvincibleSpeedUp"));
             Step(4); // 1.06 s
             EXPECT_FALSE(effects.CheckEffectActived("InvincibleSpeedUp"));
             Step(40); // the fly-out is over: back in the pool
             EXPECT_TRUE(Engine::Object::FindObjectsOfType<BulletLauncher_ExtraEffect>().empty());
         }},
    };
    for (const auto& [name, run] : rows) {
        SCOPED_TRACE(name);
        run();
    }
}

} // namespace
