/*
 * Checks that reasons added under a category light the right icons on a button, and that the icons
 * go dark when the last reason leaves. The fixture builds a small graph of categories and observer
 * nodes, and binds one flag of a view object to each icon. A change travels from the category to
 * its nodes, on to the nodes they list as next, and through the binding into the flags that the
 * tests read. The manager becomes a binding source during the first engine step, so the fixture
 * takes that step before a test adds any reason.
 */
#include "databinding/BindableObject.h"
#include "databinding/Binding.h"
#include "databinding/BindingManager.h"
#include "databinding/DataContext.h"
#include "engine/reflection/Type.h"
#include "tests/ui/ShellFixture.h"
#include "ui/shell/RedPointManager.h"

namespace redtest {
// What a button's view shows: one flag per icon it binds.
class ButtonView : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ButtonView)
    bool mission = false, group = false, wingman = false;
    bool Mission() const { return mission; }
    // A plain store is enough: bindings write into this view, and the tests read the fields
    // directly.
    void SetMission(bool v) { mission = v; }
    bool Group() const { return group; }
    void SetGroup(bool v) { group = v; }
    bool Wingman() const { return wingman; }
    void SetWingman(bool v) { wingman = v; }
};
} // namespace redtest

ZANDREL_REFLECT(redtest::ButtonView, Corvane::DataBinding::BindableObject)
{
    // The bindings made in SetUp use these names as their targets.
    prop("Mission", &redtest::ButtonView::Mission, &redtest::ButtonView::SetMission);
    prop("Group", &redtest::ButtonView::Group, &redtest::ButtonView::SetGroup);
    prop("Wingman", &redtest::ButtonView::Wingman, &redtest::ButtonView::SetWingman);
}

namespace {
using Corvane::DataBinding::Binding;
using Corvane::DataBinding::BindingManager;
using Corvane::DataBinding::DataContext;

// Mission -> node Mission -> node DailyReward (the group button); ShopFreeItem -> node DailyReward;
// WingmanBox has no observer nodes.
class RedPointTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        auto go = Engine::GameObject::Create("RedPoints");
        // Kept inactive until both arrays are filled, so the manager does not wake with an empty
        // graph.
        go->SetActive(false);
        manager = go->AddComponent<RedPointManager>();
        auto category = [](BaseNodeType c, std::vector<ObserverType> nodes) {
            auto n = std::make_shared<RedPointManager::RedNodeItem>();
            n->category = c;
            n->observerNodes = std::move(nodes);
            return n;
        };
        auto node = [](ObserverType o, std::vector<ObserverType> next) {
            auto n = std::make_shared<RedPointManager::RedNodeObserverItem>();
            n->observer = o;
            n->nextNodeItems = std::move(next);
            return n;
        };
        // The shop category goes straight to the group node, while the mission category reaches it
        // through its own node. The group icon can therefore be lit by either of them.
        manager->itemArray = {category(BaseNodeType::Mission, {ObserverType::Mission}),
                              category(BaseNodeType::ShopFreeItem, {ObserverType::DailyReward}),
                              category(BaseNodeType::WingmanBox, {})};
        // The wingman node exists although no category points to it, so its icon has a source but
        // nothing that lights it.
        manager->observerArray = {node(ObserverType::Mission, {ObserverType::DailyReward}),
                                  node(ObserverType::DailyReward, {}), node(ObserverType::WingmanBox, {})};
        go->SetActive(true);

        auto viewObject = Engine::GameObject::Create("Button");
        context = viewObject->AddComponent<DataContext>();
        // Each pair joins an icon's name on the manager's side to a flag of the view; the
        // DailyReward icon drives the group flag.
        for (const auto& [path, target] : {std::pair{"MissionIcon", "Mission"}, std::pair{"DailyRewardIcon", "Group"},
                                           std::pair{"WingmanBoxIcon", "Wingman"}})
            context->AddBinding(std::make_shared<Binding>(path, Engine::Value(view), target));
        // The context is registered under the manager's bind name, so the two meet once the
        // manager registers as a source.
        BindingManager::Instance().AddDataContext(Engine::Ref<Corvane::DataBinding::IDataContext>(context.Get()),
                                                  RedPointManager::BindName);
        Engine::Step(0.1f); // the manager registers as a source
    }
    void TearDown() override
    {
        // The binding manager is shared by all tests, so this test's context is taken out before
        // the shell is torn down.
        BindingManager::Instance().Clear();
        ShellFixture::TearDown();
    }

    Engine::Ref<RedPointManager> manager;
    Engine::Ref<DataContext> context;
    std::shared_ptr<redtest::ButtonView> view = std::make_shared<redtest::ButtonView>();
};

TEST_F(RedPointTest, ReasonsLightTheirNodeAndTheGroupAbove)
{
    // Without a bound context each flag would stay false, and the checks for dark icons would pass
    // for the wrong reason.
    ASSERT_TRUE(context->IsBound());
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    RedPointUtility::AddItem(BaseNodeType::Mission, first);
    // Reasons are told apart by object, so the two adds of the first one count as 1 and the second
    // makes 2. Removing the first leaves 1, the unknown object changes nothing, and removing the
    // second gives 0. Had the repeat counted, one reason would remain and the icons would stay
    // lit.
    RedPointUtility::AddItem(BaseNodeType::Mission, first); // counts once
    RedPointUtility::AddItem(BaseNodeType::Mission, second);
    EXPECT_TRUE(view->mission);
    EXPECT_TRUE(view->group);
    RedPointUtility::RemoveItem(BaseNodeType::Mission, first);
    RedPointUtility::RemoveItem(BaseNodeType::Mission, std::make_shared<int>(3)); // not registered
    EXPECT_TRUE(view->mission);
    EXPECT_TRUE(view->group);
    RedPointUtility::RemoveItem(BaseNodeType::Mission, second);
    EXPECT_FALSE(view->mission);
    EXPECT_FALSE(view->group);
}

TEST_F(RedPointTest, OneObjectUnderTwoCategoriesCountsInEach)
{
    auto reason = std::make_shared<int>(1);
    manager->AddItem(BaseNodeType::Mission, reason);
    manager->AddItem(BaseNodeType::ShopFreeItem, reason);
    // Removal is per category: taking the object out of Mission leaves its entry under
    // ShopFreeItem alone.
    manager->RemoveItem(BaseNodeType::Mission, reason);
    EXPECT_FALSE(view->mission);
    EXPECT_TRUE(view->group); // still held by the shop's reason
    manager->RemoveItem(BaseNodeType::ShopFreeItem, reason);
    EXPECT_FALSE(view->group);
}

TEST_F(RedPointTest, CategoryWithoutObserversLightsNothing)
{
    // The category is configured with an empty node list, so the reason is accepted but has
    // nowhere to go.
    manager->AddItem(BaseNodeType::WingmanBox, std::make_shared<int>(1));
    manager->AddItem(BaseNodeType::PrizeWheel, std::make_shared<int>(1)); // not configured
    EXPECT_FALSE(view->wingman);
    EXPECT_FALSE(view->mission);
    EXPECT_FALSE(view->group);
    // Sets the count of one node directly, without any reason. The mission icon lights, but the
    // change is not passed on to the group node, unlike a change made through AddItem.
    manager->RefreshObserverNodeItem(ObserverType::Mission, 1); // this node only
    EXPECT_TRUE(view->mission);
    EXPECT_FALSE(view->group);
}
} // namespace
