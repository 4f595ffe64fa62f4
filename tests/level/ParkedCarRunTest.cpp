// A story run of 101 on the shipped content: the parked car of "City_Easy_A" is placed on its own
// lane of the chunk it stands on, waits there, and drives off along that lane once the player car
// comes within its point's trigger distance.
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/motion/Spline.h"
#include "level/enemies/ScriptedMovers.h"
#include "level/player/PlayerController.h"
#include "level/road/Lane.h"
#include "tests/level/StoryLevelFixture.h"

#include <cmath>
#include <vector>

class ParkedCarRunTest : public StoryLevelFixture {};

TEST_F(ParkedCarRunTest, TheParkedCarTakesItsLaneAndDrivesOffWhenThePlayerComesNear)
{
    constexpr float Dt = 0.05f;
    Engine::Random::InitState(7);
    LoadGameScene();
    Frames(2, Dt);
    StartRun();
    auto player = PlayerController::Instance();
    ASSERT_TRUE(player);

    Engine::Ref<MoveableCar> car;
    for (int frame = 0; frame < 2400 && !car; ++frame) {
        Frames(1, Dt);
        // One waiting well ahead of the car once the run is under way (the start puts the car on
        // the road past the first pieces).
        const float z = player->transform().position().z;
        for (const auto& c : Engine::Object::FindObjectsOfType<MoveableCar>())
            if (z > 40.0f && c->gameObject().activeInHierarchy() && !c->startMove &&
                c->transform().position().z > z + 30.0f)
                car = c;
    }
    ASSERT_TRUE(car) << "a parked car on the road";
    ASSERT_TRUE(car->Spline());
    const Engine::Vector3 parked = car->transform().position();
    EXPECT_NEAR(parked.x, -3.15f, 1e-3f) << "placed at its point, on the left lane";
    // Its lane is the chunk's left lane: the spline passes through the car.
    Engine::Vector3 nearest;
    auto& laneTf = car->Spline()->transform();
    car->Spline()->NearestParam(laneTf.InverseTransformPoint(parked), nearest);
    EXPECT_LT((laneTf.TransformPoint(nearest) - parked).magnitude(), 0.05f);
    auto lane = Lane::Of(car->Spline());
    ASSERT_TRUE(lane);
    EXPECT_FALSE(lane->leftSpline) << "the leftmost lane";
    EXPECT_TRUE(lane->rightSpline);

    // It waits while the player car is farther than its point's trigger distance (25) and starts
    // once the car comes within it, not a chunk later.
    float gapAtStart = -1.0f;
    for (int frame = 0; frame < 400 && !car->startMove; ++frame) {
        const float gap = car->transform().position().z - player->transform().position().z;
        Frames(1, Dt);
        if (!car->startMove) EXPECT_NEAR(car->transform().position().z, parked.z, 1e-3f) << "parked until triggered";
        if (car->startMove) gapAtStart = gap;
    }
    ASSERT_TRUE(car->startMove) << "the player car came near";
    EXPECT_LE(gapAtStart, 27.0f) << "not while far";
    EXPECT_GE(gapAtStart, 22.0f) << "at its trigger distance, not late";

    Engine::LogCapture log;
    const float from = car->transform().position().z;
    Frames(20, Dt);
    EXPECT_GT(car->transform().position().z, from + 4.0f) << "one second at its own speed";
    EXPECT_NEAR(car->transform().position().x, -3.15f, 0.05f) << "along its lane";

    // Its lane goes on into the next piece of road: it drives across the join as the player's does.
    const float end = laneTf.TransformPoint(car->Spline()->PointAt(1.0f)).z;
    Frames(20, Dt);
    EXPECT_GT(car->transform().position().z, end + 4.0f) << "past the end of its own piece";
    EXPECT_NEAR(car->transform().position().x, -3.15f, 0.05f) << "on the next piece's left lane";
    EXPECT_EQ(log.Count("Current spline is ended"), 0u);
}
