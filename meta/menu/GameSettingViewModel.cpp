/*
 * Mirrors the audio, vibration and language choices of other managers in bindable fields, and
 * hands each change on to the manager concerned. Start reads the current values, builds the
 * commands and only then registers the object as a binding source, so a binding finds both in
 * place. From then on a switch command or a two-way binding goes through the same setter, which
 * updates the field through SetProperty and then calls the manager. Closing takes one of two
 * routes, chosen by inGameSetting: through the level controller in a run, else straight to the
 * message box manager.
 */
#include "meta/menu/GameSettingViewModel.h"

#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "gamedata/model/ReplyRecords.h"
#include "gamedata/text/Localization.h"
#include "level/flow/LevelController.h"
#include "level/flow/LevelLoaderManager.h"
#include "platform/vibration/VibrationManager.h"
#include "server/clientservice/ClientService.h"
#include "ui/audio/GameAudioManager.h"
#include "ui/localization/LanguageController.h"
#include "ui/shell/MessageBoxManager.h"
#include "ui/shell/ScreenPanelsContainer.h"

ZANDREL_REFLECT(Corvane::Zandrel::GameSettingViewModel, Corvane::DataBinding::BindableComponent)
{
    using C = Corvane::Zandrel::GameSettingViewModel;
    // The names here must match those the setters pass to SetProperty, or a change would be
    // announced under a name with no property behind it.
    prop("MusicSwitch", &C::MusicSwitch, &C::SetMusicSwitch);
    prop("EffectSwitch", &C::EffectSwitch, &C::SetEffectSwitch);
    prop("VibrationSwitch", &C::VibrationSwitch, &C::SetVibrationSwitch);
    prop("MusicVolumeSwitch", &C::MusicVolumeSwitch, &C::SetMusicVolumeSwitch);
    prop("EffectVolumeSwitch", &C::EffectVolumeSwitch, &C::SetEffectVolumeSwitch);
    // Entries with a getter alone are read-only to bindings.
    prop("EnableLanguage", &C::EnableLanguage);
    prop("ShowBackMainMenu", &C::ShowBackMainMenu);
    prop("MusicSwitchCommand", &C::MusicSwitchCommand);
    prop("EffectSwitchCommand", &C::EffectSwitchCommand);
    prop("VibrationSwichCommand", &C::VibrationSwichCommand);
    prop("PreLanguageCommand", &C::PreLanguageCommand);
    prop("NextLanguageCommand", &C::NextLanguageCommand);
    prop("CloseCommand", &C::CloseCommand);
    prop("BackMainMenuCommand", &C::BackMainMenuCommand);
    setting("inGameSetting", &C::inGameSetting);
}

namespace Corvane::Zandrel {

namespace {

using Corvane::DataBinding::RelayCommand;

// The scene's language controller, without the log line of its Instance().
Engine::Ref<LanguageController> Languages()
{
    return Engine::Object::FindObjectOfType<LanguageController>();
}

void ButtonSound(const Engine::Ref<GameAudioManager>& audio)
{
    if (audio) audio->PlaySingleAudio("Buttom", false);
}

} // namespace

// Only the scene setting is copied. The commands capture `this`, so a copy must not share them;
// its own Start builds them.
GameSettingViewModel::GameSettingViewModel(const GameSettingViewModel& other)
    : Cloneable(other), inGameSetting(other.inGameSetting)
{
}

GameSettingViewModel::~GameSettingViewModel() = default;

Engine::Ref<GameSettingViewModel> GameSettingViewModel::Instance()
{
    return Engine::SceneInstance<GameSettingViewModel>::Get({.name = "GameSettingViewModel"});
}

void GameSettingViewModel::Awake()
{
    Engine::SceneInstance<GameSettingViewModel>::Register(this);
}

void GameSettingViewModel::OnDisable()
{
    Engine::SceneInstance<GameSettingViewModel>::Unregister(this);
}

void GameSettingViewModel::Start()
{
    if (const auto languages = Languages()) currentLanguageIndex = languages->GetCurrenyLanguageIndex();
    // The current values: the switches as the audio manager holds them, without a sound or a notice.
    if (const auto audio = GameAudioManager::Instance()) {
        musicSwitch = audio->SoundSwitch();
        effectSwitch = audio->EffectSwitch();
        musicVolumeSwitch = audio->MusicVolumeSwitch();
        effectVolumeSwitch = audio->EffectVolumeSwitch();
        SetVibrationSwitch(VibrationManager::IsVibrationEnabled());
    }
    // Each switch command inverts the field as it stands when the command runs, not as it was when
    // Start built it.
    musicSwitchCommand = std::make_shared<RelayCommand>([this] { SetMusicSwitch(!musicSwitch); });
    effectSwitchCommand = std::make_shared<RelayCommand>([this] { SetEffectSwitch(!effectSwitch); });
    vibrationSwichCommand = std::make_shared<RelayCommand>([this] { SetVibrationSwitch(!vibrationSwitch); });
    preLanguageCommand =
        std::make_shared<RelayCommand>([this] { StepLanguage(-1); }, [this] { return currentLanguageIndex > 0; });
    nextLanguageCommand = std::make_shared<RelayCommand>(
        [this] { StepLanguage(1); },
        [this] {
            // The size is cast to signed before the subtraction, so an empty list gives -1 and the
            // command stays off instead of wrapping to a huge limit. With three languages the
            // limit is 2: index 1 can still step forward, index 2 cannot.
            const auto languages = Languages();
            return languages && currentLanguageIndex < static_cast<int32_t>(languages->languages.size()) - 1;
        });
    closeCommand = std::make_shared<RelayCommand>([this] { BackMessagebox(); });
    backMainMenuCommand = std::make_shared<RelayCommand>([] {
        auto boxes = MessageBoxManager::Instance();
        if (!boxes) return;
        auto args = std::make_shared<MessageBoxManager::MessageBoxArgs>();
        // The answer arrives later, and the callback captures nothing, so it does not depend on
        // this view model still existing by then. Any result but Yes leaves the run as it is.
        args->resultCallback = [](MessageBoxResult result) {
            if (result != MessageBoxResult::Yes) return;
            // Without a server service the run's end is not reported, but the menu is loaded all
            // the same.
            if (ClientService::Instance().HasServerService())
                ClientService::Instance().ServerService().EndStoryLevel(std::make_shared<LevelEndMessage>());
            ExitGameScene();
        };
        boxes->Open(ScreenPanelsContainer::ExitGameMessageBox, args);
    });
    BindUtility::AddSource(*this, BindingName);
    sourceAdded = true;
}

void GameSettingViewModel::OnDestroy()
{
    // An object destroyed before its Start ran has added no source, hence the flag.
    if (sourceAdded) BindUtility::RemoveSource(*this);
    sourceAdded = false;
    Engine::SceneInstance<GameSettingViewModel>::Unregister(this);
}

// The click is requested on every call, even with an unchanged value, and before the switch
// reaches the audio manager. `changed` has to be taken before SetProperty, which overwrites the
// field it compares.
void GameSettingViewModel::SetMusicSwitch(bool value)
{
    const auto audio = GameAudioManager::Instance();
    ButtonSound(audio);
    const bool changed = musicSwitch != value;
    SetProperty(musicSwitch, value, "MusicSwitch");
    if (changed && audio) audio->SoundSwitch(value);
}

void GameSettingViewModel::SetEffectSwitch(bool value)
{
    const auto audio = GameAudioManager::Instance();
    ButtonSound(audio);
    const bool changed = effectSwitch != value;
    SetProperty(effectSwitch, value, "EffectSwitch");
    if (changed && audio) audio->EffectSwitch(value);
}

// Unlike the audio setters this one passes the value on even when it is unchanged. Start relies on
// it to load the field, which merely hands the manager back its own value.
void GameSettingViewModel::SetVibrationSwitch(bool value)
{
    SetProperty(vibrationSwitch, value, "VibrationSwitch");
    VibrationManager::SetIsVibrationEnabled(value);
}

// The volume setters play no click, and an equal value does not reach the audio manager.
void GameSettingViewModel::SetMusicVolumeSwitch(float value)
{
    const bool changed = musicVolumeSwitch != value;
    SetProperty(musicVolumeSwitch, value, "MusicVolumeSwitch");
    if (changed)
        if (const auto audio = GameAudioManager::Instance()) audio->MusicVolumeSwitch(value);
}

void GameSettingViewModel::SetEffectVolumeSwitch(float value)
{
    const bool changed = effectVolumeSwitch != value;
    SetProperty(effectVolumeSwitch, value, "EffectVolumeSwitch");
    if (changed)
        if (const auto audio = GameAudioManager::Instance()) audio->EffectVolumeSwitch(value);
}

// With fewer than two languages there is nothing to step to.
bool GameSettingViewModel::EnableLanguage() const
{
    const auto languages = Languages();
    return languages && languages->languages.size() > 1;
}

// The language controller picks the neighbour and the string tables switch to it; a neighbour
// equal to the current language skips the switch. The index is read back from the controller
// afterwards, not computed from `offset`, so the limits tested by the two language commands follow
// the controller's view.
void GameSettingViewModel::StepLanguage(int32_t offset)
{
    const auto languages = Languages();
    if (!languages) return;
    auto& localization = Localization::Instance();
    const ::Language next = languages->GetNextLanguage(offset);
    if (next != localization.Language()) localization.SetLanguage(next);
    currentLanguageIndex = languages->GetCurrenyLanguageIndex();
}

// In a run with no level controller present, control falls through to the plain close below.
void GameSettingViewModel::BackMessagebox()
{
    ButtonSound(GameAudioManager::Instance());
    // In a run the level's reset closes the current box (this one) with its callback as it resumes;
    // closing here as well would close the box beneath.
    if (inGameSetting)
        if (auto level = LevelController::Instance()) return level->ResetPauseOnBattleState();
    if (auto boxes = MessageBoxManager::Instance()) boxes->CloseCurrentMessagebox(true);
}

void GameSettingViewModel::ExitGameScene()
{
    LevelLoaderManager::LoadScene("MainMenu");
}

} // namespace Corvane::Zandrel
