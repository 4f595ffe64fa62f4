#pragma once
// MasterServer: the content server's base address (a scene setting) and the remote configuration
// downloaded from it at start-up. A scene singleton: stored when created, forgotten when disabled.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace Corvane::Zandrel {

class MasterServer : public Engine::Cloneable<MasterServer, Engine::MonoBehaviour> {
public:
    ZANDREL_OBJECT(MasterServer)
    // The remote configuration; the field names are its JSON keys.
    struct Config {
        bool enableGameServer = false;
        std::string gameServer; // an IPv4 or IPv6 literal
        int32_t gameServerPort = 0;
        bool enablePatchServer = false;
        std::vector<int32_t> patchVersions;

        // The configuration as JSON text, keys in field order.
        std::string ToJson() const;
        // Reads a downloaded body. Returns false with `error` set when the body is not JSON, a member
        // has the wrong type, or the values fail the checks: with the game server enabled its address
        // must be an IP literal and its port within 1..65535, and every patch version an integer.
        // Members left out keep their defaults. A JSON null gives no configuration: false, `error`
        // empty.
        static bool FromJson(const std::string& text, Config& out, std::string& error);
    };

    // Scene setting: the content server's base address (https, or http to a loopback host).
    std::string cdnUrl;
    std::shared_ptr<Config> currentConfig;

    // The stored component, else the one found in the scene; else logs "Can not find MasterServer
    // instance" and returns an empty Ref.
    static Engine::Ref<MasterServer> Instance();

    // Whether an address may serve the configuration: https, or http to 127.0.0.1, localhost or [::1].
    static bool IsAllowedContentAddress(const std::string& url);

protected:
    void Awake() override;
    void OnDisable() override;
};

} // namespace Corvane::Zandrel
