// The fly-item binder end to end: a view model's BooleanEvent sends reward icons to their counter.
#include <memory>
#include <vector>

#include "databinding/BindableObject.h"
#include "databinding/BooleanEvent.h"
#include "databinding/DataContext.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/effects/UIFlyItem.h"
#include "ui/effects/UIFlyItemBinder.h"
#include "ui/effects/UIItemFlyManager.h"

namespace flytest {
// Drives a UIFlyItemBinder from a raised event to the arrival of its icons, in a scene built by
// hand. SetUp wires the manager and the binder on inactive objects, activates them and sets the
// model as source last, so the bindings find complete fields. The tests then raise the model's
// event, which creates the icons in the same call, and step the clock frame by frame to watch them
// leave. What comes back from the binder is seen through the model, which logs each write to Done
// in order.
class RewardModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(RewardModel)
    const std::shared_ptr<BooleanEvent>& FlyEvent() const { return flyEvent; }
    int32_t Count() const { return count; }
    void SetCount(int32_t v) { SetProperty(count, v, "Count"); }
    bool Done() const { return done; }
    void SetDone(bool v)
    {
        // Assigned directly instead of through SetProperty, and logged even when the value is
        // unchanged, so a repeated write from the binder shows up in doneWrites.
        done = v;
        doneWrites.push_back(v);
    }
    std::shared_ptr<BooleanEvent> flyEvent = std::make_shared<BooleanEvent>();
    int32_t count = 5;
    // Starts true so that the clearing at the start of a flight is a visible change.
    bool done = true;
    std::vector<bool> doneWrites;
};
} // namespace flytest

// These names must match the binder's sourcePath, numberPath and callbackPath set in SetUp. Done
// needs its setter because the binder writes it; FlyEvent has a getter only.
ZANDREL_REFLECT(flytest::RewardModel, Corvane::DataBinding::BindableObject)
{
    prop("FlyEvent", &flytest::RewardModel::FlyEvent);
    prop("Count", &flytest::RewardModel::Count, &flytest::RewardModel::SetCount);
    prop("Done", &flytest::RewardModel::Done, &flytest::RewardModel::SetDone);
}

namespace {
using Corvane::DataBinding::UIFlyItemBinder;
using Engine::Vector3;
using TargetType = UIItemFlyManager::TargetType;

class FlyItemBinderTest : public WidgetFixture {
protected:
    // An eighth of a second is exact in binary, so the holdSpan of 0.25 s is exactly two frames
    // and the arrival gaps can be compared as integers.
    static constexpr float dt = 0.125f;
    Engine::Ref<Engine::GameObject> MakeTemplate(const char* name)
    {
        auto prefab = Engine::GameObject::CreatePrefab(name);
        auto fly = prefab->AddComponent<UIFlyItem>();
        fly->holdTime = 0.125f;
        return prefab;
    }
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // A fixed seed makes the random counts of the second test repeat from run to run.
        Engine::Random::InitState(5);
        counter = Engine::GameObject::Create("GoldCounter");
        counter->transform().SetParent(&canvas->transform(), false);
        // The distances decide the flight times at 100 units a second: 1000 units would take 10 s
        // and run into the cap, while the gem counter's 50 units take 0.5 s and stay below it.
        counter->transform().SetPosition(Vector3(1000, 0, 0));
        gemCounter = Engine::GameObject::Create("GemCounter");
        gemCounter->transform().SetPosition(Vector3(0, 50, 0));
        coin = MakeTemplate("Coin");
        gem = MakeTemplate("Gem");
        auto managerObject = Engine::GameObject::Create("FlyManager");
        // Kept inactive until flyItemParent and rewardTarget are filled, so nothing that runs on
        // activation sees them empty.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<UIItemFlyManager>();
        manager->flyItemParent = Engine::Ref<Engine::Transform>(&canvas->transform());
        // Only the Diamond entry carries a template of its own. The Gold entry leaves that slot
        // empty, which is what lets a gold flight show whichever template the binder holds.
        manager->rewardTarget = {
            {TargetType::Gold, Engine::Ref<Engine::Transform>(&counter->transform()), {}, {}, {}},
            {TargetType::Diamond, Engine::Ref<Engine::Transform>(&gemCounter->transform()), {}, gem, {}}};
        managerObject->SetActive(true);

        auto root = Engine::GameObject::Create("RewardView");
        dc = root->AddComponent<Corvane::DataBinding::DataContext>();
        auto go = Engine::GameObject::Create("Flyer");
        // Parented before activation, because the binder has to find the DataContext on an object
        // above it; the parentless binder in the second test shows the failure.
        go->transform().SetParent(&root->transform(), false);
        go->SetActive(false);
        binder = go->AddComponent<UIFlyItemBinder>();
        binder->sourcePath = "FlyEvent";
        binder->numberPath = "Count";
        binder->callbackPath = "Done";
        binder->template_ = coin;
        binder->targetType = TargetType::Gold;
        binder->holdSpan = 0.25f;
        binder->moveSpeed = 100.0f;
        go->SetActive(true);
        model = std::make_shared<flytest::RewardModel>();
        dc->SetSource(Engine::Value(model));
        // One frame for the bindings to settle before a test reads the count or raises the event.
        Frames(1, dt);
    }
    // Returns the icons still alive, leaving out those already marked destroyed. The coin and gem
    // prefabs carry UIFlyItem too, so the counts rely on the search not returning prefabs.
    static std::vector<Engine::Ref<UIFlyItem>> Icons()
    {
        std::vector<Engine::Ref<UIFlyItem>> out;
        for (auto& f : Engine::Object::FindObjectsOfType<UIFlyItem>())
            if (!f->gameObject().IsDestroyed()) out.push_back(f);
        return out;
    }

    Engine::Ref<Engine::GameObject> counter, gemCounter, coin, gem;
    Engine::Ref<UIItemFlyManager> manager;
    Engine::Ref<Corvane::DataBinding::DataContext> dc;
    Engine::Ref<UIFlyItemBinder> binder;
    std::shared_ptr<flytest::RewardModel> model;
};
} // namespace

TEST_F(FlyItemBinderTest, ABoundCountSendsThatManyIconsHoldSpanApartAndTheFirstArrivalRaisesDone)
{
    EXPECT_EQ(binder->Number(), 5) << "the bound count replaces the random one";
    model->flyEvent->Raise(false);
    EXPECT_TRUE(Icons().empty()) << "false does nothing";

    model->flyEvent->Raise(true);
    EXPECT_FALSE(model->done) << "cleared when the fly starts";
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 5u);
    for (size_t i = 0; i < icons.size(); ++i) {
        // The delays come out as 0, 0.25, 0.5, 0.75 and 1 s.
        EXPECT_FLOAT_EQ(icons[i]->delayTime, 0.25f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(icons[i]->indexOffset, static_cast<float>(i));
        EXPECT_FLOAT_EQ(icons[i]->duration, 1.0f) << "10 s at that speed, capped at maxFlyDuration";
        EXPECT_EQ(icons[i]->FlyState(), UIFlyItem::FlyStateType::Prepare);
        EXPECT_EQ(icons[i]->targetPosition, Vector3(1000, 0, 0));
        EXPECT_EQ(icons[i]->transform().parent(), &canvas->transform());
        EXPECT_EQ(icons[i]->gameObject().name(), "Coin(Clone)");
    }
    std::vector<int> arrivalFrames;
    size_t live = 5;
    // Forty frames are 5 s, well beyond the last delay of 1 s plus a 1 s flight. The limit ends
    // the loop if an icon never arrives, and the size check below then fails.
    for (int frame = 1; frame <= 40 && live > 0; ++frame) {
        Frames(1, dt);
        const size_t now = Icons().size();
        // Records one entry per frame in which the count drops, so two icons landing together
        // would give fewer than five entries.
        if (now < live) {
            arrivalFrames.push_back(frame);
            if (arrivalFrames.size() == 1) {
                EXPECT_TRUE(model->done) << "true at the first arrival";
                EXPECT_EQ(now, 4u) << "not after the last";
            }
        }
        if (arrivalFrames.empty()) {
            EXPECT_FALSE(model->done) << frame;
        }
        live = now;
    }
    // Fatal, because the gaps below mean nothing unless the five arrivals were seen separately.
    ASSERT_EQ(arrivalFrames.size(), 5u);
    for (size_t i = 1; i < arrivalFrames.size(); ++i)
        EXPECT_EQ(arrivalFrames[i] - arrivalFrames[i - 1], 2) << "holdSpan (two frames) apart";
    // The first write is the value read back when the binding bound.
    EXPECT_EQ(model->doneWrites, (std::vector<bool>{true, false, true}));
}

TEST_F(FlyItemBinderTest, AConfigsOwnTemplateStaysForLaterTriggersAndTheRandomCountIsDrawnOnce)
{
    // Replaces the bound 5, so each trigger in this test sends two icons.
    binder->SetNumber(2);
    // Diamond has to come first: its flight puts the gem template into the binder, and the gold
    // flight after it then has something to inherit.
    binder->SetTargetType(TargetType::Diamond);
    model->flyEvent->Raise(true);
    EXPECT_EQ(binder->template_.Get(), gem.Get());
    ASSERT_EQ(Icons().size(), 2u);
    EXPECT_FLOAT_EQ(Icons()[0]->duration, 0.5f) << "50 units at 100 a second";
    binder->SetTargetType(TargetType::Gold);
    model->flyEvent->Raise(true);
    // No frame runs between the two triggers, so both flights are still alive: 2 diamond icons
    // plus 2 gold ones make 4.
    int gems = 0;
    for (auto& icon : Icons()) gems += icon->gameObject().name() == "Gem(Clone)" ? 1 : 0;
    EXPECT_EQ(gems, 4) << "the gold flight uses the template taken from the diamond config";

    binder->SetTargetType(TargetType::Ticket); // no config: ignored
    model->flyEvent->Raise(true);
    EXPECT_EQ(Icons().size(), 4u);

    // Counts drawn at start, both ends included.
    std::vector<int> seen(4, 0);
    // These binders get no paths, so their number comes from the range 1 to 3 and not from the
    // model.
    for (int k = 0; k < 40; ++k) {
        auto go = Engine::GameObject::Create("Random");
        go->transform().SetParent(&dc->transform(), false);
        auto b = go->AddComponent<UIFlyItemBinder>();
        b->minNumber = 1;
        b->maxNumber = 3;
        Frames(1, dt);
        // Fatal range checks, since the number is used below as an index into the four counters of
        // seen.
        ASSERT_GE(b->Number(), 1);
        ASSERT_LE(b->Number(), 3);
        ++seen[static_cast<size_t>(b->Number())];
        const int32_t drawn = b->Number();
        // A second frame would expose a binder that draws again on each update.
        Frames(1, dt);
        EXPECT_EQ(b->Number(), drawn);
        Engine::Object::Destroy(go);
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[3], 0) << "the upper end is included";

    // Created without a parent, so there is no DataContext above it to find.
    auto lonely = Engine::GameObject::Create("Lonely")->AddComponent<UIFlyItemBinder>();
    lonely->sourcePath = "FlyEvent";
    Frames(1, dt);
    EXPECT_TRUE(Logged("Failed to find DataContext"));
    EXPECT_FALSE(lonely->dataContext);
}
