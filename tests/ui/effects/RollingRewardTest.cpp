// The rolling reward stream: uniform and triggered rates, the shortest move, resets and reuse.
#include <memory>
#include <set>

#include "databinding/AnimatorTrigger.h"
#include "databinding/BindableObject.h"
#include "databinding/DataContext.h"
#include "databinding/views/ViewPool.h"
#include "databinding/views/ViewPoolManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "engine/ui/Image.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/effects/RollingRewardEffect.h"

namespace rollingtest {
// Runs a stream of pooled reward items between two points and checks when items appear, how long
// they move and whether finished ones are taken again. The bound Boost trigger switches the effect
// from its fixed interval to its curves, and resetting the trigger hides the items and goes back.
// SetUp fills the pool and the effect while they are inactive, activates them and then sets the
// model. The timing checks count frames of 0.125 s, so changing a duration in SetUp means
// recounting the frames in the tests.
class StreamModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(StreamModel)
    const std::shared_ptr<Corvane::DataBinding::AnimatorTrigger>& Boost() const { return boost; }
    std::shared_ptr<Corvane::DataBinding::AnimatorTrigger> boost =
        std::make_shared<Corvane::DataBinding::AnimatorTrigger>();
};
} // namespace rollingtest

ZANDREL_REFLECT(rollingtest::StreamModel, Corvane::DataBinding::BindableObject)
{
    // The name must match the effect's triggerPath. A getter is enough, since the tests fire the
    // trigger object itself.
    prop("Boost", &rollingtest::StreamModel::Boost);
}

namespace {
using Engine::Vector3;
using RollingType = RollingRewardEffect::RollingType;

class RollingRewardTest : public WidgetFixture {
protected:
    static constexpr float dt = 0.125f;
    void SetUp() override
    {
        WidgetFixture::SetUp();
        Engine::Random::InitState(2);
        auto prefab = Engine::GameObject::CreatePrefab("Coin");
        prefab->AddComponent<Engine::RectTransform>();
        auto image = prefab->AddComponent<Engine::Image>();
        // The item needs its image listed here; the first test reads the sprite it was given
        // through images[0].
        prefab->AddComponent<RollingRewardItem>()->images = {image};

        auto pools = Engine::GameObject::Create("Pools");
        // Inactive until the pool has its template and the manager its list of pools.
        pools->SetActive(false);
        auto pool = pools->AddComponent<Corvane::DataBinding::ViewPool>();
        pool->itemTemplate = prefab;
        pool->poolCapacity = 20;
        pools->AddComponent<Corvane::DataBinding::ViewPoolManager>()->pools = {pool};
        pools->SetActive(true);

        track = AddRect("Track", {400, 100});
        auto start = AddRect("Start", {10, 10}, track.Get());
        // Start and end lie 100 units apart on one axis, so the x position of an item reads
        // directly as the percentage of its move.
        start->SetPosition(Vector3(0, 0, 0));
        auto end = AddRect("End", {10, 10}, track.Get());
        end->SetPosition(Vector3(100, 0, 0));

        auto root = Engine::GameObject::Create("StreamView");
        auto dc = root->AddComponent<Corvane::DataBinding::DataContext>();
        auto go = Engine::GameObject::Create("Stream");
        go->transform().SetParent(&root->transform(), false);
        go->SetActive(false);
        effect = go->AddComponent<RollingRewardEffect>();
        effect->triggerPath = "Boost";
        effect->startTransform = Engine::Ref<Engine::Transform>(start.Get());
        effect->endTransform = Engine::Ref<Engine::Transform>(end.Get());
        effect->itemTemplate = prefab;
        // The atlas holds both names listed in rewardSpriteNames, so either choice yields a
        // sprite.
        effect->spritePool = std::make_shared<Engine::SpriteAtlas>("Icons", std::vector<std::string>{"gold", "gift"});
        effect->rewardSpriteNames = {"gold", "gift"};
        // With a new item after 0.5 s and a move of 1 s, only a few items are under way at once,
        // which bounds the number the first test allows.
        effect->spawnTimeOnUniform = 0.5f;
        effect->moveDurationOnUniform = 1.0f;
        // The interval is 0.2 s at any time. On steps of 0.125 s it is passed at 0.25 s, so an
        // item appears every second frame.
        effect->spawnTimeOnChangeable = Engine::AnimationCurve::Constant(0.0f, 10.0f, 0.2f);
        // A line from 1 s at time 0 to 5 s at time 4, so the move lasts 1 + t seconds for an item
        // spawned t seconds after the trigger.
        effect->moveDurationOnChangeable = Engine::AnimationCurve::Linear(0.0f, 1.0f, 4.0f, 5.0f);
        go->SetActive(true);
        model = std::make_shared<rollingtest::StreamModel>();
        dc->SetSource(Engine::Value(model));
    }
    // Filters the effect's own list, which keeps hidden items as well, and skips empty entries.
    std::vector<Engine::Ref<RollingRewardItem>> Active() const
    {
        std::vector<Engine::Ref<RollingRewardItem>> out;
        for (const auto& item : effect->allItems)
            if (item && item->gameObject().activeInHierarchy()) out.push_back(item);
        return out;
    }
    Engine::Ref<Engine::RectTransform> track;
    Engine::Ref<RollingRewardEffect> effect;
    std::shared_ptr<rollingtest::StreamModel> model;
};
} // namespace

TEST_F(RollingRewardTest, AUniformStreamMovesItemsFromStartToEndAndReusesThem)
{
    Frames(5, dt); // the first frame starts it; 0.625 s > 0.5 s: one item
    ASSERT_EQ(effect->allItems.size(), 1u);
    auto first = effect->allItems.front();
    EXPECT_EQ(first->transform().parent(), &track->transform()) << "beside the start point";
    EXPECT_EQ(first->transform().localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(first->timer.Duration(), 1.0f);
    ASSERT_TRUE(first->images[0]->sprite());
    // Four frames are 0.5 s of the 1 s move, which puts the item at x = 50; the next four complete
    // it.
    Frames(4, dt);
    EXPECT_EQ(first->transform().position(), Vector3(50, 0, 0)) << "half way after half its time";
    Frames(4, dt);
    EXPECT_FALSE(first->gameObject().activeSelf()) << "arrived";
    // An item that has arrived is queued for reuse and stays in allItems.
    EXPECT_EQ(effect->pendingItems.size(), 1u);
    // By now 33 frames, or 4.125 s, have passed, time for about six spawns. A list of at most
    // three therefore proves reuse.
    Frames(20, dt);
    EXPECT_LE(effect->allItems.size(), 3u) << "finished items are taken again";
}

TEST_F(RollingRewardTest, TheTriggerFollowsTheCurvesFromTimeZeroAndAResetHidesEverything)
{
    // Lets the binding reach the trigger before it is fired.
    Frames(1, dt);
    model->boost->SetTrigger();
    EXPECT_EQ(effect->RolllingType(), RollingType::Changeable);
    Frames(2, dt); // 0.25 s > 0.2 s
    ASSERT_EQ(Active().size(), 1u);
    EXPECT_FLOAT_EQ(Active()[0]->timer.Duration(), 1.25f) << "the move curve at 0.25 s";
    // The second item appears 0.5 s after the trigger, giving 1 + 0.5 = 1.5 s. The curve is read
    // at the time since the trigger, not since the previous spawn.
    Frames(2, dt);
    ASSERT_EQ(Active().size(), 2u);
    EXPECT_FLOAT_EQ(Active()[1]->timer.Duration(), 1.5f);

    model->boost->ResetTrigger();
    EXPECT_EQ(effect->RolllingType(), RollingType::Uniform);
    EXPECT_TRUE(Active().empty()) << "every item hidden";
    // The spawn timer has to restart as well, or time gathered in the triggered phase would bring
    // the next item early.
    EXPECT_FLOAT_EQ(effect->spwanTimer, 0.0f);
    // Four frames reach exactly 0.5 s, which is not enough because the interval must be exceeded;
    // the fifth frame, at 0.625 s, spawns.
    Frames(4, dt);
    EXPECT_TRUE(Active().empty()) << "back at the uniform interval";
    Frames(1, dt);
    EXPECT_EQ(Active().size(), 1u);
}

TEST_F(RollingRewardTest, RepeatedResetsNeverHandOneItemOutTwice)
{
    Frames(1, dt);
    model->boost->SetTrigger();
    // Twelve frames are 1.5 s, with a spawn every second frame and moves of at least 1.25 s, so
    // several items exist before the resets.
    Frames(12, dt);
    const size_t made = effect->allItems.size();
    ASSERT_GE(made, 4u);
    for (int i = 0; i < 3; ++i) model->boost->ResetTrigger(); // disables every item each time
    // The second and third resets meet items that are already waiting. Queuing them again would
    // make this count exceed the number made and later hand one item to two spawns.
    EXPECT_EQ(effect->pendingItems.size(), made) << "each waits once";
    model->boost->SetTrigger();
    // Two frames per spawn, so there is time to draw about as many items as are waiting.
    Frames(static_cast<int>(made) * 2, dt);
    const auto active = Active();
    // A set of addresses drops repeats, so it would be smaller than the list if an item were in it
    // twice.
    std::set<const RollingRewardItem*> distinct;
    for (const auto& item : active) distinct.insert(item.Get());
    EXPECT_EQ(distinct.size(), active.size());
    EXPECT_EQ(effect->allItems.size(), made) << "the waiting items were reused";

    effect->gameObject().SetActive(false);
    effect->gameObject().SetActive(true); // enabling again resets
    EXPECT_TRUE(Active().empty());
}

TEST_F(RollingRewardTest, AMoveOfNoDurationTakesATenthOfASecond)
{
    // Instantiated directly, outside the stream, so that ResetData can be called with chosen
    // durations.
    auto item = Engine::Object::Instantiate(effect->itemTemplate)->GetComponent<RollingRewardItem>();
    // Values within 0.0005 of zero, on either side, count as no duration; 0.3 below is kept as
    // given.
    for (float d : {0.0f, 0.0005f, -0.0005f}) {
        item->ResetData(d, effect, nullptr);
        EXPECT_FLOAT_EQ(item->timer.Duration(), 0.1f) << d;
    }
    item->ResetData(0.3f, effect, nullptr);
    EXPECT_FLOAT_EQ(item->timer.Duration(), 0.3f);
    // Each call toggles the mode, so two calls lead back to Uniform.
    effect->DoTestRolling();
    EXPECT_EQ(effect->RolllingType(), RollingType::Changeable);
    effect->DoTestRolling();
    EXPECT_EQ(effect->RolllingType(), RollingType::Uniform);
}
