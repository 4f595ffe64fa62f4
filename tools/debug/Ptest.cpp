/*
 * Exercises the publisher's SDK by hand: buttons call its static functions directly, and its
 * answers come back as events on the manager object. Start sizes the text panel, initialises the
 * SDK and subscribes to the events. Button presses and most ad events pass through AddLine, which
 * keeps a short history, logs it and refreshes the panel. The subscriptions last until OnDestroy.
 */
#include "tools/debug/Ptest.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/reflection/Type.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdk/ParduneMobileAndroid.h"
#include "platform/sdk/ParduneMobileManger.h"

ZANDREL_REFLECT(Ptest, Engine::GUIBehaviour) {}

void Ptest::Awake()
{
    Engine::Object::DontDestroyOnLoad(&gameObject());
}

void Ptest::Start()
{
    // The panel is optional: without the object or its Text, lines are still kept and logged but
    // not shown in the scene.
    if (auto ui = Engine::GameObject::Find(PanelPath)) {
        panel = ui->GetComponent<Engine::Text>();
        if (auto rect = ui->GetComponent<Engine::RectTransform>())
            rect->SetSizeDelta(Engine::Vector2(static_cast<float>(Engine::Screen::width() - 50),
                                               static_cast<float>(Engine::Screen::height()) * 0.1f));
    }
    lines.clear();
    ParduneMobileAndroid::InitializeSdk();
    auto manager = ParduneMobileManger::Instance();
    // Without a manager no event is subscribed to; the buttons still work and still write their
    // own lines.
    if (!manager) return;
    // This handler and the next three write to the log only, so their events do not push lines out
    // of the short on-screen history.
    subscriptions +=
        manager->MhasRewardedVideoEvent.Subscribe([](const auto&) { Engine::Debug::Log("MhasRewardedVideoEvent--"); });
    subscriptions += manager->MloginDidCompleteEvent.Subscribe(
        [](const std::string& data) { Engine::Debug::Log("MloginDidCompleteEvent--" + data); });
    subscriptions += manager->MOnConversionDataEvent.Subscribe(
        [](const std::string& data) { Engine::Debug::Log("ConversionData--" + data); });
    subscriptions += manager->MOnImpressionDataEvent.Subscribe(
        [](const std::string& data) { Engine::Debug::Log("ImpressionData--" + data); });
    // Besides adding a line, a loaded rewarded video posts a local notification, which makes the
    // event noticeable outside the panel too.
    subscriptions += manager->MOnRewardedVideoLoadedEvent.Subscribe([this](const std::string&) {
        AddLine("MOnRewardedVideoLoadedEvent--广告加载完成");
        ParduneMobileAndroid::_SetLocalNotification(1, "广告加载完成", "广告已经加载成功", 1);
    });
    subscriptions +=
        manager->MOnRewardedVideoReceivedRewardEvent.Subscribe([this](const std::string&, const std::string&, double) {
            AddLine("MOnRewardedVideoReceivedRewardEvent--获得奖励");
        });
    subscriptions += manager->MOnRewardedVideoClosedEvent.Subscribe(
        [this](const std::string&) { AddLine("MOnRewardedVideoClosedEvent--广告关闭"); });
    subscriptions += manager->MOnInterstitialShownEvent.Subscribe(
        [this](const std::string&) { AddLine("MOnInterstitialShownEvent--插屏展示"); });
    subscriptions += manager->MloginUseFacebookEvent.Subscribe(
        [this](const std::string& data) { AddLine("MloginUseFacebookEvent--" + data); });
}

void Ptest::OnDestroy()
{
    // Several handlers capture this, so they must be dropped before the object goes; an event
    // raised later would otherwise call into a destroyed component.
    subscriptions.Clear();
}

void Ptest::AddLine(const std::string& line)
{
    // Makes room before adding: with five lines held, 5 + 1 exceeds MaxLines, so the oldest goes
    // and the count stays at five. With four held, nothing is dropped.
    if (lines.size() + 1 > MaxLines) lines.pop_front();
    lines.push_back(line);
    Engine::Debug::Log(line, this);
    if (panel) {
        // The text is rebuilt from the whole history, oldest line first, since a dropped line has
        // to vanish from the panel as well.
        std::string text;
        for (const auto& l : lines) text += (text.empty() ? "" : "\n") + l;
        panel->SetText(text);
    }
}

void Ptest::OnGUI()
{
    using Engine::GUILayout;
    // Three buttons of 30% fill 90% of the screen's width, leaving a tenth for the gaps in a row.
    // Sizes are worked out on each pass, so they follow a change of resolution.
    const float w = static_cast<float>(Engine::Screen::width()) * 0.3f;
    const float h = static_cast<float>(Engine::Screen::height()) * 0.08f;
    // The callback captures w and h by reference, so it has to run before OnGUI returns.
    Engine::GUI::Window(
        0,
        Engine::Rect(0, 0, static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())),
        [&](int32_t) {
            GUILayout::BeginHorizontal();
            if (GUILayout::Button("load\nRewarded", w, h)) {
                ParduneMobileAndroid::_LoadRewardedVideoAd();
                AddLine("load Rewarded");
            }
            if (GUILayout::Button("load\nInterstitial", w, h)) {
                ParduneMobileAndroid::_LoadInterstitialAd();
                AddLine("load Interstitial");
            }
            if (GUILayout::Button("load\nbanner", w, h)) {
                ParduneMobileAndroid::_LoadAndShowBannerAd(ParduneMobileBase::AdPosition::BottomCenter,
                                                           ParduneMobileBase::AdSize::H_50);
                AddLine("load banner");
            }
            GUILayout::EndHorizontal();
            GUILayout::BeginHorizontal();
            if (GUILayout::Button("Show\nRewarded Video", w, h)) {
                // The readiness is only logged: the show call follows whatever the answer, so the
                // SDK's response to showing an ad that is not loaded can be tried as well.
                const bool ready = ParduneMobileAndroid::_HasRewardedVideo();
                Engine::Debug::Log(std::string("HasRewardedVideo--") + (ready ? "True" : "False"));
                ParduneMobileAndroid::_ShowRewardedVideoAd();
                AddLine("Show Rewarded Video");
            }
            if (GUILayout::Button("show\nInterstitial", w, h)) {
                ParduneMobileAndroid::_ShowInterstitialAd();
                AddLine("show Interstitial");
            }
            if (GUILayout::Button("Facebook 登录", w, h)) {
                ParduneMobileAndroid::_LoginUseFacebook();
                AddLine("Facebook 登录");
            }
            GUILayout::EndHorizontal();
        },
        Title);
}
