/*
 * Turns a downloaded JSON body into a checked configuration and holds the component that other
 * code reaches through Instance. FromJson works in two stages, types first and then values, and
 * hands over a result only when both pass. Awake registers the component as the scene's instance
 * and OnDisable withdraws it.
 */
#include "client/net/MasterServer.h"

#include <nlohmann/json.hpp>

#include "engine/JsonInteger.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/net/NetAddress.h"
#include "engine/reflection/Type.h"

ZANDREL_REFLECT(Corvane::Zandrel::MasterServer, Engine::MonoBehaviour)
{
    setting("cdnUrl", &Corvane::Zandrel::MasterServer::cdnUrl);
}

namespace Corvane::Zandrel {

namespace {

bool StartsWith(const std::string& s, std::string_view prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}
} // namespace

std::string MasterServer::Config::ToJson() const
{
    // The ordered type keeps insertion order; plain nlohmann::json would sort the keys and put
    // enablePatchServer before gameServer.
    nlohmann::ordered_json j;
    j["enableGameServer"] = enableGameServer;
    j["gameServer"] = gameServer;
    j["gameServerPort"] = gameServerPort;
    j["enablePatchServer"] = enablePatchServer;
    j["patchVersions"] = patchVersions;
    return j.dump();
}

bool MasterServer::Config::FromJson(const std::string& text, Config& out, std::string& error)
{
    // Cleared first, because a JSON null returns below without setting it and must not leave old
    // text behind.
    error.clear();
    // Filled apart from out, so a failure halfway leaves the caller's configuration untouched.
    Config config;
    try {
        const auto j = nlohmann::json::parse(text);
        if (j.is_null()) return false;
        if (!j.is_object()) throw std::runtime_error("not an object");
        auto boolean = [&](const char* key, bool& field) {
            // A null counts as a missing key. A value of another type, such as 1, makes get throw,
            // and the catch below reports it through error.
            if (auto it = j.find(key); it != j.end() && !it->is_null()) field = it->get<bool>();
        };
        boolean("enableGameServer", config.enableGameServer);
        boolean("enablePatchServer", config.enablePatchServer);
        if (auto it = j.find("gameServer"); it != j.end() && !it->is_null()) config.gameServer = it->get<std::string>();
        if (auto it = j.find("gameServerPort"); it != j.end() && !it->is_null())
            config.gameServerPort = Engine::ReadInteger<int32_t>(*it, "gameServerPort");
        if (auto it = j.find("patchVersions"); it != j.end() && !it->is_null()) {
            if (!it->is_array()) throw std::runtime_error("patchVersions is not a list");
            for (const auto& v : *it) config.patchVersions.push_back(Engine::ReadInteger<int32_t>(v, "patchVersions"));
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // With the game server off its address and port go unchecked, so a port of 70000 is accepted.
    if (config.enableGameServer) {
        if (config.gameServerPort < 1 || config.gameServerPort > 65535) {
            error = "gameServerPort out of range";
            return false;
        }
        // Needs the range check above: the cast to 16 bits would turn 65536 into 0.
        if (!Engine::ParseEndPoint(config.gameServer, uint16_t(config.gameServerPort))) {
            error = "gameServer is not an IP address";
            return false;
        }
    }
    out = std::move(config);
    return true;
}

Engine::Ref<MasterServer> MasterServer::Instance()
{
    return Engine::SceneInstance<MasterServer>::Get({.name = "MasterServer"});
}

bool MasterServer::IsAllowedContentAddress(const std::string& url)
{
    if (StartsWith(url, "https://")) return url.size() > 8;
    for (const char* loopback : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        if (!StartsWith(url, loopback)) continue;
        const size_t end = std::string_view(loopback).size();
        if (url.size() == end || url[end] == ':' || url[end] == '/') return true;
    }
    return false;
}

void MasterServer::Awake()
{
    Engine::SceneInstance<MasterServer>::Register(this);
    currentConfig = std::make_shared<Config>();
}

void MasterServer::OnDisable()
{
    Engine::SceneInstance<MasterServer>::Unregister(this);
}

} // namespace Corvane::Zandrel
