/*
 * Declares the events through which game code hears from the publisher's SDK, and the Emit methods
 * that raise them. An Emit method takes one text and fills any further event arguments with fixed
 * values, because the SDK's messages carry no more than that. Both the reflected callbacks and the
 * device-less bridge go through these methods, so listeners see the same event shapes from either
 * source. Listeners subscribe on the live manager, which Instance returns.
 */
#pragma once
// ParduneMobileManger: the component on the scene object "ParduneMobile" that receives the
// publisher SDK's answers (engine messages by method name, one text each) and raises them as
// events. The SDK's message names and the events they raise are listed in the .cpp table.
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/reflection/Value.h"
#include "platform/sdk/ParduneJson.h"

class ParduneMobileManger : public Engine::Cloneable<ParduneMobileManger, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(ParduneMobileManger)

    static Engine::Ref<ParduneMobileManger> Instance();
    // Stores the manager that Instance returns, for a caller that has created one itself.
    static void SetInstance(Engine::Ref<ParduneMobileManger> manager);

    // The number is 0.0 whenever the event comes from EmitAdLoadedEvent, so it carries no
    // measurement.
    Engine::Event<std::string, double> MOnAdLoadedEvent;
    // The SDK's message is the first text; the second is left empty by the Emit method. The other
    // events with two texts are filled the same way.
    Engine::Event<std::string, std::string> MOnAdFailedEvent;
    Engine::Event<std::string> MOnAdClickedEvent;
    Engine::Event<std::string> MOnInterstitialLoadedEvent;
    Engine::Event<std::string, std::string> MOnInterstitialFailedEvent;
    Engine::Event<std::string> MOnInterstitialDismissedEvent;
    Engine::Event<std::string> MOnInterstitialShownEvent;
    Engine::Event<std::string> MOnInterstitialClickedEvent;
    Engine::Event<std::string> MOnRewardedVideoLoadedEvent;
    // The .cpp table ties no SDK callback to this event, only its Emit method; the expired and
    // failed-to-play events are alike in this.
    Engine::Event<std::string> MOnRewardedVideoLoadedCacheEvent;
    Engine::Event<std::string> MOnRewardedVideoShownEvent;
    Engine::Event<std::string, std::string> MOnRewardedVideoFailedEvent;
    Engine::Event<std::string> MOnRewardedVideoClickedEvent;
    Engine::Event<std::string> MOnRewardedVideoExpiredEvent;
    Engine::Event<std::string, std::string> MOnRewardedVideoFailedToPlayEvent;
    // Raised with the SDK's text, an empty second text and the amount 1.0, so one completed video
    // counts as one reward.
    Engine::Event<std::string, std::string, double> MOnRewardedVideoReceivedRewardEvent;
    Engine::Event<std::string> MOnRewardedVideoClosedEvent;
    // Carries the parsed answer; listeners must test the optional before reading it, since text
    // that is not a JSON object gives an empty one.
    Engine::Event<std::optional<ParduneJsonMap>> MhasRewardedVideoEvent;
    Engine::Event<std::string> MloginDidCompleteEvent;
    Engine::Event<std::string> MloginUseFacebookEvent;
    Engine::Event<std::string> MOnConversionDataEvent;
    Engine::Event<std::string> MOnImpressionDataEvent;

    void EmitAdLoadedEvent(const std::string& s) { MOnAdLoadedEvent.Raise(s, 0.0); }
    void EmitAdFailedEvent(const std::string& s) { MOnAdFailedEvent.Raise(s, ""); }
    void EmitAdClickedEvent(const std::string& s) { MOnAdClickedEvent.Raise(s); }
    void EmitInterstitialLoadedEvent(const std::string& s) { MOnInterstitialLoadedEvent.Raise(s); }
    void EmitInterstitialFailedEvent(const std::string& s) { MOnInterstitialFailedEvent.Raise(s, ""); }
    void EmitInterstitialDismissedEvent(const std::string& s) { MOnInterstitialDismissedEvent.Raise(s); }
    void EmitInterstitialShownEvent(const std::string& s) { MOnInterstitialShownEvent.Raise(s); }
    void EmitInterstitialClickedEvent(const std::string& s) { MOnInterstitialClickedEvent.Raise(s); }
    void EmitRewardedVideoLoadedEvent(const std::string& s) { MOnRewardedVideoLoadedEvent.Raise(s); }
    void EmitRewardedVideoLoadedCacheEvent(const std::string& s) { MOnRewardedVideoLoadedCacheEvent.Raise(s); }
    void EmitRewardedVideoShownEvent(const std::string& s) { MOnRewardedVideoShownEvent.Raise(s); }
    void EmitRewardedVideoFailedEvent(const std::string& s) { MOnRewardedVideoFailedEvent.Raise(s, ""); }
    void EmitRewardedVideoClickedEvent(const std::string& s) { MOnRewardedVideoClickedEvent.Raise(s); }
    void EmitRewardedVideoExpiredEvent(const std::string& s) { MOnRewardedVideoExpiredEvent.Raise(s); }
    void EmitRewardedVideoFailedToPlayEvent(const std::string& s) { MOnRewardedVideoFailedToPlayEvent.Raise(s, ""); }
    void EmitRewardedVideoReceivedRewardEvent(const std::string& s)
    {
        // The amount is fixed here and does not come from the message: the text "x" is raised as
        // ("x", "", 1.0).
        MOnRewardedVideoReceivedRewardEvent.Raise(s, "", 1.0);
    }
    void EmitRewardedVideoClosedEvent(const std::string& s) { MOnRewardedVideoClosedEvent.Raise(s); }
    void EmithasRewardedVideoEvent(const std::optional<ParduneJsonMap>& map) { MhasRewardedVideoEvent.Raise(map); }

    // The SDK's answer to "hasRewardedVideo": the JSON object as a map, null when it is not one.
    void hasRewardedVideo(const std::string& json) { EmithasRewardedVideoEvent(ParduneJson::ParseObject(json)); }

protected:
    // Registers this manager if none is stored yet, and keeps a parentless object across scene
    // loads.
    void Awake() override;
    // True leads to the SDK's onPause, false to its onResume.
    void OnApplicationPause(bool paused) override;
};
