/*
 * Tests application state, screen values and injected input through one engine fixture. Listener
 * components write each callback into a shared log, so the order and the number of calls are
 * compared as a single list. The values under test sit behind static functions and outlive any one
 * object, so tests put them back with Application::Reset or in TearDown. Input tests push events
 * first and then step the engine, because components see the events only from the next frame on.
 */
#include "engine/Application.h"
#include "EngineTestFixture.h"
#include "engine/Input.h"
#include "engine/MonoBehaviour.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// Shared by the listeners of a test and emptied in SetUp, so each test compares only its own
// calls.
std::vector<std::string> g_calls;

// The label tells the listeners apart in the shared log: SetPaused(true) on "A" logs "A.Pause" and
// SetPaused(false) logs "A.Resume".
struct AppListener : MonoBehaviour {
    std::string label;
    explicit AppListener(std::string l) : label(std::move(l)) {}
    void OnApplicationPause(bool paused) override { g_calls.push_back(label + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { g_calls.push_back(label + ".Quit"); }
};
} // namespace

class ApplicationTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_calls.clear();
    }
    void TearDown() override
    {
        // SetPersistentDataPath also moves the preferences folder, so it is replaced here to keep
        // a later test from inheriting one from this test.
        PlayerPrefs::SetStorageFolder("");
        EngineFixture::TearDown();
    }
};

TEST_F(ApplicationTest, QuitAndPauseReachEveryAwakeBehaviour)
{
    auto a = GameObject::Create("A");
    a->AddComponent<AppListener>("A");
    auto kept = GameObject::Create("Kept");
    kept->AddComponent<AppListener>("Kept")->SetEnabled(false); // disabled still hears it
    Object::DontDestroyOnLoad(kept);
    auto off = GameObject::Create("Off");
    // The object is switched off before the component is added. In the other order the listener
    // would wake up and appear in the log.
    off->SetActive(false);
    off->AddComponent<AppListener>("Off"); // never awake: hears nothing
    int quitting = 0;
    // The handler holds a reference to quitting, which is declared first and therefore outlives
    // sub.
    auto sub = Application::quitting().Subscribe([&] { ++quitting; });

    Application::SetPaused(true);
    Application::SetPaused(true); // no change, no calls
    Application::SetPaused(false);
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    Application::Quit(); // once only
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(quitting, 1);
    // Three changes of state reach two listeners in creation order, which makes six entries. The
    // repeated SetPaused(true) and Quit add none.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A.Pause", "Kept.Pause", "A.Resume", "Kept.Resume", "A.Quit", "Kept.Quit"}));
}

TEST_F(ApplicationTest, PersistentDataPathDeviceIdAndPlayerPrefs)
{
    TestSupport::TempDir dir("zandrel-app");
    std::string save = (dir.Path() / "save").string();
    // The folder does not exist yet; setting the path creates it and hands it to the preferences
    // as well.
    Application::SetPersistentDataPath(save);
    EXPECT_EQ(Application::persistentDataPath(), save);
    EXPECT_TRUE(fs::is_directory(save));
    EXPECT_EQ(PlayerPrefs::StorageFolder(), save);

    std::string id = Application::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
    // Reset drops the state held in memory, so an equal identifier afterwards must come from the
    // folder.
    Application::Reset();
    Application::SetPersistentDataPath(save);
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id) << "stable per save folder";
    std::string other = (dir.Path() / "other").string();
    Application::SetPersistentDataPath(other);
    EXPECT_NE(Application::deviceUniqueIdentifier(), id);
    // A damaged file gets a new identifier.
    std::ofstream(fs::path(other) / "DeviceId.txt") << "../../bad id\n";
    // Without this Reset the identifier from before the damage could still be in memory and the
    // file might not be read again.
    Application::Reset();
    Application::SetPersistentDataPath(other);
    // The damaged text has 12 characters, so a length of 64 shows that it was not taken over.
    EXPECT_EQ(Application::deviceUniqueIdentifier().size(), 64u);
    Application::SetDeviceUniqueIdentifier("test-device");
    EXPECT_EQ(Application::deviceUniqueIdentifier(), "test-device");

    // Pause saves the preferences.
    PlayerPrefs::SetInt("Vibration", 1);
    // The test never saves explicitly; the pause writes the file, into the folder set last.
    Application::SetPaused(true);
    EXPECT_TRUE(fs::exists(fs::path(other) / PlayerPrefs::FileName));
}

TEST_F(ApplicationTest, DefaultDataPathFollowsXdg)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer that getenv returned. Later on,
    // old is only tested for null.
    std::string keep = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/zandrel-xdg-test", 1);
    // Reset makes the default path be worked out again from the changed variable.
    Application::Reset();
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/zandrel-xdg-test/zandrel");
    if (old)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // Runs after the variable is restored, so the test path does not linger as the default.
    Application::Reset();
}

TEST_F(ApplicationTest, SettableFacts)
{
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_FALSE(Application::isEditor());
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    // The number itself is checked, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(Application::systemLanguage()), 40);
    Application::SetVersion("2.3.4");
    EXPECT_EQ(Application::version(), "2.3.4");
    Application::SetEditor(true);
    EXPECT_TRUE(Application::isEditor());
    Application::Reset();
    EXPECT_FALSE(Application::isEditor());

    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetResolution(720, 1280);
    // The safe area covers the whole resolution until one is set explicitly.
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));
    Screen::SetSafeArea(Rect(0, 40, 720, 1200));
    Screen::SetDpi(320);
    EXPECT_FLOAT_EQ(Screen::dpi(), 320.0f);
    EXPECT_EQ(Screen::safeArea().y, 40.0f);
}

TEST_F(ApplicationTest, InjectedInputIsSeenByTheNextFrame)
{
    // Adds one string per Update, so a frame without input still leaves an empty entry. A touch
    // reads as finger, phase and x: "touch1:0@10" is finger 1 in phase 0 at x 10.
    struct Reader : MonoBehaviour {
        std::vector<std::string> seen;
        void Update() override
        {
            std::string s;
            if (Input::GetKeyDown(KeyCode::Space)) s += "down ";
            if (Input::GetKey(KeyCode::Space)) s += "held ";
            if (Input::GetKeyUp(KeyCode::Space)) s += "up ";
            for (const Touch& t : Input::touches())
                s += "touch" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
                     std::to_string(static_cast<int>(t.position.x)) + " ";
            if (Input::GetButtonDown("Fire")) s += "fire ";
            if (Input::GetMouseButtonDown(0)) s += "click ";
            seen.push_back(s);
        }
    };
    auto go = GameObject::Create("Reader");
    auto r = go->AddComponent<Reader>();
    Input::PressKey(KeyCode::Space);
    Input::BeginTouch(1, {10, 20});
    Input::PressButton("Fire");
    Input::PressMouseButton(0);
    // Injected events wait in a queue, so nothing is visible before the first Step.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "applied by the next frame";
    Step(0.1f);
    Input::MoveTouch(1, {30, 20});
    Step(0.1f);
    Step(0.1f);
    Input::ReleaseKey(KeyCode::Space);
    Input::EndTouch(1);
    Step(0.1f);
    Step(0.1f);
    // The phase is 0 when the touch begins, 1 after MoveTouch, 2 in a frame with no new event and
    // 3 on EndTouch. Key down and key up each last one frame, while held spans the first three.
    EXPECT_EQ(r->seen, (std::vector<std::string>{"down held touch1:0@10 fire click ", "held touch1:1@30 ",
                                                 "held touch1:2@30 ", "up touch1:3@30 ", ""}));
    // The ended touch left the list after its last frame, so index 0 is out of range.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    Input::SetAxis("Horizontal", -0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    // The raw axis keeps only the direction, so -0.4 reads as -1. An axis that was never set reads
    // 0 instead of throwing.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.0f);
}
