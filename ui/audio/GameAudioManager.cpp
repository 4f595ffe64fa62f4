/*
 * Plays music and effects through audio sources on the child objects of one manager that survives
 * scene loads. Awake files the children by name into the tables that the play, stop, volume and
 * switch calls look up, so it has to run before them. Switches and volumes are applied to the
 * sources and stored in the player preferences. Music runs through loopBgm, with pendingBgm
 * marking a fade under way, and Update follows an ended track with another. Fades are coroutines
 * that step volumes in real time.
 */
#include "ui/audio/GameAudioManager.h"

#include "core/util/ArrayExtention.h"
#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Type.h"

#include <fmt/format.h>

ZANDREL_REFLECT(GameAudioManager, Corvane::DataBinding::BindableComponent)
{
    setting("maxAudioCount", &GameAudioManager::maxAudioCount);
    setting("baseAudioTemplate", &GameAudioManager::baseAudioTemplate);
    setting("maxSfxVolume", &GameAudioManager::maxSfxVolume);
    setting("loopBgm", &GameAudioManager::loopBgm);
    prop(
        "SoundSwitch", [](const GameAudioManager& m) { return m.SoundSwitch(); },
        [](GameAudioManager& m, bool v) { m.SoundSwitch(v); });
    prop(
        "EffectSwitch", [](const GameAudioManager& m) { return m.EffectSwitch(); },
        [](GameAudioManager& m, bool v) { m.EffectSwitch(v); });
    prop(
        "MusicVolumeSwitch", [](const GameAudioManager& m) { return m.MusicVolumeSwitch(); },
        [](GameAudioManager& m, float v) { m.MusicVolumeSwitch(v); });
    prop(
        "EffectVolumeSwitch", [](const GameAudioManager& m) { return m.EffectVolumeSwitch(); },
        [](GameAudioManager& m, float v) { m.EffectVolumeSwitch(v); });
    prop("SoundSwitchCommand", [](const GameAudioManager& m) { return m.SoundSwitchCommand; });
    prop("EffectSwitchCommand", [](const GameAudioManager& m) { return m.EffectSwitchCommand; });
}

float GameAudioManager::bgmPlayTime = 0.0f;
std::string GameAudioManager::previousBgm;
// Length in seconds of the fade that FadeOutBgm runs.
float GameAudioManager::bgmFadeInTime = 2.0f;

namespace {

using Engine::AudioSource;
using SourceRef = Engine::Ref<AudioSource>;

// The match is exact, case included; Awake sorts the children into music and effects by it.
template <Engine::ReflectedEnum E> bool IsMemberName(std::string_view name)
{
    for (const auto& m : Engine::EnumMembers<E>())
        if (m.name == name) return true;
    return false;
}

// A null source gives an empty text, so callers can compare names without testing it first.
std::string NameOf(const SourceRef& source)
{
    return source ? source->gameObject().name() : std::string();
}

double Now()
{
    return Engine::Time::realtimeSinceStartupAsDouble();
}

// One fade phase of `duration` seconds of real time: step(t) each frame with t running from 0, until
// the first frame at or past its end. A clock that went back (more than the duration left) restarts
// the phase at the current time.
Engine::Routine RealtimePhase(float duration, std::function<void(float)> step)
{
    double start = Now();
    // With start 10 and duration 2 the end is 12, and at 11 step gets 0.5. If the clock then reads
    // 5, the 7 seconds left exceed 2 and the phase runs from 5 to 7.
    double end = start + duration;
    for (;;) {
        const double now = Now();
        // The phase ends without a step at its target, so each fade sets the final volume itself.
        if (now >= end) co_return;
        if (end - now > duration) {
            start = now;
            end = start + duration;
        }
        step(static_cast<float>((now - start) / duration));
        co_yield nullptr;
    }
}

} // namespace

GameAudioManager::GameAudioManager() = default;

// Only the settings are copied. The tables, the fade state and the commands belong to the other
// manager's children or capture its this; Awake and Start build them for the copy.
GameAudioManager::GameAudioManager(const GameAudioManager& other)
    : Engine::Cloneable<GameAudioManager, Corvane::DataBinding::BindableComponent>(other),
      maxAudioCount(other.maxAudioCount), baseAudioTemplate(other.baseAudioTemplate), maxSfxVolume(other.maxSfxVolume),
      loopBgm(other.loopBgm)
{
}

GameAudioManager::~GameAudioManager() = default;

// Awake registers the manager and OnDisable takes it out again; callers such as AudioPlayer test
// the result for null.
Engine::Ref<GameAudioManager> GameAudioManager::Instance()
{
    return Engine::SceneInstance<GameAudioManager>::Get();
}

// ---- lifecycle ----

void GameAudioManager::Awake()
{
    mutipleAudioDictionary.clear();
    belongToBgmAudioDictionary.clear();
    belongToEffectAudioDictionary.clear();
    randomBgmList.clear();
    const Engine::Transform& root = transform();
    for (int32_t i = 0; i < root.childCount(); ++i) {
        Engine::GameObject& child = root.GetChild(i).gameObject();
        const auto source = child.GetComponent<AudioSource>();
        if (!source) continue;
        source->SetPlayOnAwake(false);
        const MultipleAudioUnit unit{child.name(), source, nullptr};
        const std::string& name = unit.audioName;
        // The first child with a name wins. A name in neither enum is still filed here, so it can
        // be played although it is logged as an error below.
        if (!mutipleAudioDictionary.contains(name)) mutipleAudioDictionary.emplace(name, UnitList{unit});
        if (IsMemberName<BelongToBgmAudio>(name)) {
            // emplace reports true only for a new name, so a duplicate child does not enter the
            // random choice.
            if (belongToBgmAudioDictionary.emplace(name, UnitList{unit}).second) randomBgmList.push_back(source);
        } else if (IsMemberName<BelongToEffectAudio>(name)) {
            belongToEffectAudioDictionary.emplace(name, UnitList{unit});
        } else {
            Engine::Debug::LogError(fmt::format("Audio:{0},Not Contain In Audio Enum", name), this);
        }
    }
    // A loopBgm set beforehand is kept. Nothing plays yet; Update starts the music when it finds
    // loopBgm silent.
    if (!loopBgm) loopBgm = ArrayExtention::RandomObject(randomBgmList);
    Engine::SceneInstance<GameAudioManager>::Register(this);
    Engine::AudioListener::SetPause(false);
    Engine::Object::DontDestroyOnLoad(&transform().root().gameObject());
}

void GameAudioManager::OnEnable()
{
    // A missing key reads as on, and the setters write the value back, so both keys exist after
    // the first run.
    SoundSwitch(PrefsGetBool(SoundSwitchKey));
    EffectSwitch(PrefsGetBool(EffectSwitchKey));
}

void GameAudioManager::Start()
{
    // The commands read the switch when they run and go through the setter, so views, sources and
    // preferences change together. They are made before AddSource publishes this object to
    // bindings.
    SoundSwitchCommand = std::make_shared<Corvane::DataBinding::RelayCommand>([this] { SoundSwitch(!soundSwitch); });
    EffectSwitchCommand = std::make_shared<Corvane::DataBinding::RelayCommand>([this] { EffectSwitch(!effectSwitch); });
    BindUtility::AddSource(*this, SourceName);
}

// While music is off or MuteAllAudio is in force no new track starts; one that is already playing
// runs on muted.
void GameAudioManager::Update()
{
    // The music loop: a track that has ended is followed by a random one (possibly the same).
    if (!soundSwitch || onExraPauseState || !loopBgm || loopBgm->isPlaying()) return;
    for (const auto& source : randomBgmList)
        if (source) source->Stop();
    loopBgm = ArrayExtention::RandomObject(randomBgmList);
    if (loopBgm) loopBgm->Play();
}

void GameAudioManager::OnDisable()
{
    Engine::SceneInstance<GameAudioManager>::Unregister(this);
}

void GameAudioManager::OnDestroy()
{
    BindUtility::RemoveSource(*this);
}

// ---- switches and volumes ----

void GameAudioManager::SoundSwitch(bool value)
{
    // The field changes before the notification, so a listener that reads the property back gets
    // the new value. The other setters below keep the same order.
    soundSwitch = value;
    NotifyPropertyChanged("SoundSwitch");
    SetSoundSwitch(value);
    PrefsSetBool(SoundSwitchKey, value);
}

void GameAudioManager::EffectSwitch(bool value)
{
    effectSwitch = value;
    NotifyPropertyChanged("EffectSwitch");
    SetEffectSwitch(value);
    PrefsSetBool(EffectSwitchKey, value);
}

void GameAudioManager::MusicVolumeSwitch(float value)
{
    musicVolumeSwitch = value;
    NotifyPropertyChanged("MusicVolumeSwitch");
    SetMusicVolumeSwitch(value);
    PrefsSetFloat(MusicVolumeSwitchKey, value);
}

void GameAudioManager::EffectVolumeSwitch(float value)
{
    effectVolumeSwitch = value;
    NotifyPropertyChanged("EffectVolumeSwitch");
    SetEffectVolumeSwitch(value);
    PrefsSetFloat(EffectVolumeSwitchKey, value);
}

// Mutes instead of stopping, so the track keeps its place. The track fading in is included, or it
// would still be heard when music is switched off during a fade.
void GameAudioManager::SetSoundSwitch(bool on)
{
    if (loopBgm) loopBgm->SetMute(!on);
    if (pendingBgm) pendingBgm->SetMute(!on);
}

void GameAudioManager::SetEffectSwitch(bool on)
{
    const std::string loopName = NameOf(loopBgm);
    const std::string pendingName = NameOf(pendingBgm);
    for (auto& [name, units] : mutipleAudioDictionary) {
        // The current and pending tracks are skipped by name as well, because FadeBgm accepts any
        // filed name as music, not just those in the music table.
        if (name == loopName || name == pendingName || IsMusicName(name)) continue;
        for (auto& unit : units)
            if (unit.audio) unit.audio->SetMute(!on);
    }
    // Despite its name this flag follows the effect switch; PlaySingleAudio, PlayAudioIgnorePause,
    // PlayMultipleAudio and FadeAudio return early on it.
    isSoundMute = !on;
}

void GameAudioManager::SetMusicVolumeSwitch(float value)
{
    globalMusicVolume = value;
    for (auto& [name, units] : belongToBgmAudioDictionary)
        for (auto& unit : units)
            if (unit.audio) unit.audio->SetVolume(value);
}

void GameAudioManager::SetEffectVolumeSwitch(float value)
{
    globalEffectVolume = value;
    for (auto& [name, units] : belongToEffectAudioDictionary)
        for (auto& unit : units)
            if (unit.audio) unit.audio->SetVolume(value);
}

// ---- effects ----

void GameAudioManager::PlaySingleAudio(std::string_view audioName, bool loop)
{
    if (isSoundMute) return;
    const auto source = FirstSource(audioName);
    if (!source) return;
    // Set on each call because the source is shared by name: a single play after a looping one has
    // to turn the loop off.
    source->SetLoop(loop);
    source->SetMute(false);
    source->Play();
}

void GameAudioManager::InterruptPlaySingleAudio(std::string_view audioName)
{
    // The mute flag is not tested here; with effects off an effect's source is already muted and
    // plays unheard.
    const auto source = FirstSource(audioName);
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->Play();
}

void GameAudioManager::PlayRandomPitchAudio(std::string_view audioName)
{
    const auto source = FirstSource(audioName);
    // A request during playback is dropped, so the pitch does not jump midway.
    if (!source || source->isPlaying()) return;
    source->SetPitch(Engine::Random::Range(MinRandomPitch, MaxRandomPitch));
    source->Play();
}

void GameAudioManager::PlayAudioIgnorePause(std::string_view audioName)
{
    if (isSoundMute) return;
    const auto source = FirstSource(audioName);
    if (source && !source->isPlaying()) source->Play();
}

void GameAudioManager::StopSingleAudio(std::string_view audioName)
{
    if (const auto source = FirstSource(audioName)) source->Stop();
}

// Lets a sound overlap itself through a pool of sources per name. With maxAudioCount 3 and two
// sources both playing, a third is made and played; a further request while all three play is
// dropped.
void GameAudioManager::PlayMultipleAudio(std::string_view audioName, const void* owner)
{
    if (isSoundMute) return;
    const auto found = mutipleAudioDictionary.find(audioName);
    if (found == mutipleAudioDictionary.end() || found->second.empty()) return;
    UnitList& units = found->second;
    // Signed, so that -1 can mean none found and the downward loop can end below zero.
    std::ptrdiff_t chosen = -1;
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(units.size()) - 1; i >= 0; --i) {
        const auto& audio = units[static_cast<size_t>(i)].audio;
        if (audio && !audio->isPlaying()) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        // Every instance plays: grow the pool up to maxAudioCount, else drop the request.
        if (static_cast<int64_t>(units.size()) >= maxAudioCount) return;
        const auto first = units.front().audio;
        if (!first || !baseAudioTemplate) return;
        const auto copy =
            Engine::Object::Instantiate(baseAudioTemplate, Engine::Ref<Engine::Transform>(&first->transform()), false);
        copy->SetName(std::string(audioName));
        const auto source = copy->GetComponent<AudioSource>();
        if (!source) return;
        // The template is shared by all names, so the clip has to come from the first unit.
        source->SetClip(first->clip());
        units.push_back(MultipleAudioUnit{std::string(audioName), source, nullptr});
        chosen = static_cast<std::ptrdiff_t>(units.size()) - 1;
    }
    // Taken only now, since push_back may have moved the elements. Its audio is not null, as both
    // the search and the growth tested it.
    MultipleAudioUnit& unit = units[static_cast<size_t>(chosen)];
    unit.owner = owner;
    // PlayRandomPitchAudio may have left another pitch on this source.
    unit.audio->SetPitch(1.0f);
    unit.audio->Play();
}

void GameAudioManager::PlayMultipleAudio(std::string_view audioName, const void* owner, bool)
{
    PlayMultipleAudio(audioName, owner);
}

void GameAudioManager::StopMultipleAudio(std::string_view audioName, const void* owner)
{
    const auto found = mutipleAudioDictionary.find(audioName);
    if (found == mutipleAudioDictionary.end()) return;
    // Once a source is reused its unit names the new owner, so the earlier one no longer stops it.
    // Owners are only compared by address.
    for (auto& unit : found->second)
        if (unit.owner == owner && unit.audio) unit.audio->Stop();
}

// ---- music ----

void GameAudioManager::FadeBgm(float duration, std::string_view dest)
{
    // One fade at a time: a request made while pendingBgm is set is dropped, not queued.
    if (dest.empty() || pendingBgm) return;
    const auto target = FirstSource(dest);
    if (loopBgm) {
        if (NameOf(loopBgm) == dest || !target) return;
        pendingBgm = target;
        // Muted before XFade starts the track, so nothing is heard with music off.
        if (!soundSwitch) pendingBgm->SetMute(true);
        // loopBgm stays the old track until the callback runs; only then is pendingBgm freed for
        // the next fade.
        StartCoroutine(XFade(duration, loopBgm, pendingBgm, [this, target] {
            loopBgm = target;
            pendingBgm = nullptr;
        }));
        return;
    }
    if (!target) return;
    loopBgm = target;
    loopBgm->Play();
    if (!soundSwitch) loopBgm->SetMute(true);
    // Both fields name the same source here; pendingBgm just blocks other fades until XIn ends.
    pendingBgm = loopBgm;
    StartCoroutine(XIn(duration, loopBgm, [this] { pendingBgm = nullptr; }));
}

// Switches at once and ignores the duration. Without a current track, or with an unknown name,
// nothing changes.
void GameAudioManager::PlayBgm(float, std::string_view dest)
{
    const auto target = FirstSource(dest);
    if (!loopBgm || !target) return;
    loopBgm = target;
    loopBgm->Play();
    if (!soundSwitch) loopBgm->SetMute(true);
}

void GameAudioManager::FadeOutBgm()
{
    StartCoroutine(XOut(bgmFadeInTime, loopBgm, nullptr));
}

void GameAudioManager::FadeAudio(float duration, std::string_view source, std::string_view dest)
{
    if (isSoundMute) return;
    const auto from = FirstSource(source);
    const auto to = FirstSource(dest);
    if (!from || !to) return;
    // loopBgm and pendingBgm are left alone, so this fade does not change which track counts as
    // the music.
    StartCoroutine(XFade(duration, from, to, nullptr));
}

void GameAudioManager::FadeOutInAudio(float inDuration, float outDuration, float waitTime, float minVolume,
                                      std::string_view audioName)
{
    if (const auto source = FirstSource(audioName))
        StartCoroutine(XFadeOutIn(inDuration, outDuration, waitTime, minVolume, source));
}

void GameAudioManager::StoreBgmState()
{
    if (!loopBgm) return;
    // This is the clip's name, not the child's. Both stored values are static and so outlast this
    // manager.
    previousBgm = loopBgm->clip() ? loopBgm->clip()->name() : std::string();
    bgmPlayTime = loopBgm->time();
}

// ---- fade routines ----

Engine::Routine GameAudioManager::XFade(float duration, SourceRef a1, SourceRef a2,
                                        std::function<void()> runOnEndFunction)
{
    // A null source ends the routine without the callback, so a caller that relies on it tests
    // both first, as FadeBgm does.
    if (!a1 || !a2) co_return;
    // The fade starts from the current volumes. With p 0.8, q 0.2 and m 1, t = 0.5 gives 0.4 for
    // the old source and 0.6 for the new one.
    const float p = a1->volume();
    const float q = a2->volume();
    const float m = maxSfxVolume;
    if (!a2->isPlaying()) a2->Play();
    // The lambda holds copies and tests them on each step, since a source may go away between
    // frames.
    Engine::Routine phase = RealtimePhase(duration, [=](float t) {
        if (a1) a1->SetVolume(Engine::Mathf::Max(0.0f, p - t * p));
        if (a2) a2->SetVolume(Engine::Mathf::Max(0.0f, q + t * (m - q)));
    });
    co_yield std::move(phase);
    if (a1) {
        a1->SetVolume(0.0f);
        a1->Stop();
    }
    // The last frame of the phase stops short of the target; the new track ends at full volume.
    if (a2) a2->SetVolume(Engine::Mathf::Max(0.0f, m));
    if (runOnEndFunction) runOnEndFunction();
}

Engine::Routine GameAudioManager::XOut(float duration, SourceRef a1, std::function<void()> runOnEndFunction)
{
    if (!a1) co_return;
    const float v = a1->volume();
    Engine::Routine phase = RealtimePhase(duration, [=](float t) {
        if (a1) a1->SetVolume(Engine::Mathf::Clamp01(v - t * v));
    });
    co_yield std::move(phase);
    if (a1) {
        // The volume is restored so that a later plain Play is not silent.
        a1->SetVolume(maxSfxVolume);
        a1->Stop();
    }
    if (runOnEndFunction) runOnEndFunction();
}

Engine::Routine GameAudioManager::XIn(float duration, SourceRef a1, std::function<void()> runOnEndFunction)
{
    if (!a1) co_return;
    // Set before Play, so the track does not begin at its old volume. FadeBgm has already started
    // it, hence the isPlaying test.
    a1->SetVolume(0.0f);
    if (!a1->isPlaying()) a1->Play();
    const float m = maxSfxVolume;
    Engine::Routine phase = RealtimePhase(duration, [=](float t) {
        if (a1) a1->SetVolume(Engine::Mathf::Clamp01(t * m));
    });
    co_yield std::move(phase);
    if (a1) a1->SetVolume(m);
    if (runOnEndFunction) runOnEndFunction();
}

Engine::Routine GameAudioManager::XInOut(float inDuration, float outDuration, float waitTime, SourceRef a1)
{
    if (!a1) co_return;
    co_yield XIn(inDuration, a1, nullptr);
    co_yield Engine::WaitForSeconds(waitTime);
    // The source may have gone during the fade or the wait, so it is tested again before its
    // volume is read.
    if (!a1) co_return;
    const float v = a1->volume();
    Engine::Routine phase = RealtimePhase(outDuration, [=](float t) {
        if (a1) a1->SetVolume(Engine::Mathf::Clamp01(v - t * v));
    });
    co_yield std::move(phase);
    if (a1) {
        a1->SetVolume(0.0f);
        a1->Stop();
    }
}

Engine::Routine GameAudioManager::XFadeOutIn(float inDuration, float outDuration, float waitTime, float minVolume,
                                             SourceRef a1)
{
    if (!a1) co_return;
    const float v = a1->volume();
    Engine::Routine outPhase = RealtimePhase(outDuration, [=](float t) {
        // The floor holds the volume once reached: from 1 with minVolume 0.2, t = 0.9 would give
        // 0.1 and is raised to 0.2.
        if (a1) a1->SetVolume(Engine::Mathf::Clamp(v - t * v, minVolume, 1.0f));
    });
    co_yield std::move(outPhase);
    if (!a1) co_return;
    a1->SetVolume(minVolume);
    co_yield Engine::WaitForSeconds(waitTime);
    if (!a1) co_return;
    // Set again because other calls can change the volume during the wait, and the fade in starts
    // from minVolume.
    a1->SetVolume(minVolume);
    if (!a1->isPlaying()) a1->Play();
    const float m = maxSfxVolume;
    Engine::Routine inPhase = RealtimePhase(inDuration, [=](float t) {
        // With minVolume 0.2 and m 1, t = 0.5 gives 0.6.
        if (a1) a1->SetVolume(Engine::Mathf::Clamp01(minVolume + t * (m - minVolume)));
    });
    co_yield std::move(inPhase);
    if (a1) a1->SetVolume(m);
}

// ---- outside events ----

void GameAudioManager::MuteAllAudio()
{
    // Bypasses the public setters, so the switch fields and stored preferences keep the player's
    // choice, which ResumeAllAudio reads back.
    SetSoundSwitch(false);
    SetEffectSwitch(false);
    onExraPauseState = true;
}

void GameAudioManager::ResumeAllAudio()
{
    SetSoundSwitch(PrefsGetBool(SoundSwitchKey));
    SetEffectSwitch(PrefsGetBool(EffectSwitchKey));
    onExraPauseState = false;
}

bool GameAudioManager::UpdateSoundSetting()
{
    if (!loopBgm) return false;
    // A missing key means not muted, matching the default in PrefsGetBool; a stored 0 mutes.
    loopBgm->SetMute(Engine::PlayerPrefs::HasKey(SoundSwitchKey) && Engine::PlayerPrefs::GetInt(SoundSwitchKey) == 0);
    return loopBgm->mute();
}

void GameAudioManager::ResumeAudioPlay()
{
    // The mute is refreshed first, and the track is unpaused only if it ends up audible.
    if (loopBgm && !UpdateSoundSetting()) loopBgm->UnPause();
}

// ---- preferences ----

void GameAudioManager::PrefsSetBool(std::string_view name, bool value)
{
    // Stored as 1 or 0 and saved at once, without waiting for a later save.
    Engine::PlayerPrefs::SetInt(name, value ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

void GameAudioManager::PrefsSetFloat(std::string_view name, float value)
{
    Engine::PlayerPrefs::SetFloat(name, value);
    Engine::PlayerPrefs::Save();
}

bool GameAudioManager::PrefsGetBool(std::string_view name)
{
    // A missing key counts as on, and so does any value other than 0.
    return Engine::PlayerPrefs::GetInt(name, 1) != 0;
}

float GameAudioManager::PrefsGetFloat(std::string_view name)
{
    return Engine::PlayerPrefs::GetFloat(name, 0.0f);
}

// ---- lookups ----

SourceRef GameAudioManager::FirstSource(std::string_view audioName) const
{
    const UnitList* units = Units(audioName);
    // Later units are pool copies, so the calls for a single source stay with the child that Awake
    // found. An unknown name gives a null source.
    return units && !units->empty() ? units->front().audio : SourceRef();
}

const GameAudioManager::UnitList* GameAudioManager::Units(std::string_view audioName) const
{
    if (audioName.empty()) return nullptr;
    const auto found = mutipleAudioDictionary.find(audioName);
    // The pointer leads into the table and must not be kept past a rebuild by Awake.
    return found == mutipleAudioDictionary.end() ? nullptr : &found->second;
}

bool GameAudioManager::IsMusicName(std::string_view name) const
{
    // Goes by the table filled in Awake, so a track that FadeBgm took from outside it is not
    // counted.
    return belongToBgmAudioDictionary.contains(name);
}
