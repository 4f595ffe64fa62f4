/*
 * Hosts local play in one process: Init wires the session, request queue and message readers
 * together, Update pumps messages and then requests, and Shutdown takes it all down once. Session
 * hooks run through Guarded, so one that throws is logged and does not break the frame loop. The
 * installed functions sit in process-wide statics and are read at different times: the session
 * factory in the default constructor, the account setup in Init.
 */
#include "server/host/LocalServer.h"

#include <exception>
#include <string>
#include <utility>

#include "core/net/NetworkCore.h"
#include "engine/Log.h"
#include "server/clientservice/ClientService.h"
#include "server/host/ServerServiceWrapper.h"

namespace Corvane::Zandrel {

namespace {

LocalServer::SessionFactory& DefaultSessionFactory()
{
    // Built on first use, so a setter may be called even during static initialisation.
    static LocalServer::SessionFactory factory;
    return factory;
}

LocalServer::AccountServiceSetup& AccountSetup()
{
    static LocalServer::AccountServiceSetup setup;
    return setup;
}

// Runs a session hook; a failure is logged with the step's name.
template <class F> bool Guarded(const char* step, F&& run)
{
    // Only Init's session step acts on a false result; the other callers log and carry on.
    try {
        run();
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Local server ") + step + " failed: " + e.what());
    } catch (...) {
        Engine::Debug::LogError(std::string("Local server ") + step + " failed: unknown error");
    }
    return false;
}

} // namespace

void LocalServer::SetDefaultSessionFactory(SessionFactory factory)
{
    DefaultSessionFactory() = std::move(factory);
}

void LocalServer::SetAccountServiceSetup(AccountServiceSetup setup)
{
    AccountSetup() = std::move(setup);
}

LocalServer::LocalServer()
{
    // With no factory the session stays empty, and Init stops at its missing service.
    if (const auto& factory = DefaultSessionFactory()) session = factory();
}

LocalServer::LocalServer(LocalServerSession session) : session(std::move(session)) {}

LocalServer::~LocalServer() = default;

void LocalServer::Init()
{
    networkClient = &NetworkCore::Instance();
    ClientService& clientService = ClientService::Instance();

    if (!session.service) {
        Engine::Debug::LogError("No local server session is installed");
        return;
    }
    // A missing init hook counts as success. When the hook throws, networkClient is already set,
    // so Update still pumps messages and Shutdown still closes the client.
    if (session.init && !Guarded("init", [&] { session.init(clientService); })) return;

    serverServiceWrapper = std::make_shared<ServerServiceWrapper>(session.service);

    // Stays null when no setup is installed or the setup throws; the host then comes up without
    // account readers.
    const NetworkMessageHandlers* accountHandlers = nullptr;
    if (const auto& setup = AccountSetup())
        Guarded("account service setup", [&] { accountHandlers = setup(*networkClient); });

    clientService.SetServerService(serverServiceWrapper);

    // Clearing has to come before adding, or it would remove the account readers as well.
    networkClient->Handlers().ClearHandler();
    if (accountHandlers)
        Guarded("account service readers", [&] { networkClient->Handlers().AddHandlers(*accountHandlers); });

    initialized = true;
}

void LocalServer::Update()
{
    if (stopped) return;
    // Messages come first, so a request queued by a message handler still runs in this frame.
    if (networkClient) networkClient->GetMessage();
    if (!serverServiceWrapper) return;
    serverServiceWrapper->RunQueued();
    if (session.afterRequests) Guarded("save after the requests", session.afterRequests);
}

void LocalServer::Shutdown()
{
    if (stopped) return;
    // Set before the teardown, so a repeated or nested call returns at once and the end hooks
    // cannot run twice.
    stopped = true;
    if (networkClient) networkClient->Shutdown();
    if (serverServiceWrapper) serverServiceWrapper->Clear();
    if (!initialized) return;
    if (session.endGame) Guarded("end of play", session.endGame);
    if (session.shutdown) Guarded("shutdown", session.shutdown);
    initialized = false;
}

void LocalServer::BeginGame()
{
    if (!initialized) {
        Engine::Debug::LogError("BeginGame called on a server that was not initialised");
        return;
    }
    if (session.beginGame) Guarded("start of play", session.beginGame);
}

} // namespace Corvane::Zandrel
