#pragma once
// MetaSession: the game on one save folder, started and stopped as the runner starts it and ends it
// at exit, so that a player can close the game and open it again. Start gives the process a fresh
// game server over the folder (seeded), loads the first scene and hands that server to the start
// scene's host; Stop quits the application (the host ends play and the save worker writes the
// documents), resets the engine and clears what the process keeps between scenes (the client
// mirrors, the client service's server, the network handlers, the tutorial director's lookup, the
// ad manager whose provider holds the SDK's scene object).
// The wall clock is left as it is: a restart goes on at the time it stopped.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace Corvane::Zandrel {
class LocalServerService;
}

namespace Zandrel::Autoplay {

class MetaSession {
public:
    struct Options {
        std::string saveDir;
        uint32_t seed = 0;
        std::string firstScene = "Splash";
    };

    explicit MetaSession(Options options);
    ~MetaSession();
    MetaSession(const MetaSession&) = delete;
    MetaSession& operator=(const MetaSession&) = delete;

    // Starts the game (stopping a running one first). False when the first scene is not registered
    // or the save encryption settings can not be read.
    bool Start();
    void Stop();
    bool Running() const { return running; }
    // How many times the game was started.
    int32_t Starts() const { return starts; }

    // The server of the running game (or of the last one, after Stop); null before the first Start.
    Corvane::Zandrel::LocalServerService* Server() const { return server.get(); }

private:
    Options options;
    std::shared_ptr<Corvane::Zandrel::LocalServerService> server;
    Engine::Subscription loaded;
    bool running = false;
    int32_t starts = 0;
};

} // namespace Zandrel::Autoplay
