/*
 * Drives GraphicQualityManager through its start, its steps down and up and its static accessors,
 * and checks what each leaves in the engine's quality level, the target frame rate and
 * PlayerPrefs. Started() subscribes to the manager before the frame that runs its Start, so the
 * announcements of the start itself land in the fixture's vectors; tests interested in later steps
 * clear those vectors first. The current level, the instance and the prefs are reached through
 * static calls, so they are shared by whatever runs in the process, and the fixture wipes the
 * prefs around each test. Where an object is destroyed, a frame has to pass before the effect is
 * checked.
 */
#include "LevelFixture.h"
#include "databinding/BindingManager.h"
#include "databinding/RelayCommand.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/render/QualitySettings.h"
#include "level/render/GraphicQualityManager.h"
#include "tests/support/TestSupport.h"
#include "gamedata/text/Localization.h"
#include "ui/shell/ToastController.h"

#include <string>
#include <vector>

using Corvane::DataBinding::INotifyPropertyChanged;
using Corvane::DataBinding::PropertyChangedHandler;
using Corvane::DataBinding::PropertyName;

class GraphicQualityTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        Engine::PlayerPrefs::SetStorageFolder("");
        // A level stored by an earlier test would still be found under QualityPrefKey, and a check
        // could then pass on that old value instead of on what the manager wrote.
        Engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override
    {
        Engine::PlayerPrefs::DeleteAll();
        LevelFixture::TearDown();
    }

    // A started manager (its Start runs in the first frame) with the property names it announces.
    Engine::Ref<GraphicQualityManager> Started()
    {
        auto manager = Make<GraphicQualityManager>("GraphicQuality");
        // Both subscriptions are made before the first frame, so the level taken in Start is
        // recorded as well. A null property name is stored as "*".
        manager->AddPropertyChanged(PropertyChangedHandler(
            [this](INotifyPropertyChanged*, PropertyName n) { notified.emplace_back(n ? std::string(*n) : "*"); }));
        changes = manager->QualityChanged.Subscribe([this](QualityLevel q) { raised.push_back(q); });
        Frames(1);
        return manager;
    }

    std::vector<std::string> notified;
    std::vector<QualityLevel> raised;
    // Declared after the vectors, so it is destroyed before raised, which its callback writes to.
    Engine::Subscription changes;
};

TEST_F(GraphicQualityTest, StartsAtNormalOnADeviceAndSwitchesTheEngineLevel)
{
    Engine::PlayerPrefs::SetInt(GraphicQualityManager::QualityPrefKey, 0); // never read back
    // The engine has to begin on a level other than 0, or the later check for 0 would hold without
    // any switch. The frame rate of 120 serves the same purpose for the 60 expected below.
    ASSERT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    Engine::Application::SetTargetFrameRate(120);

    auto manager = Started();
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::Normal);
    EXPECT_EQ(manager->Quality(), QualityLevel::Normal);
    // The 0 stored at the top is replaced by 1, the number of Normal. The fallback -1 is no
    // level's number, so a missing key cannot be mistaken for Low, which is 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GraphicQualityManager::QualityPrefKey, -1), 1);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(Engine::QualitySettings::lastApplyExpensiveChanges());
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    // One entry: the start raises the event once, even though the level it takes is the regular
    // one.
    EXPECT_EQ(raised, std::vector<QualityLevel>{QualityLevel::Normal});
    EXPECT_EQ(manager->qualityDictionary.size(), 3u);
    EXPECT_EQ(GraphicQualityManager::Instance().Get(), manager.Get());
    EXPECT_FALSE(
        Corvane::DataBinding::BindingManager::Instance().GetSource(GraphicQualityManager::BindingName).IsNull());

    // The engine level is switched only when it differs.
    const int32_t sets = Engine::QualitySettings::setCount();
    manager->SetQuality(QualityLevel::Normal, true);
    EXPECT_EQ(Engine::QualitySettings::setCount(), sets);

    // Destroying the object must also take the manager out of the binding sources; the frame after
    // it lets the destruction happen before the lookup.
    Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&manager->gameObject()));
    Frames(1);
    EXPECT_TRUE(
        Corvane::DataBinding::BindingManager::Instance().GetSource(GraphicQualityManager::BindingName).IsNull());
}

TEST_F(GraphicQualityTest, InitialLevelInTheEditorAndOnWeakHardware)
{
    // On a device the default is ignored and the start is Normal. In the editor the default
    // counts, except that debugMode gives Normal and a High default needs a shader level above 20:
    // 20 falls back to Normal, 21 keeps High.
    struct Case {
        bool editor;
        QualityLevel defaultQuality;
        bool debugMode;
        int32_t shaderLevel;
        QualityLevel expected;
    };
    const Case cases[] = {
        {false, QualityLevel::Low, false, 50, QualityLevel::Normal},
        {false, QualityLevel::High, false, 20, QualityLevel::Normal},
        {true, QualityLevel::High, false, 50, QualityLevel::High},
        {true, QualityLevel::High, false, 20, QualityLevel::Normal},
        {true, QualityLevel::High, false, 21, QualityLevel::High},
        {true, QualityLevel::Low, false, 50, QualityLevel::Low},
        {true, QualityLevel::High, true, 50, QualityLevel::Normal},
    };
    for (const auto& c : cases) {
        // Each case starts from a reset engine; otherwise the manager and the counters of the
        // previous case would still be there, and the setCount of 0 below could not be expected.
        Engine::EngineLoop::Reset();
        Engine::Application::SetEditor(c.editor);
        Engine::SystemInfo::SetGraphicsShaderLevel(c.shaderLevel);
        // The fields are set in the callback because Start, in the next frame, reads them to
        // choose the level.
        Make<GraphicQualityManager>("GraphicQuality", [&](GraphicQualityManager& m) {
            m.defaultQuality = c.defaultQuality;
            m.debugMode = c.debugMode;
        });
        Frames(1);
        EXPECT_EQ(GraphicQualityManager::CurrentQuality(), c.expected)
            << "editor " << c.editor << " default " << Engine::EnumToString(c.defaultQuality) << " debug "
            << c.debugMode << " shader " << c.shaderLevel;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GraphicQualityManager::QualityPrefKey, -1),
                  static_cast<int32_t>(c.expected));
        // The editor leaves the engine's quality level and frame rate alone.
        if (c.editor) {
            EXPECT_EQ(Engine::QualitySettings::setCount(), 0);
            // The Low case is the telling one: on a device Low brings the rate down to 30, while
            // here it stays at 60.
            EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
        }
    }
}

TEST_F(GraphicQualityTest, StepsChangeTheFrameRateButNotTheEngineLevel)
{
    auto manager = Started();
    const int32_t sets = Engine::QualitySettings::setCount();
    // Drops what the start announced, so the totals below count steps only.
    notified.clear();
    raised.clear();

    ASSERT_TRUE(manager->LeftCommand());
    EXPECT_TRUE(manager->LeftCommand()->CanExecute());
    manager->LeftCommand()->Execute();
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::Low);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GraphicQualityManager::QualityPrefKey, -1), 0);
    EXPECT_FALSE(manager->CanChangeLeft());
    EXPECT_FALSE(manager->LeftCommand()->CanExecute());
    // One step announces two properties, in this order. The sizes checked further down follow from
    // it: five steps, two of them without effect, make 10 names.
    EXPECT_EQ(notified, (std::vector<std::string>{"Quality", "QualityName"}));

    // At Low a step down changes nothing but still announces.
    manager->ChangeLeftQuality();
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::Low);
    EXPECT_EQ(notified.size(), 4u);

    manager->RightCommand()->Execute();
    // Two steps up from Low, through Normal to High, which leave 8 names in notified.
    manager->RightCommand()->Execute();
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::High);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(manager->RightCommand()->CanExecute());
    EXPECT_TRUE(manager->CanChangeLeft());

    // At High a step up changes nothing but still announces.
    manager->ChangeRightQuality();
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::High);
    EXPECT_EQ(notified.size(), 10u);
    // Three levels for five steps: unlike the property names, QualityChanged is raised only when
    // the level really changes.
    EXPECT_EQ(raised, (std::vector<QualityLevel>{QualityLevel::Low, QualityLevel::Normal, QualityLevel::High}));
    EXPECT_EQ(Engine::QualitySettings::setCount(), sets);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(manager->QualityDesc(), GraphicQualityManager::RestartDesc);
}

TEST_F(GraphicQualityTest, StepUpOnWeakHardwareOnlyShowsTheToast)
{
    // 20 is the highest shader level that still counts as weak, as the table of start levels
    // shows. It is set before the manager starts.
    Engine::SystemInfo::SetGraphicsShaderLevel(20);
    auto toast = Make<ToastController>("Toast");
    auto manager = Started();
    notified.clear();
    raised.clear();

    manager->ChangeRightQuality();
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::Normal);
    // The refusal comes before any announcement, unlike a step up at High, which still announces
    // both names.
    EXPECT_TRUE(notified.empty());
    EXPECT_TRUE(raised.empty());
    ASSERT_EQ(toast->ItemList()->Count(), 1);
    EXPECT_EQ((*toast->ItemList())[0]->ItemText(), GraphicQualityManager::UnsupportedDesc);
    EXPECT_EQ(manager->QualityDesc(), GraphicQualityManager::UnsupportedDesc);

    // Without a toast controller the step does nothing at all.
    Engine::Object::Destroy(Engine::Ref<Engine::GameObject>(&toast->gameObject()));
    // The toast controller has to be gone before the next step, so the destruction gets its frame.
    Frames(1);
    manager->ChangeRightQuality();
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::Normal);
}

TEST_F(GraphicQualityTest, QualityNameIsTheLocalisedTextOfTheLevel)
{
    Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
    Localization::ResetInstance();
    Localization::SetTableSource(Localization::DefaultTableSource());
    auto manager = Make<GraphicQualityManager>("GraphicQuality", [](GraphicQualityManager& m) {
        // The third value is the frame rate and the fourth the text key. Normal gets 45, a rate
        // not used by the standard levels, so the check shows that these configs replaced them.
        // High is left out on purpose for the last part.
        m.configs = {{QualityLevel::Low, 0, 30, "Setting_Music"}, {QualityLevel::Normal, 0, 45, "NoSuchKey"}};
    });
    Frames(1);
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::Normal);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 45);
    // A key without a text gives an empty name, not the key itself.
    EXPECT_EQ(manager->QualityName(), "");
    manager->ChangeLeftQuality();
    // The fallback "?" makes the check fail if the key were missing from the table, since the name
    // would then be empty.
    EXPECT_EQ(manager->QualityName(), Localization::Instance().Get("Setting_Music").value_or("?"));
    EXPECT_FALSE(manager->QualityName().empty());

    // A level without a config is still taken, but changes no engine setting.
    const auto logged = logs.size();
    // The first step goes from Low back to Normal and sets 45 again; the second reaches High,
    // which has no config, so 45 stays and one warning is logged.
    manager->ChangeRightQuality();
    manager->ChangeRightQuality();
    EXPECT_EQ(GraphicQualityManager::CurrentQuality(), QualityLevel::High);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 45);
    EXPECT_EQ(CountLogs("No quality config for High", Engine::LogType::Warning), 1u);
    EXPECT_GT(logs.size(), logged);
    // Localization is a singleton; without this the table loaded here would stay for the tests
    // that follow.
    Localization::ResetInstance();
}

TEST_F(GraphicQualityTest, InstanceSearchesOnceUntilAManagerIsDisabled)
{
    EXPECT_FALSE(GraphicQualityManager::Instance());
    // The second call finds nothing either but logs nothing, because a failed search is
    // remembered.
    EXPECT_FALSE(GraphicQualityManager::Instance());
    EXPECT_EQ(CountLogs("Can not find GraphicQualityManager instance", Engine::LogType::Log), 1u);

    // Created while unregistered: found through its own registration.
    auto manager = Started();
    // The failed search is still remembered here, so a new search cannot be what finds the
    // manager.
    EXPECT_EQ(GraphicQualityManager::Instance().Get(), manager.Get());

    // Disabling clears the registration and the search flag: the next call searches again.
    manager->gameObject().SetActive(false);
    EXPECT_FALSE(GraphicQualityManager::Instance());
    EXPECT_EQ(CountLogs("Can not find GraphicQualityManager instance", Engine::LogType::Log), 2u);
}

TEST_F(GraphicQualityTest, QualityDependentComponentsReadTheCurrentLevel)
{
    struct Setting : IGraphicsSetting {
        std::vector<QualityLevel> got;
        void SetSetting(QualityLevel setting) override { got.push_back(setting); }
    } setting;
    auto manager = Started();
    manager->ChangeLeftQuality();
    GraphicQualityManager::SetQuality(&setting);
    // A null setting is skipped, so one entry remains.
    GraphicQualityManager::SetQuality(nullptr);
    EXPECT_EQ(setting.got, std::vector<QualityLevel>{QualityLevel::Low});
}
