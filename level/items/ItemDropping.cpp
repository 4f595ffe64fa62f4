/*
 * Moves a thrown pickup by hand, frame by frame, instead of leaving it to a physics body. Init()
 * draws the throw and looks for the ground, Update() integrates the velocity, and OnTriggerEnter()
 * turns ground contacts into bounces until the state becomes Droped. Init() needs the object at
 * its final start position, since the ground height is measured just once per throw.
 */
#include "level/items/ItemDropping.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/reflection/Type.h"
#include "level/player/PlayerController.h"

#include <algorithm>
#include <cmath>

ZANDREL_REFLECT(ItemDropping, Engine::MonoBehaviour)
{
    using C = ItemDropping;
    setting("maxDuration", &C::maxDuration);
    setting("baseForceValue", &C::baseForceValue);
    setting("xForce", &C::xForce);
    setting("yForce", &C::yForce);
    setting("zSpeedRatio", &C::zSpeedRatio);
    setting("fallAcceleration", &C::fallAcceleration);
    setting("positionRange", &C::positionRange);
    setting("upSpeed", &C::upSpeed);
    setting("rotateSpeedRange", &C::rotateSpeedRange);
    setting("rotatePivot", &C::rotatePivot);
    setting("closeSpeed", &C::closeSpeed);
    setting("enableClosePlayer", &C::enableClosePlayer);
}

namespace {
constexpr float GroundRayLength = 5.0f;
constexpr float NoGroundY = -0.1f;
constexpr float GroundGap = 0.01f;
constexpr const char* GroundLayer = "PhysicsLayer";

float Draw(Engine::Vector2 range)
{
    return Engine::Random::Range(range.x, range.y);
}
} // namespace

void ItemDropping::OnEnable()
{
    // Laid on the road it lies still; a drop throws it once placed (Init).
    State = MoveState::Droped;
    currentVelocity = Engine::Vector3::zero();
    timer = 0.0f;
}

void ItemDropping::Init()
{
    currentBounceCount = 0;
    rotateSpeed = Draw(rotateSpeedRange);
    float carSpeed = 1.0f;
    // A missing or practically standing car leaves the speed at 1, so the pickup still moves
    // forward a little. At a car speed of 20 and a ratio of 1.03 it flies at 20.6, slightly faster
    // than the car.
    if (auto car = PlayerController::Find(); car && std::fabs(car->moveSpeedBackup) > 0.001f) carSpeed = car->moveSpeedBackup;
    currentVelocity = Engine::Vector3(Draw(xForce) * baseForceValue, Draw(yForce) * baseForceValue, carSpeed * Draw(zSpeedRatio));
    State = MoveState::Explode;
    FindGround();
    timer = 0.0f;
}

void ItemDropping::FindGround()
{
    // Reset first, so that a ray that hits nothing does not keep the ground height of an earlier
    // throw.
    raycastHintPointY = NoGroundY;
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(transform().position(), Engine::Vector3::down(), hit, GroundRayLength,
                                 Engine::LayerMask::GetMask({GroundLayer})))
        raycastHintPointY = hit.point.y - GroundGap;
}

void ItemDropping::Update()
{
    const float dt = Engine::Time::deltaTime();
    // Comes before the state check, so a pickup at rest keeps spinning.
    if (rotatePivot) rotatePivot->Rotate(Engine::Vector3(0.0f, rotateSpeed * dt, 0.0f), Engine::Space::Self);
    if (State == MoveState::Droped) return;
    if (timer > maxDuration) {
        State = MoveState::Droped;
        return;
    }
    timer += dt;
    // The step uses the velocity from before this frame's fall is added, so the first frame moves
    // with the full throw speed.
    Engine::Vector3 p = transform().position() + currentVelocity * dt;
    if (p.x > positionRange.y) {
        p.x = positionRange.y;
        currentVelocity.x = 0.0f;
    } else if (p.x < positionRange.x) {
        p.x = positionRange.x;
        currentVelocity.x = 0.0f;
    }
    p.y = std::max(p.y, raycastHintPointY);
    currentVelocity.y += fallAcceleration * dt;
    // Covers a share of the remaining distance each frame: with closeSpeed 10 and a frame of 0.02
    // seconds that is a fifth, so from x 1 toward a car at 2 it moves to 1.2.
    if (enableClosePlayer)
        if (auto car = PlayerController::Find()) p.x = Engine::Mathf::Lerp(p.x, car->transform().position().x, closeSpeed * dt);
    transform().SetPosition(p);
}

void ItemDropping::OnTriggerEnter(Engine::Collider& other)
{
    if (!other.gameObject().CompareTag(GroundTag) || State == MoveState::Droped) return;
    if (State == MoveState::Explode) State = MoveState::Bounce;
    // With upSpeed 1.0 and 0.5 and a force of 5, the first two contacts send it up at 5 and 2.5,
    // and the third lays it to rest. An empty list means rest at the first contact.
    if (currentBounceCount < static_cast<int32_t>(upSpeed.size())) {
        currentVelocity.z = 0.0f;
        currentVelocity.y = upSpeed[static_cast<size_t>(currentBounceCount)] * baseForceValue;
        ++currentBounceCount;
    } else {
        currentBounceCount = 0;
        State = MoveState::Droped;
        currentVelocity.y = 0.0f;
    }
}
