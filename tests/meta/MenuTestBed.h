#pragma once
// The menu test bed: a fresh save in a folder of the test's own, a seeded game server in place of the
// process's one, the real "Start" scene and then the real "MainMenu". Presses go by path through the
// event system (a failed press prints what the screen shows); real and scaled time step apart; the
// clock is set; the mirrors are filled by the server's real pushes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/mirrors/BagManager.h"
#include "client/mirrors/GameStateManager.h"
#include "client/mirrors/PlayerCharacter.h"
#include "client/startup/GlobalManager.h"
#include "client/startup/StartupScenes.h"
#include "core/net/NetworkCore.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UITreeDump.h"
#include "gamedata/model/Player.h"
#include "gamedata/model/PlayerMessage.h"
#include "gamedata/model/State.h"
#include "meta/menu/InstanceManager.h"
#include "meta/menu/MainMenuViewModel.h"
#include "meta/menu/MetaScenes.h"
#include "meta/tutorial/ITutorialManager.h"
#include "platform/ads/AdvertisementManager.h"
#include "platform/ads/IAdProvider.h"
#include "server/clientservice/ClientService.h"
#include "server/host/LocalServer.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "server/save/GameSaveDocuments.h"
#include "tests/support/TestSupport.h"
#include "ui/audio/GameAudioContent.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenManagerEx.h"
#include "ui/shell/ToastController.h"

// Rewarded videos answered from a script: each Show takes the next answer (Finished when the script
// has run out) and reports it at once, or never while `silent` is set; the videos are available
// while `available` is set.
class ScriptedAdProvider final : public IAdProvider {
public:
    std::vector<AdsResult> answers;
    bool available = true;
    bool silent = false;
    std::vector<std::string> shown; // the ad scene ids, in order

    bool IsReady() const override { return true; }
    Engine::Event<AdsResult>& CloseEvent() override { return closed; }
    void Setup() override {}
    bool Show(const std::string& adGroupID, AdsType) override
    {
        shown.push_back(adGroupID);
        if (silent) return true;
        AdsResult answer = AdsResult::Finished;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        closed.Raise(answer);
        return true;
    }
    void ShowImmediately(const std::string&, AdsType) override {}
    void CloseImmediately(const std::string&) override {}
    bool IsRewardVideoAvailable(const std::string&) override { return available; }

private:
    Engine::Event<AdsResult> closed;
};

class MenuTestBed : public ::testing::Test {
protected:
    using Server = Corvane::Zandrel::LocalServerService;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        ClearMirrors();
        Corvane::Zandrel::ITutorialManager::Install(nullptr);
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        GameAudioContent::RegisterClipForm();
        Engine::Application::SetPersistentDataPath(saveDir.Str());
        Engine::DateTime start;
        ASSERT_TRUE(Engine::DateTime::TryParse("2024-03-04T09:00:00Z", start));
        Engine::Clock::Set(start);
        Engine::Clock::SetFollowFrames(true);
        sink = Engine::Debug::AddSink([this](const Engine::LogEntry& e) {
            if (e.type == Engine::LogType::Warning) warnings.push_back(e.message);
        });

        auto settings = Corvane::Zandrel::EncryptionSettings::Load(TestSupport::ContentDir());
        ASSERT_TRUE(settings);
        auto encryption = std::make_shared<Corvane::Zandrel::EncryptionService>(*settings);
        Corvane::Zandrel::LocalServerServiceOptions options;
        options.seed = 11;
        const std::string folder = saveDir.Str();
        options.database = [folder, encryption] {
            Corvane::Zandrel::DatabaseServiceOptions o;
            o.folder = folder;
            o.encryption = encryption;
            o.documents = Corvane::Zandrel::GameSaveDocuments();
            o.newUserData = [] {
                return Engine::Resources::LoadText(Corvane::Zandrel::DatabaseService::NewUserDataTable);
            };
            return std::make_shared<Corvane::Zandrel::DatabaseService>(std::move(o));
        };
        server = std::make_shared<Server>(std::move(options));
        AdvertisementManager::SetInstance(
            std::make_unique<AdvertisementManager>(std::vector<std::shared_ptr<IAdProvider>>{ads}));

        Corvane::Zandrel::RegisterMetaScenes();
        Corvane::Zandrel::RegisterStartupScenes();
        // Menu tests run without the tutorial director unless they ask for it.
        if (!WithTutorial()) Corvane::Zandrel::AddStartSceneBuilder("Tutorial", nullptr);
        loaded = Engine::SceneManager::sceneLoaded().Subscribe(
            [this](Engine::Scene scene, Engine::LoadSceneMode) { scenes.push_back(scene.name()); });
        Engine::SceneManager::LoadScene("Start");
        Step();
        // The start scene names the process's server; the host is made later, from this one.
        Corvane::Zandrel::LocalServer::SetDefaultSessionFactory([this] { return server->Session(); });
        ASSERT_TRUE(StepUntil(
            [this] {
                HoldDailyReward();
                return InMenu();
            },
            600))
            << "the start-up never reached the main menu";
        menuFrame = Engine::Time::frameCount();
    }
    void TearDown() override
    {
        loaded.Reset();
        Engine::Debug::RemoveSink(sink);
        Corvane::Zandrel::ITutorialManager::Install(nullptr);
        Engine::EngineLoop::Reset();
        if (server) server->Shutdown();
        Corvane::Zandrel::LocalServer::SetDefaultSessionFactory(nullptr);
        ClearMirrors();
        Corvane::Zandrel::ClientService::Instance().SetServerService(nullptr);
        Corvane::Zandrel::NetworkCore::Instance().Handlers().ClearHandler();
        Engine::Clock::UseSystemTime();
        Engine::Time::SetTimeScale(1.0f);
        AdvertisementManager::SetInstance(nullptr);
    }
    static void ClearMirrors()
    {
        Corvane::Zandrel::PlayerCharacter::Instance().ClearInstance();
        Corvane::Zandrel::GameStateManager::Instance().ClearInstance();
        Corvane::Zandrel::BagManager::Instance().ClearInstance();
    }

    // Whether the start scene gets the tutorial director (its builder is registered again for each test).
    virtual bool WithTutorial() const { return false; }
    // Whether the first menu may pop the seven-day sign-in box (a new save can sign at once); the
    // other menu tests start without it.
    virtual bool PopsDailyReward() const { return false; }
    void HoldDailyReward() const
    {
        if (PopsDailyReward()) return;
        if (const auto global = Engine::Object::FindObjectOfType<Corvane::Zandrel::GlobalManager>())
            global->isPopDailyReward = true;
    }

    bool InMenu() const { return !scenes.empty() && scenes.back() == "MainMenu"; }

    // One frame of dt (real and, at time scale 1, game time).
    static void Step(float dt = kFrame) { Engine::Step(dt); }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Step();
    }
    static bool StepUntil(const std::function<bool()>& predicate, int maxFrames)
    {
        return Engine::UIDriver::StepUntil(predicate, maxFrames, kFrame);
    }
    // Real time only: the game stands still meanwhile.
    static void StepRealSeconds(float seconds)
    {
        const float scale = Engine::Time::timeScale();
        Engine::Time::SetTimeScale(0.0f);
        for (float t = 0; t < seconds; t += kFrame) Step();
        Engine::Time::SetTimeScale(scale);
    }

    // Taps the widget at the path; a refused tap fails the test and prints the screen.
    void Press(const std::string& path)
    {
        if (!Engine::UIDriver::Tap(path, kFrame))
            ADD_FAILURE() << Engine::UIDriver::lastFailure() << "\n" << Engine::UITreeDump::Capture();
    }
    static std::string TextAt(const std::string& path)
    {
        const auto go = Engine::UIDriver::Find(path);
        const auto text = go ? go->GetComponent<Engine::Text>() : Engine::Ref<Engine::Text>();
        return text ? text->text() : std::string("<no text at " + path + ">");
    }

    // Whether the widget at the path is shown.
    static bool IsShown(const std::string& path)
    {
        const auto go = Engine::UIDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    // The texts of the toasts on screen, oldest first.
    static std::vector<std::string> ToastTexts()
    {
        std::vector<std::string> texts;
        const auto& toasts = ToastController::Instance()->ItemList();
        for (int32_t i = 0; i < toasts->Count(); ++i) texts.push_back((*toasts)[static_cast<size_t>(i)]->ItemText());
        return texts;
    }

    static Engine::Ref<Corvane::Zandrel::MainMenuViewModel> Menu()
    {
        return Corvane::Zandrel::MainMenuViewModel::Instance();
    }
    static Engine::Ref<Corvane::Zandrel::InstanceManager> Registry()
    {
        return Corvane::Zandrel::InstanceManager::Instance();
    }
    static Engine::Ref<ScreenManagerEx> Screens() { return ScreenManagerEx::Instance(); }
    static Engine::Ref<MessageBoxManager> Boxes() { return MessageBoxManager::Instance(); }
    static std::string OpenBox() { return Boxes() ? Boxes()->CurrentOpenMSG() : std::string(); }
    // Lets the queued requests run and their pushes and replies arrive.
    static void Settle() { Frames(3); }

    // The mirrored player (the server's pushes fill it).
    static Corvane::Zandrel::PlayerMessage& PlayerMirror()
    {
        return *Corvane::Zandrel::PlayerCharacter::Instance().PlayerMsg();
    }

    // Sets the clock (the wall clock then follows the stepped real time).
    static void SetClock(const std::string& iso)
    {
        Engine::DateTime at;
        ASSERT_TRUE(Engine::DateTime::TryParse(iso, at)) << iso;
        Engine::Clock::Set(at);
    }
    // The answers the next rewarded videos give.
    void ScriptAds(std::vector<AdsResult> answers, bool available = true)
    {
        ads->answers = std::move(answers);
        ads->available = available;
    }

    TestSupport::TempDir saveDir{"zandrel-menu"};
    std::shared_ptr<ScriptedAdProvider> ads = std::make_shared<ScriptedAdProvider>();
    std::shared_ptr<Server> server;
    std::vector<std::string> scenes;
    std::vector<std::string> warnings;
    int64_t menuFrame = 0;

private:
    Engine::Subscription loaded;
    int sink = 0;
};
