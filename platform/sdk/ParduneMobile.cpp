#include "platform/sdk/ParduneMobile.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/sdk/ParduneMobileEditor.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

std::optional<bool>& Chosen()
{
    static std::optional<bool> useEditor;
    return useEditor;
}

bool ReadSetting()
{
    const auto path = std::filesystem::path(Engine::Application::dataPath()) / "settings" / "sdk.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Debug::LogError("SDK settings are not a JSON object: " + path.string());
        return false;
    }
    const auto it = json.find("editorSdk");
    if (it == json.end()) return false;
    if (!it->is_boolean()) {
        Engine::Debug::LogError("SDK setting \"editorSdk\" is not a boolean: " + path.string());
        return false;
    }
    return it->get<bool>();
}

} // namespace

bool ParduneMobile::UseEditor()
{
    auto& chosen = Chosen();
    if (!chosen) chosen = ReadSetting();
    return *chosen;
}

void ParduneMobile::SetUseEditor(std::optional<bool> useEditor)
{
    Chosen() = useEditor;
}

void ParduneMobile::InitializeSdk(const std::string& jsonAds, const std::string& facebookid,
                                  const std::string& app_flyers_id, const std::string& umengId)
{
    if (UseEditor())
        ParduneMobileEditor::InitializeSdk(jsonAds, facebookid, app_flyers_id, umengId);
    else
        ParduneMobileAndroid::InitializeSdk(jsonAds, facebookid, app_flyers_id, umengId);
}

void ParduneMobile::InitializeSdk()
{
    if (UseEditor())
        ParduneMobileEditor::InitializeSdk();
    else
        ParduneMobileAndroid::InitializeSdk();
}

void ParduneMobile::_ShowInterstitialAd()
{
    if (UseEditor())
        ParduneMobileEditor::_ShowInterstitialAd();
    else
        ParduneMobileAndroid::_ShowInterstitialAd();
}

void ParduneMobile::_LoadInterstitialAd()
{
    if (UseEditor())
        ParduneMobileEditor::_LoadInterstitialAd();
    else
        ParduneMobileAndroid::_LoadInterstitialAd();
}

void ParduneMobile::_LoadRewardedVideoAd()
{
    if (UseEditor())
        ParduneMobileEditor::_LoadRewardedVideoAd();
    else
        ParduneMobileAndroid::_LoadRewardedVideoAd();
}

void ParduneMobile::_ShowRewardedVideoAd()
{
    if (UseEditor())
        ParduneMobileEditor::_ShowRewardedVideoAd();
    else
        ParduneMobileAndroid::_ShowRewardedVideoAd();
}

void ParduneMobile::_ShowRewardedVideoAd(const std::string& adid)
{
    if (UseEditor())
        ParduneMobileEditor::_ShowRewardedVideoAd(adid);
    else
        ParduneMobileAndroid::_ShowRewardedVideoAd(adid);
}

bool ParduneMobile::_HasRewardedVideo()
{
    return UseEditor() ? ParduneMobileEditor::_HasRewardedVideo() : ParduneMobileAndroid::_HasRewardedVideo();
}

bool ParduneMobile::_HasRewardedVideo(const std::string& adId)
{
    return UseEditor() ? ParduneMobileEditor::_HasRewardedVideo(adId) : ParduneMobileAndroid::_HasRewardedVideo(adId);
}

void ParduneMobile::_LoadAndShowBannerAd(AdPosition adPostion, AdSize adSize)
{
    if (UseEditor())
        ParduneMobileEditor::_LoadAndShowBannerAd(adPostion, adSize);
    else
        ParduneMobileAndroid::_LoadAndShowBannerAd(adPostion, adSize);
}

void ParduneMobile::_LoadAndShowBannerAd(AdPosition adPostion)
{
    if (UseEditor())
        ParduneMobileEditor::_LoadAndShowBannerAd(adPostion);
    else
        ParduneMobileAndroid::_LoadAndShowBannerAd(adPostion);
}

void ParduneMobile::_HideBannerAd()
{
    if (UseEditor())
        ParduneMobileEditor::_HideBannerAd();
    else
        ParduneMobileAndroid::_HideBannerAd();
}

void ParduneMobile::_Buy(const std::string& itemName, int32_t amount, double price)
{
    if (UseEditor())
        ParduneMobileEditor::_Buy(itemName, amount, price);
    else
        ParduneMobileAndroid::_Buy(itemName, amount, price);
}

void ParduneMobile::_Use(const std::string& itemName, int32_t amount, double price)
{
    if (UseEditor())
        ParduneMobileEditor::_Use(itemName, amount, price);
    else
        ParduneMobileAndroid::_Use(itemName, amount, price);
}

void ParduneMobile::_Bonus(double coin, int32_t source)
{
    if (UseEditor())
        ParduneMobileEditor::_Bonus(coin, source);
    else
        ParduneMobileAndroid::_Bonus(coin, source);
}

void ParduneMobile::_BonusItem(const std::string& itemName, int32_t amount, double price, int32_t source)
{
    if (UseEditor())
        ParduneMobileEditor::_BonusItem(itemName, amount, price, source);
    else
        ParduneMobileAndroid::_BonusItem(itemName, amount, price, source);
}

void ParduneMobile::_StartLevel(const std::string& levelName)
{
    if (UseEditor())
        ParduneMobileEditor::_StartLevel(levelName);
    else
        ParduneMobileAndroid::_StartLevel(levelName);
}

void ParduneMobile::_FinishLevel(const std::string& levelName)
{
    if (UseEditor())
        ParduneMobileEditor::_FinishLevel(levelName);
    else
        ParduneMobileAndroid::_FinishLevel(levelName);
}

void ParduneMobile::_FailLevel(const std::string& levelName)
{
    if (UseEditor())
        ParduneMobileEditor::_FailLevel(levelName);
    else
        ParduneMobileAndroid::_FailLevel(levelName);
}

void ParduneMobile::_CustomEvent(const std::string& key, const std::optional<ParduneLabels>& lable)
{
    if (UseEditor())
        ParduneMobileEditor::_CustomEvent(key, lable);
    else
        ParduneMobileAndroid::_CustomEvent(key, lable);
}

void ParduneMobile::_SetLocalNotification(int32_t id, const std::string& title, const std::string& content,
                                          int32_t delayTime)
{
    if (UseEditor())
        ParduneMobileEditor::_SetLocalNotification(id, title, content, delayTime);
    else
        ParduneMobileAndroid::_SetLocalNotification(id, title, content, delayTime);
}

void ParduneMobile::_CancelLocalNotification(int32_t id)
{
    if (UseEditor())
        ParduneMobileEditor::_CancelLocalNotification(id);
    else
        ParduneMobileAndroid::_CancelLocalNotification(id);
}

void ParduneMobile::_CancelAllLocalNotification()
{
    if (UseEditor())
        ParduneMobileEditor::_CancelAllLocalNotification();
    else
        ParduneMobileAndroid::_CancelAllLocalNotification();
}

void ParduneMobile::onPause()
{
    if (UseEditor())
        ParduneMobileEditor::onPause();
    else
        ParduneMobileAndroid::onPause();
}

void ParduneMobile::onResume()
{
    if (UseEditor())
        ParduneMobileEditor::onResume();
    else
        ParduneMobileAndroid::onResume();
}

void ParduneMobile::_LoginUseFacebook()
{
    if (UseEditor())
        ParduneMobileEditor::_LoginUseFacebook();
    else
        ParduneMobileAndroid::_LoginUseFacebook();
}

void ParduneMobile::_ShareText(const std::string& extraText)
{
    if (UseEditor())
        ParduneMobileEditor::_ShareText(extraText);
    else
        ParduneMobileAndroid::_ShareText(extraText);
}
