/*
 * Turns console output off and resets the engine loop before each test, then resets the loop again
 * afterwards.
 */
#pragma once
// Fresh engine state for each test.
#include "engine/EngineLoop.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
    }
    void TearDown() override { Engine::EngineLoop::Reset(); }
};
