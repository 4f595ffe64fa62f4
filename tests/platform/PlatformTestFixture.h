#pragma once
// Fresh engine state, the shipped content and the device form of the SDK bridge for each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/android/JavaStandIn.h"
#include "platform/sdk/AdManagerSettings.h"
#include "platform/sdk/ParduneMobile.h"
#include "tests/support/TestSupport.h"

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        AdManagerSettings::SetInstance(nullptr);
        ParduneMobile::SetUseEditor(false);
    }
    void TearDown() override
    {
        Engine::EngineLoop::Reset();
        AdManagerSettings::SetInstance(nullptr);
        ParduneMobile::SetUseEditor(std::nullopt);
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Engine::Step(1.0f / 60.0f);
    }
    // The recorded Java calls of that member, as text.
    static std::vector<std::string> Texts(const char* member)
    {
        std::vector<std::string> out;
        for (const auto& call : Engine::JavaStandIn::CallsTo(member)) out.push_back(call.ToString());
        return out;
    }
    // The log lines that start with "Pardune->".
    static std::vector<std::string> ParduneLines(const Engine::LogCapture& log)
    {
        std::vector<std::string> out;
        for (const auto& line : log.Messages())
            if (line.rfind("Pardune->", 0) == 0) out.push_back(line);
        return out;
    }
};
