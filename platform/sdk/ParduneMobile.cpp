/*
 * Sends each SDK call to either the device form or the device-less one. The choice comes from the
 * settings file on the first call and is then held for the process, unless SetUseEditor changes
 * it.
 */
#include "platform/sdk/ParduneMobile.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/sdk/ParduneMobileEditor.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

std::optional<bool>& Chosen()
{
    // Empty means not decided yet, which is distinct from a decided false.
    static std::optional<bool> useEditor;
    return useEditor;
}

bool ReadSetting()
{
    const auto path = std::filesystem::path(Engine::Application::dataPath()) / "settings" / "sdk.json";
    std::ifstream in(path, std::ios::binary);
    // A missing file, like a missing member below, quietly means the device form; only malformed
    // content is logged.
    if (!in) return false;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Debug::LogError("SDK settings are not a JSON object: " + path.string());
        return false;
    }
    const auto it = json.find("editorSdk");
    if (it == json.end()) return false;
    if (!it->is_boolean()) {
        Engine::Debug::LogError("SDK setting \"editorSdk\" is not a boolean: " + path.string());
        return false;
    }
    return it->get<bool>();
}

} // namespace

bool ParduneMobile::UseEditor()
{
    auto& chosen = Chosen();
    // A failed read is stored as false too, so correcting the file has no effect until
    // SetUseEditor empties the choice.
    if (!chosen) chosen = ReadSetting();
    return *chosen;
}

void ParduneMobile::SetUseEditor(std::optional<bool> useEditor)
{
    Chosen() = useEditor;
}

// Expands to one forwarding method per entry of the call list. Params and Args must bring their
// own parentheses, since none are added here, and each entry needs a matching method in both
// forms. Returning the call also works for void entries.
#define ZANDREL_PARDUNE_SDK_DISPATCH(Ret, Name, Params, Args)                                                          \
    Ret ParduneMobile::Name Params                                                                                     \
    {                                                                                                                  \
        if (UseEditor()) return ParduneMobileEditor::Name Args;                                                        \
        return ParduneMobileAndroid::Name Args;                                                                        \
    }
ZANDREL_PARDUNE_SDK_CALLS(ZANDREL_PARDUNE_SDK_DISPATCH)
#undef ZANDREL_PARDUNE_SDK_DISPATCH
