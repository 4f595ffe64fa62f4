/*
 * Sets up a network client by hand and shows its state in a window. Awake finds the two
 * controllers on the same object, Start initialises the core and wires the client service to it,
 * and from then on Update pumps messages while the window's buttons drive the controllers. The
 * initialized flag ties these together: until Start has finished its wiring, nothing is pumped and
 * the buttons have no effect.
 */
#include "tools/debug/NetworkDebug.h"

#include "client/net/ClientNetworkService.h"
#include "client/net/ConnectionController.h"
#include "client/net/ServerNetworkServiceProxy.h"
#include "client/net/SessionController.h"
#include "core/net/NetworkCore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/reflection/Enum.h"
#include "engine/reflection/Type.h"

#include <memory>
#include <stdexcept>

using Corvane::Zandrel::ConnectionController;
using Corvane::Zandrel::SessionController;

ZANDREL_REFLECT(NetworkDebug, Engine::GUIBehaviour)
{
    setting("windowID", &NetworkDebug::windowID);
    setting("serverHost", &NetworkDebug::serverHost);
    setting("serverPort", &NetworkDebug::serverPort);
}

namespace {
const char* Name(ConnectionController::NetworkState state)
{
    switch (state) {
    case ConnectionController::NetworkState::Disconnected:
        return "Disconnected";
    case ConnectionController::NetworkState::Connected:
        return "Connected";
    case ConnectionController::NetworkState::Connecting:
        return "Connecting";
    case ConnectionController::NetworkState::Reconnecting:
        return "Reconnecting";
    }
    // Reached only by a value outside the four enumerators; the label is then blank.
    return "";
}
} // namespace

void NetworkDebug::Awake()
{
    // Either reference may be null when the object lacks that component, which is why OnGUI tests
    // both before use.
    connection = GetComponent<ConnectionController>();
    session = GetComponent<SessionController>();
}

void NetworkDebug::Start()
{
    using namespace Corvane::Zandrel;
    auto& core = NetworkCore::Instance();
    // Only the scene's own host and port are used; the network core refuses anything but a numeric
    // address, and a refusal leaves the tool idle.
    try {
        core.Init(serverHost, serverPort);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("NetworkDebug: ") + e.what(), this);
        // Leaving here keeps initialized false, so the service gets no proxy and no handlers are
        // added.
        return;
    }
    auto& service = ClientNetworkService::Instance();
    // The proxy is built over the core's client, so this has to follow Init. The service's
    // handlers are then added to the core's, and the flag is set last so that Update pumps no
    // message before both are in place.
    service.SetServerService(std::make_shared<ServerNetworkServiceProxy>(core.Client()));
    core.Handlers().AddHandlers(service.Handlers());
    initialized = true;
}

void NetworkDebug::Update()
{
    // Messages are fetched from here, one GetMessage call per frame, so disabling the component
    // stops this tool's pumping.
    if (initialized) Corvane::Zandrel::NetworkCore::Instance().GetMessage();
}

void NetworkDebug::OnGUI()
{
    Engine::GUI::Window(
        windowID, windowRect,
        [this](int32_t) {
            using Engine::GUILayout;
            GUILayout::BeginHorizontal();
            GUILayout::Label("Network State");
            // A missing controller shows as a blank state, unlike "Disconnected", which is a state
            // the controller reports.
            GUILayout::Label(connection ? Name(connection->CurrentState()) : "");
            GUILayout::EndHorizontal();
            GUILayout::BeginHorizontal();
            GUILayout::Label("Session State");
            GUILayout::Label(session ? SessionStateName(session->CurrentState()) : "");
            GUILayout::EndHorizontal();
            GUILayout::Label("LocalServerService Mode");
            GUILayout::BeginHorizontal();
            // In the conditions below the button comes first, so it is drawn in any case; a click
            // acts only if setup succeeded and the controller was found.
            const bool ready = initialized;
            if (GUILayout::Button("Connect") && ready && connection) connection->Connect();
            if (GUILayout::Button("Disconnect") && ready && connection) connection->Disconnect();
            if (GUILayout::Button("Reconnect") && ready && connection) connection->Reconnect();
            GUILayout::EndHorizontal();
            GUILayout::BeginHorizontal();
            if (GUILayout::Button("Login") && ready && session) session->Login();
            if (GUILayout::Button("Logout") && ready && session) session->Logout();
            GUILayout::EndHorizontal();
            Engine::GUI::DragWindow();
        },
        Title);
}
