/*
 * Runs the message box manager against a small shell with two screens and checks what opens, what
 * closes and which answer comes back. A test first calls Build, which makes the panels, the screen
 * manager and then the box manager, and steps the engine so that the boxes bind. Boxes are then
 * opened directly or through the priority queue, and answered through their view model's commands,
 * by closing, or by the back key. Answers from every box land in one shared results list, while
 * open panels are read from the screen manager. Engine::Step moves the queue, the bindings and the
 * injected back key forward, so checks that depend on them come after a step.
 */
#include "databinding/DataContext.h"
#include "databinding/RelayCommand.h"
#include "engine/reflection/Type.h"
#include "engine/ui/UIDriver.h"
#include "tests/ui/ShellFixture.h"
#include "ui/shell/MenuPanelItem.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/MessageBoxViewModel.h"
#include "ui/shell/ScreenManagerInitState.h"
#include "ui/shell/ScreenPanelsContainer.h"

namespace msgtest {
// The shop screen's model: its exit command counts its runs.
class ShopModel : public Corvane::DataBinding::BindableObject {
public:
    ZANDREL_OBJECT(ShopModel)
    int exits = 0;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> ExitCommand() const { return exitCommand; }

private:
    // The lambda keeps a plain pointer to this model, so the command must not run once the model
    // is gone. The fixture's shopModel keeps it alive for the whole test.
    std::shared_ptr<Corvane::DataBinding::RelayCommand> exitCommand =
        std::make_shared<Corvane::DataBinding::RelayCommand>([this] { ++exits; });
};
} // namespace msgtest

ZANDREL_REFLECT(msgtest::ShopModel, Corvane::DataBinding::BindableObject)
{
    // The shop panel's exitCommandPath names this property by text, so the two strings must stay
    // equal.
    prop("ExitCommand", &msgtest::ShopModel::ExitCommand);
}

namespace {
using Tag = ScreenManagerEx::ScreenStateTag;
using Args = MessageBoxManager::MessageBoxArgs;
using Corvane::DataBinding::DataContext;

class MessageBoxTest : public ShellFixture {
protected:
    // States Main [Home] and Shop [Home, Shop]; Shop runs its model's exit command on the back key.
    // Boxes: "Plain" (no back key), "Exit" (back key), "Toast", plus whatever the test adds first.
    void Build(std::vector<Engine::Ref<Engine::GameObject>> extraBoxes = {})
    {
        auto home = MakePanel("Home");
        shop = MakePanel("Shop");
        // The model is the source of the panel's own context, which is where the exit command's
        // path is looked up.
        shop->AddComponent<DataContext>()->SetSource(Engine::Value(shopModel));
        auto exitItem = shop->AddComponent<MenuPanelItem>();
        exitItem->supportPhysicExit = true;
        exitItem->exitCommandPath = "ExitCommand";
        // The test's boxes go in front of the standard three, so a box that cannot bind is listed
        // before the ones that must still work.
        std::vector<Engine::Ref<Engine::GameObject>> boxes = extraBoxes;
        for (const std::string name : {"Plain", "Exit", "Toast"}) {
            auto box = MakePanel(name, false, true);
            box->AddComponent<DataContext>();
            // Having a menu item with back key support is the one difference between "Exit" and
            // the other two boxes.
            if (name == "Exit") box->AddComponent<MenuPanelItem>()->supportPhysicExit = true;
            boxes.push_back(box);
        }
        // Boxes are handed to the screen manager along with the screens but belong to neither
        // state. That is why IsPanelOpened can be asked about a box.
        std::vector<Engine::Ref<Engine::GameObject>> panels = {home, shop};
        panels.insert(panels.end(), boxes.begin(), boxes.end());
        screens = MakeManager(
            panels, {State("Main", Tag::Storable, {home}), State("Shop", Tag::Storable, {home, shop})}, "Main");
        auto go = Engine::GameObject::Create("MessageBoxManager");
        // The object stays inactive while the component is added, so messageBoxList is filled
        // before the component wakes.
        go->SetActive(false);
        boxesManager = go->AddComponent<MessageBoxManager>();
        boxesManager->messageBoxList = boxes;
        go->SetActive(true);
        Engine::Step(0.1f); // Start binds the boxes
    }

    std::shared_ptr<Args> WithCallback(std::string text)
    {
        auto args = std::make_shared<Args>();
        args->messageText = std::move(text);
        // Answers are appended in the order they arrive, whichever box gave them, so a test can
        // check both their number and their order.
        args->resultCallback = [this](MessageBoxResult r) { results.push_back(r); };
        return args;
    }
    std::shared_ptr<MessageBoxViewModel> Model(const std::string& box) const
    {
        // The item is used without a null check: call this after Build and with the name of a box
        // that did bind.
        return boxesManager->GetMessageBoxItem(box)->viewModel;
    }

    std::shared_ptr<msgtest::ShopModel> shopModel = std::make_shared<msgtest::ShopModel>();
    Engine::Ref<Engine::GameObject> shop;
    Engine::Ref<ScreenManagerEx> screens;
    Engine::Ref<MessageBoxManager> boxesManager;
    std::vector<MessageBoxResult> results;
};

TEST_F(MessageBoxTest, CallbackIsReportedOnceAndYesNeedsACallback)
{
    Build();
    boxesManager->Open("Plain", WithCallback("first"));
    EXPECT_TRUE(screens->IsPanelOpened("Plain"));
    EXPECT_EQ(Model("Plain")->MessageText(), "first");
    boxesManager->Open("Plain", WithCallback("second")); // already open: not even the text changes
    EXPECT_EQ(Model("Plain")->MessageText(), "first");

    // Both calls ask for the answer to be reported, but the second finds the box closed. The
    // results list therefore holds one Cancel, and it comes from the "first" callback, as the
    // arguments of the second Open were dropped.
    boxesManager->Close("Plain", true);
    boxesManager->Close("Plain", true);
    EXPECT_EQ(results, std::vector<MessageBoxResult>{MessageBoxResult::Cancel});
    EXPECT_FALSE(screens->IsPanelOpened("Plain"));
    EXPECT_EQ(boxesManager->CurrentOpenMSG(), "");

    boxesManager->Open("Plain", std::make_shared<Args>()); // no callback: Yes leaves it open
    Model("Plain")->YesCommand()->Execute();
    EXPECT_TRUE(screens->IsPanelOpened("Plain"));
    boxesManager->Close("Plain", true);

    auto args = WithCallback("answer");
    bool allowed = false;
    // The check reads the local flag by reference and is asked again on each use. With false the
    // Yes command cannot execute; after the flag turns true the same command closes the box
    // without reopening it.
    args->VerifyConfirm = [&] { return allowed; };
    boxesManager->Open("Plain", args);
    EXPECT_FALSE(Model("Plain")->YesCommand()->CanExecute());
    allowed = true;
    Model("Plain")->YesCommand()->Execute();
    EXPECT_FALSE(screens->IsPanelOpened("Plain"));
    EXPECT_EQ(results.back(), MessageBoxResult::Yes);
    // One Cancel from the first box and one Yes from the last make two. The box without a callback
    // added nothing in between.
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(MessageBoxTest, ClosingABoxNotOnTopWarnsAndKeepsTheStack)
{
    Build();
    boxesManager->Open("Plain", nullptr);
    boxesManager->Open("Exit", nullptr);
    // "Plain" lies under "Exit" here. Its panel closes, yet both names stay in the stack, and the
    // current name becomes empty although "Exit" was opened last.
    boxesManager->Close("Plain", false);
    EXPECT_TRUE(Logged("The message box is not on the top of the stack :Plain"));
    EXPECT_EQ(boxesManager->MsgboxNameStack(), (std::vector<std::string>{"Plain", "Exit"}));
    EXPECT_EQ(boxesManager->CurrentOpenMSG(), "");
    EXPECT_FALSE(screens->IsPanelOpened("Plain"));
    screens->PushState("Shop"); // a state push forgets the open boxes
    EXPECT_TRUE(boxesManager->MsgboxNameStack().empty());
    boxesManager->Open("Nope", nullptr);
    EXPECT_TRUE(Logged("Invalid message box name Nope"));
}

// A state push forgets the stack of open boxes but not the current one: opening the current box again
// changes nothing.
TEST_F(MessageBoxTest, TheCurrentBoxIsNotReopenedAfterAStatePushClearedTheStack)
{
    Build();
    boxesManager->Open("Plain", WithCallback("first"));
    screens->PushState("Shop");
    // These two are preconditions for the rest: the second Open must be refused because of the
    // current name, since the stack can no longer refuse it.
    ASSERT_TRUE(boxesManager->MsgboxNameStack().empty());
    ASSERT_EQ(boxesManager->CurrentOpenMSG(), "Plain");
    boxesManager->Open("Plain", WithCallback("second"));
    EXPECT_EQ(Model("Plain")->MessageText(), "first");
    EXPECT_TRUE(boxesManager->MsgboxNameStack().empty());
    // Closing works from the current name too, so the callback still gets its answer after the
    // stack was emptied.
    boxesManager->Close("Plain", true);
    EXPECT_EQ(results, std::vector<MessageBoxResult>{MessageBoxResult::Cancel}) << "the first callback, once";
}

// One way of answering the queued boxes. The name becomes the suffix of the test's name.
struct QueueRow {
    const char* name;
    bool answerYes; // else closed with ClosePending
};

class MessageBoxQueue : public MessageBoxTest, public ::testing::WithParamInterface<QueueRow> {};

TEST_P(MessageBoxQueue, OpensLowestPriorityFirstOneAtATime)
{
    Build();
    // The boxes are queued in an order that differs from their priorities: 5, 0, 3 must open as
    // "Exit" (0), "Toast" (3), "Plain" (5). Opening them as queued would start with "Plain".
    const std::vector<std::pair<std::string, int>> queued = {{"Plain", 5}, {"Exit", 0}, {"Toast", 3}};
    for (const auto& [name, priority] : queued) boxesManager->PendingOpen(name, WithCallback(name), priority);
    boxesManager->PendingOpen("", nullptr, 1); // ignored

    std::vector<std::string> order;
    // Three boxes need at least three passes; the limit of ten ends the loop even if a box never
    // opens. The spare passes also show that no answered box comes back, as it would lengthen the
    // order list.
    for (int frame = 0; frame < 10; ++frame) {
        Engine::Step(0.1f);
        const std::string open = boxesManager->CurrentOpenMSG();
        if (open.empty()) continue;
        order.push_back(open);
        // Each box was queued with its own name as text, so this shows that the arguments stayed
        // with their box while the queue was sorted.
        EXPECT_EQ(Model(open)->MessageText(), open);
        Engine::Step(0.1f);
        EXPECT_EQ(boxesManager->CurrentOpenMSG(), open); // the next one waits for this one
        if (GetParam().answerYes)
            Model(open)->YesCommand()->Execute();
        else
            boxesManager->ClosePending(open, true);
        EXPECT_FALSE(screens->IsPanelOpened(open));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Exit", "Toast", "Plain"}));
    EXPECT_TRUE(boxesManager->PendingList().empty());
    EXPECT_EQ(boxesManager->CurrentPendingItem(), nullptr);
    const auto expected = GetParam().answerYes ? MessageBoxResult::Yes : MessageBoxResult::Cancel;
    // Either way of answering reports once per box. The ignored entry with the empty name has no
    // callback, so the empty pending list above is what shows it was dropped.
    EXPECT_EQ(results, std::vector<MessageBoxResult>(3, expected));
}

// The generator must give each row a different name made of letters and digits, as GoogleTest
// builds the test names from it.
INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxQueue,
                         ::testing::Values(QueueRow{"ClosePending", false}, QueueRow{"AnsweredYes", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, BackKeyAsksTheBoxesFirst)
{
    Build();
    screens->PushState("Shop");
    Engine::Step(0.1f); // the shop's exit command binds
    // With no box open the key falls through to the menus, so the next call returns true and the
    // count goes from 0 to 1. From there on it must stay at 1.
    EXPECT_EQ(boxesManager->PhysicExitCurrentMessageBox(), MessageBoxExitResult::NoMessageBox);
    EXPECT_TRUE(screens->OnExecutePhysicExit()); // the menus ran the shop's exit command
    EXPECT_EQ(shopModel->exits, 1);

    boxesManager->Open("Plain", WithCallback("x"));
    EXPECT_EQ(boxesManager->PhysicExitCurrentMessageBox(), MessageBoxExitResult::IgnoreExit);
    EXPECT_FALSE(screens->OnExecutePhysicExit()); // swallowed: the menus were not asked
    EXPECT_EQ(shopModel->exits, 1);
    EXPECT_TRUE(screens->IsPanelOpened("Plain"));
    boxesManager->Close("Plain", false);

    // This box does accept the back key, so the result is Success instead of IgnoreExit. The menus
    // are still left out, and the shop's exit does not run.
    boxesManager->Open("Exit", nullptr);
    EXPECT_EQ(boxesManager->PhysicExitCurrentMessageBox(), MessageBoxExitResult::Success);
    EXPECT_FALSE(screens->OnExecutePhysicExit());
    EXPECT_EQ(shopModel->exits, 1);
}

TEST_F(MessageBoxTest, TheDevicesBackKeyReachesTheBoxesAndMenusInTheNextFrame)
{
    Build();
    screens->PushState("Shop");
    Engine::Step(0.1f);
    // The press is only queued here; the step below delivers it. The further step after that shows
    // that the press was used up.
    Engine::UIDriver::PressBack();
    EXPECT_EQ(shopModel->exits, 0) << "injected only";
    Engine::Step(0.1f);
    EXPECT_EQ(shopModel->exits, 1);
    Engine::Step(0.1f);
    EXPECT_EQ(shopModel->exits, 1) << "once per press";
    boxesManager->Open("Plain", WithCallback("x"));
    Engine::UIDriver::PressBack();
    Engine::Step(0.1f);
    EXPECT_EQ(shopModel->exits, 1) << "the open box swallows it";
    EXPECT_TRUE(screens->IsPanelOpened("Plain"));
}

TEST_F(MessageBoxTest, BoxWithoutDataContextLeavesTheOthersWorking)
{
    // Build gives its own boxes a DataContext, but this panel gets none, which is what triggers
    // the logged message.
    auto lost = MakePanel("Lost", false, true);
    Build({lost});
    EXPECT_TRUE(Logged("MessageBox need data context"));
    boxesManager->Open("Plain", WithCallback("x"));
    Model("Plain")->NoCommand()->Execute();
    EXPECT_EQ(results, std::vector<MessageBoxResult>{MessageBoxResult::No});
    EXPECT_FALSE(screens->IsPanelOpened("Plain"));
    auto context =
        Engine::Ref<DataContext>(boxesManager->GetMessageBoxItem("Exit")->panel->GetComponent<DataContext>());
    // Compares addresses: the context must hold the very view model that the manager's item holds,
    // or the box would show another object's text.
    EXPECT_EQ(context->Source().AsReflectable(), Model("Exit").get());

    boxesManager->Open("Exit", nullptr);
    screens->PushState("Shop"); // still subscribed to the state pushes
    EXPECT_TRUE(boxesManager->MsgboxNameStack().empty());
}

TEST_F(MessageBoxTest, SavedSnapshotIsRestoredOnceWithItsBox)
{
    Build();
    // States are listed from the bottom of the stack to the top, so "Shop" ends up on top of
    // "Main" and the count is 2. The second value names the box to open again.
    ScreenManagerEx::StateMemento snapshot{{"Main", "Shop"}, "Exit"};
    // The source hands out the address of a local variable, so it is taken away again below before
    // the test ends.
    ScreenManagerInitState::SetSnapshotSource([&] { return &snapshot; });
    auto go = Engine::GameObject::Create("InitState");
    auto init = go->AddComponent<ScreenManagerInitState>();
    Engine::Step(0.1f);
    ScreenManagerInitState::SetSnapshotSource(nullptr);
    EXPECT_TRUE(init->IsInit);
    EXPECT_EQ(screens->GetPeekStateName(), "Shop");
    EXPECT_EQ(screens->StateStackCount(), 2);
    EXPECT_EQ(boxesManager->CurrentOpenMSG(), "Exit");
    // Restoring empties the list inside the snapshot itself, so the same snapshot cannot push its
    // states a second time.
    EXPECT_TRUE(snapshot.stateList.empty());

    // Without a source the start state stays.
    auto again = Engine::GameObject::Create("InitState2")->AddComponent<ScreenManagerInitState>();
    Engine::Step(0.1f);
    EXPECT_TRUE(again->IsInit);
    EXPECT_EQ(screens->GetPeekStateName(), "Shop");
    EXPECT_EQ(ScreenPanelsContainer::DummyMsgBoxArgs(), ScreenPanelsContainer::DummyMsgBoxArgs());
}
} // namespace
