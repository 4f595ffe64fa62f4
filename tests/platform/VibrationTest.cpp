/*
 * Checks when a vibration reaches the Java tool and how long it lasts. A request passes the saved
 * preference, the manager's own switch and the preset list of its setting before StartShock is
 * called, and the tests block it at each of these points. The Manager helper prepares a started
 * manager and clears the recorded calls, so what the tests see afterwards comes from playing
 * alone.
 */
#include "PlatformTestFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "platform/vibration/VibrationButton.h"
#include "platform/vibration/VibrationManager.h"
#include "platform/vibration/VibrationType.h"

using Strings = std::vector<std::string>;

class VibrationTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // Preferences go to a temporary folder, so the tests neither read nor change the saved
        // ones of the machine.
        Engine::PlayerPrefs::SetStorageFolder(prefs.Str());
        Engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override
    {
        // Deleting comes before the folder is switched back, so it acts on the temporary folder
        // only.
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::SetStorageFolder("");
        PlatformFixture::TearDown();
    }
    Engine::Ref<VibrationManager> Manager(std::shared_ptr<VibrationSetting> setting)
    {
        auto manager = Engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
        // The setting is assigned before the first frame, so it is in place when Start runs.
        manager->setting = std::move(setting);
        Frames(1); // Start makes the Java tool
        Engine::JavaStandIn::ClearCalls();
        return manager;
    }
    TestSupport::TempDir prefs{"zandrel-vibration"};
};

TEST_F(VibrationTest, PresetsPlayThroughTheJavaToolUnlessSwitchedOff)
{
    auto withNone = std::make_shared<VibrationSetting>();
    // These presets join the ones a new setting already has. None is enabled with 5 ms to show
    // that it serves as a fallback for other types but does not play when asked for by name.
    withNone->vibrationSettingsList.push_back({VibrationType::None, 5, true});
    withNone->vibrationSettingsList.push_back({"Quiet", 40, false});
    struct Case {
        const char* name;
        std::function<void()> before;
        std::shared_ptr<VibrationSetting> setting;
        const char* type;
        Strings calls;
    };
    // The number after the 0 is the preset's milliseconds, so Selection ends in "20], int -1)".
    // The #1 holds for every case because the engine is reset before each one.
    const std::string shock = "Call com.raravaveridi.vibratetool.VibrateTool#1.StartShock(long[] [0, ";
    // A new setting knows Selection but has neither ThunderClap nor None, so asking it for
    // ThunderClap plays nothing. The shipped asset has its own ThunderClap of 60 ms.
    const std::vector<Case> cases = {
        {"Selection", [] {}, std::make_shared<VibrationSetting>(), VibrationType::Selection, {shock + "20], int -1)"}},
        {"switched off",
         [] { VibrationManager::SetIsVibrationEnabled(false); },
         std::make_shared<VibrationSetting>(),
         VibrationType::Selection,
         {}},
        {"None never plays", [] {}, withNone, VibrationType::None, {}},
        {"no preset of its own plays None's", [] {}, withNone, VibrationType::ThunderClap, {shock + "5], int -1)"}},
        {"no preset and no None", [] {}, std::make_shared<VibrationSetting>(), VibrationType::ThunderClap, {}},
        {"a disabled preset", [] {}, withNone, "Quiet", {}},
        {"the shipped asset", [] {}, VibrationSetting::Load(), VibrationType::ThunderClap, {shock + "60], int -1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::EngineLoop::Reset();
        // The second case switches vibration off in the saved preferences, which would silence the
        // later cases if it were not deleted.
        Engine::PlayerPrefs::DeleteAll();
        auto manager = Manager(c.setting);
        // Runs after the manager has started, so the switch must take effect when playing, not
        // only at start.
        c.before();
        manager->PlayVibration(c.type);
        EXPECT_EQ(Engine::JavaStandIn::CallTexts(), c.calls);
    }
}

TEST_F(VibrationTest, PreferenceReadsOnUntilSwitchedOff)
{
    EXPECT_TRUE(VibrationManager::IsVibrationEnabled());
    VibrationManager::SetIsVibrationEnabled(false);
    // The stored value is inverted: 1 means off, while 0 or no entry means on. 7 also reads as on,
    // so the value is not treated as a plain true or false.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Vibration"), 1);
    EXPECT_FALSE(VibrationManager::IsVibrationEnabled());
    VibrationManager::SetIsVibrationEnabled(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Vibration"), 0);
    Engine::PlayerPrefs::SetInt("Vibration", 7);
    EXPECT_TRUE(VibrationManager::IsVibrationEnabled());
}

TEST_F(VibrationTest, ManagerKeepsTheScreenOnAndIsFoundOrLoggedMissing)
{
    Engine::LogCapture log;
    EXPECT_FALSE(VibrationManager::Instance());
    EXPECT_TRUE(log.Contains("Can not find VibrationManager instance"));
    auto manager = Manager(std::make_shared<VibrationSetting>());
    EXPECT_EQ(VibrationManager::Instance(), manager);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    auto master = Manager(std::make_shared<VibrationSetting>());
    // This switch belongs to one manager and blocks playing even though the saved preference is on
    // and Standard is requested.
    master->enabledVibration = false;
    master->PlayVibration(VibrationType::Standard);
    EXPECT_TRUE(Engine::JavaStandIn::CallsTo("StartShock").empty());
}

TEST_F(VibrationTest, AButtonVibratesOnItsClickOnlyWhileInteractable)
{
    Manager(std::make_shared<VibrationSetting>());
    auto go = Engine::GameObject::Create("PlayButton");
    auto button = go->AddComponent<Engine::Button>();
    auto vibration = go->AddComponent<VibrationButton>();
    vibration->DoInitRelateButton();
    Frames(1);
    button->Click();
    EXPECT_EQ(Texts("StartShock").size(), 1u);
    button->SetInteractable(false);
    button->Click();
    // A direct call is blocked as well while the button is not interactable, so the total stays at
    // the one shock from the first click.
    vibration->PlayVibration();
    EXPECT_EQ(Texts("StartShock").size(), 1u);
}

TEST_F(VibrationTest, MalformedAssetFallsBackToTheDefaults)
{
    TestSupport::TempDir content;
    std::filesystem::create_directories(content.Path() / "Resources");
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before Load reads it. The preset has a number as its type and no other fields.
    std::ofstream(content.Path() / "Resources" / "VibrationSetting.json")
        << R"({"vibrationSettingsList": [{"type": 3}]})";
    Engine::Resources::SetContentFolder(content.Str());
    Engine::Resources::Reset();
    Engine::LogCapture log;
    const auto setting = VibrationSetting::Load();
    EXPECT_TRUE(log.Contains("VibrationSetting has a malformed preset"));
    // The malformed preset is not kept beside the defaults: the list holds just the 8 built-in
    // ones, with Selection at its usual 20 ms.
    EXPECT_EQ(setting->vibrationSettingsList.size(), 8u);
    EXPECT_EQ(setting->GetAndroidVibrationPreset(VibrationType::Selection)->milliseconds, 20);
}
