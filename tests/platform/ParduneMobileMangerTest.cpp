#include "PlatformTestFixture.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/reflection/Value.h"
#include "platform/sdk/ParduneMobileEditor.h"
#include "platform/sdk/ParduneMobileManger.h"

using Strings = std::vector<std::string>;

namespace {

// Every event of the manager, written as "Event(arguments)@frame".
class EventLog {
public:
    // The handlers capture this, so the log must stay at one address while it is subscribed and
    // must not be copied or moved. The manager reference is used only in this constructor and is
    // not kept.
    explicit EventLog(ParduneMobileManger& m)
    {
        One(m.MOnAdClickedEvent, "AdClicked");
        One(m.MOnInterstitialLoadedEvent, "InterstitialLoaded");
        One(m.MOnInterstitialDismissedEvent, "InterstitialDismissed");
        One(m.MOnInterstitialShownEvent, "InterstitialShown");
        One(m.MOnInterstitialClickedEvent, "InterstitialClicked");
        One(m.MOnRewardedVideoLoadedEvent, "RewardedVideoLoaded");
        One(m.MOnRewardedVideoLoadedCacheEvent, "RewardedVideoLoadedCache");
        One(m.MOnRewardedVideoShownEvent, "RewardedVideoShown");
        One(m.MOnRewardedVideoClickedEvent, "RewardedVideoClicked");
        One(m.MOnRewardedVideoExpiredEvent, "RewardedVideoExpired");
        One(m.MOnRewardedVideoClosedEvent, "RewardedVideoClosed");
        One(m.MloginDidCompleteEvent, "loginDidComplete");
        One(m.MloginUseFacebookEvent, "loginUseFacebook");
        One(m.MOnConversionDataEvent, "ConversionData");
        One(m.MOnImpressionDataEvent, "ImpressionData");
        Two(m.MOnAdFailedEvent, "AdFailed");
        Two(m.MOnInterstitialFailedEvent, "InterstitialFailed");
        Two(m.MOnRewardedVideoFailedEvent, "RewardedVideoFailed");
        Two(m.MOnRewardedVideoFailedToPlayEvent, "RewardedVideoFailedToPlay");
        // Engine::Value formats the number in short form, so 0 gives "AdLoaded(b, 0)", where
        // std::to_string would give 0.000000.
        subs += m.MOnAdLoadedEvent.Subscribe([this](const std::string& s, double d) {
            Add("AdLoaded(" + s + ", " + Engine::Value(d).ToString() + ")");
        });
        subs += m.MOnRewardedVideoReceivedRewardEvent.Subscribe(
            [this](const std::string& s, const std::string& t, double d) {
                Add("RewardedVideoReceivedReward(" + s + ", " + t + ", " + Engine::Value(d).ToString() + ")");
            });
        // The argument is empty when the message text is not a JSON object: "[true]" gives
        // "hasRewardedVideo(null)", while {"ready":true} gives "hasRewardedVideo(ready=True;)".
        // With no map the loop runs over an empty one, so only "null" is written.
        subs += m.MhasRewardedVideoEvent.Subscribe([this](const std::optional<ParduneJsonMap>& map) {
            std::string text = "hasRewardedVideo(";
            if (!map) text += "null";
            for (const auto& [k, v] : map.value_or(ParduneJsonMap{})) text += k + "=" + v.ToString() + ";";
            Add(text + ")");
        });
    }
    Strings lines;

private:
    // The frame number is read when the handler runs, not when the message was sent, which is what
    // lets the tests check the delay.
    void Add(std::string line) { lines.push_back(line + "@" + std::to_string(Engine::Time::frameCount())); }
    // The name is captured by value because the handler outlives this call. Two does the same for
    // events with two arguments.
    void One(Engine::Event<std::string>& e, std::string name)
    {
        subs += e.Subscribe([this, name](const std::string& s) { Add(name + "(" + s + ")"); });
    }
    void Two(Engine::Event<std::string, std::string>& e, std::string name)
    {
        subs += e.Subscribe(
            [this, name](const std::string& s, const std::string& t) { Add(name + "(" + s + ", " + t + ")"); });
    }
    // Holds the subscriptions for as long as the log exists.
    Engine::SubscriptionSet subs;
};

// Instance is asked for only after InitManager, so the tests start with a manager that can receive
// messages by its object name.
Engine::Ref<ParduneMobileManger> Manager()
{
    ParduneMobileBase::InitManager();
    return ParduneMobileManger::Instance();
}

} // namespace

class ParduneMobileMangerTest : public PlatformFixture {};

TEST_F(ParduneMobileMangerTest, EachSdkMessageRaisesItsEventWithItsArguments)
{
    struct Case {
        const char* message;
        const char* text;
        const char* event;
        const char* line; // the Pardune log line, "" for none
    };
    // Plain notices such as onBannerLoaded arrive with empty text and the event carries a fixed
    // name instead, while messages such as bannerDidLoadAd pass their own text on. Failure events
    // put the text first and leave the second argument empty, as in "AdFailed(no fill, )". The
    // argument of onRewardedVideoLoadSuccess has no "Android_" prefix although its log line has
    // one.
    const std::vector<Case> cases = {
        {"onBannerLoaded", "", "AdLoaded(Android_onBannerLoaded, 0)", "Android_onBannerLoaded"},
        {"bannerDidLoadAd", "b", "AdLoaded(b, 0)", "bannerDidLoadAd:b"},
        {"onBannerFailed", "no fill", "AdFailed(no fill, )", "Android_onBannerFailed"},
        {"onBannerClicked", "", "AdClicked(Android_onBannerClicked)", "Android_onBannerClicked"},
        {"onInterstitialLoaded", "", "InterstitialLoaded(Android_onInterstitialLoaded)",
         "Android_onInterstitialLoaded"},
        {"onInterstitialFailed", "e", "InterstitialFailed(e, )", "Android_onInterstitialFailed"},
        {"onInterstitialShown", "", "InterstitialShown(Android_onInterstitialShown)", "Android_onInterstitialShown"},
        {"onInterstitialClicked", "", "InterstitialClicked(Android_onInterstitialClicked)",
         "Android_onInterstitialClicked"},
        {"onInterstitialDismissed", "", "InterstitialDismissed(Android_onInterstitialDismissed)",
         "Android_onInterstitialDismissed"},
        {"interstitialDidDisappear", "i", "InterstitialDismissed(i)", "interstitialDidDisappear:i"},
        {"onRewardedVideoLoadSuccess", "", "RewardedVideoLoaded(onRewardedVideoLoadSuccess)",
         "Android_onRewardedVideoLoadSuccess"},
        {"onRewardedVideoLoadFailure", "e", "RewardedVideoFailed(e, )", "Android_onRewardedVideoLoadFailure"},
        {"onRewardedVideoStarted", "", "RewardedVideoShown(Android_onRewardedVideoStarted)",
         "Android_onRewardedVideoStarted"},
        {"onRewardedVideoClicked", "", "RewardedVideoClicked(Android_onRewardedVideoClicked)",
         "Android_onRewardedVideoClicked"},
        {"onRewardedVideoCompleted", "", "RewardedVideoReceivedReward(Android_onRewardedVideoCompleted, , 1)",
         "Android_onRewardedVideoCompleted"},
        {"rewardedVideoAdShouldReward", "r", "RewardedVideoReceivedReward(r, , 1)", "rewardedVideoAdShouldReward:r"},
        {"onRewardedVideoClosed", "", "RewardedVideoClosed(Android_onRewardedVideoClosed)",
         "Android_onRewardedVideoClosed"},
        {"hasRewardedVideo", R"({"ready":true})", "hasRewardedVideo(ready=True;)", ""},
        {"hasRewardedVideo", "[true]", "hasRewardedVideo(null)", ""},
        {"loginDidComplete", "{}", "loginDidComplete({})", ""},
        {"loginUseFacebookDidComplete", "d", "loginUseFacebook(d)", ""},
        {"ConversionData", "c", "ConversionData(c)", ""},
        {"ImpressionData", "i", "ImpressionData(i)", ""},
        {"EmitRewardedVideoExpiredEvent", "x", "RewardedVideoExpired(x)", ""},
        {"EmitRewardedVideoFailedToPlayEvent", "x", "RewardedVideoFailedToPlay(x, )", ""},
        {"EmitRewardedVideoLoadedCacheEvent", "x", "RewardedVideoLoadedCache(x)", ""},
    };
    auto manager = Manager();
    EventLog events(*manager);
    // One manager and one event log serve all cases, so the lines are cleared and a new log
    // capture is opened for each case. Otherwise the output of an earlier message would count
    // towards a later one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        events.lines.clear();
        Engine::LogCapture log;
        Engine::JavaStandIn::SendMessage(ParduneMobileAndroid::ManagerObjectName, c.message, c.text);
        Frames(1);
        // The expected frame is read after the step, so a match means the event was raised within
        // that frame and not already inside SendMessage. Comparing whole lists also fails on a
        // second, unexpected event.
        EXPECT_EQ(events.lines, Strings{c.event + std::string("@") + std::to_string(Engine::Time::frameCount())});
        // An empty expected line becomes an empty list, so those messages must write no Pardune
        // line at all.
        EXPECT_EQ(ParduneLines(log), *c.line ? Strings{std::string("Pardune->") + c.line} : Strings{});
    }
}

// The editor form is called directly, so the fixture's choice of the device form does not matter
// here. Its events carry empty strings where the device form sends names.
TEST_F(ParduneMobileMangerTest, EditorShowsTheVideoThenRewardsAndClosesTwoFramesAfterTheCall)
{
    EventLog events(*Manager());
    ParduneMobileEditor::_ShowRewardedVideoAd();
    ParduneMobileEditor::_ShowInterstitialAd();
    Frames(3);
    // Both ads are shown in frame 1 in the order of the calls, and the reward comes before the
    // close in frame 2. The third frame is stepped to show that nothing follows.
    EXPECT_EQ(events.lines,
              (Strings{"RewardedVideoShown()@1", "InterstitialShown()@1", "RewardedVideoReceivedReward(, , 1)@2",
                       "RewardedVideoClosed()@2", "InterstitialDismissed()@2"}));
}

TEST_F(ParduneMobileMangerTest, DeviceLessSdkPlaysAVideoWithTheEditorTiming)
{
    EventLog events(*Manager());
    EXPECT_TRUE(ParduneMobile::_HasRewardedVideo());
    ParduneMobile::_ShowRewardedVideoAd();
    Frames(3);
    EXPECT_EQ(events.lines, (Strings{"RewardedVideoShown(Android_onRewardedVideoStarted)@1",
                                     "RewardedVideoReceivedReward(Android_onRewardedVideoCompleted, , 1)@2",
                                     "RewardedVideoClosed(Android_onRewardedVideoClosed)@2"}));
}

TEST_F(ParduneMobileMangerTest, OneManagerSurvivesLoadsAndForwardsPauseAndResume)
{
    auto first = Manager();
    // A second manager does not replace the first as the instance, yet it stays active, which is
    // why each pause and resume below is counted twice.
    auto second = Engine::GameObject::Create("Another")->AddComponent<ParduneMobileManger>();
    EXPECT_EQ(ParduneMobileManger::Instance(), first);
    EXPECT_EQ(first->gameObject().scene().name(), "DontDestroyOnLoad");
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    // No frame is stepped before the counts are taken, so the forwarding has to happen inside
    // SetPaused itself.
    EXPECT_EQ(Texts("onMopubPause").size(), 2u) << "both managers forward the pause";
    EXPECT_EQ(Texts("onMopubResume").size(), 2u);
}
