#pragma once
// A bare scene for the touch input tests: a screen of 100 dpi (1 pixel = 0.01 inch), preferences
// cleared around each case, frames stepped at a fixed real time.
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "tests/support/SceneFixture.h"

class InputFixture : public SceneFixture {
protected:
    static constexpr float Frame = 0.05f;

    void SetUp() override
    {
        SceneFixture::SetUp();
        Engine::PlayerPrefs::DeleteAll();
        Engine::Screen::SetDpi(100.0f);
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        Engine::PlayerPrefs::DeleteAll();
    }

    static void Frames(int count = 1, float dt = Frame) { StepFrames(count, dt); }
};
