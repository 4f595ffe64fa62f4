// Cameras: projection both ways, perspective and orthographic; rays; frustum corners and tests;
// the main camera.
#include "../EngineTestFixture.h"
#include "../MathAssertions.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace {
class CameraTest : public EngineFixture {
protected:
    // With zero angles the camera looks along +z. The angles are in degrees: an x of 90 looks
    // straight down and a y of 90 looks along +x.
    Ref<Camera> MakeCamera(Vector3 position, Vector3 euler = Vector3::zero())
    {
        auto go = GameObject::Create("Camera");
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

// One row of the projection table. The z of viewport and screen is the depth along the viewing
// direction, not the distance to the point: (2, 1, 2) seen from the origin has z = 2. That depth
// is what allows the same row to be checked backwards, from viewport or screen to the world.
struct Projection {
    const char* name;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 viewport;
    Vector3 screen;
};
} // namespace

// Screen 1000 x 500 (aspect 2); perspective with a 90-degree field of view (half height = z),
// orthographic of size 5 (half height 5, half width 10).
TEST_F(CameraTest, WorldToViewportAndScreenAndBack)
{
    Screen::SetResolution(1000, 500);
    // For "perspective moved" the point is (-4, -2, 4) from the camera. At depth 4 the half height
    // is 4 and the half width 8, so x = 0.5 - 4/16 = 0.25 and y = 0.5 - 2/8 = 0.25, which is pixel
    // (250, 125). In "orthographic corner" depth plays no part: x = 0.5 + 5/20 = 0.75 and y = 0.5
    // - 2.5/10 = 0.25.
    const Projection cases[] = {
        {"perspective centre", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0.5f, 0.5f, 4}, {500, 250, 4}},
        {"perspective corner", false, {0, 0, 0}, {0, 0, 0}, {2, 1, 2}, {0.75f, 0.75f, 2}, {750, 375, 2}},
        {"perspective moved", false, {10, 0, -2}, {0, 0, 0}, {6, -2, 2}, {0.25f, 0.25f, 4}, {250, 125, 4}},
        {"perspective looking down", false, {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}, {500, 250, 10}},
        {"perspective turned right", false, {0, 0, 0}, {0, 90, 0}, {3, 0, -3}, {0.75f, 0.5f, 3}, {750, 250, 3}},
        {"orthographic centre", true, {0, 0, 0}, {0, 0, 0}, {0, 0, 7}, {0.5f, 0.5f, 7}, {500, 250, 7}},
        {"orthographic corner", true, {0, 0, 0}, {0, 0, 0}, {5, -2.5f, 1}, {0.75f, 0.25f, 1}, {750, 125, 1}},
        {"orthographic far away", true, {1, 1, 0}, {0, 0, 0}, {11, 6, 500}, {1.0f, 1.0f, 500}, {1000, 500, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cam = MakeCamera(c.cameraPosition, c.cameraEuler);
        cam->SetFieldOfView(90);
        // The orthographic size is not set here, so the orthographic rows depend on the camera's
        // default size of 5.
        cam->SetOrthographic(c.orthographic);
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
        // Screen values run up to 1000, so float rounding is larger than for viewport values and
        // the tolerance is wider.
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnPartOfTheScreen)
{
    Screen::SetResolution(1000, 500);
    auto cam = MakeCamera(Vector3::zero());
    // The rectangle is x, y, width, height in fractions of the screen. Half of 1000 pixels by all
    // of 500 gives a square area, so the aspect drops from 2 to 1.
    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(cam->pixelWidth(), 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    cam->SetFieldOfView(90);
    // The right half of the screen: the camera's centre is at x = 750.
    ExpectNear(cam->WorldToScreenPoint(Vector3(0, 0, 5)), Vector3(750, 250, 5), 1e-2f);
    // Screen points count from the corner of the whole screen, not of the camera's area: x = (1000
    // - 500) / 500 = 1.
    ExpectNear(cam->ScreenToViewportPoint(Vector3(1000, 500, 0)), Vector3(1, 1, 0));
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane)
{
    Screen::SetResolution(1000, 1000);
    auto cam = MakeCamera(Vector3(0, 0, -10));
    cam->SetFieldOfView(90);
    Ray centre = cam->ScreenPointToRay(Vector3(500, 500, 0));
    ExpectNear(centre.origin, Vector3(0, 0, -10 + cam->nearClipPlane()));
    ExpectNear(centre.direction, Vector3::forward());
    // The top-right corner at 45 degrees in both axes.
    Ray corner = cam->ScreenPointToRay(Vector3(1000, 1000, 0));
    ExpectNear(corner.direction, Vector3(1, 1, 1).normalized());
    // GetPoint(0) is the ray's origin. With 45 degrees to each side the offsets equal the depth,
    // so the expected 0.3 is also the default near plane distance.
    ExpectNear(corner.GetPoint(0) - Vector3(0, 0, -10), Vector3(0.3f, 0.3f, 0.3f));

    cam->SetOrthographic(true);
    Ray ortho = cam->ScreenPointToRay(Vector3(1000, 0, 0));
    // Size 5 with aspect 1 puts the bottom-right pixel at (5, -5). Orthographic rays are parallel,
    // so only the origin moves with the pixel.
    ExpectNear(ortho.origin, Vector3(5, -5, -10 + cam->nearClipPlane()));
    ExpectNear(ortho.direction, Vector3::forward());
}

TEST_F(CameraTest, FrustumCornersInCameraSpace)
{
    Screen::SetResolution(1000, 500);
    // The camera is moved and tilted on purpose: the corners must come out the same as for a
    // camera at the origin, because they are in its own space.
    auto cam = MakeCamera(Vector3(3, 4, 5), Vector3(30, 0, 0));
    cam->SetFieldOfView(90);
    std::array<Vector3, 4> c;
    cam->CalculateFrustumCorners(Rect(0, 0, 1, 1), 2, CameraEye::Mono, c);
    // The order is bottom-left, top-left, top-right, bottom-right. At depth 2 the half height is 2
    // and, with aspect 2, the half width is 4.
    ExpectNear(c[0], Vector3(-4, -2, 2));
    ExpectNear(c[1], Vector3(-4, 2, 2));
    ExpectNear(c[2], Vector3(4, 2, 2));
    ExpectNear(c[3], Vector3(4, -2, 2));
    // The bottom-left corner carried into the world lies on the camera's lower-left edge.
    Vector3 world = cam->transform().position() + cam->transform().TransformVector(c[0]);
    // TransformVector leaves out the position, which is why it was added separately. A viewport of
    // (0, 0) at depth 2 confirms the corner.
    ExpectNear(cam->WorldToViewportPoint(world), Vector3(0, 0, 2));

    cam->SetOrthographic(true);
    // The upper right quarter of the view runs from its centre to (10, 5). In orthographic mode
    // the distance 7 changes only z.
    cam->CalculateFrustumCorners(Rect(0.5f, 0.5f, 0.5f, 0.5f), 7, CameraEye::Mono, c);
    ExpectNear(c[0], Vector3(0, 0, 7));
    ExpectNear(c[2], Vector3(10, 5, 7));
}

TEST_F(CameraTest, FrustumPlanesTestBoxes)
{
    Screen::SetResolution(1000, 1000);
    auto cam = MakeCamera(Vector3::zero());
    cam->SetFieldOfView(90);
    cam->SetFarClipPlane(100);
    // The planes are computed from the camera's settings at this moment, so field of view and far
    // plane have to be set first.
    auto planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // At z = 10 the view reaches 10 units to each side. The box at x = 30 is well outside, while
    // the one centred at x = 10 sits right on the side plane and counts as inside because part of
    // it is in view.
    struct Case {
        const char* name;
        Bounds box;
        bool inside;
    } cases[] = {
        {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -5}, {1, 1, 1}), false},
        {"beyond far", Bounds({0, 0, 150}, {1, 1, 1}), false},
        {"off to the side", Bounds({30, 0, 10}, {1, 1, 1}), false},
        {"straddling the side", Bounds({10, 0, 10}, {2, 2, 2}), true},
        {"above", Bounds({0, 20, 10}, {1, 1, 1}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.inside);
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera)
{
    auto other = MakeCamera(Vector3::zero());
    EXPECT_FALSE(Camera::main());
    auto main = MakeCamera(Vector3::zero());
    main->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main().Get(), main.Get());
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    main->SetEnabled(false);
    EXPECT_FALSE(Camera::main());
    // Enabled again first, so that the inactive object alone is the reason main() finds nothing
    // below.
    main->SetEnabled(true);
    main->gameObject().SetActive(false);
    EXPECT_FALSE(Camera::main());
    // A camera on an inactive object also drops out of the count, which leaves only the untagged
    // one.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}
