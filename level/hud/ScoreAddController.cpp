/*
 * Shows short-lived score and currency pop-ups through a list the HUD binds to. AddPopItem chooses
 * the icon, and SpawnItem fills a pooled or new item and puts it in the list; Update runs down its
 * timer and returns it to the pool. The list exists only between OnEnable and OnDisable, and
 * without it spawning and updating do nothing. Pooled items keep their old values, so a field
 * added to ScoreAddItem has to be set in SpawnItem as well.
 */
#include "level/hud/ScoreAddController.h"

#include "client/mirrors/PlayerCharacter.h"
#include "databinding/AnimatorTrigger.h"
#include "databinding/BindUtility.h"
#include "databinding/ObservableList.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/render/Camera.h"
#include "level/player/PlayerController.h"

ZANDREL_REFLECT(ScoreAddItem, Corvane::DataBinding::BindableObject)
{
    using C = ScoreAddItem;
    prop("EnableIcon", &C::EnableIcon, &C::SetEnableIcon);
    prop("Score", &C::Score, &C::SetScore);
    prop("CountAffixFormat", &C::CountAffixFormat);
    prop("ItemOffsetMin", &C::ItemOffsetMin, &C::SetItemOffsetMin);
    prop("ItemOffsetMax", &C::ItemOffsetMax, &C::SetItemOffsetMax);
    prop("IconName", &C::IconName, &C::SetIconName);
    prop("PopItemType", &C::PopItemType, &C::SetPopItemType);
    prop("ScoreExtra", &C::ScoreExtra, &C::SetScoreExtra);
}

ZANDREL_REFLECT(ScoreAddController, Corvane::DataBinding::BindableComponent)
{
    using C = ScoreAddController;
    setting("ScoreIconName", &C::ScoreIconName);
    setting("DiamondIconName", &C::DiamondIconName);
    setting("RubleIconName", &C::RubleIconName);
    setting("maxPopItemNumber", &C::maxPopItemNumber);
    setting("screenOffset", &C::screenOffset);
    setting("itemDuration", &C::itemDuration);
    setting("maxRandomOffset", &C::maxRandomOffset);
    prop("AnimationTrigger", &C::AnimationTrigger);
    prop("KnockAnimation", &C::KnockAnimation);
    prop("PerfectCollectionScore", &C::PerfectCollectionScore, &C::SetPerfectCollectionScore);
    prop("ScoreAddItemlist", &C::ScoreAddItemlist);
    prop("IconName", &C::IconName, &C::SetIconName);
    prop("Count", &C::Count, &C::SetCount);
}

using Corvane::DataBinding::AnimatorTrigger;

void ScoreAddItem::SetScore(int32_t value)
{
    // The text is derived from the score and has no setter of its own, so its bindings refresh
    // only through this notification.
    if (SetProperty(score, value, "Score")) NotifyPropertyChanged("CountAffixFormat");
}

std::string ScoreAddItem::CountAffixFormat() const
{
    return Corvane::Zandrel::PlayerCharacter::ConvertNumberToString(score);
}

ScoreAddController::ScoreAddController()
    : animationTrigger(std::make_shared<AnimatorTrigger>()), knockAnimation(std::make_shared<AnimatorTrigger>())
{
}

// Only the settings are taken over. The copy gets its own triggers, so firing one does not animate
// the original, and its list and pool stay empty until OnEnable.
ScoreAddController::ScoreAddController(const ScoreAddController& other)
    : Cloneable(other), ScoreIconName(other.ScoreIconName), DiamondIconName(other.DiamondIconName),
      RubleIconName(other.RubleIconName), maxPopItemNumber(other.maxPopItemNumber), screenOffset(other.screenOffset),
      itemDuration(other.itemDuration), maxRandomOffset(other.maxRandomOffset),
      animationTrigger(std::make_shared<AnimatorTrigger>()), knockAnimation(std::make_shared<AnimatorTrigger>())
{
}

ScoreAddController::~ScoreAddController() = default;

Engine::Ref<ScoreAddController> ScoreAddController::Instance()
{
    return Engine::SceneInstance<ScoreAddController>::Get();
}

void ScoreAddController::Awake()
{
    Engine::SceneInstance<ScoreAddController>::Register(this);
}

void ScoreAddController::OnEnable()
{
    // Made before AddSource, so that the bindings find a list as soon as the source is known. The
    // pool is emptied too, which is why the count of made items restarts at 0.
    scoreAddItemlist = std::make_shared<ItemList>();
    pendingItemList.clear();
    instancePoolList.clear();
    madeItemCount = 0;
    if (auto car = PlayerController::Find()) player = Engine::Ref<Engine::Transform>(&car->transform());
    curCamera = Engine::Camera::main();
    BindUtility::AddSource(*this, ScoreAdd);
}

void ScoreAddController::OnDisable()
{
    // The source goes first, so that no binding looks at this object once its list is gone.
    BindUtility::RemoveSource(*this);
    scoreAddItemlist.reset();
    pendingItemList.clear();
    instancePoolList.clear();
    Engine::SceneInstance<ScoreAddController>::Unregister(this);
}

void ScoreAddController::AddPopItem(ScorePopAddType type, int32_t coinNumber)
{
    switch (type) {
    case ScorePopAddType::Diamond: SetIconName(DiamondIconName); break;
    case ScorePopAddType::Ruble: SetIconName(RubleIconName); break;
    case ScorePopAddType::Score: SetIconName(ScoreIconName); break;
    default: break; // the double kinds keep the previous pop-up's icon
    }
    SpawnItem(screenOffset, iconName, coinNumber, type, true);
    // Runs even when SpawnItem refused the pop-up, so Count shows the latest amount while the list
    // is full.
    SetCount(coinNumber);
}

void ScoreAddController::SpawnItem(Engine::Vector3 position, const std::string& icon, int32_t score,
                                   ScorePopAddType type, bool enableIcon)
{
    // At the limit a pop-up is dropped, not queued: with a limit of 5 and five on show, the sixth
    // never appears. Returning here also means that a dropped pop-up draws no random numbers.
    if (!scoreAddItemlist || static_cast<float>(scoreAddItemlist->Count()) >= maxPopItemNumber) return;
    const float rx = Engine::Random::Range(0.0f, maxRandomOffset.x);
    const float ry = Engine::Random::Range(0.0f, maxRandomOffset.y);
    auto item = GetScoreAddInstance();
    item->timer = itemDuration;
    item->SetItemOffsetMin(Engine::Vector2(position.x + rx, position.y + ry));
    // Both corners use the same random shift, so the item moves without changing size: at x 100
    // with a shift of 12 it spans 112 to 112 + Width.
    item->SetItemOffsetMax(Engine::Vector2(position.x + rx + ScoreAddItem::Width, position.y + ry + ScoreAddItem::Height));
    item->SetScore(score);
    item->SetScoreExtra("");
    item->SetEnableIcon(enableIcon);
    item->SetIconName(icon);
    item->SetPopItemType(type);
    // Added last, so that the HUD receives a filled item and not the values of a pooled item's
    // previous use.
    scoreAddItemlist->Add(item);
}

std::shared_ptr<ScoreAddItem> ScoreAddController::GetScoreAddInstance()
{
    // Taken from the front and returned at the back, so the item that has rested longest is reused
    // first.
    if (!instancePoolList.empty()) {
        auto item = instancePoolList.front();
        instancePoolList.pop_front();
        return item;
    }
    ++madeItemCount;
    return std::make_shared<ScoreAddItem>();
}

Engine::Vector3 ScoreAddController::PlayerScreenPosition() const
{
    // A missing camera or player gives the zero vector, which a caller cannot tell from a real
    // position at the screen's origin.
    if (!curCamera) return Engine::Vector3();
    if (!player) {
        Engine::Debug::Log("player == null");
        return Engine::Vector3();
    }
    return curCamera->WorldToScreenPoint(player->position());
}

void ScoreAddController::Update()
{
    if (!scoreAddItemlist) return;
    const float dt = Engine::Time::deltaTime();
    for (int32_t i = 0; i < scoreAddItemlist->Count(); ++i) {
        const auto& item = (*scoreAddItemlist)[i];
        item->timer -= dt;
        // Expired items are only noted here, since removing one inside the index loop would move
        // the next into its place and skip it. The test is strict: with a duration of 1 and frames
        // of 0.25, the timer is 0 after four frames and the item goes in the fifth.
        if (item->timer < 0.0f) pendingItemList.push_back(item);
    }
    for (const auto& item : pendingItemList) {
        scoreAddItemlist->Remove(item);
        instancePoolList.push_back(item);
    }
    // Left filled, this list would put the same items into the pool again next frame, and one item
    // could then serve two pop-ups.
    pendingItemList.clear();
}
