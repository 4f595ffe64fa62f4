#include "PlatformTestFixture.h"

#include <functional>
#include <memory>

#include "core/tasks/TimeService.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "gamedata/tables/GameDataSet.h"
#include "gamedata/text/Localization.h"
#include "platform/ads/AdvertisementHelper.h"
#include "platform/ads/AdvertisementManager.h"
#include "platform/ads/DummyProvider.h"

using Corvane::Zandrel::AdCategory;
using Strings = std::vector<std::string>;
using Engine::JavaCall;
using Engine::JavaStandIn;
using Engine::JavaValue;
using Banner = AdvertisementHelper::OpenBannerType;

namespace {

const std::string Plugin = ParduneMobileAndroid::PluginClassName;
const char* Sdk = ParduneMobileAndroid::ManagerObjectName;

// Reports not ready but returns true from Show without ever raising closeEvent. A NotReady result
// therefore can't have come from this provider's own event.
struct NotReadyProvider final : IAdProvider {
    bool IsReady() const override { return false; }
    Engine::Event<AdsResult>& CloseEvent() override { return closeEvent; }
    void Setup() override {}
    bool Show(const std::string&, AdsType) override { return true; }
    void ShowImmediately(const std::string&, AdsType) override {}
    void CloseImmediately(const std::string&) override {}
    bool IsRewardVideoAvailable(const std::string&) override { return false; }
    Engine::Event<AdsResult> closeEvent;
};

// The SDK answers "showRewardedVideoAd" with these messages (frames after the call).
void VideoAnswers(std::vector<std::pair<const char*, int32_t>> messages)
{
    // The lambda keeps its own copy of the messages because it runs later, when the SDK method is
    // called. With {"onRewardedVideoClosed", 1} and {"onRewardedVideoCompleted", 6}, one call
    // queues both messages and the reward lands five frames after the close. An empty list gives
    // an SDK that accepts the show and never answers.
    JavaStandIn::SetAnswer(Plugin, "showRewardedVideoAd", [messages](const JavaCall&) {
        for (const auto& [method, frames] : messages) JavaStandIn::SendMessage(Sdk, method, "", frames);
        return JavaValue();
    });
}

} // namespace

class AdvertisementTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        Fresh();
    }
    // The audio and toast hooks capture this fixture, so they must be cleared before it is
    // destroyed; otherwise a later event would write into a dead list.
    void TearDown() override
    {
        AdvertisementManager::SetInstance(nullptr);
        AdvertisementManager::SetAudioHooks(nullptr, nullptr);
        AdvertisementHelper::SetToastHook(nullptr);
        AdvertisementHelper::Reset();
        PlatformFixture::TearDown();
    }
    void Fresh()
    {
        Engine::EngineLoop::Reset();
        Corvane::Zandrel::GameDataSet::Instance().Init();
        // ASSERT_TRUE only leaves Fresh, not the SetUp that called it. GoogleTest still skips the
        // test body after a fatal failure in SetUp, so no case runs on missing tables.
        ASSERT_TRUE(Corvane::Zandrel::GameDataSet::Instance().Initialized());
        Engine::GameObject::Create("TimeService")->AddComponent<Corvane::Zandrel::TimeService>();
        AdvertisementManager::SetInstance(nullptr);
        AdvertisementHelper::Reset();
        events.clear();
        AdvertisementManager::SetAudioHooks([this] { events.push_back("mute"); },
                                            [this] { events.push_back("resume"); });
        AdvertisementHelper::SetToastHook([this](const std::string& t) { events.push_back("toast " + t); });
    }

public:
    // Steps frames of 0.1 s until `seconds` of real time have passed.
    static void Run(float seconds)
    {
        // The small margin absorbs float rounding in the running sum. Run(0.5f) steps at t = 0,
        // 0.1, 0.2, 0.3 and 0.4, then stops near 0.5, which makes five frames; without the margin,
        // a sum just under the limit would add one more.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Engine::Step(0.1f);
    }
    // The banner calls to the SDK since the last clear, in order.
    static Strings BannerCalls()
    {
        Strings out;
        // Only the two banner members are picked out, so calls such as hasRewardedVideo don't
        // disturb the expected lists.
        for (const auto& call : JavaStandIn::Calls()) {
            if (call.member == "loadAndShowBannerAd") out.push_back("show");
            if (call.member == "hideBannerAd") out.push_back("hide");
        }
        return out;
    }
    AdvertisementManager::Callback Record(const std::string& name)
    {
        // The name is copied into the callback, which may run many frames after Record returns.
        // Record("A") with a finished video appends "A Finished".
        return [this, name](AdsResult r) { events.push_back(name + " " + std::string(Engine::EnumName(r))); };
    }

    // Shared by callbacks, audio hooks and toast hook, so the position of an entry shows what
    // happened first.
    Strings events;
};

// Every show gets exactly one result: each case starts fresh with the shop's banner open, and
// names the events and the banner calls it ends with.
class AdvertisementShow : public AdvertisementTest {
protected:
    void SetUp() override
    {
        AdvertisementTest::SetUp();
        Fresh();
        // The calls are cleared after the banner opens, so its own "show" isn't counted. In these
        // cases {"hide", "show"} means the video took the banner down and put it back, and an
        // empty list means it was never touched.
        AdvertisementHelper::OpenBannerWithState(Banner::Shop);
        JavaStandIn::ClearCalls();
    }
    void Video(const char* name)
    {
        AdvertisementManager::Instance().Show("ad_freediamond", AdsType::RewardedVideo, Record(name));
    }
    void ExpectResults(const Strings& expectedEvents, const Strings& expectedBanner)
    {
        // Whole lists are compared, so a second result for the same show fails the case just as a
        // missing one does.
        EXPECT_EQ(events, expectedEvents);
        EXPECT_EQ(BannerCalls(), expectedBanner);
    }
};

// Network off
TEST_F(AdvertisementShow, NetworkOff)
{
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Video("A");
    // The refusal is followed by two seconds of frames to catch a late second result. Neither
    // "mute" nor "resume" is expected here.
    Run(2);

    ExpectResults({"A NetworkNotReachable"}, {});
}

// Provider not ready
TEST_F(AdvertisementShow, ProviderNotReady)
{
    // Replaces the manager with one that has a single provider, so there is no other to fall back
    // on.
    AdvertisementManager::SetInstance(std::make_unique<AdvertisementManager>(
        std::vector<std::shared_ptr<IAdProvider>>{std::make_shared<NotReadyProvider>()}));
    Video("A");

    ExpectResults({"A NotReady"}, {});
}

// Empty scene id
TEST_F(AdvertisementShow, EmptySceneId)
{
    AdvertisementManager::Instance().Show("", AdsType::RewardedVideo, Record("A"));

    // The result is there without stepping a frame. "resume" is expected although nothing was
    // muted, unlike the refusals for network and provider.
    ExpectResults({"A NotReady", "resume"}, {});
}

// No loaded video
TEST_F(AdvertisementShow, NoLoadedVideo)
{
    JavaStandIn::SetReturn(Plugin, "hasRewardedVideo", false);
    Video("A");

    ExpectResults({"A NotReady", "resume"}, {});
}

// Reward and close in one frame
TEST_F(AdvertisementShow, RewardAndCloseInOneFrame)
{
    Video("A");
    Run(2);

    ExpectResults({"mute", "A Finished", "resume"}, {"hide", "show"});
}

// Close, then reward a frame later
TEST_F(AdvertisementShow, CloseThenRewardAFrameLater)
{
    // The close arrives first, at frame 1, and the reward at frame 2. Reporting Skipped as soon as
    // the close arrives would lose the reward.
    VideoAnswers({{"onRewardedVideoClosed", 1}, {"onRewardedVideoCompleted", 2}});
    Video("A");
    Run(2);

    ExpectResults({"mute", "A Finished", "resume"}, {"hide", "show"});
}

// Reward, then close a frame later
TEST_F(AdvertisementShow, RewardThenCloseAFrameLater)
{
    VideoAnswers({{"onRewardedVideoCompleted", 1}, {"onRewardedVideoClosed", 2}});
    Video("A");
    Run(2);

    ExpectResults({"mute", "A Finished", "resume"}, {"hide", "show"});
}

// Reward five frames after the close, within the grace
TEST_F(AdvertisementShow, RewardFiveFramesAfterTheCloseWithinTheGrace)
{
    // At 0.1 s a frame, the reward comes about 0.5 s after the close and must still count.
    VideoAnswers({{"onRewardedVideoClosed", 1}, {"onRewardedVideoCompleted", 6}});
    Video("A");
    Run(3);

    ExpectResults({"mute", "A Finished", "resume"}, {"hide", "show"});
}

// Closed without reward
TEST_F(AdvertisementShow, ClosedWithoutReward)
{
    VideoAnswers({{"onRewardedVideoClosed", 1}});
    Video("A");
    Run(0.5f);
    // This marker splits the timeline: Skipped must not be reported in the first half second, but
    // must arrive within the second that follows. Shortening the wait would break the late reward
    // case above.
    events.push_back("half a second");
    Run(1);

    ExpectResults({"mute", "half a second", "A Skipped", "resume"}, {"hide", "show"});
}

// Failed, through the helper with its toast
TEST_F(AdvertisementShow, FailedThroughTheHelperWithItsToast)
{
    VideoAnswers({{"EmitRewardedVideoFailedToPlayEvent", 1}});
    // True only says that the show started; the failure comes a frame later through the callback.
    // The caller hears "A Failed" before the toast appears, and the sound resumes last.
    EXPECT_TRUE(AdvertisementHelper::ShowVideoAD(AdCategory::FreeDiamond, Record("A")));
    Run(1);

    ExpectResults({"mute", "A Failed", "toast " + Localization::Instance().Get(406).value_or("?"), "resume"},
                  {"hide", "show"});
}

// Interstitial
TEST_F(AdvertisementShow, Interstitial)
{
    AdvertisementManager::Instance().Show("ad_gamesplash", AdsType::InterstitialAds, Record("A"));
    Run(1);

    // An interstitial neither mutes the sound nor moves the banner, yet it still ends with
    // "resume".
    ExpectResults({"A Finished", "resume"}, {});
}

// A second Show while one is pending
TEST_F(AdvertisementShow, ASecondShowWhileOneIsPending)
{
    VideoAnswers({});
    Video("A");
    Run(2);
    // Passing nullptr drops the silent answer, so B gets the default reply while A never had one.
    // A must be settled as Failed, with its sound and banner restored, before B mutes and hides
    // again.
    JavaStandIn::SetAnswer(Plugin, "showRewardedVideoAd", nullptr);
    Video("B");
    Run(2);

    ExpectResults({"mute", "A Failed", "resume", "mute", "B Finished", "resume"}, {"hide", "show", "hide", "show"});
}

// A show without a callback has nowhere to report, so it is logged and stopped before the SDK is
// called.
TEST_F(AdvertisementTest, ShowWithoutACallbackIsRefused)
{
    Engine::LogCapture log;
    AdvertisementManager::Instance().Show("ad_freediamond", AdsType::RewardedVideo, nullptr);
    EXPECT_TRUE(log.Contains("callback is null"));
    EXPECT_TRUE(Texts("showRewardedVideoAd").empty());
}

TEST_F(AdvertisementTest, BannerStaysWhileAnyScreenWantsIt)
{
    AdvertisementHelper::OpenBannerWithState(Banner::Shop);
    AdvertisementHelper::OpenBannerWithState(Banner::DailySignIn);
    // This call adds no screen of its own: closing DailySignIn and Shop below is enough to bring
    // the banner down.
    AdvertisementHelper::OpenBanner();
    EXPECT_EQ(BannerCalls(), Strings{"show"}) << "asked of the SDK once";
    EXPECT_EQ(Texts("loadAndShowBannerAd"),
              Strings{"CallStatic com.nimbrel.advert.NimbrelAdManager.loadAndShowBannerAd(int 5, int 50)"});
    AdvertisementHelper::CloseBannerWithState(Banner::DailySignIn);
    EXPECT_TRUE(AdvertisementHelper::BannerOpen());
    AdvertisementHelper::CloseBannerWithState(Banner::Shop);
    EXPECT_FALSE(AdvertisementHelper::BannerOpen());
    EXPECT_EQ(BannerCalls(), (Strings{"show", "hide"}));

    // With no screen bit set, a video's close leaves the banner down.
    JavaStandIn::ClearCalls();
    Strings results;
    AdvertisementManager::Instance().Show("ad_freediamond", AdsType::RewardedVideo,
                                          [&](AdsResult r) { results.push_back(std::string(Engine::EnumName(r))); });
    Run(1);
    EXPECT_EQ(results, Strings{"Finished"});
    // Empty means no "hide" either: with the banner already down, the video has nothing to take
    // away or restore.
    EXPECT_TRUE(BannerCalls().empty());
    EXPECT_FALSE(AdvertisementHelper::InVedioAd());

    AdvertisementHelper::OpenBanner();
    // Clearing the state hides the banner even though it was opened without naming a screen.
    AdvertisementHelper::ClearBannerState();
    AdvertisementHelper::OpenBanner();
    EXPECT_EQ(BannerCalls(), (Strings{"show", "hide", "show"})) << "after a close the banner is asked for again";
}

TEST_F(AdvertisementTest, HelperChecksTheCategoryBeforeShowing)
{
    Strings results;
    const auto record = [&](AdsResult r) { results.push_back(std::string(Engine::EnumName(r))); };
    EXPECT_FALSE(AdvertisementHelper::CheckVideoADAvailable(AdCategory::None)) << "no row";
    EXPECT_FALSE(AdvertisementHelper::ShowVideoAD(AdCategory::None, record));
    JavaStandIn::SetReturn(Plugin, "hasRewardedVideo", false);
    EXPECT_FALSE(AdvertisementHelper::ShowVideoAD(AdCategory::FreeDiamond, record));
    // One NotReady comes from the category without a row and one from the missing video.
    // ShowVideoAD thus reports through the callback even when it returns false, while
    // CheckVideoADAvailable adds no result.
    EXPECT_EQ(results, (Strings{"NotReady", "NotReady"}));
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // The video is made available again so that the network is the only reason left for the check
    // to fail.
    JavaStandIn::SetReturn(Plugin, "hasRewardedVideo", true);
    EXPECT_FALSE(AdvertisementHelper::CheckVideoADAvailable(AdCategory::FreeDiamond));
}

// Needs no fixture, since the dummy provider delivers its result inside Show without a frame being
// stepped.
TEST(DummyAdProviderTest, FinishesAtOnce)
{
    AdvertisementManager manager({std::make_shared<DummyProvider>()});
    Strings results;
    manager.Show("any", AdsType::RewardedVideo,
                 [&](AdsResult r) { results.push_back(std::string(Engine::EnumName(r))); });
    EXPECT_EQ(results, Strings{"Finished"});
    EXPECT_EQ(manager.CurrentProviderType(), AdvertisementManager::AdProviderType::YoMob);
}
