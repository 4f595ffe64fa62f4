/*
 * Imitates the SDK's ad answers by raising the manager's own events from a coroutine. Each ad call
 * logs its name and hands a list of steps to Later, which makes sure a manager exists and starts
 * the routine on it. Listeners therefore get the answer after the call has returned, as with a
 * real asynchronous SDK.
 */
#include "platform/sdk/ParduneMobileEditor.h"

#include "engine/Routine.h"
#include "engine/reflection/Enum.h"
#include "platform/sdk/ParduneMobileManger.h"

#include <functional>
#include <vector>

namespace {

using Step = std::function<void(ParduneMobileManger&)>;

// Runs each step one frame after the one before, the first a frame after the call.
Engine::Routine FrameByFrame(Engine::Ref<ParduneMobileManger> manager, std::vector<Step> steps)
{
    for (const auto& step : steps) {
        // Yielding before the step, not after it, keeps even the first event out of the caller's
        // own frame.
        co_yield nullptr;
        // The manager may have gone during the wait, so it is tested again for each step.
        if (manager) step(*manager);
    }
}

void Later(std::vector<Step> steps)
{
    ParduneMobileBase::InitManager();
    auto manager = ParduneMobileManger::Instance();
    if (manager) manager->StartCoroutine(FrameByFrame(manager, std::move(steps)));
}

} // namespace

void ParduneMobileEditor::_ShowInterstitialAd()
{
    ParduneLog("_ShowInterstitialAd");
    Later({[](ParduneMobileManger& m) { m.EmitInterstitialShownEvent(""); },
           [](ParduneMobileManger& m) { m.EmitInterstitialDismissedEvent(""); }});
}

void ParduneMobileEditor::_LoadInterstitialAd()
{
    ParduneLog("_LoadInterstitialAd");
    Later({[](ParduneMobileManger& m) { m.EmitInterstitialLoadedEvent("_LoadInterstitialAd"); }});
}

void ParduneMobileEditor::_LoadRewardedVideoAd()
{
    ParduneLog("_LoadRewardedVideoAd");
    Later({[](ParduneMobileManger& m) { m.EmitRewardedVideoLoadedEvent("_LoadRewardedVideoAd"); }});
}

void ParduneMobileEditor::_ShowRewardedVideoAd()
{
    ParduneLog("_ShowRewardedVideoAd");
    Later({[](ParduneMobileManger& m) { m.EmitRewardedVideoShownEvent(""); },
           [](ParduneMobileManger& m) {
               // The reward is raised before the close, so a listener that ends the ad on close
               // already knows about the reward.
               m.EmitRewardedVideoReceivedRewardEvent("");
               m.EmitRewardedVideoClosedEvent("");
           }});
}

void ParduneMobileEditor::_ShowRewardedVideoAd(const std::string&)
{
    _ShowRewardedVideoAd();
}

void ParduneMobileEditor::_LoadAndShowBannerAd(AdPosition adPostion, AdSize)
{
    _LoadAndShowBannerAd(adPostion);
}

void ParduneMobileEditor::_LoadAndShowBannerAd(AdPosition adPostion)
{
    ParduneLog("_LoadAndShowBannerAd--" + std::string(Engine::EnumName(adPostion)));
}
