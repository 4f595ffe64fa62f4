/*
 * Tests short on-screen texts shown in two ways: as a list held by ToastController, and as a
 * single text in a message box that goes through MessageBoxManager and the screen manager. The
 * timing checks step frames of 0.1 s and look just before and just after a text should go.
 */
#include "databinding/DataContext.h"
#include "engine/Time.h"
#include "tests/ui/ShellFixture.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"
#include "ui/shell/ToastController.h"
#include "ui/shell/ToastViewModel.h"

namespace {
class ToastTest : public ShellFixture {
protected:
    Engine::Ref<ToastController> MakeController(float duration = 2.0f)
    {
        auto go = Engine::GameObject::Create("Toasts");
        // Inactive while duration is set, so the component starts with the test's value.
        go->SetActive(false);
        auto c = go->AddComponent<ToastController>();
        c->duration = duration;
        go->SetActive(true);
        return c;
    }
    static std::vector<std::string> Texts(const ToastController& c)
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < c.ItemList()->Count(); ++i) out.push_back((*c.ItemList())[i]->ItemText());
        return out;
    }
};

TEST_F(ToastTest, KeepsTheLastThreeAndSkipsEmptyTexts)
{
    auto c = MakeController();
    // Four texts for a list that keeps three: the oldest, "one", is dropped.
    for (const char* t : {"one", "two", "three", "four"}) c->Show(t);
    c->Show("");
    EXPECT_EQ(Texts(*c), (std::vector<std::string>{"two", "three", "four"}));
    EXPECT_EQ(ToastController::Instance().Get(), c.Get());

    // With a duration of 0 a text is not even added to the list.
    auto none = MakeController(0.0f);
    none->Show("x");
    EXPECT_EQ(none->ItemList()->Count(), 0);
}

TEST_F(ToastTest, ToastsGoOnRealTimeWhilePaused)
{
    auto c = MakeController(2.0f);
    Engine::Time::SetTimeScale(0.0f);
    c->Show("first");
    Frames(10);
    c->Show("second");
    Frames(9); // 1.9 s after the first
    EXPECT_EQ(Texts(*c), (std::vector<std::string>{"first", "second"}));
    // The ages are now 2.1 s for first, past its 2 s, and 1.1 s for second. The ten frames after
    // that take second to 2.1 s as well.
    Frames(2);
    EXPECT_EQ(Texts(*c), std::vector<std::string>{"second"});
    Frames(10);
    EXPECT_TRUE(Texts(*c).empty());
}

TEST_F(ToastTest, SingleToastQueuesTheBoxOnceAndClosesItAfterTheLastText)
{
    auto home = MakePanel("Home");
    auto box = MakePanel(ScreenPanelsContainer::ToastMessageBox, false, true);
    box->AddComponent<Corvane::DataBinding::DataContext>();
    auto screens = MakeManager({home, box}, {State("Main", ScreenManagerEx::ScreenStateTag::Storable, {home})}, "Main");
    auto boxesObject = Engine::GameObject::Create("Boxes");
    boxesObject->SetActive(false);
    auto boxes = boxesObject->AddComponent<MessageBoxManager>();
    boxes->messageBoxList = {box};
    boxesObject->SetActive(true);
    auto toast = Engine::GameObject::Create("Toast")->AddComponent<ToastViewModel>();
    // Counts one event per ShowText call, so it reaches 2 although the box is queued once.
    int pops = 0;
    auto popSub = toast->GeneralPopEvent()->SetEvent.Subscribe([&] { ++pops; });
    Engine::Step(0.1f);

    toast->ShowText("first", false);
    EXPECT_EQ(boxes->PendingList().size(), 1u);
    Frames(10); // 1 s
    EXPECT_TRUE(screens->IsPanelOpened(ScreenPanelsContainer::ToastMessageBox));
    toast->ShowText("second", true);
    EXPECT_EQ(boxes->PendingList().size(), 1u); // not queued again
    EXPECT_EQ(toast->Description(), "second");
    EXPECT_TRUE(toast->InGame());
    EXPECT_EQ(pops, 2);
    // The second text came at 1 s and restarted the time. At 2.9 s it is 1.9 s old and the box is
    // still open; at 3.1 s it is 2.1 s old and the box has closed.
    Frames(19); // 2.9 s after the first call
    EXPECT_TRUE(screens->IsPanelOpened(ScreenPanelsContainer::ToastMessageBox));
    Frames(2);
    EXPECT_FALSE(screens->IsPanelOpened(ScreenPanelsContainer::ToastMessageBox));
    EXPECT_TRUE(boxes->PendingList().empty());
    EXPECT_FALSE(toast->IsShowing());
}
} // namespace
