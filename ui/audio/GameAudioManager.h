#pragma once
// GameAudioManager: the game's one audio player, kept across scene loads. Its child objects are the
// sound sources, one per sound name (AudioName). It loops the music through randomly chosen tracks
// with real-time fades, plays effects by name (the child source, or pooled extra instances copied
// from baseAudioTemplate so one effect can overlap itself), keeps the music and effect switches and
// volumes in the stored preferences, mutes everything while an ad shows, and is the binding source
// "GameAudioManager" (SoundSwitch, EffectSwitch, MusicVolumeSwitch, EffectVolumeSwitch and the two
// toggle commands) of the settings screen.
//
// The switches are read from the preferences every time the manager is enabled (on when absent)
// and written back through their setters; the volumes are stored when set and not read back.
// Unregistered or empty names are ignored without a message. All fades run on real time, so they
// go on while the time scale is 0; the waits inside XInOut and XFadeOutIn are game time.
#include "databinding/BindableComponent.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/reflection/Enum.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::DataBinding {
class RelayCommand;
}
namespace Engine {
class AudioSource;
}

ZANDREL_ENUM(BelongToBgmAudio, int32_t, (bgm1, 0)(bgm2, 1)(bgm3, 2))
ZANDREL_ENUM(BelongToEffectAudio, int32_t,
             (Buttom, 0)(Tips, 1)(Alart, 2)(Checkout, 3)(ClaimCash, 4)(ClaimItem, 5)(Explode, 6)(Impact, 7)(Medkit, 8)(
                 Revive, 9)(Rush, 10)(Shooting, 11)(Wingsman, 12)(Engien, 13)(Unlock, 14))

class GameAudioManager : public Engine::Cloneable<GameAudioManager, Corvane::DataBinding::BindableComponent> {
public:
    ZANDREL_OBJECT(GameAudioManager)

    static constexpr const char* SourceName = "GameAudioManager";

    // Editor-time generator of the sound-name constants' source text: for the common, in-game and
    // main-menu clip folders in that order, one constant per "*.mp3" or "*.wav" file (each folder's
    // files sorted), named and valued by the file name without its extension and tagged with the
    // folder's AudioUsage. The first form appends to the buffer.
    static constexpr const char* CommonAudioFolder = "Assets/Audio/Common";
    static constexpr const char* InGameAudioFolder = "Assets/Audio/InGameAudio";
    static constexpr const char* MainMenuAudioFolder = "Assets/Audio/MainMenuAudio";
    static void OutputAudioEnum(std::string& buffer, const std::string& commonFolder, const std::string& inGameFolder,
                                const std::string& mainMenuFolder);
    static std::string OutputAudioEnum(const std::string& commonFolder, const std::string& inGameFolder,
                                       const std::string& mainMenuFolder);
    static constexpr const char* SoundSwitchKey = "SoundSwitch";
    static constexpr const char* EffectSwitchKey = "EffectSwitch";
    static constexpr const char* MusicVolumeSwitchKey = "MusicVolumeSwitch";
    static constexpr const char* EffectVolumeSwitchKey = "EffectVolumeSwitch";
    static constexpr float MinRandomPitch = 0.5f;
    static constexpr float MaxRandomPitch = 1.0f;

    // One playable source. `owner` only identifies who last started it (never dereferenced).
    struct MultipleAudioUnit {
        std::string audioName;
        Engine::Ref<Engine::AudioSource> audio;
        const void* owner = nullptr;
    };
    using UnitList = std::vector<MultipleAudioUnit>;

    GameAudioManager();
    GameAudioManager(const GameAudioManager& other);
    ~GameAudioManager() override;

    // Scene settings.
    int32_t maxAudioCount = 10;
    Engine::Ref<Engine::GameObject> baseAudioTemplate;
    float maxSfxVolume = 1.0f;
    Engine::Ref<Engine::AudioSource> loopBgm;

    bool onExraPauseState = false;
    bool isSoundMute = false;
    std::map<std::string, UnitList, std::less<>> mutipleAudioDictionary;
    std::map<std::string, UnitList, std::less<>> belongToBgmAudioDictionary;
    std::map<std::string, UnitList, std::less<>> belongToEffectAudioDictionary;
    Engine::Ref<Engine::AudioSource> pendingBgm;
    std::vector<Engine::Ref<Engine::AudioSource>> randomBgmList;
    float globalMusicVolume = 0.0f;
    float globalEffectVolume = 0.0f;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> SoundSwitchCommand;
    std::shared_ptr<Corvane::DataBinding::RelayCommand> EffectSwitchCommand;

    // Process-wide.
    static float bgmPlayTime;
    static std::string previousBgm;
    static float bgmFadeInTime;

    // The registered manager, else the first one in the loaded scenes (none when absent).
    static Engine::Ref<GameAudioManager> Instance();

    // Bindable switches and volumes. Reading: the value; writing (the one-argument forms, the
    // property setters): store, notify, apply (SetSoundSwitch and so on) and write the preference.
    bool SoundSwitch() const { return soundSwitch; }
    void SoundSwitch(bool value);
    bool EffectSwitch() const { return effectSwitch; }
    void EffectSwitch(bool value);
    float MusicVolumeSwitch() const { return musicVolumeSwitch; }
    void MusicVolumeSwitch(float value);
    float EffectVolumeSwitch() const { return effectVolumeSwitch; }
    void EffectVolumeSwitch(float value);

    // Applying without storing: mute or unmute the music (loopBgm and pendingBgm) ...
    void SetSoundSwitch(bool on);
    // ... every effect unit (music sources excepted), then isSoundMute = !on ...
    void SetEffectSwitch(bool on);
    // ... the music and effect volumes (the child sources only).
    void SetMusicVolumeSwitch(float value);
    void SetEffectVolumeSwitch(float value);

    // Effects.
    void PlaySingleAudio(std::string_view audioName, bool loop);
    void InterruptPlaySingleAudio(std::string_view audioName);
    void PlayRandomPitchAudio(std::string_view audioName);
    void PlayAudioIgnorePause(std::string_view audioName);
    void StopSingleAudio(std::string_view audioName);
    void PlayMultipleAudio(std::string_view audioName, const void* owner);
    void PlayMultipleAudio(std::string_view audioName, const void* owner, bool play);
    void StopMultipleAudio(std::string_view audioName, const void* owner);

    // Music.
    void FadeBgm(float duration, std::string_view dest);
    void PlayBgm(float duration, std::string_view dest);
    void FadeOutBgm();
    void FadeAudio(float duration, std::string_view source, std::string_view dest);
    void FadeOutInAudio(float inDuration, float outDuration, float waitTime, float minVolume,
                        std::string_view audioName);
    void StoreBgmState();

    // Fade routines (start them with StartCoroutine).
    Engine::Routine XFade(float duration, Engine::Ref<Engine::AudioSource> a1, Engine::Ref<Engine::AudioSource> a2,
                          std::function<void()> runOnEndFunction);
    Engine::Routine XOut(float duration, Engine::Ref<Engine::AudioSource> a1, std::function<void()> runOnEndFunction);
    Engine::Routine XIn(float duration, Engine::Ref<Engine::AudioSource> a1, std::function<void()> runOnEndFunction);
    Engine::Routine XInOut(float inDuration, float outDuration, float waitTime, Engine::Ref<Engine::AudioSource> a1);
    Engine::Routine XFadeOutIn(float inDuration, float outDuration, float waitTime, float minVolume,
                               Engine::Ref<Engine::AudioSource> a1);

    // Outside events (ads).
    void MuteAllAudio();
    void ResumeAllAudio();
    void ResumeAudioPlay();
    bool UpdateSoundSetting();

    // Preferences: the setters store and save; PrefsGetBool is true when absent or non-zero,
    // PrefsGetFloat 0 when absent.
    static void PrefsSetBool(std::string_view name, bool value);
    static void PrefsSetFloat(std::string_view name, float value);
    static bool PrefsGetBool(std::string_view name);
    static float PrefsGetFloat(std::string_view name);

    // The first source of a registered name; empty otherwise.
    Engine::Ref<Engine::AudioSource> FirstSource(std::string_view audioName) const;
    // The units of a name (null when not registered).
    const UnitList* Units(std::string_view audioName) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsMusicName(std::string_view name) const;

    bool soundSwitch = true;
    bool effectSwitch = true;
    float musicVolumeSwitch = 0.0f;
    float effectVolumeSwitch = 0.0f;
};
