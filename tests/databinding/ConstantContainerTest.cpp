// Hand-placed entry views: handed out in order and taken back, or handed out in rotation; the
// tools that collect and replace them.
#include "ViewTestSupport.h"

#include "databinding/views/CollectionBinding.h"
#include "databinding/views/ConstantCollectionBinder.h"
#include "databinding/views/ConstantContainerControlBinder.h"
#include "databinding/views/ConstantViewContainer.h"
#include "databinding/views/ContainerPreprocess.h"

using namespace Corvane::DataBinding;
using namespace viewtest;

namespace {

// A panel under a screen whose data context holds the view model, with `count` entry views
// ("Entry0", ...) under "Entries"; entries without a data context where `plain` says so.
struct Panel {
    std::shared_ptr<RewardScreen> vm = std::make_shared<RewardScreen>();
    std::shared_ptr<RewardList> list;
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Transform> entries;
    std::vector<Engine::Ref<Engine::GameObject>> views;

    // Builds Screen, Panel, Entries and the entry views, and leaves the panel inactive. A test
    // that needs running binders adds them, fills their fields and then calls SetActive(true);
    // activating earlier would start them with empty settings.
    Panel(int count, const std::vector<std::string>& models, std::vector<bool> plain = {})
    {
        list = MakeList(models);
        vm->rewards = Engine::Value(list);
        auto root = Engine::GameObject::Create("Screen");
        root->AddComponent<DataContext>()->SetSource(Engine::Value(vm));
        panel = Engine::GameObject::Create("Panel");
        panel->SetActive(false); // settings first, then Awake
        panel->transform().SetParent(&root->transform(), false);
        auto entriesObject = Engine::GameObject::Create("Entries");
        entriesObject->transform().SetParent(&panel->transform(), false);
        entries = Engine::Ref<Engine::Transform>(&entriesObject->transform());
        // Pads the flags with false, or cuts them, to one per entry, so an omitted list gives
        // every entry a DataContext and the loop below can index without a range check.
        plain.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            auto view = Engine::GameObject::Create("Entry" + std::to_string(i));
            view->transform().SetParent(entries.Get(), false);
            view->transform().SetLocalPosition(Engine::Vector3(10.0f * i, 0, 0));
            if (!plain[static_cast<size_t>(i)]) view->AddComponent<DataContext>();
            views.push_back(view);
        }
    }
    // The element names the entries show, in entry order ("-" for none).
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (const auto& v : views) out.push_back(SourceName(*v));
        return out;
    }
};

} // namespace

class ConstantContainerTest : public ViewFixture {};

// Five views serve three models, so Entry3 and Entry4 start out free. Removing b puts Entry1
// behind them, which makes the free order Entry3, Entry4, Entry1; the later additions are checked
// against that order.
TEST_F(ConstantContainerTest, EntriesAreHandedOutInOrderAndComeBackToTheEndOfTheQueue)
{
    Panel p(5, {"a", "b", "c"});
    auto container = p.panel->AddComponent<ConstantViewContainer>();
    container->viewItems = p.views;
    p.panel->AddComponent<ConstantCollectionBinder>()->collectionPath = "Rewards";
    p.panel->SetActive(true);
    // The first binding needs a frame. Later changes to the list reach the views during the call
    // itself, as the checks after RemoveAt and Add run without another step.
    StepFrame();
    EXPECT_EQ(p.Shown(), (std::vector<std::string>{"a", "b", "c", "-", "-"}));

    p.list->RemoveAt(1);
    EXPECT_EQ(p.Shown(), (std::vector<std::string>{"a", "-", "c", "-", "-"}));
    ASSERT_EQ(container->ReleaseViewItems().size(), 3u);
    EXPECT_EQ(container->ReleaseViewItems().back(), p.views[1]) << "at the end of the free queue";
    p.list->Add(MakeReward("d"));
    EXPECT_EQ(p.Shown(), (std::vector<std::string>{"a", "-", "c", "d", "-"}));
    // Releasing a view neither deactivates nor reparents it: Entry1 is free here but still active
    // under Entries.
    for (const auto& v : p.views) EXPECT_TRUE(v->activeSelf() && v->transform().parent() == p.entries.Get());

    // Beyond the views: no view, nothing stored, so its removal is an unknown item.
    Engine::LogCapture log;
    // Two views are free, Entry4 and then Entry1, so e and f take them in that order and g finds
    // none.
    p.list->AddRange({MakeReward("e"), MakeReward("f"), MakeReward("g")});
    EXPECT_EQ(p.Shown(), (std::vector<std::string>{"a", "f", "c", "d", "e"}));
    EXPECT_TRUE(log.Contains("Items count is empty."));
    p.list->RemoveAt(p.list->Count() - 1);
    EXPECT_TRUE(log.Contains("Unknown item "));
    EXPECT_EQ(p.Shown(), (std::vector<std::string>{"a", "f", "c", "d", "e"}));
}

TEST_F(ConstantContainerTest, ReleasingAViewThatIsNotOutIsLogged)
{
    Panel p(3, {"a"});
    auto container = p.panel->AddComponent<ConstantViewContainer>();
    container->viewItems = p.views;
    p.panel->SetActive(true);
    Engine::LogCapture log;
    // Nothing has been handed out yet, so this is refused. The free queue stays as it was, and the
    // next GetViewItem still returns Entry0 first.
    container->ReleaseViewItem(p.views[0]);
    EXPECT_TRUE(log.Contains("usingViewItems count is empty."));
    EXPECT_EQ(container->GetViewItem(), p.views[0]);
    // Entry0 is now out, so the used views are not empty and the refusal gives a different
    // message. Entry1 and Entry2 stay free in their old order.
    container->ReleaseViewItem(p.views[2]);
    EXPECT_TRUE(log.Contains("View Item don't using."));
    EXPECT_EQ(container->UsingViewItems().size(), 1u);
    EXPECT_EQ(container->ReleaseViewItems().size(), 2u);
    EXPECT_EQ(container->ReleaseViewItems().front(), p.views[1]);
}

TEST_F(ConstantContainerTest, RotationHandsTheFirstViewToTheThirdModel)
{
    // Two views for three models: a goes to Entry0, b to Entry1, and c comes round to Entry0 again
    // and replaces a, since model index 2 wraps to view index 0.
    Panel p(2, {"a", "b", "c"});
    auto shown = Engine::GameObject::Create("Shown");
    auto preprocess = p.panel->AddComponent<ContainerPreprocess>();
    preprocess->items = p.views;
    auto binder = p.panel->AddComponent<ConstantContainerControlBinder>();
    binder->sourcePath = "Rewards";
    // A parent other than Entries, so the child count below shows that the views themselves were
    // moved here, two for three models.
    binder->container = Engine::Ref<Engine::Transform>(&shown->transform());
    p.panel->SetActive(true);
    StepFrame();
    EXPECT_EQ(p.Shown(), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(shown->transform().childCount(), 2);
    EXPECT_EQ(p.views[1]->transform().localPosition(), Engine::Vector3(10, 0, 0)) << "local placement kept";

    Engine::LogCapture log;
    auto lonely = Engine::GameObject::Create("Lonely");
    lonely->AddComponent<ConstantContainerControlBinder>()->sourcePath = "Rewards";
    StepFrame();
    EXPECT_TRUE(log.Contains("preprocess is null"));
    EXPECT_TRUE(log.Contains("Failed to find DataContext"));
}

TEST_F(ConstantContainerTest, ToolsCollectAndReplaceTheEntryViews)
{
    Panel p(3, {}, {false, true, false});
    auto container = p.panel->AddComponent<ConstantViewContainer>();
    container->content = p.entries;
    // Called directly on a panel that is still inactive; collecting does not depend on activation.
    // A child without a DataContext keeps its index as an empty reference.
    container->SaveViewItems();
    ASSERT_EQ(container->viewItems.size(), 3u);
    EXPECT_EQ(container->viewItems[0], p.views[0]);
    EXPECT_FALSE(container->viewItems[1]) << "no data context: empty slot";
    EXPECT_EQ(container->viewItems[2], p.views[2]);

    auto preprocess = p.panel->AddComponent<ContainerPreprocess>();
    preprocess->content = p.entries;
    // Here the plain entry is skipped instead of leaving a gap, so Entry2 moves up to index 1.
    preprocess->SaveLevelNode();
    EXPECT_EQ(preprocess->items, (std::vector<Engine::Ref<Engine::GameObject>>{p.views[0], p.views[2]}));

    auto node = MakeTemplate("Node");
    preprocess->replaceTemplate = node;
    preprocess->ReplaceLevelNode();
    EXPECT_FALSE(p.views[0]) << "old views destroyed at once";
    EXPECT_FALSE(p.views[2]);
    ASSERT_EQ(preprocess->items.size(), 2u);
    EXPECT_EQ(preprocess->items[0]->name(), "Node0");
    EXPECT_EQ(preprocess->items[1]->name(), "Node1");
    // Node1 stands in for Entry2, whose x was 20: the name follows the index in items, the place
    // follows the replaced view.
    EXPECT_EQ(preprocess->items[1]->transform().localPosition(), Engine::Vector3(20, 0, 0));
    EXPECT_EQ(p.entries->childCount(), 3) << "the plain entry stays";
}
