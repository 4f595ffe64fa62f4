#pragma once
// ParduneMobileContent: the ids the publisher's SDK is started with, read from AdManagerSettings
// (its defaults when the asset is missing).
#include <string>

class ParduneMobileContent {
public:
    // {"bannerIds":[...],"interstIds":[...],"videoIds":[...]} of the Android ids; also logged.
    static std::string AdJsonString();
    static std::string FacebookAppid();
    static std::string AppsFlyerAppid() { return "GooglePlay"; }
    static std::string UmengAppid();
    static std::string Channel() { return "GooglePlay"; }
    static std::string Admob_appid();
    static std::string FacebookDisplayName();
};
