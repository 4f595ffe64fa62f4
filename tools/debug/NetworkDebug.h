#pragma once
// Debug window over the network client: initialises the network core for the host and port of its
// scene settings (numeric addresses only), pumps its messages, and drives the connection and session
// controllers of its object.
#include "engine/Ref.h"
#include "engine/imgui/GUI.h"

#include <string>

namespace Corvane::Zandrel {
class ConnectionController;
class SessionController;
} // namespace Corvane::Zandrel

class NetworkDebug : public Engine::Cloneable<NetworkDebug, Engine::GUIBehaviour> {
public:
    ZANDREL_OBJECT(NetworkDebug)
    static constexpr const char* Title = "Network Debug";

    int32_t windowID = 4;
    Engine::Rect windowRect{10, 10, 500, 500};
    std::string serverHost = "127.0.0.1";
    int32_t serverPort = 9050;

    // False when the host and port could not be used (the reason is logged); nothing connects then.
    bool Initialized() const { return initialized; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    Engine::Ref<Corvane::Zandrel::ConnectionController> connection;
    Engine::Ref<Corvane::Zandrel::SessionController> session;
    bool initialized = false;
};
