#pragma once
// CheckPatchTask: a start-up step that points the asset-bundle loader at the patch bundles of
// `currentPatchVersion` on the content server ("<cdnUrl>/<bundleUri>/v<version>/") when the remote
// configuration offers that version and the internet is reachable, else at the bundles shipped in
// "<streaming assets>/AssetBundles/". Patch bundles are taken only when their manifest is signed
// with the key of the setting "manifestPublicKey" in settings/patch.json, names this version and
// this address as what it was signed for, and every bundle matches it; otherwise the shipped bundles
// are used (so an older signed manifest replayed under this version's path is refused). When those fail too, the
// data-error box offers only quitting and the step never finishes.
#include <cstdint>
#include <optional>
#include <string>

#include "core/tasks/ITask.h"
#include "engine/MonoBehaviour.h"
#include "engine/Routine.h"

namespace Corvane::Zandrel {

class CheckPatchTask : public Engine::Cloneable<CheckPatchTask, Engine::MonoBehaviour>, public ITask {
public:
    static constexpr const char* SettingsFile = "settings/patch.json";

    // Scene settings.
    std::string bundleUri;
    int32_t currentPatchVersion = 100;
    std::string messageBoxName;
    bool enableDebug = false;

    float Progress() const override { return progress; }
    bool IsDone() const override { return isDone; }
    void StartTask() override;

    // The manifest key of settings/patch.json in the content folder; empty when missing or unreadable.
    static std::string LoadManifestPublicKey();

private:
    Engine::Routine Check();
    Engine::Routine StartManager(std::optional<std::string> url, std::string publicKey,
                                 std::optional<int32_t> version = std::nullopt);
    void Log(const std::string& line) const;

    float progress = 0.0f;
    bool isDone = false;
    bool successFlag = false;
};

} // namespace Corvane::Zandrel
