#pragma once
// AdManagerSettings: the ids the publisher's SDK is started with, from the resource
// "AdManagerSettings" (content/Resources/AdManagerSettings.json, members named as the fields).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AdManagerSettings {
public:
    std::vector<std::string> AndroidBannerID;
    std::vector<std::string> AndroidInterstitialID;
    std::vector<std::string> AndroidVideoID;
    int32_t RepeatTime = 120;
    std::string AndroidUmengAppid;
    std::string AndroidFacebookID;
    std::string AndroidFacebookDisplayname = "Android";
    std::string AndroidAdmobAppid;

    std::vector<std::string> IOSBannerID;
    std::vector<std::string> IOSInterstitialID;
    std::vector<std::string> IOSVideoID;
    std::string IOSAppid;
    std::string IOSUmengAppid;
    std::string IOSFacebookID;
    std::string IOSFacebookDisplayname = "ios";
    std::string IOSAdmobAppid;

    // The loaded asset. When none is held, loads the resource: found, it logs
    // "AdManagerSettings Loaded" and keeps it; missing or malformed, it gives null (the next use
    // tries again).
    static std::shared_ptr<const AdManagerSettings> Instance();
    // The loaded asset, else (with a warning) an asset of the defaults: the SDK still starts.
    static std::shared_ptr<const AdManagerSettings> InstanceOrDefaults();
    // Replaces the held asset (null: load again on the next use).
    static void SetInstance(std::shared_ptr<const AdManagerSettings> settings);
    // The asset from its JSON text; null (with an error logged) when the text is malformed.
    static std::shared_ptr<const AdManagerSettings> Parse(const std::string& json);
};
