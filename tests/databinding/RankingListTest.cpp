// The ranking list: the own entry's roll from its old rank to its new one on the engine's stepped
// clock, ranks following the on-screen order, the pinned own entry, and the virtualised window.
#include "ViewTestSupport.h"

#include <cmath>

#include "databinding/AnimatorTrigger.h"
#include "databinding/binders/ListRankChangeBinder.h"
#include "databinding/binders/ListRankChangeBinding.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace Corvane::DataBinding;
using namespace viewtest;
using State = ListRankChangeBinder::RollingState;

namespace ranktest {

class RankEntry : public BindableObject {
public:
    ZANDREL_OBJECT(RankEntry)
    explicit RankEntry(std::string n = {}) : name(std::move(n)) {}
    int32_t ShowingRankingIndex() const { return showing; }
    void SetShowingRankingIndex(int32_t v) { SetProperty(showing, v, "ShowingRankingIndex"); }
    std::string name;
    // Stays at -1 until a rank is written. Ranks reads this field, so an entry that was passed
    // over stands out.
    int32_t showing = -1;
};
using EntryList = ObservableList<std::shared_ptr<RankEntry>>;

class RankScreen : public BindableObject {
public:
    ZANDREL_OBJECT(RankScreen)
    Engine::Value Entries() const { return entries; }
    void SetEntries(const Engine::Value& v)
    {
        entries = v;
        NotifyPropertyChanged("Entries");
    }
    int32_t Before() const { return before; }
    int32_t Current() const { return current; }
    std::shared_ptr<AnimatorTrigger> RollTrigger() const { return roll; }
    std::shared_ptr<AnimatorTrigger> FocusTrigger() const { return focus; }
    Engine::Value entries;
    int32_t before = 0, current = 0;
    std::shared_ptr<AnimatorTrigger> roll = std::make_shared<AnimatorTrigger>();
    std::shared_ptr<AnimatorTrigger> focus = std::make_shared<AnimatorTrigger>();
};

} // namespace ranktest

ZANDREL_REFLECT(ranktest::RankEntry, Corvane::DataBinding::BindableObject)
{
    prop("ShowingRankingIndex", &ranktest::RankEntry::ShowingRankingIndex,
         &ranktest::RankEntry::SetShowingRankingIndex);
}
ZANDREL_REFLECT(ranktest::RankScreen, Corvane::DataBinding::BindableObject)
{
    // The binder finds these properties by the text of its paths, so the names must match the
    // strings RankingScreen puts in path, beforeRollIndexPath and the other path settings.
    prop("Entries", &ranktest::RankScreen::Entries, &ranktest::RankScreen::SetEntries);
    prop("Before", &ranktest::RankScreen::Before);
    prop("Current", &ranktest::RankScreen::Current);
    prop("RollTrigger", &ranktest::RankScreen::RollTrigger);
    prop("FocusTrigger", &ranktest::RankScreen::FocusTrigger);
}

namespace {

using ranktest::RankEntry;
using ranktest::RankScreen;

// Length of one step in seconds. A second of real time takes 20 steps; at a time scale of 0.5 each
// step moves game time by only 0.025 s.
constexpr float kFrame = 0.05f;

std::shared_ptr<ranktest::EntryList> Entries(int count, const std::string& prefix = "e")
{
    auto list = std::make_shared<ranktest::EntryList>();
    for (int i = 0; i < count; ++i) list->Add(std::make_shared<RankEntry>(prefix + std::to_string(i)));
    return list;
}

// A vertical ranking list of 100-high slots in a viewport `height` high, the own entry moving
// from `before` to `current`.
struct RankingScreen {
    std::shared_ptr<RankScreen> vm = std::make_shared<RankScreen>();
    std::shared_ptr<ranktest::EntryList> list;
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<ListRankChangeBinder> binder;

    // The list is already in its new order, with the own entry at index `current`; `before` only
    // says where the roll starts.
    RankingScreen(int count, int32_t before, int32_t current, float height, bool stayEdge = false)
    {
        list = Entries(count);
        vm->entries = Engine::Value(list);
        vm->before = before;
        vm->current = current;
        auto itemTemplate = Engine::GameObject::CreatePrefab("Entry");
        itemTemplate->AddComponent<Engine::RectTransform>();
        itemTemplate->AddComponent<DataContext>();
        // The controller needs no real animation, only the two Bool parameters that AnimatorBool
        // reads back and one state to rest in.
        itemTemplate->AddComponent<Engine::Animator>(Engine::AnimatorController::FromJson(
            R"({"name": "Entry", "parameters": [{"name": "Rolling", "type": "Bool"}, {"name": "StayEdge", "type": "Bool"}],
                "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]}]})"));

        root = Engine::GameObject::Create("Ranking");
        root->AddComponent<DataContext>()->SetSource(Engine::Value(vm));
        auto view = Engine::GameObject::Create("Scroll");
        auto viewRect = view->AddComponent<Engine::RectTransform>();
        viewRect->SetParent(&root->transform(), false);
        viewRect->SetSizeDelta(Engine::Vector2(400, height));
        scroll = view->AddComponent<Engine::ScrollRect>();
        scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        auto contentObject = Engine::GameObject::Create("Content");
        content = contentObject->AddComponent<Engine::RectTransform>();
        content->SetParent(viewRect.Get(), false);
        content->SetAnchorMin(Engine::Vector2(0, 1));
        content->SetAnchorMax(Engine::Vector2(1, 1));
        content->SetPivot(Engine::Vector2(0.5f, 1));
        content->SetSizeDelta(Engine::Vector2(0, 0));
        content->SetAnchoredPosition(Engine::Vector2(0, 0));
        scroll->content = content;
        view->SetActive(false); // settings first, then Awake
        binder = view->AddComponent<ListRankChangeBinder>();
        binder->path = "Entries";
        binder->itemTemplate = itemTemplate;
        binder->itemSize = 100;
        binder->viewType = ListRankChangeBinder::ScrollViewType::Vertical;
        binder->beforeRollIndexPath = "Before";
        binder->rollItemCurIndexPath = "Current";
        binder->rankRollTriggerPath = "RollTrigger";
        binder->focusToCurItemTriggerPath = "FocusTrigger";
        binder->useStayEdge = stayEdge;
        binder->maxEdgeIndexOffset = -1;
        view->SetActive(true);
        for (int i = 0; i < 5 && !(binder->Binding() && binder->Binding()->IsBound()); ++i) Step();
        // A fatal assertion cannot be used in a constructor, so a failure here is only recorded.
        // The step after it gives the bound list one whole frame before a test looks at it.
        EXPECT_TRUE(binder->Binding() && binder->Binding()->IsBound());
        Step();
    }
    static void Step() { Engine::Step(kFrame); }
    std::shared_ptr<ListRankChangeBinding::Item> Item(int32_t index) const
    {
        return binder->RankBinding()->Find(index);
    }
    // The slot an entry's view stands at (from its anchored position).
    float Slot(int32_t index) const
    {
        // The return below undoes the placement y = -50 - 100 * slot: y = -290 gives (290 - 50) /
        // 100 = 2.4. An entry without a view gives -100, which is no slot in these tests.
        auto item = Item(index);
        if (!item || !item->view) return -100.0f;
        auto& rect = dynamic_cast<Engine::RectTransform&>(item->view->transform());
        return (-rect.anchoredPosition().y - 50.0f) / 100.0f;
    }
    std::vector<float> Slots() const
    {
        std::vector<float> out;
        // Rounded to hundredths so that small float errors from the roll do not break the exact
        // comparison with values such as 2.4.
        for (int32_t i = 0; i < list->Count(); ++i) out.push_back(std::round(Slot(i) * 100.0f) / 100.0f);
        return out;
    }
    std::vector<int32_t> Ranks() const
    {
        std::vector<int32_t> out;
        for (const auto& e : *list) out.push_back(e->showing);
        return out;
    }
    bool AnimatorBool(int32_t index, const char* name) const
    {
        auto item = Item(index);
        return item && item->view && item->view->GetComponent<Engine::Animator>()->GetBool(name);
    }
    // Steps until the roll's ratio reaches `ratio` (bounded).
    void RollTo(float ratio)
    {
        // The small tolerance stops at the frame meant to land on the ratio; a float sum just
        // under 0.4 would otherwise cost one more frame. After 200 steps the loop gives up on a
        // stalled roll.
        for (int i = 0; i < 200 && binder->RollingRatio() < ratio - 1e-4f; ++i) Step();
    }
};

// Lets a braced list be passed to EXPECT_EQ: the macro would split bare braces at their commas,
// but the parentheses of a call keep them together.
std::vector<float> Floats(std::initializer_list<float> v)
{
    return v;
}

std::vector<int32_t> Iota(int32_t n)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(i);
    return out;
}

} // namespace

class RankingListTest : public ViewFixture {
protected:
    void TearDown() override
    {
        // The time scale is shared by the whole engine, so the half speed one test sets would
        // carry over into the next.
        Engine::Time::SetTimeScale(1.0f);
        ViewFixture::TearDown();
    }
};

TEST_F(RankingListTest, TheOwnEntryRollsUpFromSevenToTwo)
{
    // A viewport 1000 high holds all ten slots, so every entry has a view and a place that Slots
    // can read.
    RankingScreen s(10, 7, 2, 1000);
    EXPECT_EQ(s.binder->RollState(), State::Nomal);
    EXPECT_EQ(s.Ranks(), Iota(10));

    s.vm->roll->ResetTrigger();
    EXPECT_EQ(s.binder->RollState(), State::BeforeRoll);
    RankingScreen::Step();
    // The position in the vector is the entry's index and the value its slot. The own entry, index
    // 2, stands at 7, and entries 3 to 7 each sit one slot earlier, at 2 to 6.
    EXPECT_EQ(s.Slots(), Floats({0, 1, 7, 2, 3, 4, 5, 6, 8, 9})) << "the old order";
    EXPECT_EQ(s.Ranks(), (std::vector<int32_t>{0, 1, 7, 2, 3, 4, 5, 6, 8, 9}));

    // Game time runs at half speed: the wait takes 1 s of real time, the roll 1 s of game time.
    Engine::Time::SetTimeScale(0.5f);
    s.vm->roll->SetTrigger();
    EXPECT_EQ(s.binder->RollState(), State::Rolling);
    const float realStart = Engine::Time::realtimeSinceStartup();
    int frames = 0;
    // The ratio stays 0 during the wait, so the first other value marks the start of the roll.
    for (; frames < 100 && s.binder->RollingRatio() == 0.0f; ++frames) RankingScreen::Step();
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - realStart, 2 * kFrame + 1.0f, kFrame + 1e-3f);
    EXPECT_FALSE(s.scroll->enabled()) << "no input while rolling";
    EXPECT_TRUE(s.AnimatorBool(2, "Rolling"));
    // The loop above stopped after the roll had already run one frame, 0.05 * 0.5 = 0.025 s of
    // game time, so that is taken off to get the start.
    const float gameStart = Engine::Time::time() - kFrame * 0.5f;

    s.RollTo(0.4f);
    EXPECT_NEAR(s.binder->RollingRatio(), 0.4f, 1e-3f);
    // At 0.4 the own entry has covered two of its five slots, 7 - 2 = 5, and entry 3 has moved
    // from 2 to 2.4. Sorted by slot, entries 3, 4 and 5 (2.4 to 4.4) now come before it, so it
    // ranks 5, while entries 6 and 7 already rank 6 and 7.
    EXPECT_EQ(s.Slots(), Floats({0, 1, 5, 2.4f, 3.4f, 4.4f, 5.4f, 6.4f, 8, 9}));
    EXPECT_EQ(s.Ranks(), (std::vector<int32_t>{0, 1, 5, 2, 3, 4, 6, 7, 8, 9})) << "ranks follow the screen";

    s.RollTo(0.8f);
    EXPECT_EQ(s.Slots(), Floats({0, 1, 3, 2.8f, 3.8f, 4.8f, 5.8f, 6.8f, 8, 9}));
    EXPECT_EQ(s.Ranks(), (std::vector<int32_t>{0, 1, 3, 2, 4, 5, 6, 7, 8, 9}));

    for (int i = 0; i < 100 && s.binder->RollState() == State::Rolling; ++i) RankingScreen::Step();
    EXPECT_EQ(s.binder->RollState(), State::Nomal);
    EXPECT_NEAR(Engine::Time::time() - gameStart, 1.0f, kFrame);
    RankingScreen::Step();
    EXPECT_EQ(s.Slots(), Floats({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s.Ranks(), Iota(10));
    EXPECT_TRUE(s.scroll->enabled());
    for (int i = 0; i < 4; ++i) RankingScreen::Step(); // 0.1 s of real time
    EXPECT_FALSE(s.AnimatorBool(2, "Rolling"));
}

TEST_F(RankingListTest, RollsDownEqualIndexesAndEnablingMidRoll)
{
    {
        SCOPED_TRACE("from 2 down to 6");
        RankingScreen s(10, 2, 6, 1000);
        // No ResetTrigger comes first here, so starting the roll must itself put the entries in
        // the old order.
        s.vm->roll->SetTrigger();
        RankingScreen::Step();
        EXPECT_EQ(s.Slots(), Floats({0, 1, 3, 4, 5, 6, 2, 7, 8, 9})) << "the roll starts from the old order";
        s.RollTo(0.5f);
        // Going down, the own entry has covered half of its four slots, 2 + 2 = 4, while the
        // entries it passes have moved up half a slot, such as 3 to 2.5.
        EXPECT_EQ(s.Slots(), Floats({0, 1, 2.5f, 3.5f, 4.5f, 5.5f, 4, 7, 8, 9}));
        for (int i = 0; i < 100 && s.binder->RollState() == State::Rolling; ++i) RankingScreen::Step();
        RankingScreen::Step();
        EXPECT_EQ(s.Slots(), Floats({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(s.Ranks(), Iota(10));
    }
    {
        SCOPED_TRACE("equal indexes");
        Engine::EngineLoop::Reset();
        RankingScreen s(10, 4, 4, 1000);
        s.vm->roll->SetTrigger();
        // With no distance to cover the trigger starts no roll: before any step the state is still
        // Nomal and the ratio already 1.
        EXPECT_EQ(s.binder->RollState(), State::Nomal);
        EXPECT_FLOAT_EQ(s.binder->RollingRatio(), 1.0f);
        RankingScreen::Step();
        EXPECT_TRUE(s.scroll->enabled());
        EXPECT_EQ(s.Ranks(), Iota(10));
    }
    {
        SCOPED_TRACE("enabled during a roll");
        Engine::EngineLoop::Reset();
        RankingScreen s(10, 7, 2, 1000);
        s.vm->roll->SetTrigger();
        s.RollTo(0.3f);
        ASSERT_EQ(s.binder->RollState(), State::Rolling);
        // Disabling and enabling drops the roll rather than resuming it. The state is back before
        // the next frame, which then shows the final order with input enabled.
        s.root->SetActive(false);
        s.root->SetActive(true);
        EXPECT_EQ(s.binder->RollState(), State::Nomal);
        RankingScreen::Step();
        EXPECT_EQ(s.Slots(), Floats({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(s.Ranks(), Iota(10));
        EXPECT_TRUE(s.scroll->enabled());
    }
}

TEST_F(RankingListTest, TheOwnEntryStaysOnTheEdgeAndOnlyTheWindowHasViews)
{
    RankingScreen s(10, 8, 8, 500, true);
    auto shown = [&] {
        std::vector<int32_t> out;
        for (const auto& [i, item] : s.binder->RankBinding()->RankItems()) out.push_back(i);
        return out;
    };
    // The own index is bound after the list, so the first scroll brings its view.
    EXPECT_EQ(shown(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // One unit is enough to count as a scroll and leaves the window at 0 to 5, since 501 / 100 is
    // still 5.
    s.content->SetAnchoredPosition(Engine::Vector2(0, 1));
    RankingScreen::Step();
    EXPECT_EQ(shown(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 8})) << "the window plus the own entry";
    EXPECT_TRUE(s.binder->OnEdge());
    EXPECT_TRUE(s.AnimatorBool(8, "StayEdge"));
    // The viewport now ends at 501, so an entry flush with that end has its middle at 451, which
    // is slot (451 - 50) / 100 = 4.01.
    EXPECT_FLOAT_EQ(s.Slot(8), 4.01f) << "pinned at the window's end";
    const Engine::Vector3 pinned = s.Item(8)->view->transform().position();

    // The viewport covers 200 to 700, which gives entries 2 to 7, and the own entry is kept
    // besides. The content has moved by 199, yet the pinned view must not move in world space.
    s.content->SetAnchoredPosition(Engine::Vector2(0, 200));
    RankingScreen::Step();
    EXPECT_EQ(shown(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s.Item(8)->view->transform().position(), pinned) << "stays where it was pinned";

    // The viewport now covers 450 to 950, and slot 8, from 800 to 900, lies wholly inside it, so
    // the own entry no longer needs pinning.
    s.content->SetAnchoredPosition(Engine::Vector2(0, 450));
    RankingScreen::Step();
    EXPECT_FALSE(s.binder->OnEdge());
    EXPECT_FALSE(s.AnimatorBool(8, "StayEdge"));
    EXPECT_FLOAT_EQ(s.Slot(8), 8.0f) << "back in its slot";

    // A new list object rebuilds every view from it.
    auto fresh = Entries(10, "n");
    s.vm->SetEntries(Engine::Value(fresh));
    RankingScreen::Step();
    // Sources are compared by address, so a view that still shows the old list's entry at the same
    // index fails here.
    for (const auto& [i, item] : s.binder->RankBinding()->RankItems()) {
        auto source = item->view->GetComponent<IDataContext>()->Source().AsReflectable();
        EXPECT_EQ(source, fresh->At(i).get()) << i;
    }
    EXPECT_EQ(fresh->At(8)->showing, 8);
}
