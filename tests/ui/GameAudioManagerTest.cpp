// The audio manager on the shipped template, and the small players, driven headless: sources keep
// time silently, so the tests read their state.
#include "ui/audio/GameAudioManager.h"
#include "databinding/BindingManager.h"
#include "databinding/RelayCommand.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "tests/support/TestSupport.h"
#include "ui/audio/AudioName.h"
#include "ui/audio/AudioPlayer.h"
#include "ui/audio/GameAudioContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::AudioSource;
using Engine::GameObject;
using Engine::Ref;

// The manager is not created in SetUp but by Start, so a test can restart the engine or change the
// stored preferences before a manager reads them.
class GameAudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::EngineLoop::Reset();
        Engine::PlayerPrefs::SetStorageFolder("");
        // Stored switches would change how the manager starts; with none stored, the first-start
        // defaults apply.
        Engine::PlayerPrefs::DeleteAll();
        Engine::Resources::SetContentFolder(TestSupport::ContentDir().string());
        // The first track and the random pitch are drawn at random, so a fixed seed makes runs
        // repeatable.
        Engine::Random::InitState(42);
        GameAudioContent::RegisterClipForm();
    }
    void TearDown() override
    {
        // The engine goes down before the preferences are cleared, so nothing stored during the
        // reset reaches the next test.
        Engine::EngineLoop::Reset();
        Engine::PlayerPrefs::SetStorageFolder("");
        Engine::PlayerPrefs::DeleteAll();
    }

    // A manager copied from the shipped template, after its first frame.
    Ref<GameAudioManager> Start()
    {
        auto go = GameAudioContent::CreateManager();
        EXPECT_TRUE(go);
        auto manager = go->GetComponent<GameAudioManager>();
        Engine::Step(0.02f);
        return manager;
    }
    static Ref<AudioSource> Source(const Ref<GameAudioManager>& m, std::string_view name)
    {
        return m->FirstSource(name);
    }
    // At the default step ten frames are one second, which the frame counts in the fade tests rely
    // on.
    static void Frames(int n, float dt = 0.1f)
    {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    // The music source playing now (empty when none).
    static Ref<AudioSource> PlayingTrack(const Ref<GameAudioManager>& m)
    {
        // Asks the sources themselves instead of trusting loopBgm, so tests can compare the two.
        // The first playing entry wins.
        for (const auto& s : m->randomBgmList)
            if (s->isPlaying()) return s;
        return {};
    }
};

TEST_F(GameAudioManagerTest, TemplateHoldsEverySoundAndStartsTheMusic)
{
    Engine::LogCapture log;
    auto m = Start();
    EXPECT_EQ(GameAudioManager::Instance().Get(), m.Get());
    EXPECT_EQ(m->mutipleAudioDictionary.size(), AudioName::All.size());
    EXPECT_EQ(m->belongToBgmAudioDictionary.size(), 3u);
    EXPECT_EQ(m->belongToEffectAudioDictionary.size(), 15u);
    EXPECT_FLOAT_EQ(m->maxSfxVolume, 1.0f);
    // Looks each name up the way callers do and checks that the source found carries the clip of
    // that same name, so a swapped clip fails as well as a missing one.
    for (const auto name : AudioName::All) {
        const auto s = m->FirstSource(name);
        ASSERT_TRUE(s) << name;
        ASSERT_TRUE(s->clip()) << name;
        EXPECT_EQ(s->clip()->name(), name);
        EXPECT_GT(s->clip()->length(), 0.0f) << name;
    }
    EXPECT_FALSE(log.Contains("Not Contain In Audio Enum"));
    // First start: both switches on and stored as 1; a track plays and the source is registered.
    EXPECT_TRUE(m->SoundSwitch());
    EXPECT_TRUE(m->EffectSwitch());
    // The fallback of -1 is neither on nor off, so a key that was never written fails the check
    // instead of passing as a default.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameAudioManager::SoundSwitchKey, -1), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameAudioManager::EffectSwitchKey, -1), 1);
    ASSERT_TRUE(PlayingTrack(m));
    EXPECT_EQ(PlayingTrack(m).Get(), m->loopBgm.Get());
    EXPECT_FALSE(Corvane::DataBinding::BindingManager::Instance().GetSource(GameAudioManager::SourceName).IsNull());
    // The kept-alive object.
    EXPECT_EQ(m->gameObject().scene().name(), "DontDestroyOnLoad");

    // The commands toggle the switches.
    m->SoundSwitchCommand->Execute();
    EXPECT_FALSE(m->SoundSwitch());
    EXPECT_TRUE(m->loopBgm->mute());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameAudioManager::SoundSwitchKey, -1), 0);
    m->EffectSwitchCommand->Execute();
    EXPECT_FALSE(m->EffectSwitch());
    // Despite its name, isSoundMute follows the effect switch. The sound switch acts on the music
    // and shows in the mute flag of loopBgm.
    EXPECT_TRUE(m->isSoundMute);
}

// With effects off, the play methods fall into two groups: three of them do not start the source
// at all, while the interrupting and the random-pitch one start it but leave it muted.
TEST_F(GameAudioManagerTest, EffectsOffDropsOnlyTheMutedPlays)
{
    struct Case {
        const char* name;
        std::function<void(GameAudioManager&)> play;
        // Whether the source is running after the call although effects are off.
        bool plays;
    };
    const std::vector<Case> cases{
        {AudioName::Tips, [](GameAudioManager& m) { m.PlaySingleAudio(AudioName::Tips, false); }, false},
        {AudioName::Explode, [](GameAudioManager& m) { m.PlayMultipleAudio(AudioName::Explode, &m); }, false},
        {AudioName::Tips, [](GameAudioManager& m) { m.PlayAudioIgnorePause(AudioName::Tips); }, false},
        {AudioName::Alart, [](GameAudioManager& m) { m.InterruptPlaySingleAudio(AudioName::Alart); }, true},
        {AudioName::Impact, [](GameAudioManager& m) { m.PlayRandomPitchAudio(AudioName::Impact); }, true},
    };
    for (const Case& c : cases) {
        // A new engine for each case, since Tips appears twice and a source still running from an
        // earlier case would blur the result.
        Engine::EngineLoop::Reset();
        auto m = Start();
        m->EffectSwitch(false);
        c.play(*m);
        const auto s = Source(m, c.name);
        EXPECT_EQ(s->isPlaying(), c.plays) << c.name;
        // Holds for both groups: the switch mutes the source itself, whether or not the play was
        // dropped.
        EXPECT_TRUE(s->mute()) << c.name;
        // The music is not an effect: it keeps playing unmuted.
        EXPECT_FALSE(m->loopBgm->mute());
    }
    auto m = Start();
    m->PlayRandomPitchAudio(AudioName::Impact);
    const float pitch = Source(m, AudioName::Impact)->pitch();
    EXPECT_GE(pitch, 0.5f);
    EXPECT_LE(pitch, 1.0f);
    // Unknown and empty names are ignored.
    m->PlaySingleAudio("NoSuchSound", false);
    m->PlayMultipleAudio("", nullptr);
    // An unknown track must leave pendingBgm empty, because a set pendingBgm counts as a running
    // fade and makes later requests be ignored.
    m->FadeBgm(1.0f, "NoSuchSound");
    EXPECT_FALSE(m->pendingBgm);
}

TEST_F(GameAudioManagerTest, MultipleAudioPoolGrowsToItsLimitAndReusesTheLastStopped)
{
    auto m = Start();
    // A small limit lets three plays fill the pool.
    m->maxAudioCount = 3;
    // Only the addresses matter: they serve as owner keys by which a single instance is stopped
    // later.
    int owners[4] = {};
    for (int i = 0; i < 3; ++i) m->PlayMultipleAudio(AudioName::Explode, &owners[i]);
    // A reference to the manager's own list, so the checks further down see later changes without
    // fetching it again.
    const auto& units = *m->Units(AudioName::Explode);
    ASSERT_EQ(units.size(), 3u);
    for (const auto& u : units) EXPECT_TRUE(u.audio->isPlaying());
    EXPECT_EQ(units[1].audio->gameObject().name(), AudioName::Explode);
    // Added instances hang below the first source and share its clip, so the first one acts as the
    // model for the rest.
    EXPECT_EQ(units[1].audio->transform().parent(), &units[0].audio->transform());
    EXPECT_EQ(units[1].audio->clip(), units[0].audio->clip());

    // Full and all playing: dropped.
    m->PlayMultipleAudio(AudioName::Explode, &owners[3]);
    // A full pool neither grows nor takes an instance away from its owner; the new request is
    // lost.
    EXPECT_EQ(units.size(), 3u);
    for (const auto& u : units) EXPECT_NE(u.owner, &owners[3]);

    // Two stopped: the later one in the list is taken.
    m->StopMultipleAudio(AudioName::Explode, &owners[0]);
    m->StopMultipleAudio(AudioName::Explode, &owners[1]);
    EXPECT_FALSE(units[0].audio->isPlaying());
    m->PlayMultipleAudio(AudioName::Explode, &owners[3]);
    EXPECT_EQ(units.size(), 3u);
    // Units 0 and 1 are both idle here. The pick lands on index 1 and replaces its owner, while
    // unit 0 stays silent.
    EXPECT_EQ(units[1].owner, &owners[3]);
    EXPECT_TRUE(units[1].audio->isPlaying());
    EXPECT_FALSE(units[0].audio->isPlaying());

    // Instances end with their clip and are reused, never destroyed.
    Frames(20);
    for (const auto& u : units) EXPECT_FALSE(u.audio->isPlaying());
    m->PlayMultipleAudio(AudioName::Explode, &owners[0]);
    EXPECT_EQ(units.size(), 3u);
    EXPECT_TRUE(units[2].audio->isPlaying());
}

TEST_F(GameAudioManagerTest, FadeBgmIgnoresTheCurrentTrackAndARunningFade)
{
    auto m = Start();
    const auto current = m->loopBgm;
    const std::string currentName = current->gameObject().name();
    // Asking for the track that is already playing starts no fade, which an empty pendingBgm
    // shows.
    m->FadeBgm(1.0f, currentName);
    EXPECT_FALSE(m->pendingBgm);

    // The starting track is random, so both targets are derived from it and all three names
    // differ. From bgm1 they are bgm2 and bgm3, from bgm2 they are bgm1 and bgm3, from bgm3 they
    // are bgm1 and bgm2.
    const std::string other = currentName == AudioName::bgm1 ? AudioName::bgm2 : AudioName::bgm1;
    const std::string third = currentName == AudioName::bgm3 ? AudioName::bgm2 : AudioName::bgm3;
    m->FadeBgm(1.0f, other);
    ASSERT_TRUE(m->pendingBgm);
    EXPECT_EQ(m->pendingBgm->gameObject().name(), other);
    // A request during a running fade is dropped, not queued: the target stays the first one, and
    // it is still the one playing after the fade.
    m->FadeBgm(1.0f, third);
    EXPECT_EQ(m->pendingBgm->gameObject().name(), other);
    // 1.2 s, just past the one-second fade.
    Frames(12);
    EXPECT_FALSE(m->pendingBgm);
    EXPECT_EQ(m->loopBgm->gameObject().name(), other);
    EXPECT_FALSE(current->isPlaying());
}

TEST_F(GameAudioManagerTest, CrossFadeReachesFullVolumeOnRealTimeWhilePaused)
{
    auto m = Start();
    const auto old = m->loopBgm;
    // Start volumes other than 0 and 1 show that the fade works from the current volume of each
    // source, not from fixed ends.
    old->SetVolume(0.3f);
    const std::string dest = old->gameObject().name() == AudioName::bgm1 ? AudioName::bgm2 : AudioName::bgm1;
    const auto next = Source(m, dest);
    next->SetVolume(0.2f);
    // Game time stands still from here on, so a fade counting scaled time would never move.
    Engine::Time::SetTimeScale(0.0f);
    m->FadeBgm(2.0f, dest);
    Frames(10);
    // Halfway: the old track is fading out, the new one is above the old track's start volume.
    EXPECT_NEAR(old->volume(), 0.15f, 0.02f);
    // After 1 s of 2 s the old track is at 0.3 * 0.5 = 0.15 and the new one at 0.2 + (1 - 0.2) *
    // 0.5 = 0.6.
    EXPECT_NEAR(next->volume(), 0.6f, 0.05f);
    // One frame more than the remaining second, so rounding in the summed steps cannot leave the
    // fade unfinished.
    Frames(11);
    EXPECT_FLOAT_EQ(next->volume(), 1.0f);
    EXPECT_FLOAT_EQ(old->volume(), 0.0f);
    EXPECT_FALSE(old->isPlaying());
    // The old track is rewound as well as stopped, so it starts from the beginning when it is next
    // chosen.
    EXPECT_EQ(old->time(), 0.0f);
    EXPECT_EQ(m->loopBgm.Get(), next.Get());
    EXPECT_FALSE(m->pendingBgm);
}

// Takes three fades in turn. They differ in what they leave behind: the music fade stops the track
// and restores its volume, the out-and-in fade keeps the source playing, and the in-and-out fade
// ends stopped at volume zero.
TEST_F(GameAudioManagerTest, OtherFadesRunOnRealTime)
{
    auto m = Start();
    Engine::Time::SetTimeScale(0.0f);
    const auto track = m->loopBgm;
    m->FadeOutBgm();
    Frames(10);
    EXPECT_NEAR(track->volume(), 0.5f, 0.06f);
    Frames(11);
    EXPECT_FALSE(track->isPlaying());
    // The volume returns to full once the track has stopped; otherwise its next play would be
    // silent.
    EXPECT_FLOAT_EQ(track->volume(), 1.0f);

    // Out to a floor, a wait of game time, back in.
    Engine::Time::SetTimeScale(1.0f);
    const auto rush = Source(m, AudioName::Rush);
    // Looping keeps the source alive for the 3.5 s below whatever the length of its clip, so the
    // final isPlaying check depends on the fade alone.
    rush->SetLoop(true);
    rush->Play();
    // One second down, one waiting, one up. The checks fall at 1.1 s (floor reached), 1.5 s (still
    // waiting) and 3.5 s (back at full volume). The wait needs a running time scale, unlike the
    // fades.
    m->FadeOutInAudio(1.0f, 1.0f, 1.0f, 0.25f, AudioName::Rush);
    Frames(11);
    EXPECT_FLOAT_EQ(rush->volume(), 0.25f);
    Frames(4); // waiting
    EXPECT_FLOAT_EQ(rush->volume(), 0.25f);
    Frames(20);
    EXPECT_FLOAT_EQ(rush->volume(), 1.0f);
    EXPECT_TRUE(rush->isPlaying());

    // In, a wait, out to silence.
    const auto tips = Source(m, AudioName::Tips);
    // The coroutine runs to its first yield inside StartCoroutine, so the source is already
    // playing at volume zero before a frame is stepped.
    m->StartCoroutine(m->XInOut(0.5f, 0.5f, 0.5f, tips));
    EXPECT_TRUE(tips->isPlaying());
    EXPECT_FLOAT_EQ(tips->volume(), 0.0f);
    // 2 s, past the three phases of 0.5 s each.
    Frames(20);
    EXPECT_FLOAT_EQ(tips->volume(), 0.0f);
    EXPECT_FALSE(tips->isPlaying());
}

TEST_F(GameAudioManagerTest, MusicLoopMovesOnUnlessMutedForAnAd)
{
    auto m = Start();
    // The current track ends: a random one starts in a following frame.
    auto track = m->loopBgm;
    // Leaves 0.05 s of the clip, so a single 0.1 s frame ends it without playing the whole track.
    track->SetTime(track->clip()->length() - 0.05f);
    Frames(3);
    ASSERT_TRUE(PlayingTrack(m));
    EXPECT_EQ(PlayingTrack(m).Get(), m->loopBgm.Get());

    m->MuteAllAudio();
    EXPECT_TRUE(m->loopBgm->mute());
    EXPECT_TRUE(m->isSoundMute);
    EXPECT_TRUE(m->SoundSwitch()); // the stored and bindable switches stay
    // The same jump to the end, now while muted: the track runs out and the loop must not pick a
    // successor until ResumeAllAudio.
    m->loopBgm->SetTime(m->loopBgm->clip()->length() - 0.05f);
    Frames(5);
    EXPECT_FALSE(PlayingTrack(m));

    m->ResumeAllAudio();
    EXPECT_FALSE(m->loopBgm->mute());
    EXPECT_FALSE(m->isSoundMute);
    Frames(1);
    EXPECT_TRUE(PlayingTrack(m));
}

// Resuming goes back to what the switches say and does not simply unmute everything: music stays
// muted because its switch is off, effects return because theirs is still on.
TEST_F(GameAudioManagerTest, ResumeKeepsTheMusicMutedWhenSwitchedOff)
{
    auto m = Start();
    m->SoundSwitch(false);
    m->MuteAllAudio();
    m->ResumeAllAudio();
    EXPECT_TRUE(m->loopBgm->mute());
    EXPECT_FALSE(m->isSoundMute);
    EXPECT_TRUE(m->UpdateSoundSetting());
}

TEST_F(GameAudioManagerTest, VolumesAreStoredButNotReadBack)
{
    auto m = Start();
    m->MusicVolumeSwitch(0.4f);
    m->EffectVolumeSwitch(0.6f);
    // Both volumes are checked on single sources: bgm2 gets the music volume whether or not it is
    // the current track, and Explode gets the effect volume.
    EXPECT_FLOAT_EQ(Source(m, AudioName::bgm2)->volume(), 0.4f);
    EXPECT_FLOAT_EQ(Source(m, AudioName::Explode)->volume(), 0.6f);
    EXPECT_FLOAT_EQ(GameAudioManager::PrefsGetFloat(GameAudioManager::MusicVolumeSwitchKey), 0.4f);
    EXPECT_FLOAT_EQ(GameAudioManager::PrefsGetFloat(GameAudioManager::EffectVolumeSwitchKey), 0.6f);
    EXPECT_FLOAT_EQ(GameAudioManager::PrefsGetFloat("NoSuchKey"), 0.0f);
    // Missing keys differ by type: a float reads as 0, a bool as true.
    EXPECT_TRUE(GameAudioManager::PrefsGetBool("NoSuchKey"));

    Engine::EngineLoop::Reset();
    auto again = Start();
    // The new manager reports 0 while its source sits at full volume, so neither takes up the 0.4
    // stored before the restart.
    EXPECT_FLOAT_EQ(again->MusicVolumeSwitch(), 0.0f);
    EXPECT_FLOAT_EQ(Source(again, AudioName::bgm2)->volume(), 1.0f);
}

TEST_F(GameAudioManagerTest, SwitchesSurviveARestartOnTheSameSaveFolder)
{
    TestSupport::TempDir save;
    Engine::PlayerPrefs::SetStorageFolder(save.Path().string());
    {
        // The inner scope drops this reference to the first manager before the engine is reset.
        auto m = Start();
        m->SoundSwitch(false);
        m->EffectSwitch(false);
    }
    // A restart: everything torn down, the preferences read back from the folder.
    Engine::EngineLoop::Reset();
    Engine::PlayerPrefs::SetStorageFolder("");
    Engine::PlayerPrefs::SetStorageFolder(save.Path().string());
    auto m = Start();
    EXPECT_FALSE(m->SoundSwitch());
    EXPECT_FALSE(m->EffectSwitch());
    EXPECT_TRUE(m->loopBgm->mute());
    EXPECT_TRUE(m->isSoundMute);
}

TEST_F(GameAudioManagerTest, PlayAudioOnEnablePlaysOnEveryOpening)
{
    auto m = Start();
    auto panel = GameObject::Create("Panel");
    // The component is added while the panel is inactive, so the sound comes from SetActive(true)
    // and not from AddComponent.
    panel->SetActive(false);
    panel->AddComponent<PlayAudioOnEnable>(AudioName::Tips);
    const auto tips = Source(m, AudioName::Tips);
    for (int opening = 0; opening < 2; ++opening) {
        panel->SetActive(true);
        EXPECT_TRUE(tips->isPlaying()) << opening;
        // One second outlasts the clip. The source is silent again before the next opening, which
        // must therefore start it anew.
        Frames(10);
        EXPECT_FALSE(tips->isPlaying()) << opening;
        panel->SetActive(false);
    }
    m->EffectSwitch(false);
    panel->SetActive(true);
    EXPECT_FALSE(tips->isPlaying());
}

TEST_F(GameAudioManagerTest, AnimationEventsAndButtonsPlayByName)
{
    auto m = Start();
    auto figure = GameObject::Create("Figure");
    figure->AddComponent<AnimationAudioPlayer>();
    const auto rush = Source(m, AudioName::Rush);
    // The method is found by its name as text, as an animation event would call it, so renaming a
    // method of the player breaks this call without a compile error.
    figure->SendMessage("PlayAudioLoop", Engine::Value(std::string(AudioName::Rush)));
    EXPECT_TRUE(rush->isPlaying());
    EXPECT_TRUE(rush->loop());
    figure->SendMessage("StopAudio", Engine::Value(std::string(AudioName::Rush)));
    EXPECT_FALSE(rush->isPlaying());
    // Stopping leaves the loop flag set. PlayAudio must clear it itself, or a single play after a
    // looped one would repeat without end.
    EXPECT_TRUE(rush->loop());
    figure->SendMessage("PlayAudio", Engine::Value(std::string(AudioName::Rush)));
    EXPECT_TRUE(rush->isPlaying());
    EXPECT_FALSE(rush->loop());

    auto go = GameObject::Create("Button");
    auto button = go->AddComponent<Engine::Button>();
    auto player = go->AddComponent<AudioPlayer>(AudioName::Buttom);
    // Ties the player to the Button on the same object, so the click below plays the sound with no
    // further wiring.
    player->DoInitRelateButton();
    Engine::Step(0.02f);
    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(Source(m, AudioName::Buttom)->isPlaying());

    // Without a manager nothing happens.
    Engine::Object::Destroy(&m->gameObject());
    // Destroy takes effect during the next frame, so without this step the manager could still
    // answer.
    Engine::Step(0.02f);
    figure->SendMessage("PlayAudio", Engine::Value(std::string(AudioName::Rush)));
    EXPECT_TRUE(button->Click());
}

} // namespace
