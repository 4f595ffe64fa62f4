/*
 * Builds the strings the publisher's SDK is started with from the ad settings. The settings are
 * fetched anew on each call, so nothing is kept here between calls.
 */
#include "platform/sdk/ParduneMobileContent.h"

#include "platform/sdk/AdManagerSettings.h"
#include "platform/sdk/ParduneJson.h"
#include "platform/sdk/ParduneMobileBase.h"

std::string ParduneMobileContent::AdJsonString()
{
    const auto settings = AdManagerSettings::InstanceOrDefaults();
    // The braces, key names and commas are written by hand around the three arrays, so another id
    // list needs its own key and leading comma.
    const std::string json = "{\"bannerIds\":" + ParduneJson::Array(settings->AndroidBannerID) +
                             ",\"interstIds\":" + ParduneJson::Array(settings->AndroidInterstitialID) +
                             ",\"videoIds\":" + ParduneJson::Array(settings->AndroidVideoID) + "}";
    ParduneMobileBase::ParduneLog("json字符串的值" + json);
    return json;
}

std::string ParduneMobileContent::FacebookAppid()
{
    return AdManagerSettings::InstanceOrDefaults()->AndroidFacebookID;
}

std::string ParduneMobileContent::UmengAppid()
{
    return AdManagerSettings::InstanceOrDefaults()->AndroidUmengAppid;
}

std::string ParduneMobileContent::Admob_appid()
{
    return AdManagerSettings::InstanceOrDefaults()->AndroidAdmobAppid;
}

std::string ParduneMobileContent::FacebookDisplayName()
{
    return AdManagerSettings::InstanceOrDefaults()->AndroidFacebookDisplayname;
}
