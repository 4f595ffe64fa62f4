/*
 * Looks up an ad category's row in the ad table, passes its scene id and type to the ad manager,
 * and decides when the banner is open. The banner rests on three shared values: a mask of the
 * screens that want it, a flag that holds it back during a video, and an open flag that makes
 * repeated calls do nothing. The manager calls back into this code around a rewarded video, so the
 * two depend on each other.
 */
#include "platform/ads/AdvertisementHelper.h"

#include "engine/Log.h"
#include "gamedata/tables/GameDataSet.h"
#include "platform/ads/AdvertisementManager.h"
#include "gamedata/text/Localization.h"

using Corvane::Zandrel::AdCategory;
using Corvane::Zandrel::GameDataSet;

namespace {

struct BannerState {
    // Whether the banner was last asked to open, not whether an ad is visible.
    bool bannerOpen = false;
    uint32_t openBannerState = 0;
    bool inVedioAd = false;
};
BannerState& State()
{
    static BannerState state;
    return state;
}

std::function<void(const std::string&)>& ToastHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

void Toast(const std::string& text)
{
    if (ToastHook())
        ToastHook()(text);
    else
        Engine::Debug::Log("Toast: " + text);
}

} // namespace

bool AdvertisementHelper::CheckVideoADAvailable(AdCategory type)
{
    auto& manager = AdvertisementManager::Instance();
    const auto row = GameDataSet::Instance().GetAdvertisementItemData(type);
    if (!row) return false;
    return manager.IsRewardVideoAvailable(row->AdSceneID);
}

bool AdvertisementHelper::ShowVideoAD(AdCategory type, Callback callBack)
{
    if (!CheckVideoADAvailable(type)) {
        // The callback runs before this method returns false, and no toast is shown in this case.
        if (callBack) callBack(AdsResult::NotReady);
        return false;
    }
    const auto row = GameDataSet::Instance().GetAdvertisementItemData(type);
    if (!row) return false;
    // The wrapper is never null, so the manager accepts the request even when the caller gave no
    // callback. The caller hears the result first, then a toast follows for Failed alone.
    AdvertisementManager::Instance().Show(row->AdSceneID, row->ItemAdsType,
                                          [callBack = std::move(callBack)](AdsResult result) {
                                              if (callBack) callBack(result);
                                              if (result == AdsResult::Failed)
                                                  Toast(Localization::Instance()
                                                            .Get(FailedToastTextID)
                                                            .value_or(""));
                                          });
    // True means the manager took the request; it may already have answered NotReady or
    // NetworkNotReachable.
    return true;
}

void AdvertisementHelper::ShowImmediatelyAD(AdCategory type)
{
    if (const auto row = GameDataSet::Instance().GetAdvertisementItemData(type))
        AdvertisementManager::Instance().ShowImmediately(row->AdSceneID, row->ItemAdsType);
}

void AdvertisementHelper::OpenBanner()
{
    auto& state = State();
    if (state.bannerOpen) return;
    state.bannerOpen = true;
    if (const auto row = GameDataSet::Instance().GetAdvertisementItemData(AdCategory::Banner))
        AdvertisementManager::Instance().ShowImmediately(row->AdSceneID, row->ItemAdsType);
}

void AdvertisementHelper::CloseBanner()
{
    auto& state = State();
    if (!state.bannerOpen) return;
    state.bannerOpen = false;
    if (const auto row = GameDataSet::Instance().GetAdvertisementItemData(AdCategory::Banner))
        AdvertisementManager::Instance().CloseImmediately(row->AdSceneID);
}

void AdvertisementHelper::OpenBannerWithState(OpenBannerType type)
{
    State().openBannerState |= static_cast<uint32_t>(type);
    // During a video the bit is only recorded; ResetBannerEndShowVedioAd opens the banner
    // afterwards.
    if (!State().inVedioAd) OpenBanner();
}

void AdvertisementHelper::CloseBannerWithState(OpenBannerType type)
{
    // With Rank (16) and Shop (32) set the mask is 48. Closing Shop leaves 16 and the banner
    // stays; closing Rank leaves 0 and it closes.
    State().openBannerState &= ~static_cast<uint32_t>(type);
    if (State().openBannerState == 0) CloseBanner();
}

void AdvertisementHelper::ClearBannerState()
{
    State().openBannerState = 0;
    CloseBanner();
}

void AdvertisementHelper::CloseBannerOnShowVedioAd()
{
    State().inVedioAd = true;
    // The mask is left alone, since it tells ResetBannerEndShowVedioAd whether to reopen.
    CloseBanner();
}

void AdvertisementHelper::ResetBannerEndShowVedioAd()
{
    State().inVedioAd = false;
    // The manager calls this after other ads too; a banner that is already open is left as it is
    // by OpenBanner.
    if (State().openBannerState != 0) OpenBanner();
}

bool AdvertisementHelper::BannerOpen()
{
    return State().bannerOpen;
}

uint32_t AdvertisementHelper::OpenBannerState()
{
    return State().openBannerState;
}

bool AdvertisementHelper::InVedioAd()
{
    return State().inVedioAd;
}

void AdvertisementHelper::Reset()
{
    // Only the record is cleared; the manager is not told to close a banner.
    State() = BannerState();
}

void AdvertisementHelper::SetToastHook(std::function<void(const std::string&)> show)
{
    ToastHook() = std::move(show);
}
