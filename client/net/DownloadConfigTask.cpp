/*
 * Runs the download as a coroutine: it checks the address, waits for the request and parses the
 * reply into a local configuration. The shared configuration is replaced only after parsing
 * succeeds, so a bad reply can't leave it half filled. Each outcome falls through to the same two
 * lines that finish the step.
 */
#include "client/net/DownloadConfigTask.h"

#include <fmt/format.h>

#include "client/net/MasterServer.h"
#include "core/log/LoggerFactory.h"
#include "engine/web/WebRequest.h"

namespace Corvane::Zandrel {

namespace {
ILogger& Logger()
{
    static ILogger& logger = LoggerFactory::GetLogger("Corvane.Zandrel.DownloadConfigTask");
    return logger;
}
} // namespace

void DownloadConfigTask::StartTask()
{
    StartCoroutine(Download());
}

Engine::Routine DownloadConfigTask::Download()
{
    auto master = MasterServer::Instance();
    const std::string cdnUrl = master ? master->cdnUrl : std::string();
    const std::string url = fmt::format("{}/{}", cdnUrl, configUri);
    Logger().Info("Download config from {0}", url);
    if (!master || !MasterServer::IsAllowedContentAddress(cdnUrl)) {
        // Only https (or a loopback test server) may tell the game where to connect.
        Logger().Warn("Invalid config.");
    } else {
        auto request = Engine::WebRequest::Get(url);
        // The reference capture is valid because the coroutine's locals live on while it is
        // suspended.
        co_yield Engine::WaitUntil([&] { return request->isDone(); });
        MasterServer::Config config;
        std::string error;
        if (!request->error().empty()) {
            Logger().Warn("Failed to download config.");
        } else if (request->text().empty()) {
            Logger().Warn("Invalid config.");
        } else if (MasterServer::Config::FromJson(request->text(), config, error)) {
            Logger().Info("Download config success. config={0}", config.ToJson());
            // Looked up again, as the MasterServer may have gone during the wait.
            if (auto live = MasterServer::Instance())
                live->currentConfig = std::make_shared<MasterServer::Config>(config);
        } else if (!error.empty()) {
            Logger().Warn("Invalid config.");
        }
    }
    // Reached after failures too, so start-up isn't held up by them.
    progress = 1.0f;
    done = true;
}

} // namespace Corvane::Zandrel
