#pragma once
// IPlatformServiceProvider: the platform service provider (set-up, exit, rating) as the game server
// sees it: one set-up call when the server starts. The scene's service provider manager installs
// itself here; none installed means the scene has none, which the caller logs and skips.
#include <memory>

namespace Corvane::Zandrel {

class IPlatformServiceProvider {
public:
    virtual ~IPlatformServiceProvider() = default;

    // Sets the provider up.
    virtual void Init() = 0;

    // The installed provider, or null when none is installed.
    static IPlatformServiceProvider* Current();
    // Installs the provider (null removes it).
    static void Install(std::shared_ptr<IPlatformServiceProvider> provider);
};

} // namespace Corvane::Zandrel
