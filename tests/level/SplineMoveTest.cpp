// Coin and energy flights to the HUD on a bare scene with the three cameras: the curved
// screen-space path, the scale, the landing, and the cap of five coin flights that energy flights
// leave alone.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "level/hud/GameGUIInstance.h"
#include "level/items/GameElementSplineMove.h"
#include "level/items/SplineMoveItem.h"
#include "tests/level/LevelFixture.h"

#include <vector>

namespace {

// A power of two has an exact binary form: 4 steps are exactly 0.25 s, which is t = 0.3125 of a
// 0.8 s flight.
constexpr float Step = 1.0f / 16.0f; // sums exactly

class SplineMoveTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        auto camera = [](const char* name, Engine::Vector3 at, bool orthographic) {
            auto go = Engine::GameObject::Create(name);
            go->transform().SetPosition(at);
            auto c = go->AddComponent<Engine::Camera>();
            c->SetOrthographic(orthographic);
            return c;
        };
        gameCamera = camera("GameCamera", Engine::Vector3(0, 5, -10), false);
        // The set-up never assigns the mover's mainCamera; the mover has to find it by this tag,
        // which the first test asserts.
        gameCamera->gameObject().SetTag("MainCamera");
        gui = Make<GameGUIInstance>("GameGUIInstance", [&](GameGUIInstance& g) {
            g.uiCamera = camera("UICamera", Engine::Vector3(0, 0, -50), true);
        });
        trail = camera("TrailCamera", Engine::Vector3(0, 0, -20), true);
        // The curve list gets a single entry, so the curve an item ends up with does not depend on
        // how one is picked.
        mover = Make<GameElementSplineMove>("Mover", [&](GameElementSplineMove& m) {
            m.lerpTime = 0.8f;
            m.trailCamera = trail;
            // One easing: most of the sideways way in the first half.
            m.xAxisCurve = {
                Engine::AnimationCurve{Engine::Keyframe(0, 0), Engine::Keyframe(0.5f, 0.9f), Engine::Keyframe(1, 1)}};
        });
        Frames(1, Step);
    }
    Engine::Ref<Engine::Transform> Coin(Engine::Vector3 at)
    {
        auto coin = Engine::GameObject::Create("Coin");
        coin->transform().SetPosition(at);
        return Engine::Ref<Engine::Transform>(&coin->transform());
    }

    Engine::Ref<Engine::Camera> gameCamera, trail;
    Engine::Ref<GameGUIInstance> gui;
    Engine::Ref<GameElementSplineMove> mover;
};

TEST_F(SplineMoveTest, ACoinFliesTheCurvedScreenPathAndLands)
{
    ASSERT_EQ(mover->mainCamera.Get(), gameCamera.Get()) << "the camera tagged MainCamera";
    const Engine::Vector3 start(1.0f, 0.5f, 20.0f);
    const Engine::Vector3 target(2.0f, 3.0f, 0.0f);
    auto coin = Coin(start);
    int landed = 0;
    mover->OnCollectItem(
        coin, [&] { ++landed; }, target, false);
    auto item = coin->gameObject().GetComponent<SplineMoveItem>();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->ScreenSpacePath());
    // The ends are projected by different cameras, the coin's start by the game camera and the HUD
    // target by the UI camera. They meet as flat screen points once z is cleared.
    Engine::Vector3 from = gameCamera->WorldToScreenPoint(start);
    Engine::Vector3 to = gui->uiCamera->WorldToScreenPoint(target);
    from.z = to.z = 0.0f;

    struct Point {
        int frames; // since the last point
        float t;
    };
    // The frame counts add up across points: 4 frames are 0.25 s and 8 are 0.5 s, each divided by
    // the flight time of 0.8 s.
    for (const Point p : {Point{4, 0.3125f}, Point{4, 0.625f}}) {
        SCOPED_TRACE(p.t);
        Frames(p.frames, Step);
        // The axes follow different rules: y and z come from the spherical blend, x from a linear
        // blend eased by the item's curve.
        const Engine::Vector3 bend = Engine::Vector3::Slerp(from, to, p.t);
        const float x = Engine::Mathf::Lerp(from.x, to.x, item->xAxisCurve.Evaluate(p.t));
        const Engine::Vector3 expected =
            trail->ScreenToWorldPoint(Engine::Vector3(x, bend.y, bend.z)) + mover->screenPositionOffset;
        EXPECT_LT(Engine::Vector3::Distance(coin->position(), expected), 1e-3f);
        // The straight-line point is computed as a contrast, since a path without any bend could
        // otherwise pass unnoticed.
        const Engine::Vector3 straight =
            trail->ScreenToWorldPoint(Engine::Vector3::Lerp(from, to, p.t)) + mover->screenPositionOffset;
        EXPECT_GT(Engine::Vector3::Distance(coin->position(), straight), 0.01f) << "the path bends";
        // The scale falls linearly from 1 towards 0.2: it is 0.75 at the first point and 0.5 at
        // the second.
        EXPECT_NEAR(coin->localScale().x, 1.0f + (0.2f - 1.0f) * p.t, 1e-4f);
    }
    // Twelve frames would be 0.75 s, still in flight; the thirteenth is the first past 0.8 s.
    Frames(5, Step); // 0.8125 s
    EXPECT_EQ(landed, 1);
    // The shrunken scale must be put back on landing, or the reused coin would begin its next
    // flight small.
    EXPECT_EQ(coin->localScale(), Engine::Vector3::one());
    EXPECT_FALSE(item->enabled()) << "idle until its next flight";
    EXPECT_EQ(mover->currentSplineMoveItemCount, 0);

    // The next flight of the same coin reuses the component.
    mover->OnCollectItem(
        coin, [&] { ++landed; }, target, false);
    EXPECT_EQ(coin->gameObject().GetComponent<SplineMoveItem>().Get(), item.Get());
    EXPECT_TRUE(item->enabled());
    Frames(14, Step);
    EXPECT_EQ(landed, 2);
}

TEST_F(SplineMoveTest, EnergyFlightsLeaveTheCoinCapAtFive)
{
    auto energy = Engine::GameObject::CreatePrefab("EnergyFx");
    int energyOver = 0;
    mover->CreateSplineMoveItemInGUISpace(energy, Engine::Vector3(100, 200, 0), Engine::Vector3(1, 1, 0),
                                          [&] { ++energyOver; }, {});
    EXPECT_EQ(mover->currentSplineMoveItemCount, 0) << "no coin flight counted";
    // This head start separates the endings. Six frames after the coins set off, the energy flight
    // is at 0.875 s and over, while the coins are only at 0.375 s.
    Frames(8, Step); // 0.5 s
    // Slots 0 to 5 belong to the first six coins and slot 6 to the later one. The callbacks hold a
    // reference to this vector but copy i, which is gone by the time they run.
    std::vector<int> landed(7, 0);
    for (int i = 0; i < 6; ++i)
        mover->OnCollectItem(
            Coin(Engine::Vector3(0, 0, 10.0f + i)), [&landed, i] { ++landed[i]; }, Engine::Vector3(2, 3, 0), false);
    EXPECT_EQ(mover->currentSplineMoveItemCount, 5);
    EXPECT_EQ(landed[5], 1) << "the sixth coin vanishes at once";
    Frames(6, Step); // the energy flight ends
    EXPECT_EQ(energyOver, 1);
    EXPECT_EQ(mover->currentSplineMoveItemCount, 5) << "its end lowers no coin count";
    // Had the energy flight lowered the count to 4, this coin would have been allowed to fly and
    // its callback would not have run yet.
    mover->OnCollectItem(
        Coin(Engine::Vector3(0, 0, 20)), [&landed] { ++landed[6]; }, Engine::Vector3(2, 3, 0), false);
    EXPECT_EQ(landed[6], 1) << "still five coins at most";
    Frames(8, Step);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(landed[i], 1) << i;
    EXPECT_EQ(mover->currentSplineMoveItemCount, 0);

    // A coin taken back during its flight ends it.
    auto coin = Coin(Engine::Vector3(0, 0, 10));
    mover->OnCollectItem(
        coin, [] {}, Engine::Vector3(2, 3, 0), false);
    EXPECT_EQ(mover->currentSplineMoveItemCount, 1);
    // Deactivation has to release the flight's place in the count; otherwise coins taken back
    // would use up the cap of five.
    coin->gameObject().SetActive(false);
    EXPECT_EQ(mover->currentSplineMoveItemCount, 0);
}

} // namespace
