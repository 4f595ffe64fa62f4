#pragma once
// The setting of the benchmarks that run the game server: a quiet engine over the game's content, a
// folder of the run's own (removed at the end) whose "save" folder is the persistent data folder,
// and the options of a game server on a seeded fresh save there, encrypted as the content says.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "core/log/ConsoleLogger.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "server/rules/LocalServerService.h"
#include "server/save/DatabaseService.h"
#include "server/save/EncryptionService.h"
#include "tests/server/SaveTestSupport.h"

namespace Bench {

class GameRun {
public:
    explicit GameRun(const std::string& name)
        : root(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))), save(root / "save")
    {
        Engine::Debug::SetConsoleOutput(false);
        Corvane::ConsoleLogger::SetLogLevel(Corvane::LogLevel::Error);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(ZANDREL_CONTENT_DIR);
        std::filesystem::create_directories(save);
        Engine::Application::SetPersistentDataPath(save.string());
        encryption = SaveTest::ContentEncryption(ZANDREL_CONTENT_DIR);
    }
    ~GameRun()
    {
        Engine::EngineLoop::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Corvane::Zandrel::LocalServerServiceOptions ServerOptions() const
    {
        Corvane::Zandrel::LocalServerServiceOptions options;
        options.seed = 7;
        options.database = [folder = save.string(), enc = encryption] {
            return std::make_shared<Corvane::Zandrel::DatabaseService>(SaveTest::GameOptions(folder, enc));
        };
        return options;
    }

    const std::filesystem::path root;
    const std::filesystem::path save;
    std::shared_ptr<Corvane::Zandrel::EncryptionService> encryption;
};

} // namespace Bench
