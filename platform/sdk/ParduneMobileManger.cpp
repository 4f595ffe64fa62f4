/*
 * Turns the SDK's messages, which arrive as a method name with or without a text, into events on
 * the manager. The reflection table binds each message name to a small callable that logs and then
 * calls an Emit method, and that method raises the event. Most events can be reached by two
 * callback names, one per platform, and also by the name of the Emit method itself. The live
 * manager sits in one shared slot, filled by Awake or SetInstance and read through Instance.
 */
#include "platform/sdk/ParduneMobileManger.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/reflection/Type.h"
#include "platform/sdk/ParduneMobile.h"

namespace {

// The slot is a function-local static, so it is built on first use and does not depend on the
// order in which other globals are initialised. It is returned by reference because Awake and
// SetInstance assign through it.
Engine::Ref<ParduneMobileManger>& Stored()
{
    static Engine::Ref<ParduneMobileManger> instance;
    return instance;
}

// An SDK callback of the device: logs its trace, then emits with its own text or the trace.
template <void (ParduneMobileManger::*Emit)(const std::string&)> auto Device(const char* trace)
{
    // Only the pointer to the trace is captured, so the text must outlive the table; the string
    // literals passed below do. This form takes no text from the SDK, so listeners receive the
    // trace itself, for example "Android_onBannerLoaded".
    return [trace](ParduneMobileManger& m) {
        ParduneMobileBase::ParduneLog(trace);
        (m.*Emit)(trace);
    };
}
template <void (ParduneMobileManger::*Emit)(const std::string&)> auto DeviceWithText(const char* trace)
{
    // The trace goes to the log only; listeners get the SDK's text, which the failure callbacks
    // use to pass on their message. The text itself is not logged here.
    return [trace](ParduneMobileManger& m, std::string text) {
        ParduneMobileBase::ParduneLog(trace);
        (m.*Emit)(text);
    };
}
// The same callback under its other platform's name: traced with its name and text.
template <void (ParduneMobileManger::*Emit)(const std::string&)> auto Traced(const char* name)
{
    // For the name "bannerDidLoadAd" and the text "x" the log line is "Pardune->bannerDidLoadAd:x"
    // and the event carries "x".
    return [name](ParduneMobileManger& m, std::string text) {
        ParduneMobileBase::ParduneLog(std::string(name) + ":" + text);
        (m.*Emit)(text);
    };
}

} // namespace

// The names in quotes are the contract with the SDK: a message is matched by this string, so
// renaming a C++ method is harmless as long as its string stays the same. The wrapper must also
// fit the message: Device takes no argument, while Traced and DeviceWithText take one text.
ZANDREL_REFLECT(ParduneMobileManger, Engine::MonoBehaviour)
{
    using M = ParduneMobileManger;
    // From here the callbacks mostly come in pairs that raise the same event, so a change to one
    // usually belongs in its partner too.
    method("bannerDidLoadAd", Traced<&M::EmitAdLoadedEvent>("bannerDidLoadAd"));
    method("onBannerLoaded", Device<&M::EmitAdLoadedEvent>("Android_onBannerLoaded"));
    method("bannerDidFailToLoadWithMsg", Traced<&M::EmitAdFailedEvent>("bannerDidFailToLoadWithMsg"));
    method("onBannerFailed", DeviceWithText<&M::EmitAdFailedEvent>("Android_onBannerFailed"));
    method("bannerDidReceiveTapEvent", Traced<&M::EmitAdClickedEvent>("bannerDidReceiveTapEvent"));
    method("onBannerClicked", Device<&M::EmitAdClickedEvent>("Android_onBannerClicked"));
    method("interstitialDidLoadAd", Traced<&M::EmitInterstitialLoadedEvent>("interstitialDidLoadAd"));
    method("onInterstitialLoaded", Device<&M::EmitInterstitialLoadedEvent>("Android_onInterstitialLoaded"));
    method("interstitialDidFailToLoadWithMsg",
           Traced<&M::EmitInterstitialFailedEvent>("interstitialDidFailToLoadWithMsg"));
    method("onInterstitialFailed", DeviceWithText<&M::EmitInterstitialFailedEvent>("Android_onInterstitialFailed"));
    method("interstitialDidAppear", Traced<&M::EmitInterstitialShownEvent>("interstitialDidAppear"));
    method("onInterstitialShown", Device<&M::EmitInterstitialShownEvent>("Android_onInterstitialShown"));
    method("interstitialDidReceiveTapEvent",
           Traced<&M::EmitInterstitialClickedEvent>("interstitialDidReceiveTapEvent"));
    method("onInterstitialClicked", Device<&M::EmitInterstitialClickedEvent>("Android_onInterstitialClicked"));
    method("interstitialDidDisappear", Traced<&M::EmitInterstitialDismissedEvent>("interstitialDidDisappear"));
    method("onInterstitialDismissed", Device<&M::EmitInterstitialDismissedEvent>("Android_onInterstitialDismissed"));
    method("rewardedVideoDidLoadAd", Traced<&M::EmitRewardedVideoLoadedEvent>("rewardedVideoDidLoadAd"));
    // Written out because the logged text has the "Android_" prefix and the emitted one does not,
    // while Device uses a single string for both.
    method("onRewardedVideoLoadSuccess", [](M& m) {
        ParduneMobileBase::ParduneLog("Android_onRewardedVideoLoadSuccess");
        m.EmitRewardedVideoLoadedEvent("onRewardedVideoLoadSuccess");
    });
    method("rewardedVideoDidFailToLoadWithMsg",
           Traced<&M::EmitRewardedVideoFailedEvent>("rewardedVideoDidFailToLoadWithMsg"));
    method("onRewardedVideoLoadFailure",
           DeviceWithText<&M::EmitRewardedVideoFailedEvent>("Android_onRewardedVideoLoadFailure"));
    method("rewardedVideoDidAppear", Traced<&M::EmitRewardedVideoShownEvent>("rewardedVideoDidAppear"));
    method("onRewardedVideoStarted", Device<&M::EmitRewardedVideoShownEvent>("Android_onRewardedVideoStarted"));
    method("rewardedVideoDidReceiveTapEvent",
           Traced<&M::EmitRewardedVideoClickedEvent>("rewardedVideoDidReceiveTapEvent"));
    method("onRewardedVideoClicked", Device<&M::EmitRewardedVideoClickedEvent>("Android_onRewardedVideoClicked"));
    method("rewardedVideoAdShouldReward",
           Traced<&M::EmitRewardedVideoReceivedRewardEvent>("rewardedVideoAdShouldReward"));
    // Completion of the video is what grants the reward on this path; the close that follows has
    // its own message and event.
    method("onRewardedVideoCompleted",
           Device<&M::EmitRewardedVideoReceivedRewardEvent>("Android_onRewardedVideoCompleted"));
    method("rewardedVideoDidDisappear", Traced<&M::EmitRewardedVideoClosedEvent>("rewardedVideoDidDisappear"));
    method("onRewardedVideoClosed", Device<&M::EmitRewardedVideoClosedEvent>("Android_onRewardedVideoClosed"));
    // Bound directly, without a trace: the method parses the JSON text and raises the result as a
    // map.
    method("hasRewardedVideo", &M::hasRewardedVideo);
    // These four pass the received text on unparsed and without a log line, raising the event
    // directly since they have no Emit method.
    method("loginDidComplete", [](M& m, std::string json) { m.MloginDidCompleteEvent.Raise(json); });
    method("loginUseFacebookDidComplete", [](M& m, std::string data) { m.MloginUseFacebookEvent.Raise(data); });
    method("ConversionData", [](M& m, std::string data) { m.MOnConversionDataEvent.Raise(data); });
    method("ImpressionData", [](M& m, std::string data) { m.MOnImpressionDataEvent.Raise(data); });

    // The Emit methods are also callable by name, so a message can raise an event without the
    // logging done by the wrappers above.
    method("EmitAdLoadedEvent", &M::EmitAdLoadedEvent);
    method("EmitAdFailedEvent", &M::EmitAdFailedEvent);
    method("EmitAdClickedEvent", &M::EmitAdClickedEvent);
    method("EmitInterstitialLoadedEvent", &M::EmitInterstitialLoadedEvent);
    method("EmitInterstitialFailedEvent", &M::EmitInterstitialFailedEvent);
    method("EmitInterstitialDismissedEvent", &M::EmitInterstitialDismissedEvent);
    method("EmitInterstitialShownEvent", &M::EmitInterstitialShownEvent);
    method("EmitInterstitialClickedEvent", &M::EmitInterstitialClickedEvent);
    method("EmitRewardedVideoLoadedEvent", &M::EmitRewardedVideoLoadedEvent);
    method("EmitRewardedVideoLoadedCacheEvent", &M::EmitRewardedVideoLoadedCacheEvent);
    method("EmitRewardedVideoShownEvent", &M::EmitRewardedVideoShownEvent);
    method("EmitRewardedVideoFailedEvent", &M::EmitRewardedVideoFailedEvent);
    method("EmitRewardedVideoClickedEvent", &M::EmitRewardedVideoClickedEvent);
    method("EmitRewardedVideoExpiredEvent", &M::EmitRewardedVideoExpiredEvent);
    method("EmitRewardedVideoFailedToPlayEvent", &M::EmitRewardedVideoFailedToPlayEvent);
    method("EmitRewardedVideoReceivedRewardEvent", &M::EmitRewardedVideoReceivedRewardEvent);
    method("EmitRewardedVideoClosedEvent", &M::EmitRewardedVideoClosedEvent);
}

Engine::Ref<ParduneMobileManger> ParduneMobileManger::Instance()
{
    return Stored();
}

// Replaces whatever is stored, unlike Awake, which fills only an empty slot. Passing an empty Ref
// clears it.
void ParduneMobileManger::SetInstance(Engine::Ref<ParduneMobileManger> manager)
{
    Stored() = std::move(manager);
}

void ParduneMobileManger::Awake()
{
    // The first manager to wake keeps the slot; a later one stays alive but does not become the
    // instance.
    if (!Stored()) Stored() = Engine::Ref<ParduneMobileManger>(this);
    // Only an object without a parent is marked to survive scene loads; under a parent, its
    // lifetime is left to that parent.
    if (!transform().parent()) Engine::Object::DontDestroyOnLoad(&gameObject());
}

// Passes the application's pause and resume on to the SDK, so that depends on a manager existing
// in the scene.
void ParduneMobileManger::OnApplicationPause(bool paused)
{
    if (paused)
        ParduneMobile::onPause();
    else
        ParduneMobile::onResume();
}
