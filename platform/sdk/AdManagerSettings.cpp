/*
 * Reads the SDK ids from JSON text and keeps one shared, read-only copy for the process. Instance
 * loads the resource and hands it to Parse, which reads the members through a Reader that records
 * failures instead of throwing; settings are given out only when no member failed.
 * InstanceOrDefaults falls back to a separate default object that is not stored as the held one,
 * so a later call can still pick up the resource.
 */
#include "platform/sdk/AdManagerSettings.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

std::shared_ptr<const AdManagerSettings>& Held()
{
    static std::shared_ptr<const AdManagerSettings> settings;
    return settings;
}

// Copies members of one JSON object into fields. An absent or null member leaves the field's
// default, and a wrong type counts as a failure. Reading goes on after a failure, so with several
// malformed members bad names the last one.
struct Reader {
    const nlohmann::json& json;
    bool ok = true;
    std::string bad;

    void Text(const char* name, std::string& out)
    {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return;
        if (!it->is_string()) return Fail(name);
        out = it->get<std::string>();
    }
    void Texts(const char* name, std::vector<std::string>& out)
    {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return;
        if (!it->is_array()) return Fail(name);
        // Collected aside and moved out at the end, so a wrong item leaves the field as it was
        // instead of half filled.
        std::vector<std::string> texts;
        for (const auto& item : *it) {
            if (!item.is_string()) return Fail(name);
            texts.push_back(item.get<std::string>());
        }
        out = std::move(texts);
    }
    void Int(const char* name, int32_t& out)
    {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return;
        if (!it->is_number_integer()) return Fail(name);
        const auto v = it->get<int64_t>();
        // Tested on the unsigned value, because the conversion to int64_t wraps above INT64_MAX:
        // 18446744073709551615 would read as -1 and pass the signed range test below.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return Fail(name);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return Fail(name);
        out = static_cast<int32_t>(v);
    }
    void Fail(const char* name)
    {
        ok = false;
        bad = name;
    }
};

} // namespace

std::shared_ptr<const AdManagerSettings> AdManagerSettings::Parse(const std::string& text)
{
    // The false argument turns parse exceptions off; broken text comes back as a discarded value,
    // tested next.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Debug::LogError("AdManagerSettings is not a JSON object");
        return nullptr;
    }
    // Starts from the field defaults, so the text {} is valid and gives a RepeatTime of 120.
    auto settings = std::make_shared<AdManagerSettings>();
    Reader r{json, true, {}};
    r.Texts("AndroidBannerID", settings->AndroidBannerID);
    r.Texts("AndroidInterstitialID", settings->AndroidInterstitialID);
    r.Texts("AndroidVideoID", settings->AndroidVideoID);
    r.Int("RepeatTime", settings->RepeatTime);
    r.Text("AndroidUmengAppid", settings->AndroidUmengAppid);
    r.Text("AndroidFacebookID", settings->AndroidFacebookID);
    r.Text("AndroidFacebookDisplayname", settings->AndroidFacebookDisplayname);
    r.Text("AndroidAdmobAppid", settings->AndroidAdmobAppid);
    r.Texts("IOSBannerID", settings->IOSBannerID);
    r.Texts("IOSInterstitialID", settings->IOSInterstitialID);
    r.Texts("IOSVideoID", settings->IOSVideoID);
    r.Text("IOSAppid", settings->IOSAppid);
    r.Text("IOSUmengAppid", settings->IOSUmengAppid);
    r.Text("IOSFacebookID", settings->IOSFacebookID);
    r.Text("IOSFacebookDisplayname", settings->IOSFacebookDisplayname);
    r.Text("IOSAdmobAppid", settings->IOSAdmobAppid);
    if (!r.ok) {
        Engine::Debug::LogError("AdManagerSettings has a malformed member \"" + r.bad + "\"");
        return nullptr;
    }
    return settings;
}

std::shared_ptr<const AdManagerSettings> AdManagerSettings::Instance()
{
    auto& held = Held();
    if (!held) {
        const auto text = Engine::Resources::LoadText("AdManagerSettings");
        if (!text) return nullptr;
        held = Parse(*text);
        if (held) Engine::Debug::Log("AdManagerSettings Loaded");
    }
    return held;
}

std::shared_ptr<const AdManagerSettings> AdManagerSettings::InstanceOrDefaults()
{
    if (auto settings = Instance()) return settings;
    Engine::Debug::LogWarning("AdManagerSettings not found; the SDK starts with the default settings");
    // Made once and shared by later fallbacks. While the resource stays unusable, each call still
    // repeats the load attempt and the warning above.
    static const auto defaults = std::make_shared<const AdManagerSettings>();
    return defaults;
}

void AdManagerSettings::SetInstance(std::shared_ptr<const AdManagerSettings> settings)
{
    // Callers that already took the previous settings keep them alive through their own shared
    // pointer; only later calls see the change.
    Held() = std::move(settings);
}
