/*
 * Drives the target speed and the protection of the EnemyCar on the same object through a
 * repeating cycle. OnDamaged starts it from Against, and Update carries it on by distance and time
 * through SpeedUp, Rest and SpeedDown back to Against. It steers by writing randomDefaultSpeed,
 * which the car turns into movement itself, and restCount, raised with each dash, sets how much HP
 * a rest can give back.
 */
#include "level/enemies/NinjaEnemyControl.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "level/enemies/EnemyCar.h"
#include "level/player/AttributeModel_Enemy.h"
#include "level/player/PlayerController.h"

#include <cmath>

ZANDREL_REFLECT(NinjaEnemyControl, Engine::MonoBehaviour)
{
    setting("againstRange", &NinjaEnemyControl::againstRange);
    setting("restTime", &NinjaEnemyControl::restTime);
    setting("invinceFx", &NinjaEnemyControl::invinceFx);
    prop("curMoveState", &NinjaEnemyControl::curMoveState);
    prop("restCount", &NinjaEnemyControl::restCount);
}

NinjaEnemyControl::NinjaEnemyControl() = default;

NinjaEnemyControl::NinjaEnemyControl(const NinjaEnemyControl& other)
    : Cloneable(other), againstRange(other.againstRange), restTime(other.restTime), invinceFx(other.invinceFx),
      againstDefaultSpeed(other.againstDefaultSpeed)
{
}

NinjaEnemyControl::~NinjaEnemyControl() = default;

void NinjaEnemyControl::Awake()
{
    player = PlayerController::Find();
    ownerCar = GetComponent<EnemyCar>();
    if (ownerCar) damaged_ = ownerCar->OnEnemyDamaged.Subscribe([this](float damage) { OnDamaged(damage); });
    if (player) againstDefaultSpeed = player->moveConfig.defaultMoveSpeed;
}

void NinjaEnemyControl::OnDestroy()
{
    damaged_.Reset();
}

void NinjaEnemyControl::OnEnable()
{
    curMoveState = MoveState::Against;
    restTimer = 0.0f;
    restCount = 0;
    SetInvinceState(false);
}

// Changes just the NinjaProtect bit, so other protections stay. If the bit were 4, a mask of 1
// would become 5 and later go back to 1.
void NinjaEnemyControl::SetInvinceState(bool value)
{
    if (invinceFx) invinceFx->SetActive(value);
    invinceState_ = value;
    if (!ownerCar) return;
    const auto bit = static_cast<int32_t>(EnemyCarDamageProtect::NinjaProtect);
    const auto bits = static_cast<int32_t>(ownerCar->damageProtect);
    ownerCar->damageProtect = static_cast<EnemyCarDamageProtect>(value ? (bits | bit) : (bits & ~bit));
}

void NinjaEnemyControl::OnDamaged(float damagePoint)
{
    // Hits during a dash, a rest or a fall-back start nothing, so restCount grows by one per
    // cycle.
    if (damagePoint <= 0.0f || curMoveState != MoveState::Against || !ownerCar) return;
    ownerCar->randomDefaultSpeed = againstDefaultSpeed + SpeedStep;
    curMoveState = MoveState::SpeedUp;
    ++restCount;
    SetInvinceState(true);
}

void NinjaEnemyControl::RecoverHP()
{
    if (!ownerCar || !ownerCar->attributeModel) return;
    // 0.7^n of the maximum, truncated; the small margin keeps exact products such as 34.3 % of 1000
    // from truncating one below.
    const double ratio = std::pow(0.7, restCount);
    const auto target =
        static_cast<int32_t>(std::floor(ratio * static_cast<double>(ownerCar->attributeModel->MaxHp()) + 1e-6));
    // With a maximum of 1000, the second rest aims at 490: a car with 300 is raised to 490, one
    // with 600 keeps its 600.
    if (ownerCar->HP() < target) ownerCar->SetHP(target);
}

void NinjaEnemyControl::Update()
{
    if (!ownerCar) return;
    if (!player) player = PlayerController::Find();
    if (!player) return;
    const float carZ = transform().position().z;
    const float playerZ = player->transform().position().z;
    switch (curMoveState) {
    case MoveState::SpeedUp:
        // Written again each frame because the car's own states and station keeping also change
        // randomDefaultSpeed.
        ownerCar->randomDefaultSpeed = againstDefaultSpeed + SpeedStep;
        // With the default range and the player at z 100, the dash ends above 125 and the
        // fall-back below 115.
        if (carZ > playerZ + againstRange.y) {
            ownerCar->randomDefaultSpeed = againstDefaultSpeed;
            curMoveState = MoveState::Rest;
            restTimer = Engine::Random::Range(restTime.x, restTime.y);
            RecoverHP();
        }
        break;
    case MoveState::Rest:
        restTimer -= Engine::Time::deltaTime();
        // The protection lasts through the rest and ends here, so the bit is already off during
        // the whole fall-back.
        if (restTimer < 0.0f) {
            ownerCar->randomDefaultSpeed = againstDefaultSpeed - SpeedStep;
            curMoveState = MoveState::SpeedDown;
            SetInvinceState(false);
        }
        break;
    case MoveState::SpeedDown:
        ownerCar->randomDefaultSpeed = againstDefaultSpeed - SpeedStep;
        if (carZ < playerZ + againstRange.x) {
            ownerCar->randomDefaultSpeed = againstDefaultSpeed;
            curMoveState = MoveState::Against;
        }
        break;
    default: break;
    }
}
