/*
 * Moves a pooled bullet, ages it, and returns it to the pool when its life runs out or, with
 * damageOnce, after its first hit. Awake and Start do the one-time setup, while OnEnable and
 * InitBullet renew the state for each use. Damage is written into the attack box's own record at
 * launch, and the straight-line kind adds a velocity fixed at that moment.
 */
#include "level/weapons/BulletBase.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/reflection/Type.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "level/combat/AttackBox.h"
#include "level/combat/DamageArgs.h"
#include "level/weapons/BulletLauncher.h"
#include "level/weapons/IBulletLauncherOwner.h"
#include "level/weapons/WeaponPool.h"

ZANDREL_REFLECT(BulletBase, Engine::MonoBehaviour)
{
    setting("lifeDuration", &BulletBase::lifeDuration);
    setting("damageOnce", &BulletBase::damageOnce);
    setting("attackBox", &BulletBase::attackBox);
    setting("damageRatio", &BulletBase::damageRatio);
    setting("followSenderSpeedDatas", &BulletBase::followSenderSpeedDatas);
    prop("timer", &BulletBase::timer);
    method("SetTimeZero", &BulletBase::SetTimeZero);
}

ZANDREL_REFLECT(BulletBase_StraightLine, BulletBase)
{
    setting("speed", &BulletBase_StraightLine::speed);
    prop("bulletSpeed", &BulletBase_StraightLine::bulletSpeed);
}

// Copies the settings only. Timer, sender, launcher, hit subscription and stored damage belong to
// one instance and are set up by the clone's own callbacks and InitBullet.
BulletBase::BulletBase(const BulletBase& o)
    : Cloneable(o), lifeDuration(o.lifeDuration), damageOnce(o.damageOnce), attackBox(o.attackBox),
      damageRatio(o.damageRatio), followSenderSpeedDatas(o.followSenderSpeedDatas)
{
}

BulletBase::~BulletBase() = default;

void BulletBase::Awake()
{
    // Taken once, before a launch overwrites damagePoint in the same record; without it a reused
    // bullet would add its bonus to the previous launch's total.
    if (attackBox && attackBox->damage) initalDamagePoint = attackBox->damage->damagePoint;
}

void BulletBase::Start()
{
    // Subscribed once per instance and kept across returns to the pool, so a reused bullet does
    // not handle a hit twice.
    if (attackBox)
        damageEvent_ = attackBox->DamageEvent.Subscribe([this](Engine::GameObject& obj) { OnTargetAttacked(obj); });
}

void BulletBase::OnDestroy()
{
    damageEvent_.Reset();
}

void BulletBase::OnEnable()
{
    // Runs on each activation, so a reused bullet starts with its full life.
    timer = lifeDuration;
}

void BulletBase::Update()
{
    UpdateBulletMove();
    timer -= Engine::Time::deltaTime();
    if (timer < 0.0f) SetFree();
}

void BulletBase::InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender, const std::shared_ptr<DamageArgs>& args,
                            BulletLauncher* launcher)
{
    if (attackBox && attackBox->damage) {
        DamageArgs& record = *attackBox->damage;
        record.damagePoint = initalDamagePoint;
        // With an initial damage of 10, a sender's 50 and a ratio of 0.5 the bullet deals 35; the
        // next launch starts from 10 again. Fixed damage stays at 10.
        if (!record.useFixedDamage && args) record.damagePoint += args->damagePoint * damageRatio;
        record.sender = args ? args->sender : Engine::Ref<Engine::GameObject>();
    }
    bulletSender = sender;
    ownerLauncher = Engine::Ref<BulletLauncher>(launcher);
}

void BulletBase::OnTargetAttacked(Engine::GameObject& /*obj*/)
{
    // Listeners are told first, while the bullet is still in use, and only then may it go back to
    // the pool.
    OnTargetAttackedAction.Raise(*this);
    if (damageOnce) SetFree();
}

void BulletBase::SetFree()
{
    WeaponPool::Return(Engine::Ref<Engine::GameObject>(&gameObject()));
}

// ---- straight line ----

void BulletBase_StraightLine::InitBullet(const Engine::Ref<IBulletLauncherOwner>& sender,
                                         const std::shared_ptr<DamageArgs>& args, BulletLauncher* launcher)
{
    BulletBase::InitBullet(sender, args, launcher);
    bulletSpeed = transform().forward() * speed;
    addedSpeedFromSender = Engine::Vector3::zero();
    if (!sender) return;
    const auto type = sender->CarType();
    for (const auto& rule : followSenderSpeedDatas) {
        // The first rule for the sender's car type decides, even when it says not to follow; later
        // rules for that type are not read.
        if (rule.sendCarType != type) continue;
        if (rule.followSenderSpeed) {
            addedSpeedFromSender = sender->MoveDirection().normalized() * sender->Speed();
            // A bullet at 30 from a sender moving at 10 flies at 40 when both point the same way,
            // and at 20 when they are opposed.
            bulletSpeed = bulletSpeed + addedSpeedFromSender;
        }
        break;
    }
}

// Sets the velocity only; damage, sender and launcher keep their present values.
void BulletBase_StraightLine::InitBullet()
{
    bulletSpeed = transform().forward() * speed;
    addedSpeedFromSender = Engine::Vector3::zero();
}

void BulletBase_StraightLine::UpdateBulletMove()
{
    // bulletSpeed is a velocity in world space, so turning the bullet after launch does not bend
    // its path.
    transform().SetPosition(transform().position() + bulletSpeed * Engine::Time::deltaTime());
}
