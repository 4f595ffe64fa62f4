#pragma once
// AdsType: the kind of an advertisement, as the ad table names it and the ad services show it.
#include <cstdint>

#include "engine/reflection/Enum.h"

ZANDREL_ENUM(AdsType, int32_t, (None, 0)(InterstitialAds, 1)(RewardedVideo, 2)(BannerAds, 3)(NativeAd, 4))
