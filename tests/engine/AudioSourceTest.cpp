/*
 * Checks how a source's playing state and time follow engine frames, pitch, pauses and activation.
 * The fixture gives each test a new object with a two-second clip, and Frames moves the engine in
 * quarter seconds, so eight frames at pitch 1 reach the end. The listener's pause and volume are
 * shared by all sources and are cleared only by resetting the engine.
 */
#include "engine/audio/AudioSource.h"
#include "EngineTestFixture.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"

#include <functional>

using namespace Engine;

namespace {

class AudioSourceTest : public EngineFixture {
protected:
    // Also called from inside the table test, to build a new object and source for each case.
    void SetUp() override
    {
        EngineFixture::SetUp();
        go = GameObject::Create("Music");
        source = go->AddComponent<AudioSource>();
        source->SetClip(clip);
    }
    static void Frames(int n)
    {
        // A quarter is exact in binary floating point, so sums of frames carry no rounding error.
        for (int i = 0; i < n; ++i) Engine::Step(0.25f);
    }
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>("bgm1", 2.0f);
    Ref<GameObject> go;
    Ref<AudioSource> source;
};

TEST_F(AudioSourceTest, TimeRunsAtRealTimeTimesPitch)
{
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> script;
        bool playing;
        float time;
    };
    using AS = AudioSource&;
    // Times follow from frames x 0.25 x pitch: two frames at pitch 2 give 1.0, and nine looping
    // frames give 2.25, which wraps to 0.25. Pitch -1 starts at the end, so one frame leaves 1.75.
    // A source's own pause clears isPlaying, while the listener's pause only holds the time.
    const Case cases[] = {
        {"real time x pitch, also at time scale 0",
         [](AS s) { s.SetPitch(2.0f), Time::SetTimeScale(0.0f), s.Play(), Frames(2); }, true, 1.0f},
        {"stops at the end", [](AS s) { s.Play(), Frames(8); }, false, 0.0f},
        {"a loop wraps", [](AS s) { s.SetLoop(true), s.Play(), Frames(9); }, true, 0.25f},
        {"pause holds the time", [](AS s) { s.Play(), Frames(2), s.Pause(), Frames(2); }, false, 0.5f},
        {"unpause goes on", [](AS s) { s.Play(), Frames(2), s.Pause(), Frames(2), s.UnPause(), Frames(1); }, true,
         0.75f},
        {"the listener's pause holds every source", [](AS s) { s.Play(), AudioListener::SetPause(true), Frames(2); },
         true, 0.0f},
        {"stop rewinds", [](AS s) { s.Play(), Frames(2), s.Stop(); }, false, 0.0f},
        {"play restarts", [](AS s) { s.Play(), Frames(2), s.Play(); }, true, 0.0f},
        {"mute and volume change no time", [](AS s) { s.SetMute(true), s.SetVolume(0.0f), s.Play(), Frames(1); }, true,
         0.25f},
        {"backwards from the end", [](AS s) { s.SetPitch(-1.0f), s.Play(), Frames(1); }, true, 1.75f},
        {"a disabled source does not play", [](AS s) { s.SetEnabled(false), s.Play(), Frames(1); }, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new engine, because the listener's pause from one case would freeze
        // the sources of the next.
        EngineLoop::Reset();
        SetUp();
        c.script(*source);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(source->time(), c.time);
    }
}

TEST_F(AudioSourceTest, SamplesOneShotsAndActivation)
{
    source->Play();
    Frames(4);
    // Four frames make one second, which is 44100 samples; 22050 samples are therefore 0.5
    // seconds.
    EXPECT_EQ(source->timeSamples(), 44100);
    source->SetTimeSamples(22050);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->SetTime(9.0f);
    // A time beyond the clip is clamped to its length of 2 seconds.
    EXPECT_FLOAT_EQ(source->time(), 2.0f);
    source->Stop();
    EXPECT_EQ(source->timeSamples(), 0);

    // A one-shot plays beside the source's own clip and ends by itself.
    source->PlayOneShot(std::make_shared<AudioClip>("Explode", 0.5f));
    // The one-shot alone makes the source count as playing, while the source's own time stays at
    // 0.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // Two frames use up the half-second one-shot.
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    // Capturing starts before the call, as the null clip is reported through the log and not by an
    // exception.
    LogCapture log;
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip."));

    // Play on awake: each activation starts the clip again; deactivation stops it.
    source->Play();
    Frames(1);
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // With the flag off, activating the object no longer starts the clip.
    source->SetPlayOnAwake(false);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    // Clamped settings; the listener's switches reset with the engine.
    source->SetVolume(3.0f);
    source->SetPitch(-7.0f);
    // Volume 3 is clamped to 1 and pitch -7 to -3.
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), -3.0f);
    AudioListener::SetVolume(0.5f);
    AudioListener::SetPause(true);
    EngineLoop::Reset();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

} // namespace
