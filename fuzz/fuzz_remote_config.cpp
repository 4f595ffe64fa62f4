// The remote configuration as the content server sends it: every body either gives a checked
// configuration (which writes back as JSON and reads again to the same values) or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/net/MasterServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Config = Corvane::Zandrel::MasterServer::Config;
    const std::string body(reinterpret_cast<const char*>(data), size);
    Config config;
    std::string error;
    if (!Config::FromJson(body, config, error)) return 0;
    if (config.enableGameServer && (config.gameServerPort < 1 || config.gameServerPort > 65535)) std::abort();
    Config again;
    if (!Config::FromJson(config.ToJson(), again, error) || again.ToJson() != config.ToJson()) std::abort();
    return 0;
}
