#pragma once
// A fresh localisation for each test: engine state reset, preferences in memory only, the shipped
// content (or a folder of the test's own), English as the device language.
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "tests/support/TestSupport.h"
#include "gamedata/text/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Application::Reset();
        Engine::PlayerPrefs::SetStorageFolder("");
        Engine::PlayerPrefs::DeleteAll();
        UseContent(TestSupport::ContentDir());
        Engine::Format::SetCurrentCulture("");
    }
    void TearDown() override
    {
        Localization::ResetInstance();
        Engine::EngineLoop::Reset();
        Engine::Resources::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        Engine::Format::SetCurrentCulture("");
    }

    // Reads resources from this content folder, with a fresh table source and a fresh instance.
    static void UseContent(const std::filesystem::path& folder)
    {
        Localization::ResetInstance();
        Engine::Resources::Reset();
        Engine::Resources::SetContentFolder(folder.string());
        Localization::SetTableSource(Localization::DefaultTableSource());
    }

    // Writes <content>/Resources/<relative>.
    static void WriteResource(const std::filesystem::path& content, const std::string& relative,
                              const std::string& text)
    {
        const auto path = content / "Resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};
