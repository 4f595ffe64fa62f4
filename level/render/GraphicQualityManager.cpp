/*
 * Holds the graphic quality level for the whole process and applies it to the engine. Start builds
 * qualityDictionary from configs, picks the first level and publishes the two commands; from then
 * on the commands step the level through ChangeLeftQuality and ChangeRightQuality. Both end in the
 * two-argument SetQuality, which stores the level, sets the frame rate and raises QualityChanged.
 * The level lives in a static rather than in the manager, so CurrentQuality and the static
 * SetQuality work without an instance.
 */
#include "level/render/GraphicQualityManager.h"

#include "databinding/BindUtility.h"
#include "databinding/RelayCommand.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneInstance.h"
#include "engine/reflection/Type.h"
#include "engine/render/QualitySettings.h"
#include "gamedata/text/Localization.h"
#include "ui/shell/ToastController.h"

#include <algorithm>

ZANDREL_REFLECT_STRUCT(GraphicQualityManager::QualityConfig)
{
    setting("gameQuality", &GraphicQualityManager::QualityConfig::gameQuality);
    setting("engineQualityLevel", &GraphicQualityManager::QualityConfig::engineQualityLevel);
    setting("frameRate", &GraphicQualityManager::QualityConfig::frameRate);
    setting("desc", &GraphicQualityManager::QualityConfig::desc);
}
ZANDREL_REFLECT(GraphicQualityManager, Corvane::DataBinding::BindableComponent)
{
    setting("defaultQuality", &GraphicQualityManager::defaultQuality);
    setting("debugMode", &GraphicQualityManager::debugMode);
    setting("configs", &GraphicQualityManager::configs);
    prop("Quality", &GraphicQualityManager::Quality);
    prop("QualityName", &GraphicQualityManager::QualityName);
    prop("QualityDesc", &GraphicQualityManager::QualityDesc);
    prop("LeftCommand", &GraphicQualityManager::LeftCommand);
    prop("RightCommand", &GraphicQualityManager::RightCommand);
}

namespace {
// A function-local static, created on first use, so it outlasts any single manager and can be read
// before one exists.
QualityLevel& Current()
{
    static QualityLevel current = QualityLevel::High;
    return current;
}
} // namespace

// Defaults for when the scene gives no configs. Low and Normal share engine level 0 and differ
// only in frame rate, 30 against 60; High uses engine level 1.
GraphicQualityManager::GraphicQualityManager()
    : configs{{QualityLevel::Low, 0, 30, "低画质"},
              {QualityLevel::Normal, 0, 60, "中画质"},
              {QualityLevel::High, 1, 60, "高画质"}}
{
}

GraphicQualityManager::~GraphicQualityManager() = default;

Engine::Ref<GraphicQualityManager> GraphicQualityManager::Instance()
{
    // One scene search since the last manager was disabled.
    return Engine::SceneInstance<GraphicQualityManager>::Get({.name = "GraphicQualityManager", .searchOnce = true});
}

QualityLevel GraphicQualityManager::CurrentQuality()
{
    return Current();
}

void GraphicQualityManager::SetQuality(IGraphicsSetting* target)
{
    if (target) target->SetSetting(Current());
}

bool GraphicQualityManager::LowShaderHardware()
{
    return Engine::SystemInfo::graphicsShaderLevel() <= LowShaderLevel;
}

void GraphicQualityManager::Awake()
{
    Engine::SceneInstance<GraphicQualityManager>::Register(this);
}

void GraphicQualityManager::Start()
{
    Engine::SceneInstance<GraphicQualityManager>::Register(this);
    QualityLevel initial = QualityLevel::Normal;
    if (Engine::Application::isEditor()) initial = debugMode ? QualityLevel::Normal : defaultQuality;

    // The dictionary has to be filled before SetQuality below, which looks up the engine level and
    // frame rate in it.
    qualityDictionary.clear();
    for (const auto& config : configs) {
        // emplace does not overwrite, so a second entry for the same level is only logged.
        if (!qualityDictionary.emplace(config.gameQuality, config).second)
            Engine::Debug::LogWarning("Duplicate quality config for " + Engine::EnumToString(config.gameQuality) +
                                      "; the first one counts");
    }

    if (initial == QualityLevel::High && LowShaderHardware()) initial = QualityLevel::Normal;
    // The one call that passes true: later steps leave the engine's quality level alone and change
    // only the frame rate.
    SetQuality(initial, true);

    // Both commands capture a bare this, so they must not be run after the manager has been
    // destroyed, even if a binding still holds the shared pointer.
    leftCommand = std::make_shared<Corvane::DataBinding::RelayCommand>([this] { ChangeLeftQuality(); },
                                                                       [this] { return CanChangeLeft(); });
    rightCommand = std::make_shared<Corvane::DataBinding::RelayCommand>([this] { ChangeRightQuality(); },
                                                                        [this] { return CanChangeRight(); });
    // Comes last, so that a binding reading the source finds the level set and the commands
    // created.
    BindUtility::AddSource(*this, BindingName);
}

void GraphicQualityManager::OnDisable()
{
    using Registry = Engine::SceneInstance<GraphicQualityManager>;
    // If Unregister reports false and a manager is still stored, the search state is left alone,
    // so disabling a surplus manager does not disturb the registered one.
    if (Registry::Unregister(this) || !Registry::Stored()) Registry::SearchAgain();
}

void GraphicQualityManager::OnDestroy()
{
    BindUtility::RemoveSource(*this);
}

void GraphicQualityManager::SetQuality(QualityLevel quality, bool updateQualityLevel)
{
    Engine::PlayerPrefs::SetInt(QualityPrefKey, static_cast<int32_t>(quality));
    Current() = quality;
    // In the editor the engine settings stay untouched, but the level is still stored and the
    // event still raised.
    if (!Engine::Application::isEditor()) {
        const auto found = qualityDictionary.find(quality);
        if (found != qualityDictionary.end()) {
            const auto& config = found->second;
            if (updateQualityLevel && Engine::QualitySettings::GetQualityLevel() != config.engineQualityLevel)
                Engine::QualitySettings::SetQualityLevel(config.engineQualityLevel, false);
            Engine::Application::SetTargetFrameRate(config.frameRate);
        } else {
            Engine::Debug::LogWarning("No quality config for " + Engine::EnumToString(quality));
        }
    }
    // Raised after the engine settings, so listeners see the new frame rate in place. It is raised
    // even when the level equals the old one; the stepping methods avoid that by comparing first.
    QualityChanged.Raise(Current());
}

bool GraphicQualityManager::CanChangeLeft() const
{
    return Current() > QualityLevel::Low;
}

// Tests the level only, not the hardware, so at Normal on low shader hardware the command stays
// available and ChangeRightQuality can explain the refusal with a toast.
bool GraphicQualityManager::CanChangeRight() const
{
    return Current() < QualityLevel::High;
}

void GraphicQualityManager::ChangeLeftQuality()
{
    // Stepped as an integer and held at 0. From Normal this gives Low, which with the default
    // configs drops the target from 60 to 30 frames.
    const auto level = static_cast<QualityLevel>(std::max(static_cast<int32_t>(Current()) - 1, 0));
    if (level != Current()) SetQuality(level, false);
    NotifyLevelProperties();
}

void GraphicQualityManager::ChangeRightQuality()
{
    if (LowShaderHardware()) {
        // In this branch QualityDesc returns UnsupportedDesc, because it makes the same hardware
        // test.
        if (auto toast = ToastController::Instance()) toast->Show(QualityDesc());
        return;
    }
    const auto level = static_cast<QualityLevel>(
        std::min(static_cast<int32_t>(Current()) + 1, static_cast<int32_t>(QualityLevel::High)));
    if (level != Current()) SetQuality(level, false);
    NotifyLevelProperties();
}

// The strings must match the property names registered at the top. QualityDesc is left out because
// it depends on the hardware, not on the level.
void GraphicQualityManager::NotifyLevelProperties()
{
    NotifyPropertyChanged("Quality");
    NotifyPropertyChanged("QualityName");
}

// Empty before Start has filled the dictionary, for a level without a config, and when the key has
// no text.
std::string GraphicQualityManager::QualityName() const
{
    const auto found = qualityDictionary.find(Current());
    if (found == qualityDictionary.end()) return {};
    return Localization::Instance().Get(std::string_view(found->second.desc)).value_or(std::string());
}

std::string GraphicQualityManager::QualityDesc() const
{
    return LowShaderHardware() ? UnsupportedDesc : RestartDesc;
}
