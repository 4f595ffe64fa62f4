#include "PlatformTestFixture.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/IPlatformServiceProvider.h"
#include "platform/provider/DummyServiceProvider.h"
#include "platform/provider/NimraServiceProvider.h"
#include "platform/provider/ServiceProviderManager.h"
#include "platform/sdk/ParduneMobileManger.h"

using namespace Corvane::Platform;
using Android::AdsResultType;
using Android::NimraServiceProvider;
using Strings = std::vector<std::string>;

class ServiceProviderTest : public PlatformFixture {
protected:
    // The installed service provider is static and the base fixture does not reset it, so it is
    // removed here first. Left in place, it would be seen by the next test.
    void TearDown() override
    {
        Corvane::Zandrel::IPlatformServiceProvider::Install(nullptr);
        PlatformFixture::TearDown();
    }
};

TEST_F(ServiceProviderTest, ManagerStartsTheSdkOnceAndInstallsTheServerSetup)
{
    auto manager = Engine::GameObject::Create("Platform")->AddComponent<ServiceProviderManager>();
    // A second manager must not start the SDK again, so the Java init call is counted after both
    // exist.
    Engine::GameObject::Create("Platform2")->AddComponent<ServiceProviderManager>();
    EXPECT_EQ(Texts("initEngineAdSdk").size(), 1u);
    ASSERT_TRUE(manager->CurrentSP());
    EXPECT_FALSE(manager->CurrentSP()->IsReady());

    int initialised = 0;
    auto sub = manager->StoreInitCompleted.Subscribe([&] { ++initialised; });
    // Creating the manager has already installed the server's provider. Calling Init through that
    // interface makes the manager's own provider ready, which shows that the two are connected.
    ASSERT_TRUE(Corvane::Zandrel::IPlatformServiceProvider::Current());
    Corvane::Zandrel::IPlatformServiceProvider::Current()->Init();
    EXPECT_TRUE(manager->CurrentSP()->IsReady());
    EXPECT_EQ(initialised, 0) << "the device provider never calls its listener";

    manager->ExitGame();
    EXPECT_TRUE(Engine::Application::quitRequested());
}

TEST_F(ServiceProviderTest, WithoutAManagerTheInstanceIsEmptyAndLogged)
{
    Engine::LogCapture log;
    EXPECT_FALSE(ServiceProviderManager::Instance());
    EXPECT_TRUE(log.Contains("Can not find PlatformManager instance"));
    ServiceProviderManager::InstallServerHooks();
    // Clearing the log matters because the same message was already written by Instance above.
    // What is found afterwards can only come from Init, which looks for the manager when called
    // and copes with finding none.
    log.Clear();
    Corvane::Zandrel::IPlatformServiceProvider::Current()->Init();
    EXPECT_TRUE(log.Contains("Can not find PlatformManager instance"));
}

TEST_F(ServiceProviderTest, RewardedVideoCallbacksRaiseOneFlagEach)
{
    auto provider = NimraServiceProvider::Instance();
    std::vector<AdsResultType> flags;
    auto sub = provider->AdsOpenResultEvent.Subscribe([&](AdsResultType f) { flags.push_back(f); });
    // An expired video and a failed load raise events on the SDK manager but no flag here. Only
    // closing, completing and failing to play give a result, one flag each.
    const std::vector<std::pair<const char*, std::vector<AdsResultType>>> cases = {
        {"onRewardedVideoClosed", {AdsResultType::CloseAds}},
        {"onRewardedVideoCompleted", {AdsResultType::VerifyReward}},
        {"EmitRewardedVideoFailedToPlayEvent", {AdsResultType::Failed}},
        {"EmitRewardedVideoExpiredEvent", {}},
        {"onRewardedVideoLoadFailure", {}},
    };
    for (const auto& [message, expected] : cases) {
        SCOPED_TRACE(message);
        flags.clear();
        Engine::JavaStandIn::SendMessage(ParduneMobileAndroid::ManagerObjectName, message, "");
        Frames(1);
        EXPECT_EQ(flags, expected);
    }
    // The values are bits that can be combined: 9 is 8 + 1, so the two together set exactly those
    // bits.
    EXPECT_EQ(static_cast<uint32_t>(AdsResultType::Ask | AdsResultType::Failed), 9u);
}

TEST_F(ServiceProviderTest, BannerIsShownOnceAndHiddenOnlyWhenShowing)
{
    auto provider = NimraServiceProvider::Instance();
    // Closing before anything is open must not reach Java.
    provider->CloseAds("Shop");
    EXPECT_TRUE(Texts("hideBannerAd").empty());
    provider->OpenAds("Shop");
    // The place name does not give a second banner: with one already showing for "Shop", opening
    // for "DailySignIn" makes no further load call.
    provider->OpenAds("DailySignIn");
    EXPECT_EQ(Texts("loadAndShowBannerAd").size(), 1u);
    EXPECT_TRUE(provider->CheckIsAdOpen(AdsType::BannerAds));
    EXPECT_FALSE(provider->CheckIsAdOpen(AdsType::RewardedVideo));
    provider->CloseAds("Shop");
    // The second close finds no banner showing, so the total of hide calls stays at 1.
    provider->CloseAds("Shop");
    EXPECT_EQ(Texts("hideBannerAd").size(), 1u);
    EXPECT_FALSE(provider->CheckIsAdOpen(AdsType::BannerAds));

    Engine::JavaStandIn::SetReturn(ParduneMobileAndroid::PluginClassName, "hasRewardedVideo", false);
    EXPECT_FALSE(provider->CheckAdIsReady("Revive"));
    provider->OpenRewardVideoAd("video-1");
    provider->OpenInterstitialAds("Level");
    EXPECT_EQ(Texts("showRewardedVideoAd"),
              Strings{"CallStatic com.nimbrel.advert.NimbrelAdManager.showRewardedVideoAd()"});
    EXPECT_EQ(Texts("showInterstitialAd").size(), 1u);
}

TEST_F(ServiceProviderTest, DummyProviderIsReadyAndNeedsNoDevice)
{
    // The capture has to start before the first Instance call, because that call creates the
    // provider and writes the line.
    Engine::LogCapture log;
    auto dummy = DummyServiceProvider::Instance();
    EXPECT_EQ(DummyServiceProvider::Instance(), dummy);
    EXPECT_TRUE(log.Contains("Created DummyServiceProvider"));
    EXPECT_EQ(dummy->gameObject().name(), "DummyServiceProvider");
    EXPECT_TRUE(dummy->IsReady());
    dummy->RateGame();
    // The whole call list is checked, so neither creating the dummy, asking whether it is ready
    // nor RateGame may touch Java.
    EXPECT_TRUE(Engine::JavaStandIn::Calls().empty());
    dummy->SystemExitGame();
    EXPECT_TRUE(Engine::Application::quitRequested());
}
